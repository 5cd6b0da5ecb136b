#include "WorkspacePicture.h"

#include "Backdrop.h"

#include <QEvent>
#include <QMdiArea>

namespace medicines {

WorkspacePicture::WorkspacePicture(QMdiArea* area)
    : QObject(area), m_area(area), m_viewport(area->viewport())
{
    setObjectName(QStringLiteral("Img_Main"));
    m_viewport->installEventFilter(this);
}

bool WorkspacePicture::eventFilter(QObject* watched, QEvent* event)
{
    // Drawn when the viewport paints, not when it resizes: a main window
    // passes through several sizes before it is first shown maximised, and
    // a picture for each would be drawn for nobody. The viewport, not the
    // area: its size is final when it paints, so the picture never falls
    // short and repeats.
    if (watched == m_viewport && event->type() == QEvent::Paint && m_viewport->size() != m_drawnSize)
        stretch();
    return QObject::eventFilter(watched, event);
}

void WorkspacePicture::stretch()
{
    // Drawn anew at the workspace's size: cheaper than scaling a large
    // master picture, and as sharp at any size.
    m_drawnSize = m_viewport->size();
    if (!m_drawnSize.isEmpty())
        m_area->setBackground(platform::Backdrop::splashPicture(m_drawnSize));
}

}  // namespace medicines
