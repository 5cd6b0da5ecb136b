/*
 * Builds the button editor on QLineEdit's trailing actions. Each added button is an action whose
 * trigger calls clickButton with its index, which emits buttonClicked and then runs the single
 * stored handler. keyPressEvent turns F4, Alt+Down and a qualifying Enter into a click on button 0
 * unless isPickerLocked says no, and lets Delete or Backspace empty a clearable read-only editor.
 */
#include "ButtonEdit.h"

#include "ImageList.h"

#include <QAction>
#include <QKeyEvent>

namespace platform {

ButtonEdit::ButtonEdit(QWidget* parent) : QLineEdit(parent)
{
    // Added first, so the ellipsis button gets index 0, the button the keyboard opens.
    addButton(ImageList::glyphIcon(Glyph::Ellipsis));
    connect(this, &QLineEdit::textChanged, this, &ButtonEdit::changed);
}

QVariant ButtonEdit::userValue(int number) const
{
    switch (number) {
    case 1: return m_values.vUserValue1;
    case 2: return m_values.vUserValue2;
    case 3: return m_values.vUserValue3;
    case 4: return m_values.vUserValue4;
    case 5: return m_values.vUserValue5;
    case 6: return m_values.vUserValue6;
    default: return QVariant();
    }
}

void ButtonEdit::setUserValue(int number, const QVariant& value)
{
    // Numbers 1 to 6 map to target[0] to target[5]; any other number changes nothing.
    QVariant* target[] = {&m_values.vUserValue1, &m_values.vUserValue2, &m_values.vUserValue3,
                         &m_values.vUserValue4, &m_values.vUserValue5, &m_values.vUserValue6};
    if (number >= 1 && number <= 6)
        *target[number - 1] = value;
}

bool ButtonEdit::setButtonHandler(ButtonHandler handler)
{
    // Refused when a handler is set already or the new one is empty.
    if (m_handler || !handler)
        return false;
    m_handler = std::move(handler);
    return true;
}

int ButtonEdit::addButton(const QIcon& icon, const QString& toolTip)
{
    auto* action = addAction(icon, QLineEdit::TrailingPosition);
    action->setToolTip(toolTip);
    // The index is the count before appending: the first button gets 0, the next 1; the lambda
    // captures it by value.
    const int index = int(m_buttons.size());
    action->setObjectName(QStringLiteral("button%1").arg(index));
    connect(action, &QAction::triggered, this, [this, index] { clickButton(index); });
    m_buttons << action;
    return index;
}

void ButtonEdit::clickButton(int index)
{
    // An index out of range or a disabled editor does nothing, not even the signal.
    if (index < 0 || index >= m_buttons.size() || !isEnabled())
        return;
    emit buttonClicked(index);
    // A copy: the handler may end this editor (and the function it holds).
    if (const ButtonHandler handler = m_handler)
        handler(*this, index);
}

bool ButtonEdit::isPickerLocked() const
{
    // value(0) gives nullptr when there is no button, which counts as locked.
    const QAction* button = m_buttons.value(0);
    return !isEnabled() || !button || !button->isEnabled() || !button->isVisible();
}

void ButtonEdit::keyPressEvent(QKeyEvent* event)
{
    // Keypad keys carry KeypadModifier; masking it lets keypad Down and Enter match as well.
    const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
    const bool listKey = (event->key() == Qt::Key_F4 && mods == Qt::NoModifier) ||
                         (event->key() == Qt::Key_Down && mods == Qt::AltModifier);
    const bool enterKey = (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && mods == Qt::NoModifier;
    if ((listKey || (enterKey && (text().isEmpty() || takesTextOnlyThroughPicker()))) && !isPickerLocked()) {
        event->accept();
        clickButton(0);
        return;
    }
    const bool clearKey = event->key() == Qt::Key_Delete || event->key() == Qt::Key_Backspace;
    // Only a clearable editor that is read-only: an editable one keeps Delete and Backspace for
    // ordinary editing.
    if (m_clearable && isReadOnly() && clearKey && event->modifiers() == Qt::NoModifier) {
        clear();
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

}  // namespace platform
