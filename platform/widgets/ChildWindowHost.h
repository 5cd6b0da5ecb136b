#pragma once
// Hosts a child window (any QWidget) in one of two frames and frees it
// exactly once either way:
//   - as a maximised MDI child: the QMdiSubWindow owns the window and
//     deletes itself (and the window) when it closes (Qt::WA_DeleteOnClose,
//     so the deletion is deferred to the event loop);
//   - as a modal dialog: a ModalFrame owns the window for one run through
//     the dialog service's execModal; the frame is deleted right after the
//     run (never on close), unless its owner already took it down.
// The window itself must not carry Qt::WA_DeleteOnClose (the host clears
// it): the frame is the only thing that frees it. In both frames the
// window's own close() closes the frame, after the window's close query
// (closeEvent) accepted; closing the frame asks the window the same way.
// Keep QPointers to hosted windows: they turn null once the window is freed.
//
// A window opened either way takes the focus at once (its first control
// that takes input, see focusFirstControl), so its Alt keys and Enter work
// without a click into it first.
#include <Qt>

#include <functional>

class QMdiArea;
class QMdiSubWindow;
class QWidget;

namespace platform {

class ChildWindowHost {
public:
    /// Shows the window maximised in a new sub-window of the area.
    static QMdiSubWindow* showMaximized(QMdiArea& area, QWidget* window);

    /// Runs the window modally over owner and frees it before returning.
    /// beforeFree, if given, runs with the result while the window still
    /// exists (to read what the user chose). Returns the run's result.
    static int execModal(QWidget* window, QWidget* owner = nullptr,
                         const std::function<void(int result)>& beforeFree = {});

    /// The frame hosting the window (QMdiSubWindow or ModalFrame), or nullptr.
    static QWidget* frameOf(const QWidget* window);

    /// Gives the focus to the window's first control in tab order that takes
    /// input: read-only text, tab bars and buttons are passed over unless
    /// nothing else takes the focus (a box filled only through its picker
    /// counts as input). Does nothing when the focus is inside the window
    /// already. Works before the window is shown: the control gets the
    /// focus when the window is activated. False when no control takes the
    /// focus.
    static bool focusFirstControl(QWidget* window);
    /// The same within a part of a window, wherever the focus is now: a new
    /// record is typed from its first box, not from the box used last.
    static bool focusFirstInput(QWidget* area, Qt::FocusReason reason = Qt::OtherFocusReason);

    /// Closes the window through its close query; in a modal run the run
    /// ends with the given result. False when the window refused.
    static bool closeWithResult(QWidget* window, int result);
};

}  // namespace platform
