#include "Backdrop.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

namespace platform {

QPixmap Backdrop::splashPicture(const QSize& size)
{
    QPixmap picture(size);
    const qreal w = size.width();
    const qreal h = size.height();
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);

    QLinearGradient sky(0, 0, 0, h);
    sky.setColorAt(0.0, QColor(0x7f, 0xb8, 0xe8));
    sky.setColorAt(0.7, QColor(0xe6, 0xf2, 0xfb));
    p.fillRect(picture.rect(), sky);

    QRadialGradient sun(w * 0.78, h * 0.25, h * 0.12);
    sun.setColorAt(0.0, QColor(0xff, 0xf3, 0xb0));
    sun.setColorAt(1.0, QColor(0xff, 0xf3, 0xb0, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(sun);
    p.drawEllipse(QPointF(w * 0.78, h * 0.25), h * 0.12, h * 0.12);

    const QColor hills[] = {QColor(0x8c, 0xc0, 0x84), QColor(0x5e, 0xa0, 0x5a)};
    for (int layer = 0; layer < 2; ++layer) {
        const qreal base = h * (0.62 + 0.12 * layer);
        QPainterPath path(QPointF(0, h));
        path.lineTo(0, base);
        path.cubicTo(w * 0.25, base - h * 0.18, w * 0.55, base + h * 0.10, w, base - h * 0.08);
        path.lineTo(w, h);
        path.closeSubpath();
        p.setBrush(hills[layer]);
        p.drawPath(path);
    }
    return picture;
}

QBrush Backdrop::workspaceBrush()
{
    QLinearGradient gradient(0, 0, 0, 1);
    gradient.setCoordinateMode(QGradient::StretchToDeviceMode);
    gradient.setColorAt(0.0, QColor(0xd9, 0xea, 0xf7));
    gradient.setColorAt(1.0, QColor(0xa6, 0xce, 0xec));
    return QBrush(gradient);
}

}  // namespace platform
