// The main window driven through its menus, navigation bar and tool bar:
// which window each command opens and how, closing the children before the
// statistics, the exit question, starting the configuration tool, showing
// one bill for the statistics, and the start-up order.
#include "MainTestSupport.h"

#include "BillCodes.h"
#include "BillwrightStartup.h"
#include "DataGrid.h"
#include "Dataset.h"
#include "TDMain.h"
#include "TFrm_Advertise.h"
#include "TFrm_CBill.h"
#include "TFrm_MDI.h"
#include "TFrm_SaleCount.h"
#include "WaitClock.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QMap>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QScreen>
#include <QScrollBar>
#include <QPushButton>
#include <QStyle>
#include <QTest>
#include <QToolButton>

#include <memory>

using billwright::TFrm_MDI;

namespace {

/// An MDI child that never agrees to close.
struct StubbornChild : QWidget {
    // The object name is what childNames() reports for this window.
    StubbornChild() { setObjectName(QStringLiteral("Frm_Stubborn")); }
    // Ignoring the event refuses every close, so CloseSubForms and the exit path cannot get rid of
    // this child.
    void closeEvent(QCloseEvent* event) override { event->ignore(); }
};

// Members are built in declaration order, so the installation, dialog script and launcher exist
// before the constructor body hands the launcher's address to the window.
struct MainWindow : ::testing::Test {
    maintest::Installation inst;
    maintest::ScriptedDialogs dialogs;
    maintest::FakeLauncher launcher;
    std::unique_ptr<TFrm_MDI> window;
    std::unique_ptr<framework::TDMain> dataModule;

    MainWindow()
    {
        // The window is published as the global Frm_MDI before the data module is created, and
        // FormActivate runs only after show().
        window = std::make_unique<TFrm_MDI>(nullptr, inst.base, &launcher);
        framework::Frm_MDI = window.get();
        dataModule = std::make_unique<framework::TDMain>(framework::TDM_Base::Layout::Billing);
        framework::DMain = dataModule.get();
        window->show();
        window->FormActivate();
    }
    ~MainWindow() override
    {
        // The window goes first, then queued events are processed, and only then the data module,
        // so nothing the window left queued runs after the data module is gone.
        window.reset();
        maintest::processEvents();
        dataModule.reset();
    }

