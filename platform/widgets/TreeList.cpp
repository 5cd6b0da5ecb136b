/*
 * Turns a QTreeWidget into an editable record list whose columns are described by TreeListColumn
 * entries. A column of value type integer, float or currency gets a plain line editor whose text
 * is checked through fieldtext. The delegate reports each editor it opens, so the list knows
 * m_openEditor and can commit it before nodes are removed or cleared, or when the window asks.
 * Keys that leave a cell, pressed in the list or in its editor, go through moveByKey. moveByKey
 * first commits the open editor, refuses to move while its number is not accepted, and then lets
 * moveCell pick the next cell.
 */
#include "TreeList.h"

#include "DialogService.h"
#include "EnterKeyFocus.h"
#include "FieldText.h"
#include "NarrowText.h"
#include "Variants.h"

#include <QApplication>
#include <QFocusEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QStyledItemDelegate>

#include <algorithm>

namespace platform {

// Remembers the cell editor that is open, so the list can commit it when
// the window asks (a save that starts while a cell is being typed in).
class TreeListDelegate : public QStyledItemDelegate {
public:
    explicit TreeListDelegate(TreeList* list) : QStyledItemDelegate(list), m_list(list) {}

    // Every editor, of either kind, is registered as the open one. Its destruction clears that
    // registration, so m_openEditor does not outlive the widget.
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override
    {
        QWidget* editor = nullptr;
        if (m_list->numberField(index.column())) {
            // Numbers are typed as text (a spin box would swallow what it
            // cannot take without a word), full-width digits read as ASCII.
            auto* line = new QLineEdit(parent);
            line->setFrame(false);
            narrowWhileTyping(line);
            editor = line;
        } else {
            editor = QStyledItemDelegate::createEditor(parent, option, index);
        }
        m_list->editorOpened(editor);
        connect(editor, &QObject::destroyed, m_list, [list = m_list, editor] { list->editorGone(editor); });
        return editor;
    }

    // A number cell's editor text comes from fieldtext::display of the stored value, not from the
    // item's display text.
    void setEditorData(QWidget* editor, const QModelIndex& index) const override
    {
        auto* line = qobject_cast<QLineEdit*>(editor);
        if (const auto field = m_list->numberField(index.column()); field && line) {
            line->setText(fieldtext::display(*field, m_list->value(m_list->itemFromIndex(index), index.column())));
            return;
        }
        QStyledItemDelegate::setEditorData(editor, index);
    }

    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override
    {
        auto* line = qobject_cast<QLineEdit*>(editor);
        // A text that fieldtext cannot parse writes nothing, and the cell keeps its previous
        // value.
        if (const auto field = m_list->numberField(index.column()); field && line) {
            bool ok = false;
            const QVariant value = fieldtext::parse(*field, line->text(), &ok);
            if (ok)  // a refused text was named when the clerk left the cell
                m_list->setValue(m_list->itemFromIndex(index), index.column(), value);
            return;
        }
        QStyledItemDelegate::setModelData(editor, model, index);
    }

