// A question before a delete has No as its default: Enter deletes nothing.
#include "QtDialogService.h"
#include "ScriptedDialogService.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

using namespace platform;

TEST(DeleteQuestion, NoIsTheDefaultAndEnterAnswersIt)
{
    QtDialogService service;
    QString defaultText;
    // The box is modal: look at it once it is up, then press Enter in it.
    QTimer::singleShot(0, [&defaultText] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        ASSERT_NE(box->defaultButton(), nullptr);
        defaultText = box->defaultButton()->text();
        EXPECT_EQ(box->standardButton(box->defaultButton()), QMessageBox::No);
        QTest::keyClick(box, Qt::Key_Return);
    });
    EXPECT_FALSE(service.confirmDelete(QStringLiteral("删除不能恢复，请确认！")));
    EXPECT_FALSE(defaultText.isEmpty());

    ScriptedDialogService scripted;
    scripted.answerMessage(DialogButton::Yes);
    scripted.answerMessage(DialogButton::Yes);
    EXPECT_TRUE(scripted.confirmDelete(QStringLiteral("删除？")));
    EXPECT_TRUE(scripted.confirm(QStringLiteral("保存？")));
    EXPECT_EQ(scripted.shown()[0].defaultButton, DialogButton::No);
    EXPECT_EQ(scripted.shown()[1].defaultButton, DialogButton::None);
}
