#include "WorkspacePicture.h"

#include "Backdrop.h"

#include <QEvent>
#include <QMdiArea>

namespace medicines {

WorkspacePicture::WorkspacePicture(QMdiArea* area)
    : QObject(area), m_area(area), m_viewport(area->viewport())
{
    setObjectName(QStringLiteral("Img_Main"));
    // The viewport, not the area: its size is final when it hears of it,
    // so the picture never falls short and repeats.
    m_viewport->installEventFilter(this);
    stretch();
}

bool WorkspacePicture::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_viewport && event->type() == QEvent::Resize)
        stretch();
    return QObject::eventFilter(watched, event);
}

void WorkspacePicture::stretch()
{
    // Drawn anew at the workspace's size: cheaper than scaling a large
    // master picture, and as sharp at any size.
    const QSize size = m_viewport->size();
    if (!size.isEmpty())
        m_area->setBackground(platform::Backdrop::splashPicture(size));
}

}  // namespace medicines
