// The bars of a version-1 main window built from its command tables: every
// place a command is offered runs the one handler of its menu item.
#include "WindowTestSupport.h"

#include "CommandBars.h"
#include "DataAction.h"
#include "DbError.h"
#include "EngineFailure.h"
#include "GuardedCommand.h"
#include "KtError.h"
#include "NavigationBar.h"

#include <QAction>
#include <QApplication>
#include <QDockWidget>
#include <QLineEdit>
#include <QTest>
#include <QToolBar>
#include <QLabel>
#include <QStatusBar>
#include <QToolButton>

#include <functional>
#include <stdexcept>
#include <utility>

using namespace windowtest;

namespace {

// A main window whose handlers are the members named in the menu table below. ran records each run
// of OpenClick. FailClick throws a plain standard exception, which a guard must turn into one box.
// ReportedClick throws a KtError built with true, which the tests show is never boxed again.
struct CommandWindow : windowtest::TestMainWindow {
    using TestMainWindow::TestMainWindow;
    QStringList ran;
    void OpenClick() { ran << QStringLiteral("open"); }
    void QuitClick() { close(); }
    void FailClick() { throw std::runtime_error("disk I/O error"); }
    void ReportedClick() { throw framework::KtError(QStringLiteral("[Report]已报告"), true); }
};

// The rows cover each kind of item: one with a status hint, one with no command (clicking it does
// nothing), one hidden, one failing, and one whose failure was already shown.
const framework::MenuItem kFileItems[] = {
    {"Mnu_File_Open", "打开", &CommandWindow::OpenClick, "打开一个窗口"},
    {"Mnu_File_Idle", "无动作", nullptr},
    {"Mnu_File_Hidden", "隐藏", &CommandWindow::OpenClick, nullptr, false, true},
    {"Mnu_File_Fail", "失败", &CommandWindow::FailClick},
    {"Mnu_File_Reported", "已报告", &CommandWindow::ReportedClick},
};
// The quit item is passed to BuildMenuBar apart from the menus.
const framework::Menu kMenus[] = {{"Mnu_File", "文件", kFileItems}};
const framework::MenuItem kQuitItem = {"Mnu_Quit", "退出", &CommandWindow::QuitClick};
// A tool command runs the menu item it names, so cmd_Open reaches OpenClick through Mnu_File_Open.
// With a null item, cmd_Exit closes the window.
const framework::ToolCommand kTools[] = {
    {"cmd_Open", "打开", platform::Glyph::New, "Mnu_File_Open"},
    {"cmd_Exit", "退出", platform::Glyph::Quit, nullptr},
};
const framework::NavigationGroup kGroups[] = {{"业务"}};
// The leading 0 selects kGroups[0]; the item runs Mnu_File_Open like the tool button does.
const framework::NavigationItem kNavItems[] = {{0, "Bar_Open", "打开", "Mnu_File_Open", platform::Glyph::New}};

// A child window with an editor and a tool bar built from a table.
struct ToolWindow : QWidget {
    QStringList ran;
    // Read by the readiness predicate handed to AddWindowTools; while it is false, no command
    // runs.
    bool ready = true;
    void SaveClick() { ran << QStringLiteral("save"); }
    void HiddenClick() { ran << QStringLiteral("hidden"); }
    void FailClick() { throw std::runtime_error("disk I/O error"); }
};

// The & in a caption gives the Alt key that runs the tool from any editor in the window.
// separatorBefore on the hidden tool inserts a separator after Save. An entry with only a name
// becomes a named separator. The command can be any member reachable from the window, as
// QWidget::close shows.
const framework::MenuItem kWindowTools[] = {
    {.name = "Tbtn_Save", .caption = "&S保存", .command = &ToolWindow::SaveClick, .hint = "保存数据",
     .glyph = platform::Glyph::Save},
    {.name = "Tbtn_Hidden", .caption = "&H隐藏", .command = &ToolWindow::HiddenClick, .visible = false,
     .separatorBefore = true},
    {.name = "Sep_Tools"},
    {.name = "Tbtn_Fail", .caption = "失败", .command = &ToolWindow::FailClick},
    {.name = "Tbtn_Quit", .caption = "&Q返回", .command = &QWidget::close},
};

}  // namespace

