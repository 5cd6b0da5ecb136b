// The main window's start-up and commands, the report query, departments
// and the database creation.
#include "StatfoldFixture.h"
#include "TypedKeys.h"

#include "ButtonEdit.h"
#include "Connection.h"
#include "DamagedDatabase.h"
#include "DatabaseCreator.h"
#include "DataGrid.h"
#include "Dataset.h"
#include "SqlParams.h"
#include "KtCommDataLibrary.h"
#include "NamedChild.h"
#include "ProcessEvents.h"
#include "iPublic.h"
#include "QStringPrinter.h"
#include "TDMain.h"
#include "TFrm_CreateDataBase.h"
#include "TFrm_Dept.h"
#include "TFrm_Else.h"
#include "TFrm_LookUp.h"
#include "TFrm_PreLookUp.h"
#include "TypedKeys.h"

#include <QApplication>
#include <QComboBox>
#include <QCheckBox>
#include <QClipboard>
#include <QDateEdit>
#include <QDateTimeEdit>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>
#include <QToolButton>

using namespace stattest;
using clinictest::child;
using platform::DialogButton;

// After the fixture's start-up, the main window must hold the registered name, the user and the
// default database, show that database in the status bar, and have shown no message.
TEST_F(StatfoldTest, StartsOnTheEmbeddedMainDatabaseAsLinksetPointsIt)
{
    EXPECT_EQ(mdi().sRegName, QStringLiteral("示例人民医院"));
    EXPECT_EQ(mdi().sUserID, QStringLiteral("00001"));
    EXPECT_EQ(mdi().sDefaultDataBase, QStringLiteral("Hospital"));
    EXPECT_EQ(mdi().sAppTitle, statfold::TFrm_MDI::applicationTitle());
    // Two departments counted through the test's connection show that queries reach the started
    // main database.
    EXPECT_EQ(count(QStringLiteral("Select Count(*) From Dept")), 2);
    // at(2) takes the third label among the status bar's direct children, which must name the
    // database.
    EXPECT_EQ(mdi().statusBar()->findChildren<QLabel*>(Qt::FindDirectChildrenOnly).at(2)->text(),
              QStringLiteral("数据库：Hospital"));
    EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().join(u'|').toStdString();
}

// The main connection is closed, given a string whose quoted catalogue holds a password, and asked
// what would be shown. The original string is put back before any check, so a failing check does
// not leave the test string in place.
TEST_F(StatfoldTest, TheDatabaseShownNeverShowsAPassword)
{
    // A misplaced quote can carry a password into the catalogue's value.
    platform::Connection& main = *framework::DMain->Conn_Main;
    const QString before = main.connectionString();
    main.close();
    main.setConnectionString(QStringLiteral("Provider=SQLOLEDB.1;Data Source=srv;Initial Catalog=\"db;Password=Secr3tPw\""));
    // databaseInUse is static and reads only the connection's settings, without the main window.
    const QString shown = statfold::TFrm_MDI::databaseInUse();
    main.setConnectionString(before);
    // The shown name must keep the catalogue's leading "db" and carry no part of the password.
    EXPECT_TRUE(shown.startsWith(QStringLiteral("db"))) << shown.toStdString();
    EXPECT_FALSE(shown.contains(QStringLiteral("Secr"))) << shown.toStdString();
}

TEST_F(StatfoldTest, ExitQuestionConfigToolAndHelp)
{
    // The queued No answers the exit question, so close() returns false and the window stays
    // shown.
    dialogs.answerMessage(DialogButton::No);
    EXPECT_FALSE(mdi().close());
    // Every box shown is recorded with its text and caption; exactly one means that only the exit
    // question was asked.
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_EQ(dialogs.shown()[0].text, QStringLiteral("您正尝试退出《医院统计报表系统》，确认吗？"));
    EXPECT_EQ(dialogs.shown()[0].caption, QStringLiteral("确认退出"));
    EXPECT_TRUE(mdi().isVisible());

    // With linkset present under inst.base, the menu passes its full path to the launcher, which
    // records it.
    inst.touch(QStringLiteral("linkset"));
    mdi().clickMenu(QStringLiteral("Mnu_MainSys_Conn"));
    EXPECT_EQ(launcher.started, QStringList{inst.base + QStringLiteral("linkset")});

    dialogs.expectMessage();
    QTest::mouseClick(child<QToolButton>(mdi(), QStringLiteral("ToolButton2")), Qt::LeftButton);  // 查询
    // The query tool button must create a TFrm_LookUp somewhere under the main window.
    EXPECT_NE(mdi().findChild<statfold::TFrm_LookUp*>(), nullptr);
    // Help gives a fixed notice, which must be the last message logged.
    mdi().clickMenu(QStringLiteral("Mnu_Main_Help"));
    EXPECT_EQ(dialogs.messages().constLast(), QStringLiteral("该模块已经合并"));
}

