#include "LineEditBinding.h"

#include "DbError.h"
#include "DialogService.h"
#include "EditorCaption.h"
#include "EnterKeyFocus.h"
#include "FieldText.h"
#include "NarrowText.h"

#include <QApplication>
#include <QPointer>
#include <QLineEdit>

namespace platform {

LineEditBinding::LineEditBinding(QLineEdit* editor)
    : QObject(editor), m_editor(editor), m_link(new FieldLink(this))
{
    connect(m_link, &FieldLink::refreshNeeded, this, &LineEditBinding::refresh);
    connect(editor, &QLineEdit::textEdited, this, &LineEditBinding::userEdited);
    connect(editor, &QLineEdit::editingFinished, this, &LineEditBinding::editingFinished);
    m_link->setPostCheck([this] { checkBeforePost(); });
    m_windowReadOnly = editor->isReadOnly();
    showValue();
}

void LineEditBinding::setReadOnly(bool readOnly)
{
    m_windowReadOnly = readOnly;
    applyReadOnly();
}

void LineEditBinding::applyReadOnly()
{
    m_editor->setReadOnly(m_windowReadOnly || !m_link->canModify());
}

void LineEditBinding::showValue()
{
    m_invalidPending = false;
    m_editing = false;
    const Field* field = m_link->field();
    const QString text = field ? fieldtext::display(*field, m_link->value()) : QString();
    if (m_editor->text() != text)
        m_editor->setText(text);
    applyReadOnly();
}

bool LineEditBinding::recordHoldsValueBefore() const
{
    const Field* field = m_link->field();
    return field && fieldtext::display(*field, m_link->value()) == fieldtext::display(*field, m_valueBefore);
}

void LineEditBinding::refresh()
{
    // Text still to be corrected stays while the record being edited keeps
    // this field as it was: another field's value changed, not this one.
    const Dataset* ds = m_link->dataset();
    if (m_invalidPending && ds && ds->isEditing() && recordHoldsValueBefore()) {
        applyReadOnly();
        return;
    }
    showValue();
}

void LineEditBinding::userEdited(const QString& text)
{
    const Field* field = m_link->field();
    if (!field)
        return;
    if (isNumericKind(field->kind) || isDateKind(field->kind)) {
        // A number typed through a Chinese input method shows as it is stored.
        const QString narrow = narrowNumberText(text);
        if (narrow != text) {
            const int cursor = m_editor->cursorPosition();
            m_editor->setText(narrow);
            m_editor->setModified(true);  // still the user's own text
            m_editor->setCursorPosition(cursor);
        }
    }
    if (!m_editing) {
        m_editing = true;
        m_valueBefore = m_link->value();
    }
    bool ok = false;
    const QVariant value = fieldtext::parse(*field, text, &ok);
    m_invalidPending = !ok;
    if (ok)
        m_link->write(value);
    else if (!recordHoldsValueBefore())
        m_link->write(m_valueBefore);  // a start that read ("1" of "1O5") is taken back
    else
        m_link->beginEdit();
}

QString LineEditBinding::pendingMessage() const
{
    const Field* field = m_link->field();
    return field ? fieldtext::invalidInputMessage(*field, m_editor->text(), editorCaption(m_editor, QString()))
                 : QString();
}

void LineEditBinding::editingFinished()
{
    // The window losing the screen to a message box (ours among them) is no
    // leaving of the editor: the text stays for the clerk to correct.
    if (QWidget* box = QApplication::activeModalWidget(); box && box != m_editor->window())
        return;
    if (!m_invalidPending) {
        m_editing = false;
        return;
    }
    const QString message = pendingMessage();
    showValue();
    if (message.isEmpty())
        return;
    QPointer<QLineEdit> editor(m_editor);
    dialogs().warning(message);
    // The clerk corrects the box the message named, not the one the focus was going to.
    if (editor && editor->isVisible()) {
        editor->setFocus(Qt::OtherFocusReason);
        editor->selectAll();
        EnterKeyFocus::holdFocusAfterRefusal(editor);
    }
}

void LineEditBinding::checkBeforePost()
{
    if (!m_invalidPending)
        return;
    m_editor->setFocus();
    throw DbError(pendingMessage());
}

}  // namespace platform
