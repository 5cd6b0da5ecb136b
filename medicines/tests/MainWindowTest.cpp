// The main window: the start-up order, which window each command opens and
// how, the About box and the exit question.
#include "MedicinesTestSupport.h"

#include "Connection.h"
#include "TDMain.h"
#include "DataGrid.h"
#include "TFrm_Advertise.h"
#include "TFrm_FindMedical.h"
#include "TFrm_MDI.h"
#include "TFrm_MDTypeCount.h"

#include <QApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>

using medicines::TFrm_MDI;
using platform::DialogButton;

namespace {

// Members are destroyed in reverse order, so the program goes first, then the installation, and
// the dialog script last.
struct MainWindow : ::testing::Test {
    medtest::ScriptedDialogs dialogs;
    medtest::Installation inst;
    std::unique_ptr<medtest::Program> program;

    // Unlike the list tests, no medicines are added here; these tests look only at windows and
    // dialogs.
    void SetUp() override { program = std::make_unique<medtest::Program>(inst); }
    TFrm_MDI& window() const { return program->window(); }
    // Creation order makes last() the window a command has just opened.
    QList<QMdiSubWindow*> children() const { return window().mdiArea()->subWindowList(QMdiArea::CreationOrder); }
};

// True while any top-level widget of the splash class is visible.
bool splashShowing()
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (qobject_cast<framework::TFrm_Advertise*>(widget) && widget->isVisible())
            return true;
    }
    return false;
}

}  // namespace

TEST(Startup, SplashFirstThenMainWindowAndDataModuleWhichConnectsOnTheFirstActivation)
{
    medtest::ScriptedDialogs dialogs;
    medtest::Installation inst;
    medtest::InstantClock clock;
    // Both flags start opposite to the expected result, so if the start-up never waits on the
    // clock, both checks below fail.
    bool splashDuringWait = false;
    bool mainWindowDuringWait = true;
    clock.duringWait = [&] {
        splashDuringWait = splashShowing();
        mainWindowDuringWait = framework::Frm_MDI != nullptr;
    };
    medicines::MedicinesProgram program = medicines::StartMedicines(clock, inst.base);
    // Pending events run here; only after them is the splash expected to be hidden.
    medtest::processEvents();
    EXPECT_TRUE(splashDuringWait);
    EXPECT_FALSE(mainWindowDuringWait);
    EXPECT_FALSE(splashShowing());

    TFrm_MDI& window = *program.mainWindow;
    ASSERT_EQ(framework::Frm_MDI, &window);
    ASSERT_EQ(framework::DMain, program.dataModule.get());
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(window.windowTitle(), TFrm_MDI::applicationTitle());
    // The local connection string names SysData.MDB under the installation folder, and the network
    // string is the same text.
    EXPECT_TRUE(window.sLocalConnectionString.contains(inst.base + QStringLiteral("SysData.MDB")));
    EXPECT_EQ(window.sNetConnectionString, window.sLocalConnectionString);
    platform::Connection* main = framework::DMain->Conn_Main;
    EXPECT_EQ(main->connectionString(), window.sNetConnectionString);
    EXPECT_EQ(framework::DMain->Conn_Local->connectionString(), window.sLocalConnectionString);
    // The first activation opens the main database to check it for damage.
    EXPECT_TRUE(main->isOpen());
    // Only the main connection is opened at activation; the local one stays closed.
    EXPECT_FALSE(framework::DMain->Conn_Local->isOpen());

    // Running the count's refresh exercises the main connection and leaves it open.
    window.Mnu_MainQuery_TypeClick();
    medicines::Frm_MDTypeCount->cmd_RefreshClick();
    EXPECT_TRUE(main->isOpen());
}

