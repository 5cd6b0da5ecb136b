// A message box is as wide as its title needs, however short its text: the
// caption the program gives it is read whole in the title bar.
#include "QtDialogService.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFontMetrics>
#include <QInputDialog>
#include <QMessageBox>
#include <QTimer>

#include <gtest/gtest.h>

TEST(MessageTitle, AShortTextUnderALongTitleLeavesTheTitleWhole)
{
    struct Case {
        QString text;
        QString title;
    };
    const Case cases[] = {
        {QStringLiteral("好"), QStringLiteral("数据访问配置工具——保存连接设置")},
        {QStringLiteral("保存成功!"), QStringLiteral("确认")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title.toStdString());
        int width = 0;
        int titleWidth = 0;
        int line = 0;
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            const QFontMetrics metrics = box->fontMetrics();
            width = box->width();
            titleWidth = metrics.horizontalAdvance(box->windowTitle());
            line = metrics.height();
            box->button(QMessageBox::Ok)->click();
        });
        platform::QtDialogService service;
        service.message(c.text, c.title, platform::DialogIcon::Information, {platform::DialogButton::Ok});
        // The title bar holds the title, its icon and three buttons (Qt's
        // own allowance of 50 pixels leaves the title cut on a desktop).
        EXPECT_GE(width, titleWidth + 5 * line) << "the title is cut";
    }
}

// The number look-up's box ("请输入要查找的编号：") is as narrow as its prompt
// would make it; its title still shows whole.
TEST(MessageTitle, AnInputBoxLeavesItsTitleWhole)
{
    int width = 0;
    int titleWidth = 0;
    int line = 0;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        const QFontMetrics metrics = box->fontMetrics();
        width = box->width();
        titleWidth = metrics.horizontalAdvance(box->windowTitle());
        line = metrics.height();
        box->reject();
    });
    platform::QtDialogService service;
    EXPECT_FALSE(service.inputText(QStringLiteral("请输入要查找的编号："), QStringLiteral("编号"), QString()));
    EXPECT_GE(width, titleWidth + 5 * line) << "the title is cut";
}
