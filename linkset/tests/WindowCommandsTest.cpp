// Every button and key of the connection window, pressed as a user presses
// it, from every state the window can be in: after a start whose
// SysConfig.ini could not be read, after a start whose local database could
// not be opened, with the rows loaded, and with the rows edited. Each press
// either does its work or says why it cannot; none ends the program, and
// only a confirmed save stores anything.
#include "FailureText.h"
#include "LinksetFixture.h"

#include "TFrm_Ping.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTest>

#include <optional>
#include <vector>

using linksettest::LinksetWindow;
using platform::DialogButton;

namespace {

enum class Start { IniUnreadable, DatabaseMissing, Loaded, Edited };

const char* startName(Start s)
{
    switch (s) {
    case Start::IniUnreadable: return "ini unreadable";
    case Start::DatabaseMissing: return "database missing";
    case Start::Loaded: return "loaded";
    case Start::Edited: return "edited";
    }
    return "";
}

/// What one press shows: the answers the user gives and the messages, each
/// given by its beginning.
struct Outcome {
    std::vector<DialogButton> answers;
    QStringList messages;
    bool modal = false;   ///< a modal window opens (and is closed by the user)
    bool closes = false;  ///< the window closes
};

/// When a press stores the edits.
enum class Stores { Never, WhenLoaded, WhenEdited };

struct Press {
    const char* name;
    const char* button;  ///< nullptr: the Esc key
    int page;
    Outcome loaded;      ///< with the rows loaded (or edited, unless below)
    Outcome failed;      ///< after a failed start
    Stores stores = Stores::Never;
    std::optional<Outcome> edited = std::nullopt;  ///< with the rows edited, when it differs
};

const QString kSaveQuestion = QStringLiteral("确认要保存此配置吗？");
const QString kSaved = QStringLiteral("保存完毕，点击确定退出");
const QString kNotLoaded = QStringLiteral("配置没有读取成功，不能保存！");
const QString kTestNormal = QStringLiteral("将测试[普通连接]的连接，可能等待时间较长，是否继续？");
const QString kRefreshQuestion = QStringLiteral("尚不知能否连接服务器，确实要刷新吗？");
const QString kCloseQuestion = QStringLiteral("配置还没有保存，要保存吗？");
const QString kNoDatabaseForMidas = QStringLiteral("[SetMIDAS]设置应用服务器连接出错！\r本地数据库没有打开");

const std::vector<Press>& presses()
{
    using B = DialogButton;
    static std::vector<Press> table = {
        {"save, Yes", "cmd_Yes", 0, {{B::Yes, B::Ok}, {kSaveQuestion, kSaved}, false, true}, {{B::Ok}, {kNotLoaded}},
         Stores::WhenLoaded},
        {"save, No", "cmd_Yes", 0, {{B::No}, {kSaveQuestion}}, {{B::Ok}, {kNotLoaded}}},
        {"test, Yes", "cmd_Test", 0,
         {{B::Yes, B::Ok}, {kTestNormal, QStringLiteral("测试通过！")}},
         {{B::Yes, B::Ok}, {kTestNormal, QStringLiteral("测试失败！连接出错！\r")}}},
        {"test, No", "cmd_Test", 0, {{B::No}, {kTestNormal}}, {{B::No}, {kTestNormal}}},
        {"refresh, Yes", "cmd_RefreshDB", 0, {{B::Yes}, {kRefreshQuestion}}, {{B::Yes}, {kRefreshQuestion}}},
        {"refresh, No", "cmd_RefreshDB", 0, {{B::No}, {kRefreshQuestion}}, {{B::No}, {kRefreshQuestion}}},
        {"refresh remote, Yes", "cmd_RefreshDBRemote", 1, {{B::Yes}, {kRefreshQuestion}},
         {{B::Yes}, {kRefreshQuestion}}},
        {"refresh remote, No", "cmd_RefreshDBRemote", 1, {{B::No}, {kRefreshQuestion}},
         {{B::No}, {kRefreshQuestion}}},
        {"application server, Cancel", "cmd_SetMIDAS", 2, {{}, {}, true}, {{B::Ok}, {kNoDatabaseForMidas}}},
        {"ping", "btn_Ping", 0, {{}, {}, true}, {{}, {}, true}},
        {"trusted login", "chk_Trust", 0, {}, {}},
        {"remote trusted login", "chk_RemoteTrust", 1, {}, {}},
    };
    static const bool built = [] {
        // Closing by the button or by Esc: unsaved edits ask first.
        for (const char* button : {"cmd_Close", static_cast<const char*>(nullptr)}) {
            const Outcome closes{{}, {}, false, true};
            table.push_back({button ? "close, Yes" : "Esc, Yes", button, 0, closes, closes, Stores::WhenEdited,
                             Outcome{{B::Yes}, {kCloseQuestion}, false, true}});
            table.push_back({button ? "close, No" : "Esc, No", button, 0, closes, closes, Stores::Never,
                             Outcome{{B::No}, {kCloseQuestion}, false, true}});
            table.push_back({button ? "close, Cancel" : "Esc, Cancel", button, 0, closes, closes, Stores::Never,
                             Outcome{{B::Cancel}, {kCloseQuestion}, false, false}});
        }
        return true;
    }();
    (void)built;
    return table;
}

struct WindowCommands : LinksetWindow {
    void startIn(Start s)
    {
        switch (s) {
        case Start::IniUnreadable:
            // A folder where the file should be: no user can read it.
            ASSERT_TRUE(QDir().mkpath(inst.base + QStringLiteral("SysConfig.ini")));
            dialogs.expectMessage();
            break;
        case Start::DatabaseMissing:
            ASSERT_TRUE(QFile::rename(inst.localDatabase(), inst.base + QStringLiteral("Moved.MDB")));
            dialogs.expectMessage();
            break;
        case Start::Loaded:
        case Start::Edited: break;
        }
        start();
        ASSERT_EQ(dialogs.pendingAnswers(), 0);
        if (s == Start::IniUnreadable || s == Start::DatabaseMissing) {
            ASSERT_EQ(dialogs.messages().size(), 1);
            const QString message = dialogs.messages().first();
            EXPECT_TRUE(message.startsWith(QStringLiteral("初始化数据出错！")));
            // It names what could not be read.
            EXPECT_TRUE(message.contains(s == Start::IniUnreadable ? QStringLiteral("SysConfig.ini")
                                                                   : QStringLiteral("sysData.mdb"),
                                         Qt::CaseInsensitive))
                << message.toStdString();
            EXPECT_FALSE(window().isLoaded());
        } else {
            ASSERT_TRUE(window().isLoaded());
        }
        if (s == Start::Edited) {
            showPage(3);
            QComboBox* speed = named<QComboBox>("cbx_sNetSpeed");
            speed->setFocus();
            QTest::keyClick(speed, Qt::Key_Down);
            ASSERT_EQ(speed->currentText(), QStringLiteral("慢速网络"));
        }
        dialogs.clearLog();
    }

