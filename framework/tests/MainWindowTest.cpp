// The main-window base: where it finds SysData.MDB, what it derives from
// that, template paths, the first-activation hooks and closing MDI children.
#include "ProgramTitle.h"
#include "WindowTestSupport.h"

#include "CurrentFolder.h"
#include "ProgramStartup.h"

#include "KtError.h"
#include "LocalDatabase.h"
#include "StartupNotice.h"
#include "TFrm_Base.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QTimer>

using clinictest::CurrentFolder;
using namespace windowtest;

namespace {

QString dataSourceOf(const QString& connectionString)
{
    // Only the database path is compared, so the rest of the connection string's layout does not
    // matter.
    return platform::ConnectionString::parse(connectionString).value(QStringLiteral("Data Source"));
}

}  // namespace

TEST(MainWindowV1, FindsSysDataBesideOrAboveTheProgram)
{
    ScriptedDialogs dialogs;
    Installation inst;
    Installation elsewhere(false);
    // The current folder is an installation built with false, which the other tests use as one
    // without SysData.MDB. The file can only be found from the program folder.
    CurrentFolder cwd(elsewhere.base);
    for (const char* relative : {"", "bin/x64"}) {
        // An empty relative path means the program sits in the base folder itself. The other case
        // puts it two levels below.
        const QString program = relative[0] ? inst.folder(QString::fromLatin1(relative)) : inst.base;
        TestMainWindow mdi(BaseVersion::V1, program);
        EXPECT_EQ(mdi.sBasePath, inst.base) << relative;
        EXPECT_EQ(mdi.sReportFilePath, inst.base + QStringLiteral("Reports/"));
        EXPECT_EQ(dataSourceOf(mdi.sLocalConnectionString), inst.localDatabase());
        // In V1 the network string is the same as the local one.
        EXPECT_EQ(mdi.sNetConnectionString, mdi.sLocalConnectionString);
        EXPECT_TRUE(mdi.sLocalConnectionString.contains(QStringLiteral("User ID=Admin")));
        EXPECT_EQ(mdi.sMachineID, QStringLiteral("00001"));
        EXPECT_EQ(mdi.sUserName, QStringLiteral("root"));
        EXPECT_EQ(mdi.sPrintCompanyName, QStringLiteral("柘原澄川软件"));
        EXPECT_EQ(mdi.AppEnvironment, framework::MainEnvironmentV1());
    }
    EXPECT_TRUE(dialogs.shown().empty());
}

TEST(MainWindowV1, PrefersTheCurrentFolderAndIgnoresLetterCase)
{
    ScriptedDialogs dialogs;
    Installation inst;
    Installation other(false);
    // The copy in the current folder is spelled in lower case.
    QFile::copy(inst.localDatabase(), other.base + QStringLiteral("sysdata.mdb"));
    CurrentFolder cwd(other.base);
    TestMainWindow mdi(BaseVersion::V1, inst.base);
    // V1 looks in the current folder before the program's own installation and matches the name
    // regardless of case. The data source keeps the spelling on disk.
    EXPECT_EQ(mdi.sBasePath, other.base);
    EXPECT_EQ(dataSourceOf(mdi.sLocalConnectionString), other.base + QStringLiteral("sysdata.mdb"));
}

TEST(MainWindowV1, WithoutSysDataStaysSilentWithEmptyStrings)
{
    ScriptedDialogs dialogs;
    Installation inst(false);
    const QString program = inst.folder(QStringLiteral("bin"));
    CurrentFolder cwd(program);
    TestMainWindow mdi(BaseVersion::V1, program);
    EXPECT_TRUE(mdi.sLocalConnectionString.isEmpty());
    EXPECT_TRUE(mdi.sNetConnectionString.isEmpty());
    // The base is the last folder the search looked in, somewhere above the program.
    EXPECT_TRUE(program.startsWith(mdi.sBasePath)) << mdi.sBasePath.toStdString();
    EXPECT_NE(mdi.sBasePath, program);
    EXPECT_EQ(mdi.sReportFilePath, mdi.sBasePath + QStringLiteral("Reports/"));
    EXPECT_TRUE(dialogs.shown().empty());
}

