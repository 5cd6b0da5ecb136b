#pragma once
// Enter moves the focus to the next control of a window, in tab order, and
// the key is not swallowed: the control that has the focus gets the key
// first (a line edit still emits returnPressed, a multi-line editor still
// takes its new line), then the focus moves.
//
// How: the object filters the application's key presses (so it sees them
// before any control, as a window with key preview would). For Return or
// Enter (without Ctrl or Alt) addressed to a control inside its window, it
// delivers that same event to the control at once (Qt passes it on to the
// parents when the control ignores it), then moves the focus, and marks the
// event handled so it is not delivered a second time.
//
// A control that moves on Enter itself (a list going from cell to cell) is
// marked with keepEnterKey(): Enter inside it, its cell editors included,
// is delivered to it as usual and the focus stays.
#include <QObject>
#include <QPointer>
#include <QWidget>

namespace platform {

class EnterKeyFocus : public QObject {
    Q_OBJECT
public:
    /// Watches Enter for the window; owned by it.
    explicit EnterKeyFocus(QWidget* window);
    static EnterKeyFocus* install(QWidget* window) { return new EnterKeyFocus(window); }

    /// Gives the focus to the next control after `from` inside the window
    /// that takes focus by Tab, wrapping around; false when there is none.
    static bool focusNext(QWidget* window, QWidget* from);

    /// Enter within the control (and its children) is the control's own.
    static void keepEnterKey(QWidget* control);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<QWidget> m_window;
};

}  // namespace platform