TEST(CommandBars, AWindowsToolsRunFromTheirButtonsAndFromTheirAltKeysInAnyEditor)
{
    ScriptedDialogs dialogs;
    ToolWindow window;
    auto* bar = new QToolBar(&window);
    auto* editor = new QLineEdit(&window);
    editor->move(0, 80);
    // Five rows give four actions, one for each entry with a command; the separators are not
    // returned.
    const QList<QAction*> actions = framework::AddWindowTools(
        window, bar, kWindowTools, {.buttonSize = QSize(60, 40)}, [&window] { return window.ready; });
    window.show();
    window.activateWindow();
    // Alt shortcuts reach the editor only once the window is active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));

    // Action and button carry the item's name; the look and the tips are the table's.
    ASSERT_EQ(actions.size(), 4);
    EXPECT_EQ(actions[0]->objectName(), QStringLiteral("Tbtn_Save"));
    auto* save = window.findChild<QToolButton*>(QStringLiteral("Tbtn_Save"));
    ASSERT_NE(save, nullptr);
    EXPECT_EQ(save->toolButtonStyle(), Qt::ToolButtonTextUnderIcon);
    EXPECT_EQ(save->size(), QSize(60, 40));
    EXPECT_FALSE(save->icon().isNull());
    EXPECT_EQ(actions[0]->toolTip(), QStringLiteral("保存数据"));
    // With no hint in its row, the tool tip falls back to the caption.
    EXPECT_EQ(actions[2]->toolTip(), QStringLiteral("失败"));
    EXPECT_FALSE(window.findChild<QToolButton*>(QStringLiteral("Tbtn_Hidden"))->isVisible());
    // Index 1 on the bar is the separator that the hidden tool's separatorBefore inserted.
    EXPECT_TRUE(bar->actions().at(1)->isSeparator());
    auto* named = bar->findChild<QAction*>(QStringLiteral("Sep_Tools"));
    ASSERT_NE(named, nullptr);
    EXPECT_TRUE(named->isSeparator());

    // A click, and Alt+S typed in the editor: the command runs, the editor keeps its text.
    save->click();
    editor->setFocus();
    // Both the click and the key ran the command. The empty editor shows that the Alt key was
    // taken as a shortcut and not typed as text.
    QTest::keyClick(editor, Qt::Key_S, Qt::AltModifier);
    EXPECT_EQ(window.ran, QStringList({QStringLiteral("save"), QStringLiteral("save")}));
    EXPECT_TRUE(editor->text().isEmpty());
    // A hidden tool's key does nothing.
    QTest::keyClick(editor, Qt::Key_H, Qt::AltModifier);
    EXPECT_EQ(window.ran.size(), 2);

    // When the window is not ready for a command, the command does not run.
    window.ready = false;
    save->click();
    EXPECT_EQ(window.ran.size(), 2);
    window.ready = true;

    // A failure is shown once; the window stays. Alt+Q closes it.
    dialogs.expectMessage();
    window.findChild<QToolButton*>(QStringLiteral("Tbtn_Fail"))->click();
    ASSERT_EQ(dialogs.shown().size(), 1u);
    // The engine's English is a detail; the clerk reads a sentence.
    EXPECT_EQ(dialogs.shown()[0].text, QStringLiteral("操作没有完成，原因请看详细信息。"));
    EXPECT_EQ(dialogs.shown()[0].details, QStringLiteral("disk I/O error"));
    EXPECT_TRUE(window.isVisible());
    QTest::keyClick(editor, Qt::Key_Q, Qt::AltModifier);
    EXPECT_FALSE(window.isVisible());
}

TEST(CommandBars, EveryPlaceACommandIsOfferedRunsTheHandlerOfItsMenuItem)
{
    ScriptedDialogs dialogs;
    // false builds a temporary installation without a database.
    windowtest::Installation folder(false);
    CommandWindow window(BaseVersion::V1, folder.base);
    framework::BuildMenuBar(window, kMenus, kQuitItem);
    framework::BuildToolBar(window, kTools, {.glyphSize = 16});
    platform::NavigationBar* bar = framework::BuildNavigationBar(window, &window, kGroups, kNavItems);
    window.show();

    // The menu's own entry on the bar carries its name but is no item.
    EXPECT_EQ(window.menuAction(QStringLiteral("Mnu_File")), nullptr);
    ASSERT_NE(window.menuAction(QStringLiteral("Mnu_File_Open")), nullptr);
    EXPECT_EQ(window.menuAction(QStringLiteral("Mnu_File_Open"))->statusTip(), QStringLiteral("打开一个窗口"));
    EXPECT_FALSE(window.menuAction(QStringLiteral("Mnu_File_Hidden"))->isVisible());

    // Of the five runs, the idle item and the unknown name do nothing. The menu, the tool button
    // and the navigation button each run OpenClick once, giving three entries.
    window.clickMenu(QStringLiteral("Mnu_File_Open"));
    window.clickMenu(QStringLiteral("Mnu_File_Idle"));
    window.clickMenu(QStringLiteral("Mnu_NoSuchItem"));
    window.findChild<QToolButton*>(QStringLiteral("cmd_Open"))->click();
    bar->findChild<QToolButton*>(QStringLiteral("Bar_Open"))->click();
    EXPECT_EQ(window.ran, QStringList(3, QStringLiteral("open")));

    // A tool button without a menu item closes the window.
    window.findChild<QToolButton*>(QStringLiteral("cmd_Exit"))->click();
    EXPECT_FALSE(window.isVisible());
    // No run in this test may raise a box.
    EXPECT_TRUE(dialogs.shown().empty());
}

