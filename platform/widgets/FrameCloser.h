#pragma once
// Keeps a hosted window and its frame (MDI sub-window or modal dialog)
// closing together. A hosted window is not a top-level window, so its own
// close() would only hide it inside a frame that stays open. The closer
// watches the window's close event, lets the window answer it first (its
// close query may refuse), and when the window accepted, tells the frame.
// A frame that is itself closing asks the window through close(), which
// Qt does not run twice for one close, so the close query runs once.
#include <QObject>
#include <QPointer>
#include <QWidget>

#include <functional>

namespace platform {

class FrameCloser : public QObject {
    Q_OBJECT
public:
    /// Watches window; owned by frame; runs closeFrame after the window accepted a close.
    FrameCloser(QWidget* window, QObject* frame, std::function<void()> closeFrame);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<QWidget> m_window;
    std::function<void()> m_closeFrame;
    bool m_delivering = false;
};

}  // namespace platform
