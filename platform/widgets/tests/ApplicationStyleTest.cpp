/*
 * Tests two style pieces. The first checks that a deferred icon calls its factory only when a
 * pixmap or its nullness is first needed, and that every copy of the icon shares that one result.
 * The second checks that installing ApplicationStyle twice keeps one style object, and that the
 * standard icons it draws match those of the style that was active before.
 */
#include "WidgetTestSupport.h"

#include "ApplicationStyle.h"
#include "DeferredIconEngine.h"
#include "ImageList.h"

#include <QApplication>
#include <QImage>
#include <QStyleFactory>

#include <memory>

using namespace platform;

TEST(ApplicationStyle, ADeferredIconIsMadeOnceOnFirstUseForAllItsCopies)
{
    int made = 0;
    const QIcon picture(ImageList::glyphPixmap(Glyph::Help, 16));
    QIcon icon = DeferredIconEngine::icon([&made, picture] {
        ++made;
        return picture;
    });
    // The copy is taken before any use, so it must share the factory rather than call it again.
    const QIcon copy = icon;
    EXPECT_EQ(made, 0);
    EXPECT_EQ(icon.pixmap(16).toImage(), picture.pixmap(16).toImage());
    EXPECT_EQ(copy.pixmap(16).toImage(), picture.pixmap(16).toImage());
    EXPECT_FALSE(copy.isNull());
    // Two pixmaps and one isNull query, taken through both copies, together cost one factory call.
    EXPECT_EQ(made, 1);

    // A factory that returns a null icon makes the deferred icon report null.
    EXPECT_TRUE(DeferredIconEngine::icon([] { return QIcon(); }).isNull());
}

TEST(ApplicationStyle, StandardPicturesLookAsThePlatformStylesOwn)
{
    // The name is taken before installing, so the platform's own style can be rebuilt for
    // comparison and restored afterwards.
    const QString platformStyle = QApplication::style()->name();
    ApplicationStyle::install();
    QStyle* style = QApplication::style();
    ApplicationStyle::install();  // a second call keeps the style
    EXPECT_EQ(QApplication::style(), style);
    ASSERT_NE(dynamic_cast<ApplicationStyle*>(style), nullptr);

    const std::unique_ptr<QStyle> own(QStyleFactory::create(platformStyle));
    for (const QStyle::StandardPixmap sp :
         {QStyle::SP_ToolBarHorizontalExtensionButton, QStyle::SP_ToolBarVerticalExtensionButton,
          QStyle::SP_TitleBarCloseButton, QStyle::SP_TitleBarNormalButton, QStyle::SP_MessageBoxWarning}) {
        const QImage expected = own->standardIcon(sp).pixmap(16).toImage();
        // An empty expected image would make the comparison pass on nothing, so the test stops
        // there.
        ASSERT_FALSE(expected.isNull()) << sp;
        EXPECT_EQ(style->standardIcon(sp).pixmap(16).toImage(), expected) << sp;
    }
    // Puts the platform style back so that later tests in the same process do not run under
    // ApplicationStyle.
    QApplication::setStyle(QStyleFactory::create(platformStyle));
}
