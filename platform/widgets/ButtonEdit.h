#pragma once
// A text editor with buttons inside its right edge (one ellipsis button by
// default), as the look-up and picker fields use. Besides its text it
// carries an integer Tag and six free values vUserValue1 … vUserValue6 that
// code reads and writes (which table to pick from, a filter, the chosen key).
//
// The picker opens from the keyboard as a drop-down list does: F4 and
// Alt+Down act as a click on the first button. Enter does too, but only
// when the editor is empty or takes its text only through the picker (its
// text is read-only); otherwise Enter keeps its meaning of moving on to the
// next control, so a clerk walks through a filled form with Enter and
// reopens a chosen value with F4. Enter that opened the picker still moves
// the focus on in a window where Enter moves it, once the picker is done.
// A locked editor (disabled, or its first button disabled; a data-bound
// editor also while its field cannot be changed) opens nothing from the
// keyboard.
//
// A read-only editor made clearable (setClearable) empties its text on
// Delete or Backspace, so a choice made through its button can be undone.
//
// One click handler serves all of the editor's buttons. It is attached only
// while none is set: a second attach is refused and returns false, so code
// that prepares an editor for look-up never replaces a handler the window
// gave it on purpose.
#include <QLineEdit>
#include <QVariant>

#include <functional>

class QAction;

namespace platform {

/// The six values a button editor carries for the code that uses it.
struct ButtonEditValues {
    QVariant vUserValue1;
    QVariant vUserValue2;
    QVariant vUserValue3;
    QVariant vUserValue4;
    QVariant vUserValue5;
    QVariant vUserValue6;
};

class ButtonEdit : public QLineEdit {
    Q_OBJECT
public:
    /// The editor and the index of the button clicked (0 = the first).
    using ButtonHandler = std::function<void(ButtonEdit& editor, int buttonIndex)>;

    explicit ButtonEdit(QWidget* parent = nullptr);

    int tag() const { return m_tag; }
    void setTag(int tag) { m_tag = tag; }

    ButtonEditValues& values() { return m_values; }
    const ButtonEditValues& values() const { return m_values; }
    /// The same values by number 1 … 6 (Empty for any other number).
    QVariant userValue(int number) const;
    void setUserValue(int number, const QVariant& value);

    /// Attaches the click handler unless one is set; false when refused.
    bool setButtonHandler(ButtonHandler handler);
    bool hasButtonHandler() const { return bool(m_handler); }

    /// Adds another button (the ellipsis button is index 0); returns its index.
    int addButton(const QIcon& icon, const QString& toolTip = QString());
    int buttonCount() const { return int(m_buttons.size()); }
    QAction* buttonAction(int index) const { return m_buttons.value(index); }
    /// Acts as a click on the button: runs the handler (if any) with the index.
    void clickButton(int index = 0);

    /// True when a key may open the picker (see above).
    virtual bool isPickerLocked() const;
    /// True when the user can put text in only through the picker.
    virtual bool takesTextOnlyThroughPicker() const { return isReadOnly(); }

    /// Delete and Backspace empty a read-only editor's text.
    void setClearable(bool clearable) { m_clearable = clearable; }
    bool isClearable() const { return m_clearable; }

protected:
    void keyPressEvent(QKeyEvent* event) override;

signals:
    /// The text changed, by the user or by code.
    void changed();
    void buttonClicked(int buttonIndex);

private:
    int m_tag = 0;
    ButtonEditValues m_values;
    ButtonHandler m_handler;
    QList<QAction*> m_buttons;
    bool m_clearable = false;
};

}  // namespace platform
