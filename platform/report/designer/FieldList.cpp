/*
 * Lists what can be inserted as a tree. There is a group of variables, one group per dataset with
 * its fields, and a page-number group; each leaf keeps its bracketed expression under
 * kExpressionRole. Group headers hold no expression, so activating or dragging one does nothing.
 * Activating a leaf emits insertRequested with its expression. Dragging one gives the palette's
 * MIME data for a Text object holding that expression, which DesignView accepts like a palette
 * drop.
 */
#include "FieldList.h"

#include "DesignPalette.h"
#include "DesignerData.h"

namespace platform::report {

namespace {

// An empty value at this role marks a group header rather than an entry.
constexpr int kExpressionRole = Qt::UserRole;

}  // namespace

FieldList::FieldList(QWidget* parent) : QTreeWidget(parent)
{
    setObjectName(QStringLiteral("tv_Fields"));
    setHeaderLabels({QStringLiteral("变量和字段")});
    setDragEnabled(true);
    setDragDropMode(QAbstractItemView::DragOnly);
    setToolTip(QStringLiteral("双击插入到选中的文本，或拖到区段上"));
    connect(this, &QTreeWidget::itemActivated, this, [this](QTreeWidgetItem* item) {
        // The activated item can be null; a header gives an empty expression and emits nothing.
        const QString expression = item ? item->data(0, kExpressionRole).toString() : QString();
        if (!expression.isEmpty())
            emit insertRequested(expression);
    });
}

void FieldList::addEntry(QTreeWidgetItem* group, const QString& caption, const QString& expression)
{
    auto* item = new QTreeWidgetItem(group, {caption});
    // The expression is also the tooltip, so the exact text to be inserted can be seen.
    item->setData(0, kExpressionRole, expression);
    item->setToolTip(0, expression);
}

void FieldList::showData(const DesignerData& designerData)
{
    // Each call rebuilds the whole tree from the data given.
    clear();
    // The variables group appears only when there are variables; each one becomes "[name]", for
    // example "total" gives "[total]".
    if (!designerData.variables.isEmpty()) {
        auto* group = new QTreeWidgetItem(this, {QStringLiteral("变量")});
        for (const QString& v : designerData.variables)
            addEntry(group, v, u'[' + v + u']');
    }
    // Each dataset gets a group even with no fields; a field becomes "[dataset.field]", for
    // example "Main" and "sName" give "[Main.sName]".
    for (const auto& [dataset, fields] : designerData.datasets) {
        auto* group = new QTreeWidgetItem(this, {dataset});
        for (const QString& f : fields)
            addEntry(group, f, QStringLiteral("[%1.%2]").arg(dataset, f));
    }
    // The page-number group is always added, whatever data came in.
    auto* pages = new QTreeWidgetItem(this, {QStringLiteral("页码")});
    addEntry(pages, QStringLiteral("页号"), QStringLiteral("[#PAGE]"));
    addEntry(pages, QStringLiteral("总页数"), QStringLiteral("[#PAGES]"));
    expandAll();
}

QTreeWidgetItem* FieldList::itemFor(const QString& expression) const
{
    // The iterator needs a non-const tree, hence the cast. It walks every item in tree order and
    // returns the first match, so a duplicated expression finds its first entry.
    for (QTreeWidgetItemIterator it(const_cast<FieldList*>(this)); *it; ++it) {
        if ((*it)->data(0, kExpressionRole).toString() == expression)
            return *it;
    }
    return nullptr;
}

QMimeData* FieldList::mimeData(const QList<QTreeWidgetItem*>& items) const
{
    // Only the first dragged item counts; a header gives nullptr, and no drag starts.
    if (items.isEmpty() || items.first()->data(0, kExpressionRole).toString().isEmpty())
        return nullptr;
    return DesignPalette::objectMime(DesignSession::NewObject::Text, items.first()->data(0, kExpressionRole).toString());
}

QStringList FieldList::mimeTypes() const
{
    // The single format is the palette's, the one DesignView's drag handlers check for.
    return {QString::fromLatin1(DesignPalette::kMimeType)};
}

}  // namespace platform::report
