#include "LineEditBinding.h"

#include "DialogService.h"
#include "EditorCaption.h"
#include "FieldText.h"
#include "NarrowText.h"

#include <QLineEdit>

namespace platform {

LineEditBinding::LineEditBinding(QLineEdit* editor)
    : QObject(editor), m_editor(editor), m_link(new FieldLink(this))
{
    connect(m_link, &FieldLink::refreshNeeded, this, &LineEditBinding::showValue);
    connect(editor, &QLineEdit::textEdited, this, &LineEditBinding::userEdited);
    connect(editor, &QLineEdit::editingFinished, this, &LineEditBinding::editingFinished);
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
    const Field* field = m_link->field();
    const QString text = field ? fieldtext::display(*field, m_link->value()) : QString();
    if (m_editor->text() != text)
        m_editor->setText(text);
    applyReadOnly();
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
    bool ok = false;
    const QVariant value = fieldtext::parse(*field, text, &ok);
    m_invalidPending = !ok;
    if (ok)
        m_link->write(value);
    else
        m_link->beginEdit();
}

void LineEditBinding::editingFinished()
{
    if (!m_invalidPending)
        return;
    const Field* field = m_link->field();
    const QString text = m_editor->text();
    showValue();
    if (field)
        dialogs().warning(fieldtext::invalidInputMessage(*field, text, editorCaption(m_editor, QString())));
}

}  // namespace platform
