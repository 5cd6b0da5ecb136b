#include "GridDelegate.h"

#include "ButtonEdit.h"
#include "DataGrid.h"
#include "DatasetModel.h"
#include "DialogService.h"
#include "FieldText.h"
#include "NarrowText.h"
#include "Variants.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>

#include <utility>

namespace platform {

GridDelegate::GridDelegate(DataGrid* grid) : QStyledItemDelegate(grid), m_grid(grid)
{
    // An editor the view closed (Escape, Tab) is no longer open, though it
    // lives until its deferred deletion: nothing may commit it again.
    connect(this, &QAbstractItemDelegate::closeEditor, this, [this](QWidget* editor) {
        if (m_openEditor == editor)
            m_openEditor = nullptr;
    });
}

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
        m_openEditor = combo;
        m_openIndex = index;
        return combo;
    }
    const QString field = model->columns().value(index.column()).fieldName;
    if (ButtonEdit::ButtonHandler handler = m_grid->columnButtonHandler(field)) {
        auto* editor = new ButtonEdit(parent);
        const QPersistentModelIndex cell(index);
        // After the handler (a picker, typically) changed the record, the
        // editor shows the record again rather than writing back stale text.
        // While the picker is up the editor stays open (its window takes the
        // focus); what this function holds is copied first all the same,
        // since the editor owns it.
        editor->setButtonHandler([this, handler, cell](ButtonEdit& e, int button) {
            const ButtonEdit::ButtonHandler run = handler;
            const QPersistentModelIndex shown = cell;
            const QPointer<ButtonEdit> alive(&e);
            const bool outer = std::exchange(m_pickerOpen, true);
            run(e, button);
            m_pickerOpen = outer;
            if (alive && shown.isValid())
                setEditorData(alive, shown);
        });
        m_openEditor = editor;
        m_openIndex = index;
        return editor;
    }
    QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
    const int fieldIndex = model->fieldIndexOf(index.column());
    auto* line = qobject_cast<QLineEdit*>(editor);
    if (line && fieldIndex >= 0 && isNumericKind(model->dataset()->field(fieldIndex).kind))
        narrowWhileTyping(line);
    m_openEditor = editor;
    m_openIndex = index;
    return editor;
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
    if (auto* line = qobject_cast<QLineEdit*>(editor); line && line->isModified())
        return;  // the clerk's text stays while they correct it
    QStyledItemDelegate::setEditorData(editor, index);
}

void GridDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const
{
    if (auto* combo = qobject_cast<QComboBox*>(editor)) {
        if (combo->currentIndex() >= 0)
            model->setData(index, combo->currentData(), Qt::EditRole);
        return;
    }
    if (qobject_cast<QLineEdit*>(editor) && !lookupCell(index)) {
        // A text the field refuses was named when the clerk left the cell;
        // a commit the view makes on its own (a reload) drops it quietly.
        if (textFits(editor, index) && model->setData(index, qobject_cast<QLineEdit*>(editor)->text(), Qt::EditRole))
            emit m_grid->cellCommitted(index);
        return;
    }
    QStyledItemDelegate::setModelData(editor, model, index);
    emit m_grid->cellCommitted(index);
}

bool GridDelegate::lookupCell(const QModelIndex& index) const
{
    return m_grid->datasetModel()->lookupOf(index.column()).isValid();
}

bool GridDelegate::textFits(QWidget* editor, const QModelIndex& index, QString* message) const
{
    auto* line = qobject_cast<QLineEdit*>(editor);
    DatasetModel* model = m_grid->datasetModel();
    const int field = index.isValid() ? model->fieldIndexOf(index.column()) : -1;
    if (!line || field < 0 || lookupCell(index) || line->text() == index.data(Qt::EditRole).toString())
        return true;  // no text editor, or the value as it is stored
    const Field& f = model->dataset()->field(field);
    bool ok = false;
    fieldtext::parse(f, line->text(), &ok);
    if (!ok && message)
        *message = fieldtext::invalidInputMessage(
            f, line->text(), model->headerData(index.column(), Qt::Horizontal, Qt::DisplayRole).toString());
    return ok;
}

bool GridDelegate::acceptsText(QWidget* editor)
{
    QString message;
    if (textFits(editor, m_openIndex, &message))
        return true;
    QPointer<GridDelegate> self(this);
    QPointer<QWidget> keep(editor);
    m_busy = true;
    dialogs().warning(message);
    if (self)
        m_busy = false;
    if (keep)
        keep->setFocus(Qt::OtherFocusReason);  // on with the correction
    return false;
}

bool GridDelegate::commitOpenEditor()
{
    QPointer<QWidget> editor = m_openEditor.data();
    if (!editor)
        return true;
    if (!acceptsText(editor))
        return false;
    QPointer<GridDelegate> self(this);
    m_busy = true;
    emit commitData(editor);
    if (!self)
        return true;
    m_busy = false;
    if (editor && m_openEditor == editor)
        emit closeEditor(editor, QAbstractItemDelegate::NoHint);
    return true;
}

bool GridDelegate::eventFilter(QObject* object, QEvent* event)
{
    auto* editor = qobject_cast<QWidget*>(object);
    if (!editor || editor != m_openEditor)
        return QStyledItemDelegate::eventFilter(object, event);
    if (m_busy)
        return false;  // our own message or commit moved the focus: nothing to commit
    if (m_pickerOpen && event->type() == QEvent::FocusOut)
        return false;  // the cell's picker took the focus: the editor waits for its answer
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool plain = !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
        auto* combo = qobject_cast<QComboBox*>(editor);
        const bool listOpen = combo && combo->view() && combo->view()->isVisible();
        if (plain && !listOpen && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)) {
            if (commitOpenEditor())
                m_grid->moveToNextCell();
            return true;
        }
        if ((key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) && !acceptsText(editor))
            return true;
    } else if (event->type() == QEvent::FocusOut && !focusLeftEditor(editor, event)) {
        return true;
    }
    return QStyledItemDelegate::eventFilter(object, event);
}

bool GridDelegate::focusLeftEditor(QWidget* editor, QEvent* event)
{
    // The focus moving within the editor (its button, its list) leaves nothing.
    for (QWidget* w = QApplication::focusWidget(); w; w = w->parentWidget()) {
        if (w == editor)
            return true;
    }
    const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
    if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason) {
        // Another window came up (a picker, a message): a text the cell
        // refuses stays in the editor, to be checked when the clerk leaves it.
        return textFits(editor, m_openIndex);
    }
    return acceptsText(editor);
}

}  // namespace platform
