#include "WidgetTestSupport.h"

#include "Backdrop.h"
#include "ImageList.h"

#include <QImage>

using namespace platform;

TEST(ImageList, EverySlotHasAPictureOfTheListSize)
{
    ImageList list(16, 599);
    list.assign(2, Glyph::Insert);
    list.assign(599, Glyph::Save);  // outside the list: ignored
    EXPECT_EQ(list.glyphAt(2), Glyph::Insert);
    EXPECT_EQ(list.glyphAt(599), Glyph::None);
    for (int index : {0, 2, 28, 598}) {
        const QPixmap picture = list.pixmap(index);
        ASSERT_FALSE(picture.isNull()) << index;
        EXPECT_EQ(picture.size(), QSize(16, 16)) << index;
    }
    EXPECT_TRUE(list.icon(-1).isNull());
    EXPECT_TRUE(list.icon(599).isNull());
    // A glyph and a plain tile are different pictures, and glyphs differ.
    EXPECT_NE(list.pixmap(2).toImage(), list.pixmap(3).toImage());
    EXPECT_NE(ImageList::glyphPixmap(Glyph::First, 24).toImage(), ImageList::glyphPixmap(Glyph::Last, 24).toImage());
    EXPECT_EQ(Backdrop::splashPicture(QSize(500, 375)).size(), QSize(500, 375));
}