TEST_F(MainWindow, EachCommandOpensItsWindowInItsMode)
{
    struct Case {
        const char* command;
        const char* window;  // nullptr: the command does nothing
        bool modal;
    };
    // The tool-bar buttons and navigation items are checked through the same table: each must open
    // the same window, in the same mode, as its menu command.
    const Case cases[] = {
        {"Mnu_MainQuery_Search", "Frm_FindMedical", false}, {"Mnu_MainQuery_Type", "Frm_MDTypeCount", false},
        {"Mnu_MainBase_Section", "Frm_Section", true},      {"Mnu_MainBase_Employee", "Frm_Employee", true},
        {"Mnu_MainBase_FitType", "Frm_FitType", true},      {"Mnu_MainBase_Fittings", "Frm_Fittings", true},
        {"Mnu_MainSys_Config", nullptr, false},             {"Mnu_MainSys_Init", nullptr, false},
        {"cmd_SaleOut", "Frm_Fittings", true},              {"cmd_SaleCount", "Frm_FindMedical", false},
        {"Bar_MainItem1", "Frm_Fittings", true},            {"Bar_MainItem2", "Frm_FindMedical", false},
        {"Bar_MainItem3", "Frm_MDTypeCount", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        const qsizetype childrenBefore = children().size();
        QString modalWindow;
        bool ownedByMain = false;
        // The scripted answer rejects the modal window at once and records its object name and
        // parent, so the check happens without a user.
        if (c.modal) {
            dialogs.answerModal([&](QDialog& d) {
                modalWindow = d.objectName();
                ownedByMain = d.parentWidget() == &window();
                return int(QDialog::Rejected);
            });
        }
        program->click(QString::fromLatin1(c.command));
        medtest::processEvents();

        if (c.modal) {
            EXPECT_EQ(modalWindow, QString::fromLatin1(c.window));
            EXPECT_TRUE(ownedByMain);
            // A modal window must not add an MDI child.
            EXPECT_EQ(children().size(), childrenBefore);
        } else if (c.window) {
            // A non-modal command must add exactly one child, which is checked to be maximised.
            ASSERT_EQ(children().size(), childrenBefore + 1);
            QMdiSubWindow* opened = children().last();
            EXPECT_EQ(opened->widget()->objectName(), QString::fromLatin1(c.window));
            EXPECT_TRUE(opened->isMaximized());
        } else {
            EXPECT_EQ(children().size(), childrenBefore);
        }
        // Every scripted answer must have been used by its command.
        EXPECT_EQ(dialogs.pendingAnswers(), 0);
    }
    EXPECT_TRUE(dialogs.messages().isEmpty());
}

// The title bar names the program once, a maximised list beside it. The
// window system appends Qt's application display name to any title not
// ending in it (X11 and Wayland alike); unset, that name reads as the
// application's own and nothing is appended.
TEST_F(MainWindow, TheTitleBarNamesTheProgramOnce)
{
    const QString programName = window().windowTitle();
    ASSERT_FALSE(programName.isEmpty());
    window().Mnu_MainQuery_SearchClick();
    medtest::processEvents();
    const QString title = window().windowTitle();
    const QString displayName = QGuiApplication::applicationDisplayName();
    // The window system appends the display name only when it differs from the application name
    // and the title does not already end with it. For example, a title "药品查询 — X" with display
    // name "X" gets nothing appended.
    const bool appends = displayName != QCoreApplication::applicationName() && !title.endsWith(displayName);
    const QString shown = appends ? title + QStringLiteral(" — ") + displayName : title;
    EXPECT_TRUE(shown.contains(QStringLiteral("药品查询"))) << shown.toStdString();
    // The program's name must appear exactly once, whether or not the display name was appended.
    EXPECT_EQ(shown.count(programName), 1) << shown.toStdString();
}

TEST_F(MainWindow, EverySearchCommandOpensAnotherWindowAndTheGlobalNamesTheLast)
{
    window().Mnu_MainQuery_SearchClick();
    // A guarded pointer, so the check below sees whether the first window was freed.
    QPointer<medicines::TFrm_FindMedical> first = medicines::Frm_FindMedical;
    window().Mnu_MainQuery_SearchClick();
    medtest::processEvents();
    ASSERT_EQ(children().size(), 2);
    EXPECT_NE(medicines::Frm_FindMedical, first);
    EXPECT_EQ(children().last()->widget(), medicines::Frm_FindMedical.data());

    // Closing a search frees it; the other stays.
    medicines::Frm_FindMedical->cmd_QuitClick();
    medtest::processEvents();
    // The global's QPointer becomes null once its window is deleted, while the first window's
    // pointer stays set.
    EXPECT_TRUE(medicines::Frm_FindMedical.isNull());
    EXPECT_FALSE(first.isNull());
    EXPECT_EQ(children().size(), 1);
}

TEST_F(MainWindow, AboutBoxShowsTheProgramAndItsVersion)
{
    // A maximised child adds its caption to the title bar, not to the program's caption.
    window().Mnu_MainQuery_SearchClick();
    // The About box is answered by the script, which checks the caption and the product, edition
    // and version labels before accepting it.
    dialogs.answerModal([&](QDialog& d) {
        EXPECT_EQ(d.windowTitle(), TFrm_MDI::applicationTitle());
        EXPECT_EQ(medtest::child<QLabel>(d, QStringLiteral("lbl_ProductTitle"))->text(), TFrm_MDI::productFamily());
        EXPECT_EQ(medtest::child<QLabel>(d, QStringLiteral("lbl_EditionTitle"))->text(), TFrm_MDI::shortName());
        EXPECT_EQ(medtest::child<QLabel>(d, QStringLiteral("lbl_VersionText"))->text(), QStringLiteral("Kt_Hospital.1.0"));
        return int(QDialog::Accepted);
    });
    program->click(QStringLiteral("cmd_AboutKT"));
    EXPECT_EQ(dialogs.pendingAnswers(), 0);
}

TEST_F(MainWindow, ClosingAsksEveryTimeAndOnlyYesEndsTheProgram)
{
    window().Mnu_MainQuery_SearchClick();
    window().Mnu_MainQuery_TypeClick();
    const QString question = QStringLiteral("您正尝试退出《医保药品目录管理系统》，确定吗？");

    // Each No is queued before the close it answers. close() returns false, and cmd_Exit leaves
    // the window visible with both children still open.
    dialogs.answerMessage(DialogButton::No);
    EXPECT_FALSE(window().close());
    dialogs.answerMessage(DialogButton::No);
    program->click(QStringLiteral("cmd_Exit"));
    medtest::processEvents();
    EXPECT_TRUE(window().isVisible());
    EXPECT_EQ(children().size(), 2);

    // Only after Yes does the window hide.
    dialogs.answerMessage(DialogButton::Yes);
    program->click(QStringLiteral("Mnu_MainQuit"));
    EXPECT_FALSE(window().isVisible());

    // One identical question per close attempt: three attempts, three dialogs.
    ASSERT_EQ(dialogs.shown().size(), 3u);
    for (const auto& shown : dialogs.shown()) {
        EXPECT_EQ(shown.text, question);
        EXPECT_EQ(shown.caption, QStringLiteral("确认"));
        EXPECT_EQ(shown.icon, platform::DialogIcon::Question);
    }
}

TEST(MissingDatabase, StartsSilentlyAndEachListReportsItsQueryError)
{
    medtest::ScriptedDialogs dialogs;
    // Built with false; the check below expects an empty local connection string and no dialog at
    // start.
    medtest::Installation inst(false);
    medtest::Program program(inst);
    EXPECT_TRUE(program.window().sLocalConnectionString.isEmpty());
    EXPECT_TRUE(dialogs.shown().empty());

    program.window().Mnu_MainQuery_SearchClick();
    program.window().Mnu_MainQuery_TypeClick();
    // Two messages are queued before the two refreshes, one for each query's error.
    dialogs.expectMessage();
    dialogs.expectMessage();
    medicines::Frm_FindMedical->cmd_RefreshClick();
    medicines::Frm_MDTypeCount->cmd_RefreshClick();
    const QStringList shown = dialogs.messages();
    ASSERT_EQ(shown.size(), 2);
    for (const QString& text : shown)
        EXPECT_TRUE(text.startsWith(QStringLiteral("查询出错！"))) << text.toStdString();
    // The failed search leaves its grid without columns, and no override cursor remains set.
    EXPECT_EQ(medicines::Frm_FindMedical->Grd_Main->model()->columnCount(), 0);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}