    QStringList childNames() const
    {
        QStringList names;
        // CreationOrder keeps the list in opening order, so tests can compare against a fixed list
        // such as {"Frm_Stubborn", "Frm_SaleCount"}.
        for (QMdiSubWindow* sub : window->mdiArea()->subWindowList(QMdiArea::CreationOrder))
            names << sub->widget()->objectName();
        return names;
    }
    void closeChildren()
    {
        window->CloseSubForms(false);
        // Processing events lets the closed sub-windows leave the list before the next command is
        // checked.
        maintest::processEvents();
    }
    void click(const QString& name)
    {
        // A command name is looked up as a menu action first and only then as a tool button; if
        // neither exists the test is marked failed but keeps running.
        if (QAction* action = window->menuAction(name)) {
            action->trigger();
        } else if (auto* button = window->findChild<QToolButton*>(name)) {
            button->click();
        } else {
            ADD_FAILURE() << "no command " << name.toStdString();
        }
        maintest::processEvents();
    }
};

TEST_F(MainWindow, EveryCommandOpensItsWindowAsAChildOrModally)
{
    // modal tells whether the command's window is expected to be run as a modal dialog or to
    // appear as an MDI child.
    struct Case {
        const char* command;
        const char* window;
        bool modal;
    };
    const Case cases[] = {
        {"Mnu_MainData_SaleBill", "Frm_CBill", false},   {"Mnu_MainData_HospitalBill", "Frm_PayBill", false},
        {"Mnu_MainQuery_Sale", "Frm_SaleCount", false},  {"Mnu_MainQuery_Pay", "Frm_SaleCount", false},
        {"Mnu_MainBase_Section", "Frm_Section", true},   {"Mnu_MainBase_Employee", "Frm_Employee", true},
        {"Mnu_MainBase_FitType", "Frm_FitType", true},   {"Mnu_MainBase_Fittings", "Frm_Fittings", true},
        {"Mnu_MainBase_ServItem", "Frm_ServItem", true}, {"Mnu_MainSys_Init", "Frm_SysClear", true},
        {"Mnu_MainHelp_About", "Frm_AboutKtSystems", true},
        {"Bar_MainItem1", "Frm_CBill", false},           {"Bar_MainItem6", "Frm_PayBill", false},
        {"Bar_MainItem2", "Frm_SaleCount", false},       {"Bar_MainItem3", "Frm_Section", true},
        {"Bar_MainItem4", "Frm_Employee", true},         {"Bar_MainItem5", "Frm_Fittings", true},
        {"Bar_MainItem7", "Frm_ServItem", true},
        {"cmd_SaleOut", "Frm_CBill", false},             {"cmd_SaleCount", "Frm_SaleCount", false},
        {"cmd_AboutKT", "Frm_AboutKtSystems", true},
    };
    QStringList modals;
    for (const Case& c : cases) {
        // Children are closed before each command, so childNames() lists only what that one
        // command opened.
        closeChildren();
        modals.clear();
        if (c.modal)
            dialogs.expectModal(&modals);
        click(QString::fromLatin1(c.command));
        const QStringList expected{QString::fromLatin1(c.window)};
        // A modal case is judged by the recorded modal names, a child case by the MDI list; both
        // must be exactly the one expected window.
        EXPECT_EQ(c.modal ? modals : childNames(), expected) << c.command;
        if (!c.modal) {
            // Every child window must open maximised in the work area.
            EXPECT_TRUE(window->mdiArea()->subWindowList().constFirst()->isMaximized()) << c.command;
        }
    }
    // No scripted answer is left over and no message box appeared during any of the commands.
    EXPECT_EQ(dialogs.pendingAnswers(), 0);
    EXPECT_TRUE(dialogs.messages().isEmpty());
    // This entry is hidden from the menu bar even though triggering it above still opened the
    // statistics.
    EXPECT_FALSE(window->menuAction(QStringLiteral("Mnu_MainQuery_Pay"))->isVisible());
}

TEST_F(MainWindow, AWindowOpenedFromTheNavigationBarHasTheFocusAndEscClosesAMasterWindow)
{
    // The window must be really active before the focus checks below can mean anything.
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));

    // A bill window, maximised in the work area.
    QTest::mouseClick(window->findChild<QToolButton*>(QStringLiteral("Bar_MainItem1")), Qt::LeftButton);
    maintest::processEvents();
    QWidget* focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr);
    QMdiSubWindow* bill = window->mdiArea()->activeSubWindow();
    ASSERT_NE(bill, nullptr);
    EXPECT_TRUE(bill->widget()->isAncestorOf(focus)) << focus->objectName().toStdString();
    closeChildren();

    // The section window, modal: its editors have the focus and Esc closes it.
    QString focusName;
    bool inside = false;
    bool inEditors = false;
    bool closedByEsc = false;
    // Runs when the section window is shown modally; clearing the active window and then setting
    // the dialog makes Qt move the focus into it, as a real activation would.
    dialogs.answerModal([&](QDialog& dialog) {
        // Activated as the window system would.
        QApplication::setActiveWindow(nullptr);
        QApplication::setActiveWindow(&dialog);
        QWidget* w = QApplication::focusWidget();
        inside = w && dialog.isAncestorOf(w);
        focusName = w ? w->objectName() : QString();
        auto* editors = dialog.findChild<QWidget*>(QStringLiteral("Pnl_Edit"));
        inEditors = w && editors && editors->isAncestorOf(w);
        // Escape goes to whatever widget has the focus, so closedByEsc is only true if that widget
        // passes the key on to close the dialog.
        if (w)
            QTest::keyClick(w, Qt::Key_Escape);
        closedByEsc = !dialog.isVisible();
        // The return value stands in for the dialog's result.
        return int(QDialog::Rejected);
    });
    // The click opens the modal window, so the callback above has already run when this returns.
    QTest::mouseClick(window->findChild<QToolButton*>(QStringLiteral("Bar_MainItem3")), Qt::LeftButton);
    EXPECT_TRUE(inside) << focusName.toStdString();
    EXPECT_TRUE(inEditors) << focusName.toStdString();
    EXPECT_TRUE(closedByEsc);
}

