// A failure injected under each command of the connection window that
// reads or stores KtConfig rows (the start, "确 定", saving on closing with
// Esc, the application-server settings): a trigger that refuses every write, the table renamed away,
// the database read-only. Each time one message says what failed, the
// window stays open, nothing is stored, and a failed save never reports
// "保存完毕".
#include "FailureText.h"
#include "LinksetFixture.h"

#include "Connection.h"
#include "TDMain.h"

#include <QDialog>
#include <QTest>

#include <vector>

using linksettest::LinksetWindow;
using platform::DialogButton;

namespace {

enum class Inject { RefusingTrigger, RenamedTable, ReadOnly };
enum class Command { Start, Save, CloseSaving, ApplicationServer };

struct Case {
    Inject inject;
    Command command;
    QStringList messages;  ///< each given by its beginning
    bool modal = false;    ///< the application-server dialog opens
};

const char* injectName(Inject i)
{
    switch (i) {
    case Inject::RefusingTrigger: return "trigger";
    case Inject::RenamedTable: return "renamed table";
    case Inject::ReadOnly: return "read-only";
    }
    return "";
}

const QString kSaveQuestion = QStringLiteral("确认要保存此配置吗？");
const QString kSaveFailed = QStringLiteral("确认出错！\r[SaveData]保存配置出错！\r");
const QString kCloseQuestion = QStringLiteral("配置还没有保存，要保存吗？");

const std::vector<Case>& cases()
{
    static const std::vector<Case> table = {
        // The start creates the missing rows; the database is opened read-only only by the start itself.
        {Inject::RefusingTrigger, Command::Start, {QStringLiteral("[ReadSysConfig]读取配置出错了！")}},
        {Inject::RenamedTable, Command::Start, {QStringLiteral("[InitializeDataView]初始化数据出错！\r")}},
        {Inject::RefusingTrigger, Command::Save, {kSaveQuestion, kSaveFailed}},
        {Inject::RenamedTable, Command::Save, {kSaveQuestion, kSaveFailed}},
        {Inject::ReadOnly, Command::Save, {kSaveQuestion, kSaveFailed}},
        {Inject::RefusingTrigger, Command::CloseSaving, {kCloseQuestion, kSaveFailed}},
        {Inject::RenamedTable, Command::CloseSaving, {kCloseQuestion, kSaveFailed}},
        {Inject::ReadOnly, Command::CloseSaving, {kCloseQuestion, kSaveFailed}},
        {Inject::RefusingTrigger, Command::ApplicationServer,
         {QStringLiteral("[WriteSysMIDASConfig]保存系统配置中远程网络访问设置出错！")}, true},
        {Inject::RenamedTable, Command::ApplicationServer,
         {QStringLiteral("[ReadSysMIDASConfig]读取系统配置中远程网络访问设置出错！")}},
        {Inject::ReadOnly, Command::ApplicationServer,
         {QStringLiteral("[WriteSysMIDASConfig]保存系统配置中远程网络访问设置出错！")}, true},
    };
    return table;
}

struct FailureInjection : LinksetWindow {
    void inject(Inject i)
    {
        switch (i) {
        case Inject::RefusingTrigger:
            for (const char* event : {"Insert", "Update", "Delete"})
                inst.db.exec(QStringLiteral("Create Trigger refuse%1 Before %1 On KtConfig "
                                            "Begin Select Raise(Abort, 'refused'); End")
                                 .arg(QLatin1String(event)));
            break;
        case Inject::RenamedTable:
            inst.db.exec(QStringLiteral("Alter Table KtConfig Rename To KtConfigAway"));
            break;
        case Inject::ReadOnly:
            framework::DMain->Conn_Local->exec(QStringLiteral("PRAGMA query_only = 1"));
            break;
        }
    }
    /// Takes the failure away again, so that the table can be read back.
    void heal(Inject i)
    {
        switch (i) {
        case Inject::RefusingTrigger:
            for (const char* event : {"Insert", "Update", "Delete"})
                inst.db.exec(QStringLiteral("Drop Trigger refuse%1").arg(QLatin1String(event)));
            break;
        case Inject::RenamedTable:
            inst.db.exec(QStringLiteral("Alter Table KtConfigAway Rename To KtConfig"));
            break;
        case Inject::ReadOnly:
            if (program)
                framework::DMain->Conn_Local->exec(QStringLiteral("PRAGMA query_only = 0"));
            break;
        }
    }
};

}  // namespace

TEST_F(FailureInjection, OneMessageTheWindowOpenNothingStored)
{
    linksettest::InstalledRows installed(inst.db);
    for (const Case& c : cases()) {
        SCOPED_TRACE(std::string(injectName(c.inject)) + ", command " + std::to_string(int(c.command)));
        program.reset();
        dialogs.clearLog();
        // At the start every row is missing, so that loading has to create them.
        installed.restore(c.command == Command::Start);
        QString before = table();

        if (c.command == Command::Start) {
            inject(c.inject);
            dialogs.expectMessage();
            start();
        } else {
            start();
            ASSERT_TRUE(window().isLoaded());
            ASSERT_TRUE(dialogs.messages().isEmpty());
            before = table();
            type("txt_Server", QStringLiteral("SRV3"));
            inject(c.inject);
            if (c.command == Command::Save) {
                answer(DialogButton::Yes);
                dialogs.expectMessage();
                click("cmd_Yes");
            } else if (c.command == Command::CloseSaving) {
                answer(DialogButton::Yes);
                dialogs.expectMessage();
                window().setFocus();
                QTest::keyClick(&window(), Qt::Key_Escape);
            } else {
                showPage(2);
                if (c.modal)
                    dialogs.answerModal([](QDialog&) { return int(QDialog::Accepted); });
                dialogs.expectMessage();
                click("cmd_SetMIDAS");
            }
        }

        const QStringList shown = dialogs.messages();
        ASSERT_EQ(shown.size(), c.messages.size()) << shown.join(u'|').toStdString();
        for (int i = 0; i < shown.size(); ++i)
            EXPECT_TRUE(shown[i].startsWith(platform::splitFailureText(c.messages[i]).text)) << shown[i].toStdString();
        EXPECT_FALSE(shown.contains(QStringLiteral("保存完毕，点击确定退出")));
        EXPECT_EQ(dialogs.pendingAnswers(), 0);
        EXPECT_TRUE(window().isVisible());
        heal(c.inject);
        EXPECT_EQ(table(), before);
    }
}
