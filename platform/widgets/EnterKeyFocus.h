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
// A multi-line editor (a memo) does not get the Enter that moves the focus:
// the text would keep a line break the clerk never meant. Shift+Enter (and,
// in a DbMemo, Ctrl+Enter) is the memo's own and starts a new line.
//
// Enter in a grid's cell editor is the grid's (it commits the cell itself),
// and Enter never moves the focus into a cell editor. The focus moves on
// only from a control that still holds it after the key, and not from one
// that refused what the clerk typed on that key (holdFocusAfterRefusal).
//
// A control that moves on Enter itself (a list going from cell to cell) is
// marked with keepEnterKey(): Enter inside it, its cell editors included,
// is delivered to it as usual and the focus stays.
//
// Closing the window first commits what is still typed in a cell editor of
// its grids (DataGrid::commitOpenEditor, TreeList::commitEditing), so the
// window's own "save changes?" question sees that edit. A text the cell
// cannot take is named in a message and the window stays open.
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

    /// Enter within the control (and its children) is the control's own
    /// (keep false gives it back to the window).
    static void keepEnterKey(QWidget* control, bool keep = true);

    /// Called by a control that refused its text on the Enter being
    /// delivered (and said so): the focus stays in it for the correction.
    static void holdFocusAfterRefusal(QWidget* control);

    /// Commits the open cell editors of the grids inside the window; false
    /// (after the message) when one of them holds text its cell refuses.
    static bool commitOpenEditors(QWidget* window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<QWidget> m_window;
};

}  // namespace platform