TEST_F(MainWindow, TheSplitterBesideTheNavigationBarIsFourPixelsWide)
{
    // The separator between the navigation bar and the work area comes from this style metric.
    EXPECT_EQ(window->style()->pixelMetric(QStyle::PM_DockWidgetSeparatorExtent, nullptr, window.get()), 4);
    // Only the main window's own metric changes: its children keep the application's style.
    EXPECT_EQ(window->mdiArea()->style(), QApplication::style());
    // An empty style sheet shows the width is set through the style metric and not through a
    // sheet.
    EXPECT_TRUE(window->styleSheet().isEmpty());
}

TEST_F(MainWindow, EachBillCommandOpensOneMoreWindow)
{
    click(QStringLiteral("Mnu_MainData_SaleBill"));
    // A second click must open a second window rather than reuse the first.
    click(QStringLiteral("Mnu_MainData_SaleBill"));
    EXPECT_EQ(childNames(), (QStringList{"Frm_CBill", "Frm_CBill"}));
}

TEST_F(MainWindow, TheActiveBillWindowsMenuStandsBeforeTheQueryMenu)
{
    click(QStringLiteral("Mnu_MainData_SaleBill"));
    // Activating the bill's sub-window merges its menu into the menu bar, which is what the
    // captions below check.
    window->mdiArea()->setActiveSubWindow(window->mdiArea()->subWindowList().constFirst());
    QStringList captions;
    for (QAction* action : window->menuBar()->actions())
        captions << action->text();
    EXPECT_EQ(captions.mid(0, 3), (QStringList{"票据录入", "门诊票据", "查询报表"}));
}

TEST_F(MainWindow, TheActiveBillMenusKeysWorkFromTheNavigationBarAndTheToolBar)
{
    click(QStringLiteral("Mnu_MainData_SaleBill"));
    // The entries of the merged bill menu that list a key; each counts its
    // triggers instead of doing its work.
    QList<QAction*> entries;
    QMap<QString, int> fired;
    for (QAction* top : window->menuBar()->actions()) {
        // Only the merged bill menu, found by its caption, is searched for entries.
        if (top->text() != QStringLiteral("门诊票据") || !top->menu())
            continue;
        for (QAction* entry : top->menu()->actions()) {
            // Entries without a key or hidden from the menu are skipped, so only keys the clerk
            // can see are checked.
            if (entry->shortcut().isEmpty() || !entry->isVisible())
                continue;
            // Removing every receiver stops the entry from doing its real work; the lambda then
            // just counts each trigger by object name.
            QObject::disconnect(entry, &QAction::triggered, nullptr, nullptr);
            QObject::connect(entry, &QAction::triggered, [&fired, entry] { ++fired[entry->objectName()]; });
            entries << entry;
        }
    }
    ASSERT_GE(entries.size(), 4) << "F2, F11, Ctrl+E, Ctrl+D, Ctrl+Ins, Shift+Ins, F12";

    window->activateWindow();
    maintest::processEvents();
    // Each key is pressed once from the navigation bar button and once from the tool bar button,
    // so every entry must have fired exactly twice.
    for (const char* place : {"Bar_MainItem1", "cmd_SaleCount"}) {
        auto* widget = window->findChild<QWidget*>(QString::fromLatin1(place));
        ASSERT_NE(widget, nullptr) << place;
        widget->setFocus();
        for (QAction* entry : std::as_const(entries))
            QTest::keySequence(widget, entry->shortcut());
    }
    for (QAction* entry : std::as_const(entries))
        EXPECT_EQ(fired.value(entry->objectName()), 2) << entry->objectName().toStdString();
    // No dialog may appear, since the entries' own work was disconnected.
    EXPECT_TRUE(dialogs.shown().empty());
}