// Damages the KtConfig pages of the local database, points the KtCommData library at a copy inside
// the installation, and starts the program. Exactly one message must name SysData.MDB and the
// unit's own backup, the main window must stay visible, and a second configuration read must add
// no message. The folder is cleared at the end for the tests that follow.
TEST(StatfoldStartup, DamagedLocalDatabaseGivesOneMessage)
{
    clinictest::Installation inst{true, true};
    clinictest::DamageTablePages(inst.localDatabase(), QStringLiteral("KtConfig"));
    StatDialogs dialogs;
    RecordingLauncher launcher;
    // The built library is copied into the installation under the name the loader looks for, and
    // setFolder directs the loader to that folder.
    ASSERT_TRUE(QFile::copy(QStringLiteral(KTCOMMDATA_LIBRARY), inst.base + QStringLiteral("libKtCommData.so")));
    framework::KtCommDataLibrary::setFolder(inst.base);
    dialogs.expectMessage();
    statfold::StatfoldProgram program = statfold::StartStatfold(inst.base, &launcher);
    // Activation is part of what must stay at one message.
    program.mainWindow->FormActivate();
    ASSERT_EQ(dialogs.messages().size(), 1) << dialogs.messages().join(u'|').toStdString();
    EXPECT_TRUE(dialogs.messages()[0].contains(QStringLiteral("SysData.MDB"))) << dialogs.messages()[0].toStdString();
    // Never the installation's backup folder: it holds the creation template only.
    EXPECT_FALSE(dialogs.messages()[0].contains(QStringLiteral("Backup")));
    EXPECT_TRUE(dialogs.messages()[0].contains(QStringLiteral("本单位自己保存的备份")));
    EXPECT_TRUE(program.mainWindow->isVisible());
    // The case-record program reads the user whatever the first reading did: still nothing more.
    EXPECT_FALSE(framework::ReadConfigs(false, true, false));
    EXPECT_EQ(dialogs.messages().size(), 1);
    // The window is released before the data module, then pending events run, so nothing refers to
    // the library when its folder is cleared.
    program.mainWindow.reset();
    program.dataModule.reset();
    clinictest::processEvents();
    framework::KtCommDataLibrary::setFolder(QString());
}

// Whatever is wrong with a database at start, the clerk gets one box: the
// notice naming the file. The windows opened afterwards add none.
TEST(StatfoldStartup, EachDamagedDatabaseGivesOneBoxAndTheWindowsNone)
{
    // Empty truncates the file to zero bytes, TablePages damages the pages of one named table, and
    // Busy holds a write transaction on the file from a second connection while the program
    // starts.
    enum class Damage { Empty, TablePages, Busy };
    struct Case {
        const char* name;
        const char* file;  ///< under the installation folder
        Damage damage;
        // Read only for TablePages; nullptr in the other cases.
        const char* table;
        // A fragment that the single message must contain, naming the kind of damage.
        const char* said;
    };
    const Case cases[] = {
        {"SysData.MDB empty", "SysData.MDB", Damage::Empty, nullptr, "是空的"},
        {"SysData.MDB KtConfig pages", "SysData.MDB", Damage::TablePages, "KtConfig", "已损坏"},
        {"Hospital.db empty", "SysData/Hospital.db", Damage::Empty, nullptr, "是空的"},
        {"Hospital.db Dept pages", "SysData/Hospital.db", Damage::TablePages, "Dept", "已损坏"},
        {"Hospital.db busy at start", "SysData/Hospital.db", Damage::Busy, nullptr, "正被其他程序使用"},
    };
    // The process-wide timeout is saved here and put back after the loop, so that tests run later
    // keep their own wait.
    const int busyTimeout = platform::Connection::busyTimeout();
    platform::Connection::setBusyTimeout(30);  // not the 5 s a clerk waits
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clinictest::Installation inst{true, true};
        const QString file = inst.base + QString::fromLatin1(c.file);
        // Another program writing it: no one else may read it meanwhile.
        platform::Connection otherProgram;
        otherProgram.setRunsOpenedHook(false);
        if (c.damage == Damage::Empty) {
            ASSERT_TRUE(QFile(file).resize(0));
        } else if (c.damage == Damage::TablePages) {
            clinictest::DamageTablePages(file, QString::fromLatin1(c.table));
        } else {
            otherProgram.setConnectionString(QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=") + file);
            otherProgram.open();
            // The exclusive transaction, with an update that changes no value, keeps the file
            // locked until the ROLLBACK below.
            otherProgram.exec(QStringLiteral("BEGIN EXCLUSIVE"));
            otherProgram.exec(QStringLiteral("Update Dept Set sName=sName"));
        }
        // The size before start-up is compared after teardown, to show that nothing was written to
        // the damaged or locked file.
        const qint64 size = QFileInfo(file).size();
        StatDialogs dialogs;
        RecordingLauncher launcher;
        dialogs.expectMessage();
        statfold::StatfoldProgram program = statfold::StartStatfold(inst.base, &launcher);
        program.mainWindow->show();
        program.mainWindow->FormActivate();
        // The lock is released once the main window is active, so the windows opened below meet a
        // free file and must still add no box.
        if (otherProgram.isOpen())
            otherProgram.exec(QStringLiteral("ROLLBACK"));  // it finished before the clerk opened a window
        // Each menu opens one of the program's windows after the damage, and none of them may add
        // a message.
        for (const char* menu : {"Mnu_Main_Type", "Mnu_Mian_LooklUp", "Mnu_Main_Depart"}) {
            program.mainWindow->clickMenu(QString::fromLatin1(menu));
            clinictest::processEvents();
        }
        EXPECT_EQ(dialogs.messages().size(), 1) << dialogs.messages().join(u'|').toStdString();
        ASSERT_FALSE(dialogs.messages().isEmpty());
        EXPECT_TRUE(dialogs.messages()[0].contains(QString::fromUtf8(c.said))) << dialogs.messages()[0].toStdString();
        // The one message must be the damage notice, not a not-saved message.
        EXPECT_FALSE(dialogs.messages()[0].contains(QStringLiteral("数据没有保存")));
        // Subwindows are closed first, then the main window and the data module are released in
        // that order, with events run between, before the size is checked.
        program.mainWindow->CloseSubForms(false);
        clinictest::processEvents();
        program.mainWindow.reset();
        program.dataModule.reset();
        clinictest::processEvents();
        EXPECT_EQ(QFileInfo(file).size(), size) << "nothing written to it";
    }
    platform::Connection::setBusyTimeout(busyTimeout);
}

