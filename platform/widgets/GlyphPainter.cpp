/*
 * Draws each Glyph from shapes whose points are given on a 16-by-16 grid and scaled into the
 * target rectangle by grid and gridRect, so one set of numbers serves every size. Pen widths are
 * scaled by the same r.width() / 16 factor. paint saves the painter, turns on antialiasing, draws
 * the chosen case with the fill and stroke helpers or direct QPainter calls, and restores the
 * painter, so callers keep their own pen and brush. paintTile draws a plain rounded square whose
 * hue follows a slot index.
 */
#include "GlyphPainter.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

namespace platform {

namespace {

const QColor kInk(0x1f, 0x4e, 0x8c);
const QColor kGreen(0x2e, 0x8b, 0x3e);
const QColor kRed(0xc0, 0x39, 0x2b);
const QColor kPaper(0xfd, 0xfd, 0xf5);

/// Points given on a 16-unit grid, scaled into the rectangle.
QPolygonF grid(const QRectF& r, std::initializer_list<QPointF> points)
{
    QPolygonF polygon;
    for (const QPointF& p : points)
        polygon << QPointF(r.left() + p.x() * r.width() / 16.0, r.top() + p.y() * r.height() / 16.0);
    return polygon;
}

QRectF gridRect(const QRectF& r, qreal x, qreal y, qreal w, qreal h)
{
    const qreal sx = r.width() / 16.0;
    const qreal sy = r.height() / 16.0;
    return QRectF(r.left() + x * sx, r.top() + y * sy, w * sx, h * sy);
}

void fill(QPainter& p, const QPolygonF& shape, const QColor& colour)
{
    // With no pen the shape keeps exactly its grid outline, with no stroke widening it.
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawPolygon(shape);
}

void stroke(QPainter& p, const QRectF& r, const QPolygonF& line, const QColor& colour, qreal width = 2.0)
{
    // The width is given in grid units, so 2.5 in a 32-pixel rectangle gives a 5-pixel pen; round
    // caps and joins keep short ticks and crosses from looking clipped.
    p.setPen(QPen(colour, width * r.width() / 16.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    // Clears any brush a previous case set, so an open polyline is never filled.
    p.setBrush(Qt::NoBrush);
    p.drawPolyline(line);
}

void paintDocument(QPainter& p, const QRectF& r)
{
    p.setPen(QPen(kInk, r.width() / 16.0));
    p.setBrush(kPaper);
    p.drawPolygon(grid(r, {{3, 1}, {10, 1}, {13, 4}, {13, 15}, {3, 15}}));
}

}  // namespace

void GlyphPainter::paint(QPainter& p, const QRectF& r, Glyph glyph)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    switch (glyph) {
    case Glyph::None:
        break;
    case Glyph::First:
        fill(p, grid(r, {{3, 3}, {5, 3}, {5, 13}, {3, 13}}), kInk);
        fill(p, grid(r, {{13, 3}, {6, 8}, {13, 13}}), kInk);
        break;
    case Glyph::Prior:
        fill(p, grid(r, {{11, 3}, {4, 8}, {11, 13}}), kInk);
        break;
    case Glyph::Next:
        fill(p, grid(r, {{5, 3}, {12, 8}, {5, 13}}), kInk);
        break;
    case Glyph::Last:
        fill(p, grid(r, {{3, 3}, {10, 8}, {3, 13}}), kInk);
        fill(p, grid(r, {{11, 3}, {13, 3}, {13, 13}, {11, 13}}), kInk);
        break;
    case Glyph::Insert:
        fill(p, grid(r, {{7, 2}, {9, 2}, {9, 7}, {14, 7}, {14, 9}, {9, 9}, {9, 14}, {7, 14}, {7, 9}, {2, 9}, {2, 7}, {7, 7}}),
             kGreen);
        break;
    case Glyph::Delete:
        fill(p, grid(r, {{2, 7}, {14, 7}, {14, 9}, {2, 9}}), kRed);
        break;
    case Glyph::Edit:
        fill(p, grid(r, {{11, 1}, {15, 5}, {6, 14}, {2, 14}, {2, 10}}), kInk);
        // A small paper triangle at the lower-left corner of the blue shape.
        fill(p, grid(r, {{3, 11}, {5, 13}, {3, 13}}), kPaper);
        break;
    case Glyph::Post:
        stroke(p, r, grid(r, {{2, 8}, {6, 12}, {14, 3}}), kGreen, 2.5);
        break;
    case Glyph::Cancel:
    // Cancel and Quit share the same red cross.
    case Glyph::Quit:
        stroke(p, r, grid(r, {{3, 3}, {13, 13}}), kRed, 2.5);
        stroke(p, r, grid(r, {{13, 3}, {3, 13}}), kRed, 2.5);
        break;
    case Glyph::Refresh: {
        p.setPen(QPen(kGreen, 2.0 * r.width() / 16.0, Qt::SolidLine, Qt::RoundCap));
        p.setBrush(Qt::NoBrush);
        // Qt arc angles are in sixteenths of a degree, counter-clockwise from 3 o'clock: starting
        // at 12 o'clock and sweeping 270 degrees leaves the upper-right quarter open.
        p.drawArc(gridRect(r, 3, 3, 10, 10), 90 * 16, 270 * 16);
        // The arrowhead sits at the arc's start, whose top point is grid (8, 3), and points right
        // into the gap.
        fill(p, grid(r, {{8, 0.5}, {11.5, 3}, {8, 5.5}}), kGreen);
        break;
    }
    case Glyph::Ellipsis:
        p.setPen(Qt::NoPen);
        p.setBrush(kInk);
        for (qreal x : {3.0, 7.0, 11.0})
            p.drawEllipse(gridRect(r, x, 10, 2.2, 2.2));
        break;
    case Glyph::New:
        paintDocument(p, r);
        stroke(p, r, grid(r, {{10, 1}, {10, 4}, {13, 4}}), kInk, 1.0);
        break;
    case Glyph::Save:
        p.setPen(QPen(kInk, r.width() / 16.0));
        p.setBrush(kInk);
        p.drawRect(gridRect(r, 2, 2, 12, 12));
        p.setBrush(kPaper);
        p.drawRect(gridRect(r, 4, 2, 8, 5));
        p.drawRect(gridRect(r, 5, 10, 6, 4));
        break;
    case Glyph::Print:
        p.setPen(QPen(kInk, r.width() / 16.0));
        p.setBrush(kPaper);
        p.drawRect(gridRect(r, 4, 1, 8, 5));
        p.setBrush(QColor(0x9a, 0xa5, 0xb1));
        p.drawRect(gridRect(r, 1, 6, 14, 6));
        p.setBrush(kPaper);
        p.drawRect(gridRect(r, 4, 10, 8, 5));
        break;
    case Glyph::Find:
        p.setPen(QPen(kInk, 2.0 * r.width() / 16.0));
        p.setBrush(kPaper);
        p.drawEllipse(gridRect(r, 2, 2, 8, 8));
        stroke(p, r, grid(r, {{9, 9}, {14, 14}}), kInk, 2.5);
        break;
    case Glyph::Settings:
        // A 3-unit dotted pen turns the circle into a ring of separate dots around a solid centre.
        p.setPen(QPen(kInk, 3.0 * r.width() / 16.0, Qt::DotLine));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(gridRect(r, 2, 2, 12, 12));
        p.setPen(Qt::NoPen);
        p.setBrush(kInk);
        p.drawEllipse(gridRect(r, 6, 6, 4, 4));
        break;
    case Glyph::Help:
        p.setPen(Qt::NoPen);
        p.setBrush(kInk);
        p.drawEllipse(gridRect(r, 1, 1, 14, 14));
        // The question mark is stroked in paper colour over the filled disc, so the disc must be
        // drawn first.
        stroke(p, r, grid(r, {{5.5, 6}, {6, 4.5}, {8, 3.8}, {10, 4.5}, {10.5, 6}, {8, 8}, {8, 10}}), kPaper, 1.8);
        p.setPen(Qt::NoPen);
        p.setBrush(kPaper);
        p.drawEllipse(gridRect(r, 7, 11.5, 2, 2));
        break;
    case Glyph::Database: {
        // Three stacked discs: the body with its bottom rim, two rims, the top.
        p.setPen(QPen(kInk, r.width() / 16.0));
        p.setBrush(kPaper);
        const QRectF top = gridRect(r, 2, 1.5, 12, 4);
        const QRectF bottom = gridRect(r, 2, 10.5, 12, 4);
        QPainterPath body;
        body.moveTo(top.left(), top.center().y());
        body.lineTo(bottom.left(), bottom.center().y());
        // QPainterPath angles are plain degrees: starting at 180 and sweeping 180 traces the lower
        // half of the bottom ellipse, from its left edge to its right edge.
        body.arcTo(bottom, 180, 180);
        body.lineTo(top.right(), top.center().y());
        body.closeSubpath();
        p.drawPath(body);
        p.setBrush(Qt::NoBrush);
        for (qreal y : {4.5, 7.5})
            p.drawArc(gridRect(r, 2, y, 12, 4), 180 * 16, 180 * 16);
        p.setBrush(kPaper);
        // Drawn last so the full top ellipse, filled with paper, covers the body's upper edge.
        p.drawEllipse(top);
        break;
    }
    }
    p.restore();
}

void GlyphPainter::paintTile(QPainter& p, const QRectF& r, int index)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    // Hues step 47 degrees per index: index 1 gives 47, index 2 gives 94, index 8 gives 16 (376
    // wrapped by 360).
    const QColor colour = QColor::fromHsv((index * 47) % 360, 110, 200);
    p.setPen(QPen(colour.darker(140), r.width() / 16.0));
    p.setBrush(colour);
    // The corner radius is an eighth of the rectangle's width, so corners scale with the tile.
    p.drawRoundedRect(gridRect(r, 2, 2, 12, 12), r.width() / 8.0, r.width() / 8.0);
    p.restore();
}

}  // namespace platform