TEST(CommandBars, TheNavigationDockStandsFixedAtTheLeftWithoutATitle)
{
    ScriptedDialogs dialogs;
    windowtest::Installation folder(false);
    CommandWindow window(BaseVersion::V1, folder.base);
    // 131 is the dock's width. The bar's name comes from the dock name with its prefix replaced:
    // Panel_Main gives Bar_Main.
    platform::NavigationBar* bar = framework::AddNavigationDock(window, "Panel_Main", 131, kGroups, kNavItems);
    window.show();

    auto* dock = window.findChild<QDockWidget*>(QStringLiteral("Panel_Main"));
    ASSERT_NE(dock, nullptr);
    EXPECT_EQ(dock->widget(), bar);
    EXPECT_EQ(bar->objectName(), QStringLiteral("Bar_Main"));
    EXPECT_EQ(window.dockWidgetArea(dock), Qt::LeftDockWidgetArea);
    EXPECT_EQ(dock->features(), QDockWidget::NoDockWidgetFeatures);
    // An empty widget stands in for the title bar.
    ASSERT_NE(dock->titleBarWidget(), nullptr);
    EXPECT_TRUE(dock->titleBarWidget()->children().isEmpty());
}

TEST(CommandBars, StatusPanelsKeepTheirWidthButNeverCutTheirText)
{
    ScriptedDialogs dialogs;
    windowtest::Installation folder(false);
    CommandWindow window(BaseVersion::V1, folder.base);
    // The first panel asks for more than its text needs and keeps 200. The second asks for 20,
    // which is less than its text, so its label grows to fit.
    const framework::StatusPanel panels[] = {{200, "提示信息"}, {20, "2003-10-07 12:54"}};
    framework::BuildStatusBar(window, panels);
    const QList<QLabel*> labels = window.statusBar()->findChildren<QLabel*>();
    ASSERT_EQ(labels.size(), 2);
    EXPECT_EQ(labels[0]->width(), 200);
    EXPECT_GE(labels[1]->width(), labels[1]->fontMetrics().horizontalAdvance(labels[1]->text()));
}

// A failure is boxed the same way through the menu and through a tool button that clicks the menu
// item. Each path shows exactly one box, and the window stays open.
TEST(CommandBars, AFailingCommandIsShownOnceAndTheWindowStays)
{
    ScriptedDialogs dialogs;
    windowtest::Installation folder(false);
    CommandWindow window(BaseVersion::V1, folder.base);
    framework::BuildMenuBar(window, kMenus, kQuitItem);
    const framework::ToolCommand tools[] = {{"cmd_Fail", "失败", platform::Glyph::New, "Mnu_File_Fail"}};
    framework::BuildToolBar(window, tools, {.glyphSize = 16});
    window.show();

    // By menu and by the tool button that clicks it: one box each, the window stays.
    dialogs.expectMessage();
    window.clickMenu(QStringLiteral("Mnu_File_Fail"));
    dialogs.expectMessage();
    window.findChild<QToolButton*>(QStringLiteral("cmd_Fail"))->click();
    ASSERT_EQ(dialogs.shown().size(), 2u);
    EXPECT_EQ(dialogs.shown()[0].text, QStringLiteral("操作没有完成，原因请看详细信息。"));
    EXPECT_EQ(dialogs.shown()[0].details, QStringLiteral("disk I/O error"));
    EXPECT_TRUE(window.isVisible());

    // A failure its routine showed already is not shown again.
    window.clickMenu(QStringLiteral("Mnu_File_Reported"));
    EXPECT_EQ(dialogs.shown().size(), 2u);
}