TEST_F(MainWindow, TheStatisticsOpenEvenWhenAChildStaysOpen)
{
    click(QStringLiteral("Mnu_MainData_SaleBill"));
    // The stubborn child is added after the bill, so closing the children before the statistics
    // leaves exactly one of them.
    window->ShowMdiChild(new StubbornChild);
    dialogs.expectMessage();
    click(QStringLiteral("Mnu_MainQuery_Sale"));
    // The message reports one window left, and the statistics open beside it anyway.
    EXPECT_EQ(dialogs.messages(), QStringList{QStringLiteral("请先关闭相关的操作！\r剩余窗体数：1")});
    EXPECT_EQ(childNames(), (QStringList{"Frm_Stubborn", "Frm_SaleCount"}));
}

TEST_F(MainWindow, AnUnsavedBillIsNeverDroppedByTheStatisticsOrTheExit)
{
    click(QStringLiteral("Mnu_MainData_SaleBill"));
    auto* bill = window->findChild<billwright::TFrm_CBill*>();
    ASSERT_NE(bill, nullptr);
    bill->FormActivate();
    bill->cmd_AddClick();
    ASSERT_TRUE(bill->hasUnsavedChanges());

    // The bill asks; "Cancel" keeps it, and the statistics open beside it.
    dialogs.answerMessage(platform::DialogButton::Cancel);
    dialogs.expectMessage();
    click(QStringLiteral("Mnu_MainQuery_Sale"));
    EXPECT_EQ(childNames(), (QStringList{"Frm_CBill", "Frm_SaleCount"}));
    EXPECT_TRUE(bill->hasUnsavedChanges());

    // Leaving the program: yes to the exit question, then "Cancel" to the bill.
    dialogs.answerMessage(platform::DialogButton::Yes);
    dialogs.answerMessage(platform::DialogButton::Cancel);
    window->close();
    maintest::processEvents();
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(childNames(), QStringList{QStringLiteral("Frm_CBill")});
    // Both queued answers were used, which shows the bill did ask.
    EXPECT_EQ(dialogs.pendingAnswers(), 0);
}

TEST_F(MainWindow, ABillSavedInItsWindowIsFoundInTheStatistics)
{
    // One enabled drug priced 12.5 is the only item the picker can offer.
    inst.db.exec(QStringLiteral("Insert Into Fittings (sID, OutID, sName, sUnit, nPrice, sType, lEnable, sUseage) "
                                "Values ('YP0000000001', 'YP0000000001', '阿莫西林胶囊', '盒', 12.5, '00001', 1, "
                                "'1201003')"));
    click(QStringLiteral("Mnu_MainData_SaleBill"));
    auto* bill = window->findChild<billwright::TFrm_CBill*>();
    ASSERT_NE(bill, nullptr);
    bill->FormActivate();
    // The automatic print option is unchecked before the bill is saved.
    bill->findChild<QAction*>(QStringLiteral("Mnu_CBill_AutoPrint"))->setChecked(false);
    bill->cmd_AddClick();
    // The picker's OK is clicked, so the line takes the first item offered.
    dialogs.answerModal([](QDialog& picker) {
        picker.findChild<QPushButton*>(QStringLiteral("cmd_OK"))->click();
        return int(QDialog::Accepted);
    });
    ASSERT_TRUE(bill->EditSaleList(true));
    bill->cmd_SaveClick();
    const QString number = bill->sBillID();
    ASSERT_FALSE(number.isEmpty());

    click(QStringLiteral("Mnu_MainQuery_Sale"));  // the saved bill closes without a question
    EXPECT_EQ(childNames(), QStringList{QStringLiteral("Frm_SaleCount")});
    auto* statistics = window->findChild<billwright::TFrm_SaleCount*>();
    ASSERT_NE(statistics, nullptr);
    statistics->cmd_RefreshClick();
    platform::Dataset* rows = statistics->Qry_Main;
    // locate() moves the dataset to the saved bill's row; the values below are then read from that
    // row.
    ASSERT_TRUE(rows->locate(QStringLiteral("sID"), number));
    EXPECT_DOUBLE_EQ(rows->value(QStringLiteral("nAllMoney")).toDouble(), 12.5);
    // The single drug line of 12.5 makes both the bill's total and its drug money 12.5, while
    // check money stays null with no service line.
    EXPECT_DOUBLE_EQ(rows->value(QStringLiteral("nListMedicinMoney")).toDouble(), 12.5);
    EXPECT_TRUE(rows->value(QStringLiteral("nListCheckMoney")).isNull());
    EXPECT_EQ(rows->value(QStringLiteral("sUseage")).toString(), billwright::kOutpatientBill);
    EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().join(u'|').toStdString();
}