    // The keys that leave a cell are the list's: the cell keeps what was
    // typed, and the list decides where the focus goes next. A number the
    // cell cannot take keeps the editor open, whichever way the clerk left.
    bool eventFilter(QObject* object, QEvent* event) override
    {
        // Only key presses and focus losses of the open editor are handled here. Other objects and
        // events go to the base filter.
        const bool watched = event->type() == QEvent::KeyPress || event->type() == QEvent::FocusOut;
        if (!watched || object != m_list->m_openEditor)
            return QStyledItemDelegate::eventFilter(object, event);
        if (m_list->m_warning)
            return false;  // our message took the focus: the editor stays as it is
        if (event->type() == QEvent::KeyPress) {
            if (m_list->moveByKey(*static_cast<QKeyEvent*>(event), true))
                return true;
        } else if (event->type() == QEvent::FocusOut) {
            auto* editor = static_cast<QWidget*>(object);
            // Focus moving to the editor itself or to one of its children is not leaving the cell.
            for (QWidget* w = QApplication::focusWidget(); w; w = w->parentWidget()) {
                if (w == editor)
                    return false;
            }
            const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
            // When focus goes to another window or a popup, the number is checked without a
            // message. Otherwise a refused number shows a warning. In both cases a refused number
            // swallows the event, so the base filter's commit and close on focus loss does not
            // run.
            const bool otherWindow = reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason;
            if (otherWindow ? !m_list->editorTextFits(nullptr) : !m_list->editorTextFits(&dialogs()))
                return true;
        }
        return QStyledItemDelegate::eventFilter(object, event);
    }

private:
    TreeList* m_list;
};

TreeList::TreeList(QWidget* parent) : QTreeWidget(parent)
{
    setColumnCount(0);
    setRootIsDecorated(false);
    setUniformRowHeights(true);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                    | QAbstractItemView::AnyKeyPressed | QAbstractItemView::SelectedClicked);
    auto* delegate = new TreeListDelegate(this);
    setItemDelegate(delegate);
    // An editor closed by the view (Escape) is no longer open, though it
    // lives until its deferred deletion.
    connect(delegate, &QAbstractItemDelegate::closeEditor, this, [this](QWidget* editor) { editorGone(editor); });
    // Tab reaches keyPressEvent, which moves from cell to cell.
    setTabKeyNavigation(true);
    EnterKeyFocus::keepEnterKey(this);
    header()->setStretchLastSection(false);
    header()->setDefaultAlignment(Qt::AlignCenter);
}

TreeList::~TreeList()
{
    // An editor still open goes down with the view: it must not call back.
    for (QObject* child : findChildren<QObject*>()) {
        // Cuts each child's destroyed connection to the list and removes the delegate's event
        // filter. Editors destroyed with the view then reach neither editorGone nor the delegate.
        QObject::disconnect(child, &QObject::destroyed, this, nullptr);
        child->removeEventFilter(itemDelegate());
    }
    m_openEditor = nullptr;
}

// Columns are only appended. The returned index is the position in both m_columns and the tree;
// for example, the third call returns 2.
int TreeList::addColumn(const TreeListColumn& column)
{
    m_columns.push_back(column);
    const int index = int(m_columns.size()) - 1;
    setColumnCount(index + 1);
    QTreeWidgetItem* head = headerItem();
    head->setText(index, column.caption);
    head->setTextAlignment(index, Qt::AlignCenter);
    setColumnWidth(index, column.width);
    return index;
}

void TreeList::clearColumns()
{
    // Nodes go first, committing any open editor while the column descriptions that numberField
    // reads still exist.
    clearNodes();
    m_columns.clear();
    setColumnCount(0);
}

// The match ignores case, the first matching name wins, and -1 means no column has that name.
int TreeList::columnIndex(const QString& name) const
{
    for (std::size_t i = 0; i < m_columns.size(); ++i)
        if (m_columns[i].name.compare(name, Qt::CaseInsensitive) == 0)
            return int(i);
    return -1;
}

TreeList::Node* TreeList::addTopNode()
{
    auto* node = new QTreeWidgetItem(this);
    // Nodes are created editable so the edit triggers can open a cell editor on them.
    node->setFlags(node->flags() | Qt::ItemIsEditable);
    return node;
}

TreeList::Node* TreeList::addChildNode(Node* parent)
{
    if (!parent)
        return addTopNode();
    auto* node = new QTreeWidgetItem(parent);
    node->setFlags(node->flags() | Qt::ItemIsEditable);
    return node;
}

std::vector<TreeList::Node*> TreeList::nodes() const
{
    std::vector<Node*> all;
    // The walk is the iterator's pre-order: each parent comes before its children, and siblings
    // run top to bottom.
    for (QTreeWidgetItemIterator it(const_cast<TreeList*>(this)); *it; ++it)
        all.push_back(*it);
    return all;
}

