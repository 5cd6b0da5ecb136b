// Report pictures marked OLE, through the page model: the stored object's
// cached bitmap, an empty frame for an object with nothing drawable, nothing
// for a Null blob, and the container's tagged error for a damaged one.
#include "CompoundFileBuilder.h"
#include "OleObjectView.h"

#include "MemoryCursor.h"
#include "Report.h"
#include "ReportError.h"
#include "TemplateReader.h"

#include <QImage>

#include <gtest/gtest.h>

using namespace framegrab;
using namespace platform::report;

TEST(OleReportTest, AMarkedPictureShowsThePresentationOrAnEmptyFrame)
{
    QImage picture(30, 20, QImage::Format_RGB32);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 30; ++x)
            picture.setPixel(x, y, qRgb(x * 8, y * 12, 60));
    const QByteArray withBitmap = test::compoundFile(QStringLiteral("\u0002OlePres000"), test::dibPresentation(picture));
    const QByteArray withoutBitmap = test::compoundFile(QStringLiteral("CONTENTS"), QByteArray(300, 'c'));

    Report report;
    report.setTemplate(TemplateReader::readText(R"(<clinic-report version="1">
      <band type="master-data" dataset="rdt_main" height="40">
        <picture name="img_Main" x="0" y="0" width="30" height="20" field="rdt_main.oPicture" ole="true"/>
      </band>
    </clinic-report>)", QStringLiteral("test")));
    report.setOleObjectDecoder(oleBlobDecoder());
    MemoryCursor rows({QStringLiteral("oPicture")}, {{withBitmap}, {withoutBitmap}, {QVariant()}});
    report.setCursor(QStringLiteral("rdt_main"), &rows);

    std::vector<QImage> shown;
    for (const PageItem& item : report.prepare().pages[0].items)
        shown.push_back(item.image);
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[0].convertToFormat(QImage::Format_RGB32), picture);
    ASSERT_FALSE(shown[1].isNull());  // the empty frame: white inside a grey border
    EXPECT_EQ(shown[1].pixelColor(shown[1].width() / 2, shown[1].height() / 2), QColor(Qt::white));
    EXPECT_EQ(shown[1].pixelColor(0, 0), QColor(Qt::gray));
    EXPECT_TRUE(shown[2].isNull());

    // A blob that is no storage image: the report fails with the container's tagged text.
    MemoryCursor damaged({QStringLiteral("oPicture")}, {{withBitmap.left(700)}});
    report.setCursor(QStringLiteral("rdt_main"), &damaged);
    try {
        report.prepare();
        ADD_FAILURE() << "a damaged object was drawn";
    } catch (const ReportError& e) {
        EXPECT_TRUE(e.message().startsWith(u'[')) << e.message().toStdString();
    }
}
