/*
 * Turns a prepared page's items into QPainter calls, scaling millimetres by one
 * dots-per-millimetre factor. Callers measure that factor once with dotsPerMm and pass it to
 * render. render walks the items in order, so later items draw over earlier ones, and it
 * dispatches on each item's kind. A text item's frame is drawn after its text.
 */
#include "PageRenderer.h"

#include <QFont>
#include <QPaintDevice>
#include <QPainter>
#include <QPen>

namespace platform::report {

namespace {

QRectF toDevice(const QRectF& mm, double dpmm)
{
    // At 47.24 dots per mm (1200 dpi), 10 mm becomes about 472 device units.
    return QRectF(mm.x() * dpmm, mm.y() * dpmm, mm.width() * dpmm, mm.height() * dpmm);
}

QPen penFor(double widthMm, double dpmm)
{
    QPen pen(Qt::black);
    pen.setWidthF(widthMm * dpmm);
    return pen;
}

}  // namespace

double PageRenderer::dotsPerMm(const QPainter& painter)
{
    // Only the horizontal DPI is read, so both axes get the same scale: 300 dpi gives about 11.81
    // units per mm.
    return painter.device()->logicalDpiX() / 25.4;
}

void PageRenderer::render(QPainter& painter, const ReportPage& page, double dotsPerMm)
{
    // save and restore hand the caller back the painter's font and pen, which the draw calls
    // change.
    painter.save();
    for (const PageItem& item : page.items) {
        switch (item.kind) {
        case PageItem::Kind::Text:
            drawText(painter, item, dotsPerMm);
            if (item.frame != FrameNone)
                drawFrame(painter, item, dotsPerMm);
            break;
        case PageItem::Kind::Picture:
            drawPicture(painter, item, dotsPerMm);
            break;
        case PageItem::Kind::Line:
            drawLine(painter, item, dotsPerMm);
            break;
        }
    }
    painter.restore();
}

void PageRenderer::drawText(QPainter& painter, const PageItem& item, double dpmm)
{
    if (item.text.isEmpty())
        return;
    // Drawn with the glyphs the font's character map gives: shaping swaps
    // in look-alike glyphs (Noto CJK's digits after a Latin letter) that a
    // PDF's text map cannot name, so a search for a bill number or an item
    // code would miss them.
    QFont font = item.font;
    font.setStyleStrategy(QFont::StyleStrategy(font.styleStrategy() | QFont::PreferNoShaping));
    // The font is set only when it differs, so runs of cells sharing one font don't reset it each
    // time.
    if (painter.font() != font)
        painter.setFont(font);
    painter.setPen(Qt::black);
    // A hair of padding keeps text off a frame line.
    const double pad = item.frame != FrameNone ? 0.5 * dpmm : 0;
    // Half a millimetre comes off the left and right sides only, so vertical alignment still uses
    // the full height.
    const QRectF r = toDevice(item.rectMm, dpmm).adjusted(pad, 0, -pad, 0);
    painter.drawText(r, item.flags, item.text);
}

void PageRenderer::drawFrame(QPainter& painter, const PageItem& item, double dpmm)
{
    painter.setPen(penFor(item.penWidthMm, dpmm));
    const QRectF r = toDevice(item.rectMm, dpmm);
    if (item.frame & FrameLeft)
        painter.drawLine(r.topLeft(), r.bottomLeft());
    if (item.frame & FrameTop)
        painter.drawLine(r.topLeft(), r.topRight());
    if (item.frame & FrameRight)
        painter.drawLine(r.topRight(), r.bottomRight());
    if (item.frame & FrameBottom)
        painter.drawLine(r.bottomLeft(), r.bottomRight());
}

void PageRenderer::drawPicture(QPainter& painter, const PageItem& item, double dpmm)
{
    if (item.image.isNull())
        return;
    QRectF target = toDevice(item.rectMm, dpmm);
    if (item.keepAspect) {
        QSizeF size = item.image.size();
        size.scale(target.size(), Qt::KeepAspectRatio);
        // Example: a 100×50 image in a 40×40 target scales to 40×20 and is centred, 10 units below
        // the target's top.
        target = QRectF(target.center() - QPointF(size.width() / 2, size.height() / 2), size);
    }
    painter.drawImage(target, item.image);
}

void PageRenderer::drawLine(QPainter& painter, const PageItem& item, double dpmm)
{
    painter.setPen(penFor(item.penWidthMm, dpmm));
    // Both end points scale from millimetres like the rectangles do. The pen width comes from
    // penWidthMm, which is 0.2 mm unless the item says otherwise.
    painter.drawLine(QLineF(item.lineMm.p1() * dpmm, item.lineMm.p2() * dpmm));
}

}  // namespace platform::report