// recordIndex and nodeAt use the same pre-order walk, so for a node of this list,
// nodeAt(recordIndex(node)) returns that node. Each walk is linear in the number of nodes.
int TreeList::recordIndex(const Node* node) const
{
    int position = 0;
    for (QTreeWidgetItemIterator it(const_cast<TreeList*>(this)); *it; ++it, ++position)
        if (*it == node)
            return position;
    return -1;
}

TreeList::Node* TreeList::nodeAt(int index) const
{
    if (index < 0)
        return nullptr;
    int position = 0;
    for (QTreeWidgetItemIterator it(const_cast<TreeList*>(this)); *it; ++it, ++position)
        if (position == index)
            return *it;
    return nullptr;
}

int TreeList::level(const Node* node)
{
    // Top-level nodes are level 0 and their children level 1. A null node is level 0 too.
    int depth = 0;
    for (const Node* p = node ? node->parent() : nullptr; p; p = p->parent())
        ++depth;
    return depth;
}

QVariant TreeList::value(const Node* node, int column) const
{
    // Columns out of range and cells never set both read as var::null().
    if (!node || column < 0 || column >= treeColumnCount())
        return var::null();
    const QVariant v = node->data(column, Qt::EditRole);
    return v.isValid() ? v : var::null();
}

void TreeList::setValue(Node* node, int column, const QVariant& value)
{
    if (!node || column < 0 || column >= treeColumnCount())
        return;
    // A value that var::isNullOrEmpty accepts clears the cell's data, so value() then returns
    // var::null() for the cell.
    node->setData(column, Qt::EditRole, var::isNullOrEmpty(value) ? QVariant() : value);
}

void TreeList::setFocusedNode(Node* node)
{
    setCurrentItem(node);
}

void TreeList::removeNode(Node* node)
{
    if (!node)
        return;
    // The open editor is committed before the node is deleted.
    if (m_openEditor)
        commitEditing();
    delete node;
}

void TreeList::clearNodes()
{
    if (m_openEditor)
        commitEditing();
    clear();
}

void TreeList::beginUpdate()
{
    // Only the outermost begin/end pair switches painting. For example, begin, begin, end leaves
    // updates off until the second end.
    if (m_updateDepth++ == 0)
        setUpdatesEnabled(false);
}

void TreeList::endUpdate()
{
    // An endUpdate at depth 0 does nothing.
    if (m_updateDepth > 0 && --m_updateDepth == 0)
        setUpdatesEnabled(true);
}

bool TreeList::commitEditing()
{
    QWidget* editor = m_openEditor;
    if (!editor)
        return true;
    // A refused number shows its warning, leaves the editor open and returns false.
    if (!editorTextFits(&dialogs()))
        return false;
    // m_openEditor is cleared before commitData and closeEditor. The close signal's editorGone and
    // the event filter then no longer treat the widget as the open editor.
    m_openEditor = nullptr;
    commitData(editor);
    closeEditor(editor, QAbstractItemDelegate::NoHint);
    return true;
}

std::optional<Field> TreeList::numberField(int column) const
{
    if (column < 0 || column >= treeColumnCount())
        return std::nullopt;
    const TreeListColumn& c = m_columns[std::size_t(column)];
    Field field;
    field.name = c.name;
    field.displayLabel = c.caption;
    // The value type is compared in lower case. Any type other than integer, float or currency is
    // not a number field and gets the delegate's default editor.
    const QString type = c.valueType.toLower();
    if (type == u"integer")
        field.kind = FieldKind::Integer;
    else if (type == u"float")
        field.kind = FieldKind::Float;
    else if (type == u"currency")
        field.kind = FieldKind::Currency;
    else
        return std::nullopt;
    return field;
}