// V2 looks only in the program folder and its parent, so both the base and base/bin find the base.
TEST(MainWindowV2, FindsSysDataBesideTheProgramOrInItsParent)
{
    ScriptedDialogs dialogs;
    Installation inst;
    {
        TestMainWindow mdi(BaseVersion::V2, inst.base);
        EXPECT_EQ(mdi.sBasePath, inst.base);
        EXPECT_EQ(mdi.sReportFilePath, inst.base + QStringLiteral("Reports/"));
    }
    const QString program = inst.folder(QStringLiteral("bin"));
    TestMainWindow mdi(BaseVersion::V2, program);
    EXPECT_EQ(mdi.sBasePath, inst.base);
    EXPECT_EQ(mdi.sReportFilePath, inst.base + QStringLiteral("Reports/"));
    EXPECT_EQ(dataSourceOf(mdi.sLocalConnectionString), inst.localDatabase());
    EXPECT_TRUE(mdi.sLocalConnectionString.contains(QStringLiteral("Locale Identifier=2057")));
    // Unlike V1, V2 leaves the network string empty.
    EXPECT_TRUE(mdi.sNetConnectionString.isEmpty());
    EXPECT_EQ(mdi.sUserID, QStringLiteral("00000"));
    EXPECT_TRUE(mdi.lLookupOption);
    EXPECT_EQ(mdi.AppEnvironment, framework::MainEnvironmentV2());
    EXPECT_TRUE(dialogs.shown().empty());
}

TEST(MainWindowV2, MissingSysDataWarnsOnceAndNeverNamesARelativeFile)
{
    ScriptedDialogs dialogs;
    Installation inst(false);
    const QString program = inst.folder(QStringLiteral("bin"));
    // A stray database in the current folder must not be picked up.
    Installation stray;
    CurrentFolder cwd(stray.base);
    dialogs.expectMessage();
    // V2 does not look in the current folder, so the stray database is never used. One warning is
    // shown instead.
    TestMainWindow mdi(BaseVersion::V2, program);
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_EQ(dialogs.shown()[0].text, QStringLiteral("系统搜索后找不到系统文件SysData.MDB！"));
    EXPECT_EQ(dialogs.shown()[0].caption, QStringLiteral("本地配置"));
    EXPECT_EQ(dialogs.shown()[0].icon, platform::DialogIcon::Warning);
    EXPECT_TRUE(mdi.sBasePath.isEmpty());
    EXPECT_TRUE(mdi.sLocalConnectionString.isEmpty());
    // With no base, the report folder falls back to the program folder.
    EXPECT_EQ(mdi.sReportFilePath, program + QStringLiteral("Reports/"));
}

TEST(MainWindow, LocalPasswordIsASettingAndNeverShown)
{
    ScriptedDialogs dialogs;
    Installation inst;
    CurrentFolder cwd(inst.base);
    qputenv(framework::kSysDataPasswordVariable, "site-secret");
    TestMainWindow mdi(BaseVersion::V1, inst.base);
    // The variable is removed right after construction, so later tests never see it.
    qunsetenv(framework::kSysDataPasswordVariable);
    EXPECT_EQ(platform::ConnectionString::parse(mdi.sLocalConnectionString)
                  .value(QStringLiteral("Jet OLEDB:Database Password")),
              QStringLiteral("site-secret"));
    // The variable changes only the connection string. LocalDatabasePassword() still gives its own
    // fixed value.
    EXPECT_EQ(framework::LocalDatabasePassword(), QStringLiteral("pelmarowd"));
}