// Unlike ExitQuestionConfigToolAndHelp, no linkset is placed in the installation, so nothing is
// launched and the one message names the missing tool.
TEST_F(StatfoldTest, MissingConfigToolIsReported)
{
    dialogs.expectMessage();
    mdi().clickMenu(QStringLiteral("Mnu_MainSys_Conn"));
    EXPECT_TRUE(launcher.started.isEmpty());
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_TRUE(dialogs.messages()[0].contains(QStringLiteral("linkset")));
}

// An empty filter binds no parameters. A full filter adds one clause per condition and binds each
// value, and End is moved one day past dEnd so that the whole end day counts: 2024-03-31 becomes
// an End of 2024-04-01, used with dDate<:End.
TEST(ReportListQuery, ConditionsAreBoundAndTheEndDayCounts)
{
    framework::_QmFilter filter;
    EXPECT_EQ(statfold::BuildReportListQuery(filter).params.size(), 0);
    filter.dBegin = QDateTime(QDate(2024, 1, 1), QTime(0, 0));
    filter.dEnd = QDateTime(QDate(2024, 3, 31), QTime(0, 0));
    filter.sTypeID = QStringLiteral("00001");
    filter.sDay = QStringLiteral("30");
    const statfold::ReportListQuery q = statfold::BuildReportListQuery(filter);
    EXPECT_TRUE(q.sql.contains(QStringLiteral(" and dDate>=:Begin")));
    EXPECT_TRUE(q.sql.contains(QStringLiteral(" and dDate<:End")));
    // The type is matched as a prefix: "00001" is bound as "00001%" for the like clause.
    EXPECT_TRUE(q.sql.contains(QStringLiteral(" and sUseage like :sUseage")));
    EXPECT_TRUE(q.sql.contains(QStringLiteral(" and nDay=:nDay")));
    // The filter sets only a day count, so the built text must contain no nMonth clause.
    EXPECT_FALSE(q.sql.contains(QStringLiteral("nMonth")));
    EXPECT_EQ(q.params.value(QStringLiteral("End")).toDateTime(), QDateTime(QDate(2024, 4, 1), QTime(0, 0)));
    EXPECT_EQ(q.params.value(QStringLiteral("sUseage")).toString(), QStringLiteral("00001%"));
    EXPECT_EQ(q.params.value(QStringLiteral("nDay")).toInt(), 30);
}

// Two reports are stored, one at 15:00 on 2024-03-31 and one on 2024-04-01. The range 2024-03-01
// to 2024-03-31 must list only the first, so the end day's afternoon is inside the range and the
// next day is outside. Print must then use its one queued preview.
TEST_F(StatfoldTest, QueryWindowListsByConditionsAndReprints)
{
    addReport(QStringLiteral("00000001"), QStringLiteral("00001"), QDate(2024, 3, 31), 31, {{QStringLiteral("00001"), {QStringLiteral("40")}}});
    // Moves the stored time to the afternoon of the end day, past the midnight held in dEnd.
    db().exec(QStringLiteral("Update QBill Set dDate='2024-03-31 15:00:00'"));
    addReport(QStringLiteral("00000002"), QStringLiteral("00002"), QDate(2024, 4, 1), 0, {{QStringLiteral("00005"), {QStringLiteral("1")}}});
    QPointer<statfold::TFrm_LookUp> window = new statfold::TFrm_LookUp;
    window->show();
    window->FormActivate();
    window->QueryFilter.dBegin = QDateTime(QDate(2024, 3, 1), QTime(0, 0));
    window->QueryFilter.dEnd = QDateTime(QDate(2024, 3, 31), QTime(0, 0));
    // The filter is marked as set, together with its dates, before Tbtn_Save lists by it.
    window->lFilterSet = true;
    QTest::mouseClick(child<QToolButton>(*window, QStringLiteral("Tbtn_Save")), Qt::LeftButton);
    auto* list = child<platform::Dataset>(*window, QStringLiteral("Qry_bill"));
    ASSERT_EQ(list->recordCount(), 1);
    EXPECT_EQ(list->value(QStringLiteral("sID")).toString(), QStringLiteral("00000001"));
    // Print must open one preview, and pendingAnswers of 0 confirms that the preview was used.
    dialogs.expectPreview();
    QTest::mouseClick(child<QToolButton>(*window, QStringLiteral("Tbtn_Print")), Qt::LeftButton);
    EXPECT_EQ(dialogs.pendingAnswers(), 0);
    EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().join(u'|').toStdString();
    // If the window was already deleted, data() is null and the delete does nothing.
    delete window.data();
}

TEST_F(StatfoldTest, ReportTypeWithWildcardsMatchesOnlyWhatStartsWithIt)
{
    // The IDs come from the running row count, so the types "00001", "0_%1" and "0\x" are stored
    // as 00000001, 00000002 and 00000003.
    for (const char* type : {"00001", "0_%1", "0\\x"})
        addReport(QStringLiteral("0000000%1").arg(count(QStringLiteral("Select Count(*) From QBill")) + 1),
                  QString::fromLatin1(type), QDate(2024, 3, 31), 31, {});
    QPointer<statfold::TFrm_LookUp> window = new statfold::TFrm_LookUp;
    window->show();
    window->FormActivate();
    auto* list = child<platform::Dataset>(*window, QStringLiteral("Qry_bill"));
    const struct {
        const char* typed;
        QStringList reports;
    } cases[] = {
        {"0", {"00000001", "00000002", "00000003"}},
        {"0_", {"00000002"}},
        {"0_%", {"00000002"}},
        {"%", {}},
        {"_", {}},
        {"0\\", {"00000003"}},
    };
    for (const auto& c : cases) {
        window->QueryFilter.sTypeID = QString::fromLatin1(c.typed);
        window->lFilterSet = true;
        QTest::mouseClick(child<QToolButton>(*window, QStringLiteral("Tbtn_Save")), Qt::LeftButton);
        QStringList shown;
        // Walks the dataset from first to eof, collecting sIDs in list order.
        for (list->first(); !list->eof(); list->next())
            shown << list->value(QStringLiteral("sID")).toString();
        EXPECT_EQ(shown, c.reports) << c.typed;
    }
    EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().join(u'|').toStdString();
    delete window.data();
}

