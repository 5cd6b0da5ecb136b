/*
 * Hosts windows in an MDI sub-window or a ModalFrame and chooses where their focus starts.
 * showMaximized and execModal both clear the window's own delete-on-close so that only the frame
 * frees it, and both call focusFirstControl before the window shows. focusFirstControl falls to
 * focusFirstInput, which walks the focus chain with takesFocusByTab and takesInput, preferring a
 * control that takes input over the first read-only one. frameOf finds the frame from the window,
 * and closeWithResult uses it to hand a modal run its result.
 */
#include "ChildWindowHost.h"

#include "ButtonEdit.h"

#include "DialogService.h"
#include "FrameCloser.h"
#include "ModalFrame.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QTabBar>
#include <QToolButton>

namespace platform {

namespace {

bool takesFocusByTab(const QWidget* window, const QWidget* w)
{
    // Only descendants the Tab key could reach: visible and enabled as far as the window, with tab
    // focus in their policy, and not passing their focus to a proxy.
    return window->isAncestorOf(w) && w->isVisibleTo(window) && w->isEnabledTo(window) &&
           (w->focusPolicy() & Qt::TabFocus) == Qt::TabFocus && !w->focusProxy();
}

bool takesInput(const QWidget* w)
{
    // A tab bar or a button is where the clerk goes next, not what they type into.
    if (qobject_cast<const QTabBar*>(w) || qobject_cast<const QPushButton*>(w) || qobject_cast<const QToolButton*>(w))
        return false;
    if (auto* picker = qobject_cast<const ButtonEdit*>(w))
        return !picker->isPickerLocked() || !picker->isReadOnly();
    if (auto* line = qobject_cast<const QLineEdit*>(w))
        return !line->isReadOnly();
    if (auto* spin = qobject_cast<const QAbstractSpinBox*>(w))
        return !spin->isReadOnly();
    if (auto* text = qobject_cast<const QTextEdit*>(w))
        return !text->isReadOnly();
    if (auto* plain = qobject_cast<const QPlainTextEdit*>(w))
        return !plain->isReadOnly();
    // Any other kind of control counts as taking input.
    return true;
}

}  // namespace

QMdiSubWindow* ChildWindowHost::showMaximized(QMdiArea& area, QWidget* window)
{
    window->setAttribute(Qt::WA_DeleteOnClose, false);
    QMdiSubWindow* frame = area.addSubWindow(window);
    frame->setAttribute(Qt::WA_DeleteOnClose, true);
    // The callback may run after the sub-window has deleted itself on close; the QPointer turns
    // null then.
    QPointer<QMdiSubWindow> guard(frame);
    new FrameCloser(window, frame, [guard] {
        if (guard)
            guard->close();
    });
    focusFirstControl(window);
    frame->showMaximized();
    return frame;
}

int ChildWindowHost::execModal(QWidget* window, QWidget* owner, const std::function<void(int)>& beforeFree)
{
    window->setAttribute(Qt::WA_DeleteOnClose, false);
    QPointer<ModalFrame> frame = new ModalFrame(window, owner);
    focusFirstControl(window);
    // The frame may be deleted during the run by its owner, so the QPointer is checked before it
    // is used again.
    const int result = dialogs().execModal(*frame);
    if (frame) {
        // beforeFree runs only while the frame still hosts the window.
        if (beforeFree && frame->hostedWindow())
            beforeFree(result);
        delete frame.data();
    }
    return result;
}

QWidget* ChildWindowHost::frameOf(const QWidget* window)
{
    QWidget* parent = window ? window->parentWidget() : nullptr;
    // A modal window is the frame's direct child.
    if (auto* modal = qobject_cast<ModalFrame*>(parent))
        return modal;
    // An MDI sub-window holds its widget directly.
    for (; parent; parent = parent->parentWidget()) {
        // The first QMdiSubWindow up the chain counts only when it holds this window itself; for a
        // widget nested deeper it gives nullptr.
        if (auto* sub = qobject_cast<QMdiSubWindow*>(parent))
            return sub->widget() == window ? sub : nullptr;
    }
    return nullptr;
}

bool ChildWindowHost::focusFirstControl(QWidget* window)
{
    if (!window)
        return false;
    const QWidget* current = QApplication::focusWidget();
    // A focus already inside the window is kept as it is.
    if (current && window->isAncestorOf(current))
        return true;
    return focusFirstInput(window, Qt::ActiveWindowFocusReason);
}

bool ChildWindowHost::focusFirstInput(QWidget* area, Qt::FocusReason reason)
{
    if (!area)
        return false;
    QWidget* firstReadOnly = nullptr;
    // The focus chain is a ring: starting after the area and stopping when it comes back visits
    // each widget once.
    for (QWidget* w = area->nextInFocusChain(); w && w != area; w = w->nextInFocusChain()) {
        if (!takesFocusByTab(area, w))
            continue;
        if (takesInput(w)) {
            w->setFocus(reason);
            return true;
        }
        if (!firstReadOnly)
            firstReadOnly = w;
    }
    // When no control takes input, the first read-only one found gets the focus.
    if (firstReadOnly)
        firstReadOnly->setFocus(reason);
    return firstReadOnly != nullptr;
}

bool ChildWindowHost::closeWithResult(QWidget* window, int result)
{
    // The result is stored before close(), since the close may end the run.
    if (auto* modal = qobject_cast<ModalFrame*>(frameOf(window)))
        modal->setPendingResult(result);
    return window->close();
}

}  // namespace platform