    void press(const Press& p)
    {
        if (window().findChild<QTabWidget*>()->currentIndex() != p.page)
            showPage(p.page);
        if (p.button) {
            click(p.button);
        } else {
            window().setFocus();
            QTest::keyClick(&window(), Qt::Key_Escape);
        }
        clinictest::processEvents();
    }
};

}  // namespace

TEST_F(WindowCommands, EveryPressFromEveryStateWorksOrSaysWhy)
{
    // Each press starts again from the installation's own rows.
    linksettest::InstalledRows installed(inst.db);
    for (const Start s : {Start::IniUnreadable, Start::DatabaseMissing, Start::Loaded, Start::Edited}) {
        const bool loaded = s == Start::Loaded || s == Start::Edited;
        for (const Press& p : presses()) {
            SCOPED_TRACE(std::string(startName(s)) + ", " + p.name);
            program.reset();
            dialogs.clearLog();
            QDir(inst.base + QStringLiteral("SysConfig.ini")).removeRecursively();
            QFile::remove(inst.base + QStringLiteral("SysConfig.ini"));
            if (QFile::exists(inst.base + QStringLiteral("Moved.MDB"))) {
                ASSERT_TRUE(QFile::rename(inst.base + QStringLiteral("Moved.MDB"), inst.localDatabase()));
            }
            installed.restore();
            startIn(s);
            if (HasFatalFailure())
                return;
            const QString before = table();

            const Outcome& expected = s == Start::Edited && p.edited ? *p.edited : loaded ? p.loaded : p.failed;
            for (DialogButton answer : expected.answers)
                dialogs.answerMessage(answer);
            QStringList modals;
            if (expected.modal)
                dialogs.expectModal(&modals);
            press(p);

            const QStringList shown = dialogs.messages();
            ASSERT_EQ(shown.size(), expected.messages.size()) << shown.join(u'|').toStdString();
            for (int i = 0; i < shown.size(); ++i)
                EXPECT_TRUE(shown[i].startsWith(platform::splitFailureText(expected.messages[i]).text)) << shown[i].toStdString();
            EXPECT_EQ(modals.size(), expected.modal ? 1 : 0);
            EXPECT_EQ(dialogs.pendingAnswers(), 0);
            EXPECT_EQ(window().isVisible(), !expected.closes);

            const bool stored = (loaded && p.stores == Stores::WhenLoaded)
                || (s == Start::Edited && p.stores == Stores::WhenEdited);
            if (stored) {
                EXPECT_EQ(row(QStringLiteral("sNetSpeed")).toString(),
                          s == Start::Edited ? QStringLiteral("LOW") : QString());
            } else {
                EXPECT_EQ(table(), before);
            }
        }
    }
}

TEST_F(WindowCommands, AfterAFailedStartRefreshListsTheDatabasesOfTheInstallation)
{
    startIn(Start::IniUnreadable);
    answer(DialogButton::Yes);
    click("cmd_RefreshDB");
    QComboBox* box = named<QComboBox>("cbx_DataBase");
    ASSERT_EQ(box->count(), 1);
    EXPECT_EQ(box->itemText(0), QStringLiteral("Hospital"));
}
