#include "FrameCloser.h"

#include <QCoreApplication>
#include <QEvent>

namespace platform {

FrameCloser::FrameCloser(QWidget* window, QObject* frame, std::function<void()> closeFrame)
    : QObject(frame), m_window(window), m_closeFrame(std::move(closeFrame))
{
    window->installEventFilter(this);
}

bool FrameCloser::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_window || event->type() != QEvent::Close || m_delivering)
        return false;
    // Deliver the close event to the window now, so its answer is known here.
    QPointer<FrameCloser> self(this);
    m_delivering = true;
    QCoreApplication::sendEvent(watched, event);
    if (!self)
        return true;
    m_delivering = false;
    if (event->isAccepted() && m_closeFrame)
        m_closeFrame();
    return true;  // already delivered; the event's accepted flag carries the answer
}

}  // namespace platform
