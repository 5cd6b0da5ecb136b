/*
 * Hosts a child window in a modal dialog. The constructor copies the child's name, title and icon,
 * lays it out with no margins and watches its title. Closing the frame asks the child to close
 * first. The child closing, reported by FrameCloser, or being destroyed, ends the run with the
 * pending result. The first non-spontaneous show centres the frame once.
 */
#include "ModalFrame.h"

#include "FrameCloser.h"
#include "ScreenPlacement.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QShowEvent>
#include <QVBoxLayout>

namespace platform {

ModalFrame::ModalFrame(QWidget* hosted, QWidget* owner) : QDialog(owner), m_hosted(hosted)
{
    setObjectName(hosted->objectName());
    setWindowTitle(hosted->windowTitle());
    setWindowIcon(hosted->windowIcon());
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(hosted);
    // Only a size the child was explicitly given carries over; otherwise the layout decides the
    // frame's size.
    if (hosted->testAttribute(Qt::WA_Resized))
        resize(hosted->size());
    hosted->installEventFilter(this);
    hosted->show();
    new FrameCloser(hosted, this, [this] { hostedClosed(); });
    // Both paths call hostedClosed(); once done() has hidden the frame, its visibility check makes
    // a second call do nothing.
    connect(hosted, &QObject::destroyed, this, [this] { hostedClosed(); });
}

ModalFrame::~ModalFrame()
{
    // The hosted window dies with the frame's children; that is no close.
    if (m_hosted)
        disconnect(m_hosted, nullptr, this, nullptr);
}

void ModalFrame::hostedClosed()
{
    // A child that closes while the frame is not shown ends no run.
    if (isVisible())
        done(m_pendingResult);
}

bool ModalFrame::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_hosted && event->type() == QEvent::WindowTitleChange)
        setWindowTitle(m_hosted->windowTitle());
    return QDialog::eventFilter(watched, event);
}

void ModalFrame::closeEvent(QCloseEvent* event)
{
    // A hidden child has nothing to ask; a refused close keeps the frame open.
    if (m_hosted && m_hosted->isVisible() && !m_hosted->close()) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

void ModalFrame::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Once, with the size the layout gave it; the user may move it after.
    if (!m_placed && !event->spontaneous()) {
        m_placed = true;
        CentreOnScreen(*this);
    }
}

void ModalFrame::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
        // QDialog's handler is skipped for these keys, so no default button is pressed and no
        // reject happens.
        event->ignore();
        return;
    default:
        QDialog::keyPressEvent(event);
    }
}

}  // namespace platform
