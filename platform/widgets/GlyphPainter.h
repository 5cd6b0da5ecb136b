#pragma once
// Draws one Glyph into a rectangle with simple vector shapes that stay
// legible from 12 to 48 pixels.
#include "Glyph.h"

#include <QColor>
#include <QRectF>

class QPainter;

namespace platform {

class GlyphPainter {
public:
    static void paint(QPainter& painter, const QRectF& rect, Glyph glyph);
    /// A neutral tile for image-list slots that have no picture of their
    /// own; its colour follows the slot index so neighbours differ.
    static void paintTile(QPainter& painter, const QRectF& rect, int index);
};

}  // namespace platform