// Department 00002 starts with three links. The name column follows an edited key before it is
// saved and reverts on cancel. Tbtn_New stores the picked section once and refuses a second copy
// with a message, and ToolButton5 answered No leaves four links.
TEST_F(StatfoldTest, DepartmentLinks)
{
    QPointer<statfold::TFrm_Dept> window = new statfold::TFrm_Dept;
    window->show();
    window->FormActivate();
    auto* depts = child<platform::Dataset>(*window, QStringLiteral("Qry_Dept"));
    auto* links = child<platform::Dataset>(*window, QStringLiteral("Qry_DeptSection"));
    ASSERT_TRUE(depts->locate(QStringLiteral("sID"), QStringLiteral("00002")));
    EXPECT_EQ(links->recordCount(), 3);
    // The name column looks the key up in the sections as it is typed.
    auto* grid = child<platform::DataGrid>(*window, QStringLiteral("Cx_DeptSectionView"));
    const int nameColumn = grid->columnNamed(QStringLiteral("Cx_DeptSectionViewSectionName"));
    ASSERT_GE(nameColumn, 0);
    // The row is taken from the dataset's recNo, so the name read is the one for the current link.
    const auto nameShown = [&] { return grid->model()->index(links->recNo(), nameColumn).data().toString(); };
    EXPECT_EQ(nameShown(), QStringLiteral("内科门诊"));
    links->edit();
    // Only the key is changed, and the shown name must follow it while the edit is still open.
    links->setValue(QStringLiteral("sSectionID"), QStringLiteral("00004"));
    EXPECT_EQ(nameShown(), QStringLiteral("儿科")) << "the name follows the key before it is saved";
    links->cancel();
    EXPECT_EQ(nameShown(), QStringLiteral("内科门诊"));

    // Queues the picker's answer by section name for the next Tbtn_New.
    dialogs.pick(QStringLiteral("儿科"));
    QTest::mouseClick(child<QToolButton>(*window, QStringLiteral("Tbtn_New")), Qt::LeftButton);
    EXPECT_EQ(links->recordCount(), 4);
    // Checked in the table itself, so the new link is stored and not only held in the dataset.
    EXPECT_EQ(count(QStringLiteral("Select Count(*) From DeptSection Where sDeptID='00002' And sSectionID='00004'")), 1);

    // Twice in one department: refused with a message.
    dialogs.pick(QStringLiteral("儿科"));
    dialogs.expectMessage();
    QTest::mouseClick(child<QToolButton>(*window, QStringLiteral("Tbtn_New")), Qt::LeftButton);
    // Still four links for 00002: the duplicate was not stored.
    EXPECT_EQ(count(QStringLiteral("Select Count(*) From DeptSection Where sDeptID='00002'")), 4);

    // ToolButton5 asks a question; answered No, the link count stays at four.
    dialogs.answerMessage(DialogButton::No);
    QTest::mouseClick(child<QToolButton>(*window, QStringLiteral("ToolButton5")), Qt::LeftButton);
    EXPECT_EQ(links->recordCount(), 4);
    delete window.data();
}

namespace {

/// Picks the section by its name in the first link's name cell, with keys;
/// Enter then takes it into the link, or the list stays open.
void pickSectionByName(platform::DataGrid* view, const QString& name, bool pressEnter = true)
{
    // Opens the editor of row 0's name cell with F2, which must be a QComboBox. It then presses
    // Down or Up by comparing the current index with the name's index, at most count() times, so a
    // missing name ends at the ASSERT rather than looping. Without Enter, the list stays open and
    // the edit is not committed.
    const int nameColumn = view->columnNamed(QStringLiteral("Cx_DeptSectionViewSectionName"));
    ASSERT_GE(nameColumn, 0);
    view->setFocus();
    view->setCurrentIndex(view->model()->index(0, nameColumn));
    QTest::keyClick(view, Qt::Key_F2);
    auto* names = qobject_cast<QComboBox*>(view->focusWidget());
    ASSERT_NE(names, nullptr) << "the name cell opens the list of sections";
    // findText gives -1 for a name not in the list, so the loop presses Up until its step bound
    // ends it.
    for (int step = 0; step < names->count() && names->currentText() != name; ++step)
        QTest::keyClick(names, names->currentIndex() < names->findText(name) ? Qt::Key_Down : Qt::Key_Up);
    ASSERT_EQ(names->currentText(), name);
    if (pressEnter)
        QTest::keyClick(names, Qt::Key_Return);
    clinictest::processEvents();
}

}  // namespace

