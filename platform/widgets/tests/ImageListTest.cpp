/*
 * Tests ImageList slots, its drawn glyphs, Backdrop pictures and ThemeIcons lookup. ImageList(16,
 * 599) holds slots 0 to 598 of 16-pixel pictures: assign sets a glyph in a slot, pixmap draws it,
 * and icon prefers a theme icon. That theme icon is named by the assigned glyph when there is one,
 * and by ThemeIcons::nameOfImage for the index otherwise. ThemeIcons::themed falls back to a given
 * icon or a drawing function, and calls the function only when the theme has no icon of that name.
 */
#include "WidgetTestSupport.h"

#include "Backdrop.h"
#include "ImageList.h"
#include "ThemeIcons.h"

#include <QIcon>
#include <QImage>

using namespace platform;

TEST(ImageList, EverySlotHasAPictureOfTheListSize)
{
    // Size 16 with 599 slots, so the valid indices are 0 to 598.
    ImageList list(16, 599);
    list.assign(2, Glyph::Insert);
    list.assign(599, Glyph::Save);  // outside the list: ignored
    EXPECT_EQ(list.glyphAt(2), Glyph::Insert);
    EXPECT_EQ(list.glyphAt(599), Glyph::None);
    // Slots with no assigned glyph, such as 0, 28 and 598, still give a 16x16 picture.
    for (int index : {0, 2, 28, 598}) {
        const QPixmap picture = list.pixmap(index);
        ASSERT_FALSE(picture.isNull()) << index;
        EXPECT_EQ(picture.size(), QSize(16, 16)) << index;
    }
    // Indices out of range on either side give a null icon.
    EXPECT_TRUE(list.icon(-1).isNull());
    EXPECT_TRUE(list.icon(599).isNull());
    // A glyph and a plain tile are different pictures, and glyphs differ.
    EXPECT_NE(list.pixmap(2).toImage(), list.pixmap(3).toImage());
    EXPECT_NE(ImageList::glyphPixmap(Glyph::First, 24).toImage(), ImageList::glyphPixmap(Glyph::Last, 24).toImage());
    // Every glyph but None draws something.
    for (int g = static_cast<int>(Glyph::First); g <= static_cast<int>(Glyph::Database); ++g) {
        const QImage drawn = ImageList::glyphPixmap(static_cast<Glyph>(g), 24).toImage();
        bool inked = false;
        for (int y = 0; y < drawn.height() && !inked; ++y)
            for (int x = 0; x < drawn.width() && !inked; ++x)
                inked = drawn.pixelColor(x, y).alpha() > 0;
        EXPECT_TRUE(inked) << "glyph " << g;
    }
    EXPECT_EQ(Backdrop::splashPicture(QSize(500, 375)).size(), QSize(500, 375));
}

TEST(Backdrop, AVerticalGradientRunsThroughItsStopsLineByLine)
{
    const QColor top(0, 0, 200), middle(100, 100, 100), bottom(200, 0, 0);
    // 11 lines: line y is at position y / 10.
    const QImage picture = Backdrop::verticalGradient(QSize(3, 11), {{0.2, top}, {0.6, middle}, {1.0, bottom}});
    const struct {
        int line;
        QColor colour;
    } cases[] = {{0, top},                          // padded above the first stop
                 {2, top},   {4, QColor(50, 50, 150)}, {6, middle},
                 {8, QColor(150, 50, 50)}, {10, bottom}};
    for (const auto& c : cases) {
        for (int x = 0; x < 3; ++x)
            EXPECT_EQ(picture.pixelColor(x, c.line), c.colour) << c.line << ',' << x;
    }
    // A single stop fills the whole picture with its colour.
    EXPECT_EQ(Backdrop::verticalGradient(QSize(2, 1), {{0.5, top}}).pixelColor(1, 0), top);
}

TEST(ImageList, SlotsShowTheThemesPictureByItsFreedesktopNameWithTheGlyphAsLastResort)
{
    // install sets both the icon theme and the fallback theme that the lookups below rely on.
    ThemeIcons::install();
    EXPECT_FALSE(QIcon::themeName().isEmpty());
    EXPECT_EQ(QIcon::fallbackThemeName(), QString::fromLatin1(ThemeIcons::kFallbackTheme));
    ASSERT_TRUE(QIcon::hasThemeIcon(QStringLiteral("document-save"))) << "breeze-icon-theme and libqt6svg6 (install-deps)";

    ImageList list(16, 599);
    const struct {
        int index;
        const char* name;
    } cases[] = {{28, "document-save"}, {22, "document-print"}, {73, "application-exit"}, {0, "view-refresh"}};
    for (const auto& c : cases) {
        EXPECT_EQ(ThemeIcons::nameOfImage(c.index), QString::fromLatin1(c.name)) << c.index;
        EXPECT_EQ(list.icon(c.index).name(), QString::fromLatin1(c.name)) << c.index;
        EXPECT_FALSE(list.pixmap(c.index).toImage().isNull()) << c.index;
    }
    EXPECT_EQ(ImageList::glyphIcon(Glyph::Find).name(), QStringLiteral("edit-find"));

    // A glyph given on purpose wins; an index without a name keeps its drawn tile.
    list.assign(28, Glyph::Quit);
    EXPECT_EQ(list.icon(28).name(), QStringLiteral("application-exit"));
    EXPECT_TRUE(ThemeIcons::nameOfImage(3).isEmpty());
    EXPECT_TRUE(list.icon(3).name().isEmpty());
    // Index 3 has no theme name, yet its icon is not null because it keeps its drawn tile.
    EXPECT_FALSE(list.icon(3).isNull());
    // A name no theme has: the drawn glyph.
    const QIcon drawn(ImageList::glyphPixmap(Glyph::Help, 16));
    // When no theme icon is found, themed returns the given icon itself, with the same cacheKey.
    EXPECT_EQ(ThemeIcons::themed(QStringLiteral("no-such-icon-anywhere"), drawn).cacheKey(), drawn.cacheKey());
    // The stand-in is drawn only when it is needed.
    int drawings = 0;
    const auto draw = [&drawings, &drawn] {
        ++drawings;
        return drawn;
    };
    // A theme hit never calls the drawing function. An unknown name and an empty name each call it
    // once, for two calls.
    EXPECT_EQ(ThemeIcons::themed(QStringLiteral("document-save"), draw).name(), QStringLiteral("document-save"));
    EXPECT_EQ(drawings, 0);
    EXPECT_EQ(ThemeIcons::themed(QStringLiteral("no-such-icon-anywhere"), draw).cacheKey(), drawn.cacheKey());
    EXPECT_EQ(ThemeIcons::themed(QString(), draw).cacheKey(), drawn.cacheKey());
    EXPECT_EQ(drawings, 2);
}