TEST_F(MainWindow, ExitAsksOnceAndNoKeepsEverythingOpen)
{
    click(QStringLiteral("Mnu_MainData_SaleBill"));
    dialogs.answerMessage(platform::DialogButton::No);
    click(QStringLiteral("Mnu_MainQuit"));
    // Answering No must keep everything and show the question exactly once.
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_EQ(dialogs.shown()[0].text, QStringLiteral("您正尝试退出《门诊收费管理系统》，确定吗？"));
    EXPECT_EQ(dialogs.shown()[0].caption, QStringLiteral("确认"));
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(childNames(), QStringList{QStringLiteral("Frm_CBill")});

    // Yes, but a child stays open: so does the program.
    window->ShowMdiChild(new StubbornChild);
    dialogs.answerMessage(platform::DialogButton::Yes);
    // The tool bar's exit button asks the same question; Yes closes the bill, but the stubborn
    // child refuses, so the program stays.
    window->findChild<QToolButton*>(QStringLiteral("cmd_Exit"))->click();
    maintest::processEvents();
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(childNames(), QStringList{QStringLiteral("Frm_Stubborn")});

    closeChildren();
    // The stubborn child can only go by deleting its sub-window outright.
    for (QMdiSubWindow* sub : window->mdiArea()->subWindowList())
        delete sub;
    dialogs.answerMessage(platform::DialogButton::Yes);
    window->close();
    EXPECT_FALSE(window->isVisible());
    // Three questions in all: the No, the Yes blocked by the stubborn child, and this last Yes.
    EXPECT_EQ(dialogs.shown().size(), 3u);
}

TEST_F(MainWindow, TheConfigurationToolStartsFromTheBaseFolderOrIsSaidToBeMissing)
{
    struct Case {
        const char* what;
        QStringList files;
        bool starts;
        const char* started;    ///< file expected to start ("" none)
        const char* message;    ///< start of the message expected ("" none)
    };
    const Case cases[] = {
        {"neither file", {}, true, "", "找不到数据访问配置工具“linkset”"},
        {"the Chinese name only", {"数据访问配置"}, true, "数据访问配置", ""},
        {"linkset wins", {"linkset", "数据访问配置"}, true, "linkset", ""},
        {"a start that fails", {"linkset"}, false, "linkset", "数据访问配置工具启动失败"},
    };
    for (const Case& c : cases) {
        // Both tool files are removed first, so each case starts from the files it lists and
        // nothing else.
        for (const QString& name : TFrm_MDI::configToolNames())
            QFile::remove(inst.base + name);
        for (const QString& name : c.files)
            inst.touch(name);
        launcher.started.clear();
        // The fake launcher's result decides whether the start counts as failed.
        launcher.result = c.starts;
        dialogs.clearLog();
        // A message is only scripted for the cases that expect one.
        if (*c.message)
            dialogs.expectMessage();
        click(QStringLiteral("Mnu_MainSys_Config"));
        // An empty name in the case means nothing is started; otherwise the full path in the base
        // folder, e.g. base + "linkset".
        const QStringList started = *c.started ? QStringList{inst.base + QString::fromUtf8(c.started)} : QStringList{};
        EXPECT_EQ(launcher.started, started) << c.what;
        if (*c.message) {
            ASSERT_EQ(dialogs.messages().size(), 1) << c.what;
            EXPECT_TRUE(dialogs.messages()[0].startsWith(QString::fromUtf8(c.message))) << c.what;
        } else {
            EXPECT_TRUE(dialogs.messages().isEmpty()) << c.what;
        }
    }
}

