#pragma once
// Pictures by their freedesktop icon names (QIcon::fromTheme), so the
// programs look like the desktop they run on. Debian's breeze-icon-theme is
// the fallback theme; where no theme has the picture, the drawn glyph
// (GlyphPainter) stands in, so a window never shows an empty button.
//
// The image indexes the windows name (the data module's image lists) map to
// icon names in one table (ThemeIcons.cpp); so do the glyphs.
#include "Glyph.h"

#include <QIcon>
#include <QString>

#include <functional>

namespace platform {

class ThemeIcons {
public:
    /// The theme looked in when the desktop's own theme lacks a picture.
    static constexpr const char* kFallbackTheme = "breeze";

    /// Makes kFallbackTheme the fallback theme, and the theme itself where
    /// the platform names none (a bare X server, the offscreen platform);
    /// the freedesktop icon folders join the search path where missing.
    static void install();

    /// The icon name of an image-list index; "" for an index without one.
    static QString nameOfImage(int imageIndex);
    /// The glyph drawn for an image-list index when no theme has its picture
    /// (Glyph::None: the image list's neutral tile).
    static Glyph glyphOfImage(int imageIndex);
    /// The icon name of a glyph; "" for Glyph::None and Glyph::Ellipsis.
    static QString nameOfGlyph(Glyph glyph);

    /// The theme's picture of that name, else the fallback.
    static QIcon themed(const QString& name, const QIcon& fallback);
    /// The same with the fallback drawn only when the theme lacks the
    /// picture (most windows ask for many pictures the theme has).
    static QIcon themed(const QString& name, const std::function<QIcon()>& drawFallback);
};

}  // namespace platform