// ConnectCommand wraps a slot so that the signal's arguments reach it (the name "abc" gives 3) and
// an exception becomes a box. The text given when connecting is split: the bracketed tag goes to
// the details, ahead of the exception's text, and the rest becomes the box text. The second
// connection throws an already reported error and adds no box.
TEST(CommandBars, ASlotConnectedAsACommandNeverLetsAnExceptionOut)
{
    ScriptedDialogs dialogs;
    QObject sender;
    QObject context;
    int seen = -1;
    framework::ConnectCommand(&sender, &QObject::objectNameChanged, &context, [&seen](const QString& name) {
        seen = name.size();
        throw std::runtime_error("no such table: Patient");
    }, QStringLiteral("[Qry_MainAfterScroll]读取数据出错！"));
    framework::ConnectCommand(&sender, &QObject::objectNameChanged, &context, [] {
        throw framework::KtError(QStringLiteral("已报告"), true);
    });
    dialogs.expectMessage();
    sender.setObjectName(QStringLiteral("abc"));
    EXPECT_EQ(seen, 3);
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_EQ(dialogs.shown()[0].text, QStringLiteral("读取数据出错！"));
    EXPECT_EQ(dialogs.shown()[0].details, QStringLiteral("[Qry_MainAfterScroll]\nno such table: Patient"));
    // RunCommand returns true when the callable finishes and false when it throws, whether or not
    // a box was shown.
    EXPECT_TRUE(framework::RunCommand([] {}));
    EXPECT_FALSE(framework::RunCommand([] { throw framework::KtError(QStringLiteral("x"), true); }));
}

// One failure, one box, whichever guard catches it: the guarded command
// path and the data-action guard of the editors and the navigator show an
// error once, as a sentence with the engine's text as details, and an error
// its routine showed already never again.
TEST(CommandBars, EveryGuardShowsAFailureOnceAndAReportedOneNever)
{
    // A busy failure text built from an engine message and the statement. Its friendly sentence
    // and its engine details surface separately in the expectations below.
    const QString busy = platform::statementFailureText(platform::EngineFailure::Busy, QStringLiteral("database is locked"),
                                                        QStringLiteral("Insert Into QList (sName) Values (:sName)"));
    struct Failure {
        const char* what;
        std::function<void()> raise;
        int boxes;
        const char* text;
        const char* details;
    };
    // Each row holds a way to fail, the number of boxes it must give, and that box's text and
    // details. A routine's message wrapped around the busy text keeps the routine's sentence and
    // the friendly sentence in the text. Its tag, the engine message and the SQL go to the
    // details, joined by ：.
    const Failure failures[] = {
        {"shown already", [] { throw framework::KtError(QStringLiteral("[SaveData]保存出错！"), true); }, 0, "", ""},
        {"an engine failure", [&busy] { throw platform::DbError(busy, platform::EngineFailure::Busy); }, 1,
         "数据库正被其他用户或程序使用，请稍后再试。", "database is locked：Insert Into QList (sName) Values (:sName)"},
        {"a routine's failure around it",
         [&busy] { throw framework::KtError(QStringLiteral("[SaveData]保存数据出错！\r") + busy); }, 1,
         "保存数据出错！\r数据库正被其他用户或程序使用，请稍后再试。",
         "[SaveData]\ndatabase is locked：Insert Into QList (sName) Values (:sName)"},
    };
    // Both guards are run over the same failures, so they must agree box for box.
    const std::pair<const char*, std::function<bool(const std::function<void()>&)>> guards[] = {
        {"RunCommand", [](const std::function<void()>& f) { return framework::RunCommand(f); }},
        {"runDataAction", [](const std::function<void()>& f) { return platform::runDataAction(f); }},
    };
    for (const auto& [guard, run] : guards) {
        for (const Failure& f : failures) {
            SCOPED_TRACE(std::string(guard) + ": " + f.what);
            // A fresh ScriptedDialogs for each combination keeps counts from one run out of the
            // next.
            ScriptedDialogs dialogs;
            for (int i = 0; i < f.boxes; ++i)
                dialogs.expectMessage();
            EXPECT_FALSE(run(f.raise));
            ASSERT_EQ(int(dialogs.messages().size()), f.boxes);
            if (f.boxes) {
                EXPECT_EQ(dialogs.messages().constFirst(), QString::fromUtf8(f.text));
                EXPECT_EQ(dialogs.messageDetails().constFirst(), QString::fromUtf8(f.details));
            }
        }
    }
}