TEST_F(MainWindow, ViewBillShowsOnlyThatBillInTheWindowOfItsKind)
{
    const QDateTime when(QDate(2024, 3, 1), QTime(9, 0));
    for (const char* id : {"XS_00001_0000000001", "XS_00001_0000000002"})
        inst.addBill(QString::fromLatin1(id), billwright::kOutpatientBill, when, QStringLiteral("root"));
    inst.addBill(QStringLiteral("JS_00001_0000000001"), billwright::kDischargeBill, when, QStringLiteral("root"));

    struct Seen {
        QString window;
        QStringList bills;
    };
    // Installs a modal answer that notes the dialog's object name and the sID of every row its
    // Qry_Bill holds once the form is activated, then closes it with Rejected.
    auto look = [this](Seen& seen) {
        dialogs.answerModal([&seen](QDialog& dialog) {
            seen.window = dialog.objectName();
            auto* bill = dialog.findChild<framework::TFrm_Base*>();
            bill->FormActivate();
            auto* bills = dialog.findChild<platform::Dataset*>(QStringLiteral("Qry_Bill"));
            for (bills->first(); !bills->eof(); bills->next())
                seen.bills << bills->value(QStringLiteral("sID")).toString();
            return int(QDialog::Rejected);
        });
    };
    Seen outpatient, discharge;
    look(outpatient);
    // Two outpatient bills exist, so seeing only the second proves ViewBill limits the window to
    // the one asked for.
    EXPECT_TRUE(window->ViewBill(QStringLiteral("XS_00001_0000000002")));
    look(discharge);
    EXPECT_TRUE(window->ViewPayBill(QStringLiteral("JS_00001_0000000001")));
    EXPECT_EQ(outpatient.window, QStringLiteral("Frm_CBill"));
    EXPECT_EQ(outpatient.bills, QStringList{QStringLiteral("XS_00001_0000000002")});
    EXPECT_EQ(discharge.window, QStringLiteral("Frm_PayBill"));
    EXPECT_EQ(discharge.bills, QStringList{QStringLiteral("JS_00001_0000000001")});
}

// A bill opened from the statistics shows its lines whole: every line in
// view and every item name uncut, without scrolling, on a screen with room.
TEST_F(MainWindow, ALookedUpBillOpensLargeEnoughForItsLines)
{
    const QString bill = QStringLiteral("XS_00001_0000000003");
    inst.addBill(bill, billwright::kOutpatientBill, QDateTime(QDate(2024, 3, 1), QTime(9, 0)), QStringLiteral("root"));
    // The names differ in length, so the width check below fails if the column fits only the short
    // ones.
    const QStringList names = {QStringLiteral("复方甘草口服溶液（大瓶装）"), QStringLiteral("头孢克肟分散片"),
                               QStringLiteral("血常规检查"), QStringLiteral("心电图"), QStringLiteral("注射费")};
    for (const QString& name : names) {
        inst.db.exec(QStringLiteral("Insert Into CList (sID, sItemID, sName, sUseage, nCount, nPrice, nRate, nMoney) "
                                    "Values (:id, 'X', :name, :kind, 1, 1, 1, 1)"),
                     {{QStringLiteral("id"), bill}, {QStringLiteral("name"), name},
                      {QStringLiteral("kind"), billwright::kOutpatientBill}});
    }
    bool looked = false;
    dialogs.answerModal([&](QDialog& frame) {
        frame.findChild<framework::TFrm_Base*>()->FormActivate();
        QCoreApplication::processEvents();
        auto* grid = frame.findChild<platform::DataGrid*>(QStringLiteral("Grd_ListDBTableView1"));
        EXPECT_NE(grid, nullptr);
        if (!grid)
            return int(QDialog::Rejected);
        EXPECT_EQ(grid->model()->rowCount(), names.size());
        const QSize screen = frame.screen()->availableGeometry().size();
        // The scroll bar checks only apply when the frame is smaller than the available screen,
        // where there was room to grow.
        if (frame.height() < screen.height()) {
            EXPECT_EQ(grid->verticalScrollBar()->maximum(), 0) << "lines out of view";
        }
        if (frame.width() < screen.width()) {
            EXPECT_EQ(grid->horizontalScrollBar()->maximum(), 0) << "columns out of view";
        }
        // The column of this name holds the item names whose width is checked.
        const int name = grid->columnNamed(QStringLiteral("Grd_ListDBTableView1sItemID"));
        EXPECT_GE(name, 0);
        const QAbstractItemView* view = grid;  // the measure of every value, public here
        // sizeHintForColumn is the width the widest value in the column needs.
        EXPECT_GE(grid->columnWidth(name), view->sizeHintForColumn(name)) << "an item name is cut";
        looked = true;
        return int(QDialog::Rejected);
    });
    EXPECT_TRUE(window->ViewBill(bill));
    EXPECT_TRUE(looked);
}