bool TreeList::editorTextFits(DialogService* messages)
{
    auto* line = qobject_cast<QLineEdit*>(m_openEditor);
    // The current cell is taken as the one being edited. A non-line editor or a non-number column
    // always fits.
    const QModelIndex cell = currentIndex();
    const auto field = numberField(cell.column());
    if (!line || !field)
        return true;
    bool ok = false;
    fieldtext::parse(*field, line->text(), &ok);
    // Without a message service, the result is only whether the text parses.
    if (ok || !messages)
        return ok;
    // The list or the editor may be gone when warning returns, so both are held by QPointer. While
    // m_warning is set, the event filter leaves the editor as it is while the dialog takes the
    // focus.
    QPointer<QLineEdit> keep(line);
    QPointer<TreeList> self(this);
    m_warning = true;
    messages->warning(fieldtext::invalidInputMessage(*field, line->text()));
    if (self)
        m_warning = false;
    if (keep)
        keep->setFocus(Qt::OtherFocusReason);  // on with the correction
    return false;
}

void TreeList::editorGone(QWidget* editor)
{
    if (m_openEditor == editor)
        m_openEditor = nullptr;
}

bool TreeList::moveCell(CellMove move)
{
    const int columns = treeColumnCount();
    Node* node = currentItem();
    // With no current node or no columns, the first top-level node becomes current at column 0.
    // That counts as a move only when columns exist.
    if (!node || columns == 0) {
        Node* first = topLevelItem(0);
        if (!first || columns == 0)
            return false;
        setCurrentItem(first, 0);
        return true;
    }
    // currentColumn can be -1 with no current column; clamping makes it 0.
    int column = std::clamp(currentColumn(), 0, columns - 1);
    switch (move) {
    case CellMove::Next:
        // Next wraps past the last column to column 0 of the row below. With 3 columns, column 2
        // goes to column 0 of itemBelow. Previous mirrors this from column 0.
        if (++column == columns) {
            column = 0;
            node = itemBelow(node);
        }
        break;
    case CellMove::Previous:
        if (--column < 0) {
            column = columns - 1;
            node = itemAbove(node);
        }
        break;
    case CellMove::Up: node = itemAbove(node); break;
    case CellMove::Down: node = itemBelow(node); break;
    case CellMove::Left: --column; break;
    case CellMove::Right: ++column; break;
    }
    // Past the first or last row, or Left and Right beyond an edge, nothing moves and false is
    // returned.
    if (!node || column < 0 || column >= columns)
        return false;
    setCurrentItem(node, column);
    return true;
}

bool TreeList::moveByKey(const QKeyEvent& event, bool editing)
{
    // Keys held with Ctrl, Alt or Meta are never moves, so they pass on as shortcuts.
    if (event.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    const bool back = event.key() == Qt::Key_Backtab ||
                      (event.key() == Qt::Key_Tab && (event.modifiers() & Qt::ShiftModifier));
    CellMove move;
    switch (event.key()) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab: move = back ? CellMove::Previous : CellMove::Next; break;
    case Qt::Key_Return:
    case Qt::Key_Enter: move = CellMove::Next; break;
    case Qt::Key_Up: move = CellMove::Up; break;
    case Qt::Key_Down: move = CellMove::Down; break;
    case Qt::Key_Left:
        // While an editor is open, Left and Right are left to the editor's text cursor.
        if (editing)
            return false;
        move = CellMove::Left;
        break;
    case Qt::Key_Right:
        if (editing)
            return false;
        move = CellMove::Right;
        break;
    default: return false;
    }
    if (m_openEditor) {
        if (!commitEditing())
            return true;  // the clerk corrects the number first
        // The commit closed the editor, so the list takes the focus back before the current cell
        // moves.
        setFocus(Qt::OtherFocusReason);
    }
    const bool tab = event.key() == Qt::Key_Tab || event.key() == Qt::Key_Backtab;
    if (!moveCell(move) && tab)
        QAbstractScrollArea::focusNextPrevChild(!back);  // past the end: on to the window's next editor
    return true;
}

void TreeList::keyPressEvent(QKeyEvent* event)
{
    // m_keyHandler, when set, sees each key first, and returning true consumes the key.
    if (m_keyHandler && m_keyHandler(event->key())) {
        event->accept();
        return;
    }
    // Keys that moveByKey does not take, such as a letter that starts editing, go to QTreeWidget.
    if (moveByKey(*event, false)) {
        event->accept();
        return;
    }
    QTreeWidget::keyPressEvent(event);
}

}  // namespace platform
