#include "ChildWindowHost.h"

#include "DialogService.h"
#include "FrameCloser.h"
#include "ModalFrame.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>

namespace platform {

QMdiSubWindow* ChildWindowHost::showMaximized(QMdiArea& area, QWidget* window)
{
    window->setAttribute(Qt::WA_DeleteOnClose, false);
    QMdiSubWindow* frame = area.addSubWindow(window);
    frame->setAttribute(Qt::WA_DeleteOnClose, true);
    QPointer<QMdiSubWindow> guard(frame);
    new FrameCloser(window, frame, [guard] {
        if (guard)
            guard->close();
    });
    frame->showMaximized();
    return frame;
}

int ChildWindowHost::execModal(QWidget* window, QWidget* owner, const std::function<void(int)>& beforeFree)
{
    window->setAttribute(Qt::WA_DeleteOnClose, false);
    QPointer<ModalFrame> frame = new ModalFrame(window, owner);
    const int result = dialogs().execModal(*frame);
    if (frame) {
        if (beforeFree && frame->hostedWindow())
            beforeFree(result);
        delete frame.data();
    }
    return result;
}

QWidget* ChildWindowHost::frameOf(const QWidget* window)
{
    QWidget* parent = window ? window->parentWidget() : nullptr;
    if (auto* modal = qobject_cast<ModalFrame*>(parent))
        return modal;
    // An MDI sub-window holds its widget directly.
    for (; parent; parent = parent->parentWidget()) {
        if (auto* sub = qobject_cast<QMdiSubWindow*>(parent))
            return sub->widget() == window ? sub : nullptr;
    }
    return nullptr;
}

bool ChildWindowHost::closeWithResult(QWidget* window, int result)
{
    if (auto* modal = qobject_cast<ModalFrame*>(frameOf(window)))
        modal->setPendingResult(result);
    return window->close();
}

}  // namespace platform
