/*
 * Judges figure cells at two points: when the editor commits (setModelData) and on Enter or Tab
 * keys, before the view can move to the next cell (eventFilter). setEditorData records the open
 * editor and its cell so the filter reacts only to that editor. m_saying blocks re-entry, because
 * the message box takes focus and can make the view commit the editor while m_say is still
 * running. m_refused records refusals for takeRefused.
 */
#include "FigureCellDelegate.h"

#include "FigureRule.h"

#include <QAbstractItemView>
#include <QKeyEvent>
#include <QLineEdit>

namespace statfold {

FigureCellDelegate::FigureCellDelegate(int firstFigure, Rule rule, Say say, QAbstractItemView* grid)
    : QStyledItemDelegate(grid), m_firstFigure(firstFigure), m_rule(std::move(rule)), m_say(std::move(say)),
      m_grid(grid)
{
}

void FigureCellDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    // eventFilter compares against this pointer to ignore keys sent to any other widget.
    m_editor = editor;
    m_editedCell = index;
    QStyledItemDelegate::setEditorData(editor, index);
}

bool FigureCellDelegate::refused(QWidget* editor, const QModelIndex& index) const
{
    auto* line = qobject_cast<QLineEdit*>(editor);
    // Columns before m_firstFigure and editors that are not line edits are never judged, and
    // neither is anything while a message is being shown.
    if (m_saying || !line || !index.isValid() || index.column() < m_firstFigure)
        return false;
    const QString text = figures::cleaned(line->text());
    // The comparison is made after cleaning, so typing " 30 " into a cell that holds "30" counts
    // as no change.
    if (text == index.data(Qt::EditRole).toString())
        return false;  // left without a change: nothing to judge
    const QString refusal = m_rule(index.column(), index.row(), text);
    if (refusal.isEmpty())
        return false;
    m_refused = true;
    // While the message is shown, nested setModelData or refused calls return at once and do not
    // say a second refusal.
    m_saying = true;
    m_say(refusal);
    m_saying = false;
    return true;
}

void FigureCellDelegate::backToCell(const QModelIndex& index) const
{
    if (!m_grid || !index.isValid())
        return;
    m_grid->setCurrentIndex(index);
    // Also while the message's window still has the activation: the grid is
    // then where the focus returns.
    m_grid->setFocus(Qt::OtherFocusReason);
}

void FigureCellDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const
{
    // A commit caused by the message taking focus is dropped, so the cell keeps its old value.
    if (m_saying)
        return;
    auto* line = qobject_cast<QLineEdit*>(editor);
    if (!line || index.column() < m_firstFigure) {
        QStyledItemDelegate::setModelData(editor, model, index);
        return;
    }
    if (refused(editor, index)) {
        backToCell(index);
        return;
    }
    const QString text = figures::cleaned(line->text());
    // Only a changed, cleaned text reaches the model, so leaving a cell untouched sends no
    // setData.
    if (text != index.data(Qt::EditRole).toString())
        model->setData(index, text, Qt::EditRole);
}

bool FigureCellDelegate::eventFilter(QObject* object, QEvent* event)
{
    auto* editor = qobject_cast<QWidget*>(object);
    if (event->type() == QEvent::KeyPress && editor && editor == m_editor) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Only plain Return, Enter, Tab and Backtab are checked; with Ctrl or Alt held down the
        // key passes on unjudged.
        const bool leaves = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter || key->key() == Qt::Key_Tab
                            || key->key() == Qt::Key_Backtab;
        // Enter and Tab would go on to the next cell: a refused figure stays
        // on its own, the editor closed and the cell as it was.
        if (leaves && !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
            // The cell is copied before judging because a setEditorData call while the message
            // runs may replace m_editedCell.
            const QPersistentModelIndex cell = m_editedCell;
            const QPointer<QWidget> alive(editor);  // the message's window may close it meanwhile
            if (refused(editor, cell)) {
                if (alive)
                    emit closeEditor(alive, QAbstractItemDelegate::NoHint);
                backToCell(cell);
                // Returning true swallows the key, so the view never moves to the next cell.
                return true;
            }
        }
    }
    return QStyledItemDelegate::eventFilter(object, event);
}

bool FigureCellDelegate::takeRefused()
{
    // Read-and-clear: a second call with no refusal in between returns false.
    const bool wasRefused = m_refused;
    m_refused = false;
    return wasRefused;
}

}  // namespace statfold