// The clerk changes a link's section by its name, chosen from the sections.
TEST_F(StatfoldTest, ALinksSectionIsChosenByItsNameInTheGrid)
{
    QPointer<statfold::TFrm_Dept> window = new statfold::TFrm_Dept;
    window->show();
    window->FormActivate();
    auto* depts = child<platform::Dataset>(*window, QStringLiteral("Qry_Dept"));
    auto* links = child<platform::Dataset>(*window, QStringLiteral("Qry_DeptSection"));
    ASSERT_TRUE(depts->locate(QStringLiteral("sID"), QStringLiteral("00002")));
    auto* view = child<platform::DataGrid>(*window, QStringLiteral("Cx_DeptSectionView"));
    const QString before = links->value(QStringLiteral("sSectionID")).toString();
    ASSERT_NE(before, QStringLiteral("00004"));

    // An ASSERT inside the helper returns only from the helper, so the wrapper stops the test on
    // that failure.
    ASSERT_NO_FATAL_FAILURE(pickSectionByName(view, QStringLiteral("儿科")));
    // Row 0, column 0 holds the link's key, which the chosen name must have set to 00004.
    EXPECT_EQ(view->model()->index(0, 0).data().toString(), QStringLiteral("00004")) << "the key follows the name";
    QTest::mouseClick(child<QToolButton>(*window, QStringLiteral("Tbtn_Save")), Qt::LeftButton);
    expectLinkMovedSilently(before);
    delete window.data();
}

// &Q返回 with a link edited and not saved (a section picked, its list still
// open) asks, instead of dropping it.
TEST_F(StatfoldTest, ClosingDepartmentsAsksBeforeAnEditedLinkIsDropped)
{
    // The question is compared whole, and it must be asked only when a link was edited.
    const QString question =
        QStringLiteral("部门科室还没有保存，要保存吗？\r是：保存后关闭；否：放弃修改后关闭；取消：不关闭。");
    const struct {
        bool edited;
        DialogButton answer;  ///< None: no question
        bool closes;
        int linksTo00004;     ///< department 00002's links to 儿科 afterwards
    } cases[] = {
        {false, DialogButton::None, true, 0},
        {true, DialogButton::Yes, true, 1},
        {true, DialogButton::No, true, 0},
        {true, DialogButton::Cancel, false, 0},
    };
    // Snapshot of department 00002's stored keys, used to rebuild its links after each case.
    const QString links2 = QStringLiteral("Select group_concat(sSectionID) From DeptSection Where sDeptID='00002'");
    const QString stored = db().scalar(links2).toString();
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "edited " << c.edited << ", answer " << int(c.answer));
        // Each case starts with no 00004 link for department 00002, whatever an earlier answer of
        // Yes saved.
        db().exec(QStringLiteral("Delete From DeptSection Where sDeptID='00002' And sSectionID='00004'"));
        QPointer<statfold::TFrm_Dept> window = new statfold::TFrm_Dept;
        window->show();
        window->FormActivate();
        ASSERT_TRUE(child<platform::Dataset>(*window, QStringLiteral("Qry_Dept"))
                        ->locate(QStringLiteral("sID"), QStringLiteral("00002")));
        if (c.edited) {
            // pressEnter false leaves the section list open, so the picked name is still an
            // uncommitted edit when Quit is clicked.
            ASSERT_NO_FATAL_FAILURE(
                pickSectionByName(child<platform::DataGrid>(*window, QStringLiteral("Cx_DeptSectionView")),
                                  QStringLiteral("儿科"), false));
        }
        // The log is cleared so that only what the Quit click shows is compared.
        dialogs.clearLog();
        if (c.answer != DialogButton::None)
            dialogs.answerMessage(c.answer);
        QTest::mouseClick(child<QToolButton>(*window, QStringLiteral("Tbtn_Quit")), Qt::LeftButton);
        clinictest::processEvents();
        EXPECT_EQ(dialogs.messages(), c.answer == DialogButton::None ? QStringList() : QStringList{question});
        // Closed means deleted, with the QPointer null, or hidden.
        EXPECT_EQ(window.isNull() || !window->isVisible(), c.closes);
        EXPECT_EQ(count(QStringLiteral("Select Count(*) From DeptSection Where sDeptID='00002' And sSectionID='00004'")),
                  c.linksTo00004);
        // No and Cancel must both leave the stored links exactly as the snapshot has them.
        if (c.answer == DialogButton::No || c.answer == DialogButton::Cancel) {
            EXPECT_EQ(db().scalar(links2).toString(), stored) << "the stored links stay as they were";
        }
        delete window.data();
        // Rebuilds 00002's links from the snapshot, so one case's save does not change what the
        // next case starts from.
        db().exec(QStringLiteral("Delete From DeptSection Where sDeptID='00002'"));
        for (const QString& key : stored.split(u','))
            db().exec(QStringLiteral("Insert Into DeptSection (sDeptID, sSectionID) Values ('00002', '%1')").arg(key));
    }
}

// A key still being typed in its cell is what Alt+S saves, as Enter would
// have committed it: never nothing and no word.
TEST_F(StatfoldTest, SavingCommitsTheCellStillBeingTyped)
{
    QPointer<statfold::TFrm_Dept> window = new statfold::TFrm_Dept;
    window->show();
    window->activateWindow();
    window->FormActivate();
    auto* depts = child<platform::Dataset>(*window, QStringLiteral("Qry_Dept"));
    ASSERT_TRUE(depts->locate(QStringLiteral("sID"), QStringLiteral("00002")));
    auto* view = child<platform::DataGrid>(*window, QStringLiteral("Cx_DeptSectionView"));
    const QString before = view->model()->index(0, 0).data().toString();
    ASSERT_NE(before, QStringLiteral("00004"));

    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    view->setFocus();
    view->setCurrentIndex(view->model()->index(0, 0));
    // Typing "0" on the current key cell opens its line editor, which then has the focus.
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("0"));  // opens the cell's editor
    QWidget* editor = QApplication::focusWidget();
    ASSERT_TRUE(qobject_cast<QLineEdit*>(editor)) << "the key cell opens its editor";
    // Ctrl+A selects what the editor already holds, so the typed 00004 replaces it.
    QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
    clinictest::typeKeys(editor, QStringLiteral("00004"));
    // Alt+S arrives while the editor is still open, with the typed key not yet committed.
    QTest::keyClick(editor, Qt::Key_S, Qt::AltModifier);
    clinictest::processEvents();

    expectLinkMovedSilently(before);
    delete window.data();
}

