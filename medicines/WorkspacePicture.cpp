#include "WorkspacePicture.h"

#include "Backdrop.h"

#include <QEvent>
#include <QMdiArea>

namespace medicines {

namespace {

const QSize kPictureSize(1024, 768);

}  // namespace

WorkspacePicture::WorkspacePicture(QMdiArea* area)
    : QObject(area), m_area(area), m_viewport(area->viewport()), m_picture(platform::Backdrop::splashPicture(kPictureSize))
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
    const QSize size = m_viewport->size();
    if (!size.isEmpty())
        m_area->setBackground(m_picture.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
}

}  // namespace medicines
