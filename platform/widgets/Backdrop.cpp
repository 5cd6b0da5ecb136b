/*
 * Paints the backdrop pictures by writing pixels straight into an RGB32 image. colourAt finds the
 * blend between the two stops around a position, mix blends two colours channel by channel,
 * verticalGradient fills each scan line with one colour, and drawGlow lightens a round area pixel
 * by pixel. splashPicture starts from such a gradient, adds the glow, then paints two hill layers
 * with QPainter before turning the image into a pixmap. workspaceBrush alone leaves the painting
 * to Qt, as a linear gradient stretched over whatever it fills.
 */
#include "Backdrop.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

QRgb mix(QRgb a, QRgb b, qreal f)
{
    // A linear blend per channel, rounded: f = 0 gives a and f = 1 gives b; for x = 100, y = 200
    // and f = 0.25 the channel is 125.
    const auto channel = [f](int x, int y) { return qRound(x + (y - x) * f); };
    return qRgba(channel(qRed(a), qRed(b)), channel(qGreen(a), qGreen(b)), channel(qBlue(a), qBlue(b)),
                 channel(qAlpha(a), qAlpha(b)));
}

QRgb colourAt(const QGradientStops& stops, qreal t)
{
    // A position before the first stop takes its colour and one after the last takes the last's;
    // stops must not be empty, which verticalGradient checks before calling.
    if (t <= stops.first().first)
        return stops.first().second.rgba();
    for (qsizetype i = 1; i < stops.size(); ++i) {
        const auto& [to, toColour] = stops.at(i);
        if (t <= to) {
            const auto& [from, fromColour] = stops.at(i - 1);
            // Two stops at the same position would divide by zero, so the later stop's colour is
            // used. With stops at 0.0 and 0.7 and t = 0.35, f is 0.5, halfway between them.
            return mix(fromColour.rgba(), toColour.rgba(), to > from ? (t - from) / (to - from) : 1.0);
        }
    }
    return stops.last().second.rgba();
}

/// A round glow: the colour at the centre fading to nothing at the radius,
/// laid over the picture pixel by pixel (see verticalGradient for why).
void drawGlow(QImage& picture, QPointF centre, qreal radius, QColor colour)
{
    // The glow's bounding square, clipped to the picture so scanLine and line[x] stay inside the
    // image.
    const QRect box = QRectF(centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius)
                          .toAlignedRect()
                          .intersected(picture.rect());
    for (int y = box.top(); y <= box.bottom(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(picture.scanLine(y));
        for (int x = box.left(); x <= box.right(); ++x) {
            // Measured from the pixel's centre; the weight is 1 at the glow's centre and falls to
            // 0 at the radius.
            const qreal distance = std::hypot(x + 0.5 - centre.x(), y + 0.5 - centre.y());
            if (distance < radius)
                line[x] = mix(line[x], colour.rgb(), 1.0 - distance / radius) | 0xFF000000u;
        }
    }
}

}  // namespace

QImage Backdrop::verticalGradient(const QSize& size, const QGradientStops& stops)
{
    QImage picture(size, QImage::Format_RGB32);
    // An empty size or no stops returns the picture without filling it.
    if (picture.isNull() || stops.isEmpty())
        return picture;
    const qreal last = std::max(1, size.height() - 1);
    for (int y = 0; y < size.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(picture.scanLine(y));
        // Forcing the alpha byte to full keeps every pixel opaque, as Format_RGB32 expects.
        std::fill(line, line + size.width(), colourAt(stops, y / last) | 0xFF000000u);
    }
    return picture;
}

QPixmap Backdrop::splashPicture(const QSize& size)
{
    QImage picture = verticalGradient(size, {{0.0, QColor(0x7f, 0xb8, 0xe8)}, {0.7, QColor(0xe6, 0xf2, 0xfb)}});
    if (picture.isNull())
        return QPixmap(size);
    const qreal w = size.width();
    const qreal h = size.height();
    drawGlow(picture, QPointF(w * 0.78, h * 0.25), h * 0.12, QColor(0xff, 0xf3, 0xb0));

    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    const QColor hills[] = {QColor(0x8c, 0xc0, 0x84), QColor(0x5e, 0xa0, 0x5a)};
    for (int layer = 0; layer < 2; ++layer) {
        // The far hill's base lies at 62% of the height and the near one at 74%; the near one is
        // drawn second, so it lies over the first.
        const qreal base = h * (0.62 + 0.12 * layer);
        QPainterPath path(QPointF(0, h));
        path.lineTo(0, base);
        path.cubicTo(w * 0.25, base - h * 0.18, w * 0.55, base + h * 0.10, w, base - h * 0.08);
        path.lineTo(w, h);
        path.closeSubpath();
        p.setBrush(hills[layer]);
        p.drawPath(path);
    }
    p.end();
    return QPixmap::fromImage(std::move(picture));
}

QBrush Backdrop::workspaceBrush()
{
    QLinearGradient gradient(0, 0, 0, 1);
    // With the device as the coordinate space, 0..1 spans whatever is painted, so one brush fits a
    // workspace of any height.
    gradient.setCoordinateMode(QGradient::StretchToDeviceMode);
    gradient.setColorAt(0.0, QColor(0xd9, 0xea, 0xf7));
    gradient.setColorAt(1.0, QColor(0xa6, 0xce, 0xec));
    return QBrush(gradient);
}

}  // namespace platform
