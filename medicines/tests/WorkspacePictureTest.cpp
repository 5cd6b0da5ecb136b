// The picture behind the workspace is drawn for the size it is painted at:
// not for every size the window passes through before it shows.
#include "WorkspacePicture.h"

#include <QMdiArea>
#include <QPixmap>

#include <gtest/gtest.h>

namespace {

QSize drawnSize(const QMdiArea& area)
{
    return area.background().texture().size();
}

}  // namespace

TEST(WorkspacePicture, IsDrawnAtThePaintedSizeOnlyAndAgainAfterAResize)
{
    QMdiArea area;
    new medicines::WorkspacePicture(&area);
    const QBrush unpainted = area.background();
    for (const QSize size : {QSize(300, 200), QSize(500, 400), QSize(640, 480)})
        area.resize(size);
    EXPECT_EQ(area.background(), unpainted) << "drawn for a size nobody saw";

    area.grab();
    EXPECT_EQ(drawnSize(area), area.viewport()->size());
    const qint64 firstPicture = area.background().texture().cacheKey();
    area.grab();
    EXPECT_EQ(area.background().texture().cacheKey(), firstPicture) << "drawn again at the same size";

    area.resize(700, 500);
    area.grab();
    EXPECT_EQ(drawnSize(area), area.viewport()->size());
    EXPECT_NE(area.background().texture().cacheKey(), firstPicture);
}
