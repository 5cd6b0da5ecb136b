// Window fonts name an installed family, so Qt never has to look for a
// substitute (or a second font for the Chinese part of a caption).
#include "WidgetTestSupport.h"

#include "ScreenFont.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>

using namespace platform;

TEST(ScreenFont, AFamilyTheMachineMayLackBecomesAnInstalledChineseFamily)
{
    // "宋体" on this machine, "NoSuchFamily" on any: each comes back as a
    // family Qt lists, which holds Chinese and resolves to itself again.
    for (const QString& wanted : {QStringLiteral("宋体"), QStringLiteral("NoSuchFamily 9f3e")}) {
        SCOPED_TRACE(wanted.toStdString());
        const QString family = InstalledFamily(wanted);
        EXPECT_TRUE(QFontDatabase::hasFamily(family)) << family.toStdString();
        EXPECT_TRUE(QFontDatabase::writingSystems(family).contains(QFontDatabase::SimplifiedChinese));
        EXPECT_EQ(InstalledFamily(family), family);
    }
}

TEST(ScreenFont, AScreenFontShowsChineseInItsOwnFamilyAtItsPixelSize)
{
    const QFont font = ScreenFont(QStringLiteral("宋体"), 27, true);
    EXPECT_EQ(font.pixelSize(), 27);
    EXPECT_TRUE(font.bold());
    EXPECT_EQ(QFontInfo(font).family(), InstalledFamily(QStringLiteral("宋体")));
    EXPECT_TRUE(QFontMetrics(font).inFontUcs4(U'宋'));
}
