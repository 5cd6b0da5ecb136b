// The standard dialogs of Qt speak Chinese, in the windows' font, once the
// application is prepared.
#include "ApplicationSetup.h"

#include "QtDialogService.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QRegularExpression>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

/// A button's text without its keyboard mnemonic ("是(&Y)" → "是").
QString withoutMnemonic(QString text)
{
    // First a parenthesised mnemonic such as (&Y) is removed, then any lone ampersand. The pattern
    // is static so it is compiled only once.
    static const QRegularExpression mnemonic(QStringLiteral(R"(\(&.\)|&)"));
    return text.remove(mnemonic).trimmed();
}

}  // namespace

TEST(ApplicationSetup, AMessageBoxOfTheDialogServiceShowsChineseButtonsInTheWindowFont)
{
    framework::PrepareApplication();
    // Without the Chinese Qt catalogue the buttons would keep English text, so the test stops here
    // and names the package to install.
    ASSERT_TRUE(framework::InstallQtTranslations()) << "qtbase_zh_CN.qm (qt6-translations-l10n, install-deps)";

    QStringList buttons;
    QFont boxFont;
    // message() blocks in a modal loop, so the checks are queued on a zero-delay timer. The timer
    // fires once the box is the active modal widget; it records the button texts and the font,
    // then clicks Cancel, which ends the loop.
    QTimer::singleShot(0, [&buttons, &boxFont] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        boxFont = box->font();
        for (QAbstractButton* button : box->buttons())
            buttons << withoutMnemonic(button->text());
        box->button(QMessageBox::Cancel)->click();
    });
    platform::QtDialogService service;
    const platform::DialogButton answer =
        service.message(QStringLiteral("保存修改吗？"), QStringLiteral("确认"), platform::DialogIcon::Question,
                        {platform::DialogButton::Yes, platform::DialogButton::No, platform::DialogButton::Cancel});

    EXPECT_EQ(answer, platform::DialogButton::Cancel);
    // Button order depends on the platform style, so both lists are sorted before they are
    // compared.
    buttons.sort();
    QStringList expected{QStringLiteral("是"), QStringLiteral("否"), QStringLiteral("取消")};
    expected.sort();
    EXPECT_EQ(buttons, expected);
    EXPECT_EQ(boxFont.family(), framework::WindowFont().family());
    // The pixel size is checked against a fixed 13.
    EXPECT_EQ(boxFont.pixelSize(), 13);
}