// The first subwindow's icon must share the application icon's cache key. Each of the two pickers
// is answered by noteTitle, which records its title, and both titles are then compared in order.
TEST_F(StatfoldTest, ProgramIconAndPickerTitlesAreTheProgramsOwn)
{
    EXPECT_FALSE(QApplication::windowIcon().isNull());
    mdi().clickMenu(QStringLiteral("Mnu_Mian_LooklUp"));
    ASSERT_FALSE(mdi().mdiArea()->subWindowList().isEmpty());
    EXPECT_EQ(mdi().mdiArea()->subWindowList().first()->windowIcon().cacheKey(), QApplication::windowIcon().cacheKey());

    QStringList titles;
    const auto noteTitle = [&titles](QDialog& d) {
        const QString title = d.windowTitle();
        // Built from the raw characters and the length, so the stored title keeps its own copy of
        // the text.
        titles << QString(title.constData(), title.size());  // the picker's library goes after the call
        return int(QDialog::Rejected);
    };
    QPointer<statfold::TFrm_Dept> depts = new statfold::TFrm_Dept;
    depts->show();
    depts->FormActivate();
    dialogs.answerModal(noteTitle);
    QTest::mouseClick(child<QToolButton>(*depts, QStringLiteral("Tbtn_New")), Qt::LeftButton);
    delete depts.data();
    QPointer<statfold::TFrm_Else> summary = new statfold::TFrm_Else;
    summary->show();
    summary->FormActivate();
    dialogs.answerModal(noteTitle);
    // Button 0 of the type box opens the report-name picker.
    child<platform::ButtonEdit>(*summary, QStringLiteral("Cbx_Type"))->clickButton(0);
    delete summary.data();
    EXPECT_EQ(titles, (QStringList{QStringLiteral("选择要增加的科室"), QStringLiteral("选择报表名称")}));
}

// The first link of department 00001 gets its key typed over with 99999 and committed with Return.
// Save must then refuse with one message naming the key and store no such row.
TEST_F(StatfoldTest, ALinkToASectionThatDoesNotExistIsRefused)
{
    QPointer<statfold::TFrm_Dept> window = new statfold::TFrm_Dept;
    window->show();
    window->FormActivate();
    auto* depts = child<platform::Dataset>(*window, QStringLiteral("Qry_Dept"));
    ASSERT_TRUE(depts->locate(QStringLiteral("sID"), QStringLiteral("00001")));
    auto* view = child<platform::DataGrid>(*window, QStringLiteral("Cx_DeptSectionView"));
    // The first link's key typed over with 99999, as a clerk does in the grid.
    view->setFocus();
    view->setCurrentIndex(view->model()->index(0, 0));
    QTest::keyClick(view, Qt::Key_F2);
    auto* editor = qobject_cast<QLineEdit*>(view->focusWidget());
    ASSERT_NE(editor, nullptr);
    // selectAll makes the typed key replace the old one rather than add to it.
    editor->selectAll();
    QTest::keyClicks(editor, QStringLiteral("99999"));
    QTest::keyClick(editor, Qt::Key_Return);
    clinictest::processEvents();
    dialogs.expectMessage();
    QTest::mouseClick(child<QToolButton>(*window, QStringLiteral("Tbtn_Save")), Qt::LeftButton);
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_TRUE(dialogs.messages()[0].contains(QStringLiteral("科室编号“99999”不存在"))) << dialogs.messages()[0].toStdString();
    EXPECT_EQ(count(QStringLiteral("Select Count(*) From DeptSection Where sSectionID='99999'")), 0);
    delete window.data();
}

// Alt+N and Alt+Q sent to the links grid must work: Alt+N stores the picked section, and Alt+Q
// closes the window without any message.
TEST_F(StatfoldTest, DepartmentLettersWorkFromTheGrid)
{
    QPointer<statfold::TFrm_Dept> window = new statfold::TFrm_Dept;
    window->show();
    window->FormActivate();
    // window() is the top-level window holding the department window, and that window is the one
    // that must be active.
    window->window()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window->window()));
    auto* depts = child<platform::Dataset>(*window, QStringLiteral("Qry_Dept"));
    ASSERT_TRUE(depts->locate(QStringLiteral("sID"), QStringLiteral("00002")));
    QWidget* links = child<QWidget>(*window, QStringLiteral("Cx_DeptSectionView"));
    links->setFocus();
    dialogs.pick(QStringLiteral("儿科"));
    QTest::keyClick(links, Qt::Key_N, Qt::AltModifier);
    EXPECT_EQ(count(QStringLiteral("Select Count(*) From DeptSection Where sDeptID='00002' And sSectionID='00004'")), 1);
    // The picker took the activation; the window gets it back as on a desktop.
    window->window()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window->window()));
    links->setFocus();
    QTest::keyClick(links, Qt::Key_Q, Qt::AltModifier);
    clinictest::processEvents();
    EXPECT_TRUE(window.isNull() || !window->isVisible());
    EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().join(u'|').toStdString();
    delete window.data();
}

namespace {

// Opens the creation dialog once for each test; the QPointer lets the destructor delete it, or do
// nothing if it is already gone.
struct CreationTest : StatfoldTest {
    QPointer<statfold::TFrm_CreateDataBase> dialog = new statfold::TFrm_CreateDataBase;
    CreationTest()
    {
        dialog->show();
        dialog->FormActivate();
    }
    ~CreationTest() override { delete dialog.data(); }