TEST(MainWindow, PrintFileBuildsTemplatePaths)
{
    ScriptedDialogs dialogs;
    Installation inst;
    // The template is created so the last case finds a real file. The temporary QFile closes at
    // the end of the statement.
    QFile(inst.base + QStringLiteral("Reports/门诊票据单合并打印.rmf")).open(QIODevice::WriteOnly);
    CurrentFolder cwd(inst.base);
    TestMainWindow mdi(BaseVersion::V1, inst.base);
    const QString reports = inst.base + QStringLiteral("Reports/");
    struct Case {
        const char* name;
        const char* folder;
        QString expected;
    };
    const Case cases[] = {
        {"abc", "", reports + QStringLiteral("ABC.RMF")},
        {" abc ", "   ", reports + QStringLiteral("ABC.RMF")},
        {"x.rmf", "D:/R/", QStringLiteral("D:/R/X.RMF")},
        {"über.rmf", "/r/", QStringLiteral("/r/üBER.RMF")},
        // The file on disk keeps its own spelling.
        {"门诊票据单合并打印.rmf", "", reports + QStringLiteral("门诊票据单合并打印.rmf")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(mdi.PrintFile(QString::fromUtf8(c.name), QString::fromUtf8(c.folder)), c.expected) << c.name;
}

TEST(MainWindow, LoginInformationAndDefaultRights)
{
    ScriptedDialogs dialogs;
    Installation inst;
    framework::TFrm_BaseMDI mdi(BaseVersion::V2, nullptr, inst.base);
    framework::_LoginInformation login;
    login.sDefaultDataBase = QStringLiteral("Hospital");
    login.sUserName = QStringLiteral("张三");
    login.sUserPass = QStringLiteral("pw");
    // The login record is copied into the window's own fields, as the checks below show.
    mdi.SetLoginInformation(login);
    EXPECT_EQ(mdi.LoginInformation().sUserName, QStringLiteral("张三"));
    EXPECT_EQ(mdi.sDefaultDataBase, QStringLiteral("Hospital"));
    EXPECT_EQ(mdi.sUserName, QStringLiteral("张三"));
    EXPECT_EQ(mdi.sUserPass, QStringLiteral("pw"));
    // With no rights loaded, any right is granted (1).
    EXPECT_EQ(mdi.CheckPopedom(QStringLiteral("Any"), QString(), QStringLiteral("Run")), 1);
}

// --- first activation ----------------------------------------------------------------

struct MainWindowActivation : ::testing::TestWithParam<BaseVersion> {
    ScriptedDialogs dialogs;
    Installation inst;
    // inst is declared before mdi, so the installation exists when the window is built.
    TestMainWindow mdi{GetParam(), inst.base};
};

TEST_P(MainWindowActivation, HooksRunOnceEvenWhenAHookShowsAMessage)
{
    // The hook shows a box and then activates the window again from inside itself. The counts
    // staying at 1 show that the guard is set before the hooks run.
    mdi.onInitData = [this] {
        platform::dialogs().information(QStringLiteral("欢迎"));
        windowtest::activate(&mdi);  // the box gave the focus back
    };
    dialogs.expectMessage();
    mdi.show();
    windowtest::activate(&mdi);
    windowtest::activate(&mdi);
    EXPECT_EQ(mdi.initData, 1);
    EXPECT_EQ(mdi.initView, 1);
    EXPECT_FALSE(mdi.isFirstActivationPending());
}

TEST_P(MainWindowActivation, AFailingHookIsReportedOnceAndNotRunAgain)
{
    // The throwing hook stops InitView from running. The second activation neither retries the
    // hooks nor reports the error again.
    mdi.onInitData = [] { throw framework::KtError(QStringLiteral("no table")); };
    dialogs.expectMessage();
    mdi.show();
    windowtest::activate(&mdi);
    windowtest::activate(&mdi);
    EXPECT_EQ(mdi.initData, 1);
    EXPECT_EQ(mdi.initView, 0);
    EXPECT_EQ(dialogs.messages(), QStringList{QStringLiteral("初始化错误！")});
    EXPECT_EQ(dialogs.messageDetails(), QStringList{QStringLiteral("no table")});
}

TEST_P(MainWindowActivation, OnRequestTheFirstActivationSaysStartedOnceAndEndsTheEventLoop)
{
    // The variable asks the first activation to print "started" and quit the loop. Two activations
    // must still print it only once.
    qputenv(framework::kQuitWhenStartedVariable, "1");
    testing::internal::CaptureStdout();
    QTimer::singleShot(0, &mdi, [this] {
        mdi.FormActivate();
        mdi.FormActivate();
    });
    // Only a guard: the notice ends the loop long before.
    QTimer::singleShot(std::chrono::seconds(30), &mdi, [] { QCoreApplication::exit(1); });
    // The application's own loop, as in main(): it starts and ends clean,
    // so later tests' event loops still run.
    const int result = QCoreApplication::exec();
    qunsetenv(framework::kQuitWhenStartedVariable);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "started\n");
    EXPECT_EQ(result, 0);
    EXPECT_EQ(mdi.initData, 1);
}

TEST_P(MainWindowActivation, WithoutTheRequestNothingIsSaid)
{
    testing::internal::CaptureStdout();
    mdi.FormActivate();
    // Queued events are run, so a late notice would still reach the captured output.
    windowtest::processEvents();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(mdi.initData, 1);
}

// Every activation test runs once for V1 and once for V2.
INSTANTIATE_TEST_SUITE_P(BothVersions, MainWindowActivation, ::testing::Values(BaseVersion::V1, BaseVersion::V2));

// --- child windows ---------------------------------------------------------------------

namespace {

// Counts destructor calls. The fixture resets it to 0 for each test.
int g_childrenFreed = 0;

// A child window that counts its close requests and InitData calls. It refuses to close while
// refuseClose is set.
class CountedChild : public framework::TFrm_Base {
public:
    explicit CountedChild(BaseVersion version = BaseVersion::V1) : TFrm_Base(version)
    {
        setObjectName(QStringLiteral("Frm_Counted"));
    }
    ~CountedChild() override { ++g_childrenFreed; }

    int closeQueries = 0;
    int hooks = 0;
    bool refuseClose = false;

protected:
    void InitData() override { ++hooks; }
    void closeEvent(QCloseEvent* event) override
    {
        ++closeQueries;
        // Every request is counted, even when the close is refused.
        event->setAccepted(!refuseClose);
    }
};

struct MainWindowChildren : windowtest::MainWindowFixture {
    MainWindowChildren() { g_childrenFreed = 0; }
};

}  // namespace

TEST_F(MainWindowChildren, ChildrenOpenBothWaysAndAreFreedOnce)
{
    QPointer<CountedChild> mdiChild = new CountedChild;
    QMdiSubWindow* frame = mdi.ShowMdiChild(mdiChild);
    // An MDI child opens maximized and runs InitData once.
    EXPECT_TRUE(frame->isMaximized());
    EXPECT_EQ(mdiChild->hooks, 1);
    EXPECT_TRUE(mdiChild->close());
    // Closing only schedules the deletion. The pointer becomes null once the deferred delete has
    // run.
    windowtest::flushDeletes();
    EXPECT_TRUE(mdiChild.isNull());
    EXPECT_EQ(g_childrenFreed, 1);

    QPointer<CountedChild> modal = new CountedChild;
    int hooksSeen = -1;
    // The answer runs while the modal form is up, so it sees hooks already at 1 before closing it.
    dialogs.answerModal([&](QDialog& dialog) {
        windowtest::activate(&dialog);
        hooksSeen = modal->hooks;
        modal->close();
        return QDialog::Accepted;
    });
    mdi.ShowModalForm(modal);
    EXPECT_EQ(hooksSeen, 1);
    // The modal child is already deleted when ShowModalForm returns.
    EXPECT_TRUE(modal.isNull());
    windowtest::flushDeletes();
    EXPECT_EQ(g_childrenFreed, 2);
}

TEST_F(MainWindowChildren, CloseSubFormsAsksEachChildOnceAndCountsWhatStays)
{
    // With no children, the result is 0 and nothing is shown.
    EXPECT_EQ(mdi.CloseSubForms(true), 0);  // none: silent
    QList<QPointer<CountedChild>> children;
    for (int i = 0; i < 3; ++i) {
        children << new CountedChild;
        mdi.ShowMdiChild(children.last());
    }
    children[1]->refuseClose = true;
    dialogs.expectMessage();
    // Each child is asked once. The two that accept are deleted, and the one that refuses is
    // counted and named in the message.
    EXPECT_EQ(mdi.CloseSubForms(true), 1);
    windowtest::flushDeletes();
    EXPECT_TRUE(children[0].isNull());
    EXPECT_TRUE(children[2].isNull());
    ASSERT_FALSE(children[1].isNull());
    EXPECT_EQ(children[1]->closeQueries, 1);
    EXPECT_EQ(g_childrenFreed, 2);
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_EQ(dialogs.shown()[0].text, QStringLiteral("请先关闭相关的操作！\r剩余窗体数：1"));
    EXPECT_EQ(dialogs.shown()[0].caption, QStringLiteral("关闭操作"));
    // A second call with false asks the remaining child again but shows no box.
    EXPECT_EQ(mdi.CloseSubForms(false), 1);  // without the message
    EXPECT_EQ(children[1]->closeQueries, 2);
}

TEST_F(MainWindowChildren, ShowSubFormStopsWhenAChildStaysOpen)
{
    QPointer<CountedChild> stubborn = new CountedChild;
    mdi.ShowMdiChild(stubborn);
    stubborn->refuseClose = true;
    dialogs.expectMessage();
    int created = 0;
    // While a child refuses to close, the factory is never called, though the call still returns
    // true.
    EXPECT_TRUE(mdi.ShowSubForm([&]() -> QWidget* { ++created; return new CountedChild; }, false, true));
    EXPECT_EQ(created, 0);

    stubborn->refuseClose = false;
    // Once the child accepts, it is closed, the factory runs once, and only the new window
    // remains.
    EXPECT_TRUE(mdi.ShowSubForm([&]() -> QWidget* { ++created; return new CountedChild; }, false, true));
    EXPECT_EQ(created, 1);
    windowtest::flushDeletes();
    EXPECT_TRUE(stubborn.isNull());
    EXPECT_EQ(mdi.mdiArea()->subWindowList().size(), 1);
}

TEST(ProgramStartupV2, DataModuleFirstThenTheMainWindowShownWithoutASplash)
{
    ScriptedDialogs dialogs;
    Installation inst;
    framework::TDM_Base::Layout layoutSeen{};
    bool windowSeenDataModule = false;
    {
        // The data module is made first in server layout and stored in the global. Only then is
        // the factory called for the main window.
        const auto program = framework::StartV2Program<TestMainWindow>(
            QStringLiteral("统计"),
            [&] {
                // The data module exists before the main window is made.
                windowSeenDataModule = framework::DMain != nullptr;
                if (framework::DMain)
                    layoutSeen = framework::DMain->layout();
                return std::make_unique<TestMainWindow>(BaseVersion::V2, inst.base);
            });
        EXPECT_TRUE(windowSeenDataModule);
        EXPECT_EQ(layoutSeen, framework::TDM_Base::Layout::Server);
        EXPECT_EQ(Frm_MDI, program.mainWindow.get());
        EXPECT_EQ(framework::DMain, program.dataModule.get());
        EXPECT_TRUE(program.mainWindow->isVisible());
        // In V2 there is no remote connection, and the main connection starts with an empty
        // string.
        EXPECT_EQ(framework::DMain->Conn_Remote, nullptr);
        EXPECT_TRUE(framework::DMain->Conn_Main->connectionString().isEmpty());
        EXPECT_EQ(platform::ProgramTitle(), QStringLiteral("统计"));

    }
    // Leaving the scope destroys the program and clears the data-module global.
    EXPECT_EQ(framework::DMain, nullptr);
    EXPECT_TRUE(dialogs.shown().empty());
}
