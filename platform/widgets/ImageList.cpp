/*
 * Resolves each slot of a fixed-size image list to an icon: the theme's picture by name where
 * there is one, otherwise a pixmap drawn from the slot's assigned glyph, the theme table's glyph
 * for the index, or a tile. assign() stores glyphs in m_glyphs and drops the slot's cached
 * drawing, so drawnPixmap() draws it again on the next request. pixmap() goes through icon(), so
 * it follows the same order.
 */
#include "ImageList.h"

#include "GlyphPainter.h"
#include "ThemeIcons.h"

#include <QPainter>

namespace platform {

ImageList::ImageList(int size, int count) : m_size(size), m_count(count) {}

void ImageList::assign(int index, Glyph glyph)
{
    // Out-of-range indexes are dropped, so the glyph table and the cache only hold keys from 0 to
    // count-1.
    if (index < 0 || index >= m_count)
        return;
    m_glyphs.insert(index, glyph);
    // The cached drawing was made from the old glyph; removing it forces a redraw with the new
    // one.
    m_cache.remove(index);
}

QPixmap ImageList::pixmap(int index) const
{
    return icon(index).pixmap(iconSize());
}

Glyph ImageList::drawnGlyph(int index) const
{
    const Glyph assigned = glyphAt(index);
    // An assigned glyph overrides the theme table's glyph for the index; None from both leads to
    // the tile.
    return assigned != Glyph::None ? assigned : ThemeIcons::glyphOfImage(index);
}

QPixmap ImageList::drawnPixmap(int index) const
{
    auto it = m_cache.constFind(index);
    if (it != m_cache.constEnd())
        return *it;
    const Glyph glyph = drawnGlyph(index);
    // With no glyph, a blank square of m_size pixels is made, cleared to transparent and given the
    // tile for this index.
    QPixmap picture = glyph == Glyph::None ? QPixmap(m_size, m_size) : glyphPixmap(glyph, m_size);
    if (glyph == Glyph::None) {
        picture.fill(Qt::transparent);
        QPainter painter(&picture);
        GlyphPainter::paintTile(painter, QRectF(0, 0, m_size, m_size), index);
    }
    // The cache is mutable, so const icon() calls can fill it; each index is drawn once until it
    // is assigned again.
    m_cache.insert(index, picture);
    return picture;
}

QIcon ImageList::icon(int index) const
{
    if (index < 0 || index >= m_count)
        return QIcon();
    // A glyph given to the slot on purpose wins over the table's picture.
    const QString name = glyphAt(index) == Glyph::None ? ThemeIcons::nameOfImage(index)
                                                       : ThemeIcons::nameOfGlyph(glyphAt(index));
    // The drawing is passed as a callback, so drawing and caching happen only if themed() calls
    // it.
    return ThemeIcons::themed(name, [this, index] { return QIcon(drawnPixmap(index)); });
}

QPixmap ImageList::glyphPixmap(Glyph glyph, int size)
{
    QPixmap picture(size, size);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    GlyphPainter::paint(painter, QRectF(0, 0, size, size), glyph);
    return picture;
}

QIcon ImageList::glyphIcon(Glyph glyph, int size)
{
    // This static form has no cache: each call of the callback draws the glyph again.
    return ThemeIcons::themed(ThemeIcons::nameOfGlyph(glyph), [glyph, size] { return QIcon(glyphPixmap(glyph, size)); });
}

}  // namespace platform
