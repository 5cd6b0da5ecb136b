/*
 * Binds a plain-text editor to a field through FieldLink. showValue copies the stored text in and
 * sets read-only from canModify, and each change the clerk makes is written back straight away.
 * keyPressEvent turns Ctrl/Shift+Enter into a line break and Tab into a focus move.
 */
#include "DbMemo.h"

#include "Variants.h"

#include <QKeyEvent>

namespace platform {

DbMemo::DbMemo(QWidget* parent) : QPlainTextEdit(parent), m_link(new FieldLink(this))
{
    setTabChangesFocus(true);  // Tab goes on to the next control, as in every other editor (keyPressEvent)
    connect(m_link, &FieldLink::refreshNeeded, this, &DbMemo::showValue);
    connect(this, &QPlainTextEdit::textChanged, this, &DbMemo::userEdited);
    showValue();
}

void DbMemo::keyPressEvent(QKeyEvent* event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // The keypad flag is masked out, so Enter on the number pad counts like Return.
    const auto mods = event->modifiers() & ~Qt::KeypadModifier;
    if (enter && !isReadOnly() && (mods == Qt::ControlModifier || mods == Qt::ShiftModifier)) {
        insertPlainText(QStringLiteral("\n"));  // a plain line break, whichever key made it
        event->accept();
        return;
    }
    const bool tab = event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab;
    // Tab combined with Ctrl or Alt is left to QPlainTextEdit.
    if (tab && !(mods & (Qt::ControlModifier | Qt::AltModifier))) {
        // Tab goes forward; Backtab or Shift+Tab goes back.
        focusNextPrevChild(event->key() == Qt::Key_Tab && !(mods & Qt::ShiftModifier));
        event->accept();
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

void DbMemo::showValue()
{
    const QString text = var::toText(m_link->value());
    // An unchanged text is not set again, which would reset the cursor and the undo history.
    if (toPlainText() != text) {
        m_showing = true;
        setPlainText(text);
        m_showing = false;
    }
    setReadOnly(!m_link->canModify());
}

void DbMemo::userEdited()
{
    // m_showing keeps the text put in by showValue from being written back.
    if (!m_showing && m_link->field())
        m_link->write(toPlainText());
}

}  // namespace platform
