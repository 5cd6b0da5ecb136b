#include "GridDelegate.h"

#include "ButtonEdit.h"
#include "DataGrid.h"
#include "DatasetModel.h"
#include "Variants.h"

#include <QComboBox>
#include <QPersistentModelIndex>

namespace platform {

GridDelegate::GridDelegate(DataGrid* grid) : QStyledItemDelegate(grid), m_grid(grid) {}

QWidget* GridDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                    const QModelIndex& index) const
{
    emit m_grid->editorOpening(index);
    DatasetModel* model = m_grid->datasetModel();
    const LookupList lookup = model->lookupOf(index.column());
    if (lookup.isValid()) {
        auto* combo = new QComboBox(parent);
        for (int position = 0; position < lookup.count(); ++position)
            combo->addItem(lookup.textAt(position), lookup.keyAt(position));
        // A choice is the edit: hand it to the model at once.
        auto* self = const_cast<GridDelegate*>(this);
        connect(combo, &QComboBox::activated, self, [self, combo] { emit self->commitData(combo); });
        return combo;
    }
    const QString field = model->columns().value(index.column()).fieldName;
    if (ButtonEdit::ButtonHandler handler = m_grid->columnButtonHandler(field)) {
        auto* editor = new ButtonEdit(parent);
        const QPersistentModelIndex cell(index);
        // After the handler (a picker, typically) changed the record, the
        // editor shows the record again rather than writing back stale text.
        editor->setButtonHandler([this, handler, cell](ButtonEdit& e, int button) {
            handler(e, button);
            if (cell.isValid())
                setEditorData(&e, cell);
        });
        return editor;
    }
    return QStyledItemDelegate::createEditor(parent, option, index);
}

void GridDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    if (auto* combo = qobject_cast<QComboBox*>(editor)) {
        const QVariant key = index.data(Qt::EditRole);
        int row = -1;
        for (int i = 0; i < combo->count() && row < 0; ++i) {
            if (var::equals(combo->itemData(i), key))
                row = i;
        }
        combo->setCurrentIndex(row);
        return;
    }
    if (auto* button = qobject_cast<ButtonEdit*>(editor)) {
        button->setText(index.data(Qt::EditRole).toString());
        return;
    }
    QStyledItemDelegate::setEditorData(editor, index);
}

void GridDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const
{
    if (auto* combo = qobject_cast<QComboBox*>(editor)) {
        if (combo->currentIndex() >= 0)
            model->setData(index, combo->currentData(), Qt::EditRole);
        return;
    }
    if (auto* button = qobject_cast<ButtonEdit*>(editor)) {
        model->setData(index, button->text(), Qt::EditRole);
        return;
    }
    QStyledItemDelegate::setModelData(editor, model, index);
}

}  // namespace platform