TEST_F(MainWindow, FirstActivationOpensTheMainConnectionOnTheLocalDatabase)
{
    EXPECT_TRUE(dataModule->Conn_Main->isOpen());
    EXPECT_EQ(dataModule->Conn_Main->connectionString(), window->sLocalConnectionString);
    // With only the local database, the network connection string must equal the local one.
    EXPECT_EQ(window->sNetConnectionString, window->sLocalConnectionString);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("门诊收费管理系统"));
}

/// A clock whose wait notes what stood while the splash was up.
struct NotingClock : framework::WaitClock {
    QDateTime current = QDateTime(QDate(2024, 3, 1), QTime(8, 0));
    bool splashShown = false;
    bool mainWindowExisted = true;
    qint64 waited = 0;
    QDateTime now() const override { return current; }
    // Records whether a visible splash window exists and whether the global main window is set at
    // the moment of waiting, then jumps the clock to the deadline instead of sleeping.
    void waitUntil(const QDateTime& deadline) override
    {
        for (QWidget* w : QApplication::topLevelWidgets())
            splashShown = splashShown || (qobject_cast<framework::TFrm_Advertise*>(w) && w->isVisible());
        mainWindowExisted = framework::Frm_MDI != nullptr;
        // Measured from the 8:00 start, so a wait of two seconds gives 2000.
        waited = current.msecsTo(deadline);
        current = deadline;
    }
};

TEST(Startup, SplashThenMainWindowThenDataModuleWithItsConnectionStrings)
{
    maintest::Installation inst;
    maintest::ScriptedDialogs dialogs;
    NotingClock clock;
    {
        // The program object owns the main window and the data module; leaving this scope destroys
        // them.
        billwright::BillwrightProgram program = billwright::StartBillwright(clock, inst.base);
        EXPECT_TRUE(clock.splashShown);
        EXPECT_FALSE(clock.mainWindowExisted);
        // The splash stays up for exactly 2000 ms of clock time, and the main window is created
        // only after that wait.
        EXPECT_EQ(clock.waited, 2000);
        ASSERT_EQ(framework::Frm_MDI, program.mainWindow.get());
        ASSERT_EQ(framework::DMain, program.dataModule.get());
        EXPECT_TRUE(program.mainWindow->isVisible());
        EXPECT_EQ(program.dataModule->Conn_Main->connectionString(), program.mainWindow->sNetConnectionString);
        EXPECT_FALSE(program.mainWindow->sNetConnectionString.isEmpty());
    }
    // Destroying the program also clears both globals.
    EXPECT_EQ(framework::Frm_MDI, nullptr);
    EXPECT_EQ(framework::DMain, nullptr);
}

}  // namespace