    // Fills the name and both check boxes, queues Yes for the confirmation, announces the result
    // box and clicks cmd_Yes. Each call adds exactly one result message to the log.
    void create(const QString& name, bool keep = false, bool clip = false)
    {
        child<QLineEdit>(*dialog, QStringLiteral("txt_DataBase"))->setText(name);
        child<QCheckBox>(*dialog, QStringLiteral("chk_KeepData"))->setChecked(keep);
        child<QCheckBox>(*dialog, QStringLiteral("chk_Clip"))->setChecked(clip);
        dialogs.answerMessage(DialogButton::Yes);  // 确实要创建该数据库吗？
        dialogs.expectMessage();                   // success or failure
        QTest::mouseClick(child<QPushButton>(*dialog, QStringLiteral("cmd_Yes")), Qt::LeftButton);
    }
    QString sysData(const QString& name) const { return inst.base + QStringLiteral("SysData/") + name; }
};

}  // namespace

// Checks the dialog's defaults, then four names that must all fail with the error prefix: the
// existing "Hospital", "hospital", an empty name and a name with a space. messages()[1] belongs to
// "hospital" and must say that the database exists, so the name match ignores case. The main
// connection must not change.
TEST_F(CreationTest, ExistingNameInAnyCaseIsRefused)
{
    EXPECT_EQ(child<platform::ButtonEdit>(*dialog, QStringLiteral("txt_BackupFile"))->text(),
              inst.base + QStringLiteral("SysData/Backup/Hospital"));
    EXPECT_EQ(dialog->font().pixelSize(), 15);
    EXPECT_FALSE(child<platform::ButtonEdit>(*dialog, QStringLiteral("txt_LogFile"))->isEnabled());
    const QString before = framework::DMain->Conn_Main->connectionString();
    for (const char* name : {"Hospital", "hospital", "", "a b"}) {
        create(QString::fromLatin1(name));
        ASSERT_FALSE(dialogs.messages().isEmpty());
        EXPECT_TRUE(dialogs.messages().constLast().startsWith(QStringLiteral("创建数据库出错了！")))
            << name;
    }
    EXPECT_TRUE(dialogs.messages()[1].contains(QStringLiteral("数据库[Hospital]已经存在了！"))) << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(framework::DMain->Conn_Main->connectionString(), before);
}

// "Test", with the clipboard box ticked, must become the main database: it is named in the status
// bar, copied with the backup's permissions and none for others, holds an empty Section table,
// keeps two Querys rows and puts its statement on the clipboard. "Sample-2", created with keep
// ticked, must hold 7 sections.
TEST_F(CreationTest, NewDatabaseWithOrWithoutSamplesBecomesTheMainOne)
{
    create(QStringLiteral("Test"), false, true);
    EXPECT_EQ(dialogs.messages().constLast(), QStringLiteral("创建数据库成功！您可以从“Linkset”修改数据指向此数据库。\r"
                                                             "本程序现在已改用新数据库“Test”，直到退出。"));
    EXPECT_EQ(mdi().statusBar()->findChildren<QLabel*>(Qt::FindDirectChildrenOnly).at(2)->text(),
              QStringLiteral("数据库：Test"));
    EXPECT_TRUE(QFile::exists(sysData(QStringLiteral("Test.db"))));
    EXPECT_EQ(QFile::permissions(sysData(QStringLiteral("Test.db"))),
              QFile::permissions(sysData(QStringLiteral("Backup/Hospital"))));
    // The new file must carry no read permission for others, in addition to matching the backup's
    // permissions.
    EXPECT_FALSE(QFile::permissions(sysData(QStringLiteral("Test.db"))) & QFile::ReadOther);
    EXPECT_EQ(mdi().sDefaultDataBase, QStringLiteral("Test"));
    EXPECT_TRUE(framework::DMain->Conn_Main->connectionString().contains(QStringLiteral("Test")));
    EXPECT_EQ(count(QStringLiteral("Select Count(*) From Section")), 0);
    EXPECT_EQ(count(QStringLiteral("Select Count(*) From Querys")), 2);
    // With chk_Clip ticked, the statement text, still holding its marker, is what reaches the
    // clipboard.
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("VACUUM INTO :sDataToFile"));
    EXPECT_EQ(mdi().statusText(), QStringLiteral("创建数据库完毕"));

    create(QStringLiteral("Sample-2"), true);
    EXPECT_EQ(count(QStringLiteral("Select Count(*) From Section")), 7);
}

// The backup holds only a Section table, so copying it works but emptying it fails. SysData's file
// list, hidden files included, must then match the list taken before, and the main connection must
// not change.
TEST_F(CreationTest, AFailureAfterTheCopyLeavesNoFile)
{
    // A backup without the report tables cannot be emptied.
    {
        platform::Connection backup;
        // Opening the file for writing creates it empty, and the temporary QFile closes it at the
        // end of the statement.
        QFile(sysData(QStringLiteral("Backup/Broken"))).open(QIODevice::WriteOnly);
        backup.setConnectionString(QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=%1")
                                       .arg(sysData(QStringLiteral("Backup/Broken"))));
        backup.open();
        backup.exec(QStringLiteral("Create Table Section (sID Text)"));
    }
    child<platform::ButtonEdit>(*dialog, QStringLiteral("txt_BackupFile"))->setText(sysData(QStringLiteral("Backup/Broken")));
    const QString before = framework::DMain->Conn_Main->connectionString();
    const QStringList filesBefore = QDir(sysData(QString())).entryList(QDir::Files | QDir::Hidden);
    create(QStringLiteral("Test"));
    EXPECT_TRUE(dialogs.messages().constLast().contains(QStringLiteral("清空新数据库失败！")));
    EXPECT_EQ(QDir(sysData(QString())).entryList(QDir::Files | QDir::Hidden), filesBefore);
    EXPECT_EQ(framework::DMain->Conn_Main->connectionString(), before);
}

