// The one question before unsaved work is left: 是/否/取消, each answer one
// LeaveAnswer, Esc (closing the box) the safe one.
#include "QtDialogService.h"
#include "ScriptedDialogService.h"

#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

using namespace platform;

TEST(LeaveQuestion, EachButtonIsOneAnswerAndTheTextNamesTheWork)
{
    // Each button pressed maps to exactly one answer. None, a box closed without a button, is
    // treated like 取消 and stays.
    const struct {
        DialogButton pressed;
        LeaveAnswer answer;
    } cases[] = {
        {DialogButton::Yes, LeaveAnswer::Save},
        {DialogButton::No, LeaveAnswer::Discard},
        {DialogButton::Cancel, LeaveAnswer::Stay},
        {DialogButton::None, LeaveAnswer::Stay},  // the box closed without an answer
    };
    for (const auto& c : cases) {
        // A new service for each case, so shown()[0] is this case's box and its one queued button
        // is the one used.
        ScriptedDialogService dialogs;
        dialogs.answerMessage(c.pressed);
        EXPECT_EQ(dialogs.askToLeave(QStringLiteral("单据“0001”"), QStringLiteral("开新单")), c.answer);
        ASSERT_EQ(dialogs.shown().size(), 1u);
        // The text names the work and the action "开新单" in each of the three answer lines, and \r
        // breaks the line.
        EXPECT_EQ(dialogs.shown()[0].text,
                  QStringLiteral("单据“0001”还没有保存，要保存吗？\r是：保存后开新单；否：放弃修改后开新单；取消：不开新单。"));
        EXPECT_EQ(dialogs.shown()[0].caption, QStringLiteral("确认"));
    }
    ScriptedDialogService dialogs;
    // answerLeave queues the answers themselves, used in order by the three questions below.
    for (LeaveAnswer a : {LeaveAnswer::Save, LeaveAnswer::Discard, LeaveAnswer::Stay})
        dialogs.answerLeave(a);
    EXPECT_EQ(dialogs.askToLeave(QStringLiteral("数据")), LeaveAnswer::Save);
    EXPECT_EQ(dialogs.askToLeave(QStringLiteral("数据")), LeaveAnswer::Discard);
    EXPECT_EQ(dialogs.askToLeave(QStringLiteral("数据")), LeaveAnswer::Stay);
    // The boxes are still logged. With no action given, the 取消 line ends in "不关闭".
    EXPECT_TRUE(dialogs.messages()[0].endsWith(QStringLiteral("取消：不关闭。")));
}

TEST(LeaveQuestion, EscInTheRealBoxStays)
{
    QtDialogService service;
    // Runs once the modal box's event loop has started. Esc closes the box without a button and
    // must give Stay.
    QTimer::singleShot(0, [] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        QTest::keyClick(box, Qt::Key_Escape);
    });
    EXPECT_EQ(service.askToLeave(QStringLiteral("配置")), LeaveAnswer::Stay);
}
