#pragma once
// A list of same-sized images that menus, tool bars and navigators pick by
// index. A slot shows the icon theme's picture for its index (ThemeIcons:
// one table from index to freedesktop name) or for the glyph assigned to it;
// where no theme has one, the glyph is drawn, and a slot without any glyph
// shows a neutral coloured tile, so a window that names any index in range
// gets a picture. Drawn pictures are made on first use and kept.
#include "Glyph.h"

#include <QHash>
#include <QIcon>
#include <QPixmap>
#include <QSize>

namespace platform {

class ImageList {
public:
    ImageList(int size, int count);

    int count() const { return m_count; }
    QSize iconSize() const { return QSize(m_size, m_size); }

    /// Gives a slot its picture; indexes outside the list are ignored.
    void assign(int index, Glyph glyph);
    Glyph glyphAt(int index) const { return m_glyphs.value(index, Glyph::None); }

    /// The slot's picture; a null icon for an index outside the list.
    QIcon icon(int index) const;
    QPixmap pixmap(int index) const;

    /// One glyph drawn at the given size, outside any list.
    static QPixmap glyphPixmap(Glyph glyph, int size);
    /// The theme's picture for the glyph, else the glyph drawn.
    static QIcon glyphIcon(Glyph glyph, int size = 16);

private:
    Glyph drawnGlyph(int index) const;
    QPixmap drawnPixmap(int index) const;

    int m_size;
    int m_count;
    QHash<int, Glyph> m_glyphs;
    mutable QHash<int, QPixmap> m_cache;
};

}  // namespace platform