// On a server connection the statement is a restore with six named markers, and each marker must
// have a value. None of the four strings the user typed may appear in the statement text.
TEST(DatabaseCreatorText, ServerRestoreBindsEveryValue)
{
    platform::Connection server;
    server.setConnectionString(QStringLiteral("Provider=SQLOLEDB.1;Data Source=tcp:db.example,1433;Initial Catalog=Hospital;User ID=sa;Password=x"));
    statfold::DatabaseCreator creator(server, QStringLiteral("/base/"));
    EXPECT_FALSE(creator.isEmbedded());
    const QString statement = creator.statementText();
    EXPECT_TRUE(statement.startsWith(QStringLiteral("Restore DataBase :sDataBase From Disk=:sBackupFile")));
    // Every marker has its value, and what the user typed reaches the server only bound.
    const statfold::CreateDatabaseRequest request{QStringLiteral("D:/bak/Hospital'x.bak"), QStringLiteral("D:/data/New.mdf"),
                                                 QStringLiteral("D:/data/New_log.ldf"), QStringLiteral("New2026"), false};
    const QVariantMap values = statfold::DatabaseCreator::restoreValues(request);
    const QStringList markers = platform::parseNamedParams(statement).names;
    // Six markers in all; four are checked by value below, and the others only for having a value.
    EXPECT_EQ(markers.size(), 6);
    for (const QString& marker : markers)
        EXPECT_TRUE(values.contains(marker)) << marker.toStdString();
    EXPECT_EQ(values.value(QStringLiteral("sDataBase")).toString(), request.databaseName);
    EXPECT_EQ(values.value(QStringLiteral("sBackupFile")).toString(), request.backupFile);
    EXPECT_EQ(values.value(QStringLiteral("sDataToFile")).toString(), request.dataFile);
    EXPECT_EQ(values.value(QStringLiteral("sLogToFile")).toString(), request.logFile);
    for (const QString& typed : {request.databaseName, request.backupFile, request.dataFile, request.logFile})
        EXPECT_FALSE(statement.contains(typed)) << typed.toStdString();
}

// The year and month labels stay hidden. Each bad day, including "32", which is outside 0 to 31,
// and full-width "３０．５", must give one message, either the range text or the not-a-number text,
// and put the focus back on the day box. A reversed date range is refused with a message, and OK
// is accepted once the range is fixed.
TEST_F(StatfoldTest, QueryConditionsRefuseADayThatIsNotWhole)
{
    QPointer<statfold::TFrm_PreLookUp> dialog = new statfold::TFrm_PreLookUp;
    dialog->show();
    for (const char* label : {"Lbl_Year", "Lbl_Month"})
        EXPECT_FALSE(child<QLabel>(*dialog, QString::fromLatin1(label))->isVisible()) << label;
    auto* day = child<QLineEdit>(*dialog, QStringLiteral("Txt_Day"));
    for (const char* bad : {"30.5", "-5", "1e2", "inf", "nan", "1O5", "３０．５", "32"}) {
        day->clear();
        clinictest::typeKeys(day, QString::fromUtf8(bad));
        dialogs.clearLog();
        dialogs.expectMessage();
        QTest::mouseClick(child<QPushButton>(*dialog, QStringLiteral("Rbtn_Ok")), Qt::LeftButton);
        ASSERT_EQ(dialogs.messages().size(), 1) << bad;
        EXPECT_TRUE(dialogs.messages().first().startsWith(QStringLiteral("当月天数“"))) << bad;
        EXPECT_TRUE(dialogs.messages().first().endsWith(QStringLiteral("须是 0 到 31 之间的整数。"))
                    || dialogs.messages().first().contains(QStringLiteral("不是数字")))
            << dialogs.messages().first().toStdString();
        EXPECT_EQ(dialog->focusWidget(), day) << bad;
    }
    // After all the refusals, the filter still has no valid begin date.
    EXPECT_FALSE(dialog->GetFilter().dBegin.isValid());

    // A full-width day is the day it shows.
    day->clear();
    // Full-width digits are shown and kept as "30".
    clinictest::typeKeys(day, QStringLiteral("３０"));
    EXPECT_EQ(day->text(), QStringLiteral("30"));
    EXPECT_EQ(dialog->GetFilter().sDay, QStringLiteral("30"));
    // A reversed range is said, not listed as nothing.
    child<QDateTimeEdit>(*dialog, QStringLiteral("Dat_Begin"))->setDate(QDate(2026, 9, 1));
    child<QDateTimeEdit>(*dialog, QStringLiteral("Dat_End"))->setDate(QDate(2026, 1, 1));
    dialogs.clearLog();
    dialogs.expectMessage();
    QTest::mouseClick(child<QPushButton>(*dialog, QStringLiteral("Rbtn_Ok")), Qt::LeftButton);
    // The message names both dates, and the dialog must still exist afterwards.
    EXPECT_EQ(dialogs.messages(), QStringList{QStringLiteral("起始日期2026年09月01日晚于结束日期2026年01月01日，请改正日期范围。")});
    ASSERT_FALSE(dialog.isNull());
    child<QDateTimeEdit>(*dialog, QStringLiteral("Dat_End"))->setDate(QDate(2026, 9, 30));
    QTest::mouseClick(child<QPushButton>(*dialog, QStringLiteral("Rbtn_Ok")), Qt::LeftButton);
    // Once the end date moves to 2026-09-30, OK is accepted and ResultFilter keeps the "30" typed
    // earlier; if the dialog is gone, the empty string fails the check.
    EXPECT_EQ(dialog ? dialog->ResultFilter.sDay : QString(), QStringLiteral("30"));
    delete dialog.data();
}
