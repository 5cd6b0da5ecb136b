// The employee window: keys numbered per machine, the defaults of a new
// employee, a grid that only shows, the navigator's delete, find, and
// errors that are shown instead of swallowed.
#include "MasterDataFixture.h"

#include "TFrm_Employee.h"

#include "DataGrid.h"
#include "Dataset.h"
#include "DateTypingTable.h"
#include "DbDateEdit.h"

#include <QApplication>
#include <QDate>
#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace masterdata::test {
namespace {

using EmployeeTest = MasterDataTest;

TEST_F(EmployeeTest, NewEmployeeGetsAKeyOfThisMachineAndTheDefaults)
{
    auto* window = open<TFrm_Employee>();
    EXPECT_EQ(window->windowTitle(), QStringLiteral("职员资料"));
    press(window, "nbInsert");
    auto* ds = part<platform::Dataset>(window, "Qry_Base");
    // The date defaults carry no time of day, so they are compared with today at midnight.
    const QDateTime today(QDate::currentDate(), QTime(0, 0));
    // The part before the underscore comes from the main window's sMachineID: with it cleared, the
    // keys test below gets five digits alone.
    EXPECT_EQ(ds->value("sID").toString(), QStringLiteral("00001_00001"));
    EXPECT_EQ(ds->value("OutID").toString(), QStringLiteral("00001_00001"));
    EXPECT_EQ(ds->value("sName").toString(), QStringLiteral("员工00001_00001"));
    EXPECT_EQ(ds->value("dBorn").toDateTime(), today);
    EXPECT_EQ(ds->value("dWork").toDateTime(), today);
    EXPECT_EQ(ds->value("lSex"), QVariant(true));
    EXPECT_EQ(ds->value("lEnable"), QVariant(true));
    EXPECT_EQ(ds->value("sSection").toString(), QStringLiteral("00001"));
    EXPECT_EQ(ds->value("sType").toString(), QStringLiteral("00001"));

    // A quote and a semicolon in the name must come back from the table exactly as typed. The name
    // therefore reaches the database as a value and not as statement text.
    const QString name = QStringLiteral("D'Arcy; Select 1");
    type(window, "txt_sName", name);
    press(window, "nbPost");
    EXPECT_EQ(scalar(QStringLiteral("Select sName From Employee Where sID='00001_00001'")).toString(), name);
}

// The birth-date box is entered backwards by Shift+Tab and gets plain ASCII digits. The work-date
// box gets full-width digits and a full-width full stop. Both are then read back from the table as
// dates.
TEST_F(EmployeeTest, BirthAndWorkDatesTypedAreStored)
{
    auto* window = open<TFrm_Employee>();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    press(window, "nbInsert");
    auto* born = part<platform::DbDateEdit>(window, "dtp_dBorn");
    auto* work = part<platform::DbDateEdit>(window, "dtp_dWork");

    // Into 出生日期 backwards from 工作日期: typing still begins at the year.
    work->setFocus();
    // Qt reports Shift+Tab as Key_Backtab with the Shift modifier. The focus must land on the
    // birth-date box before any key is typed.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    ASSERT_EQ(QApplication::focusWidget(), born);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("1980-05-06"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), work);
    datetyping::typeKeys(QApplication::focusWidget(), QStringLiteral("２０２５．０７．２０"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    press(window, "nbPost");

    EXPECT_EQ(scalar(QStringLiteral("Select dBorn From Employee Where sID='00001_00001'")).toDateTime().date(),
              QDate(1980, 5, 6));
    EXPECT_EQ(scalar(QStringLiteral("Select dWork From Employee Where sID='00001_00001'")).toDateTime().date(),
              QDate(2025, 7, 20));
    // No refusal or other box may appear; on failure the joined message texts are printed.
    EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().join(u'|').toStdString();
}

// Both date boxes take the dates a clerk types, from the starts a clerk
// uses; a refusal keeps the focus and the date held; a post stores the date.
TEST_F(EmployeeTest, DateBoxesTakeTypedDatesAndPostThem)
{
    auto* window = open<TFrm_Employee>();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    press(window, "nbInsert");
    // A first post stores a row, so every case below has a stored date to compare against.
    press(window, "nbPost");
    for (const char* field : {"dBorn", "dWork"}) {
        const QString select = QStringLiteral("Select %1 From Employee Where sID='00001_00001'").arg(QString::fromLatin1(field));
        // The widget name is dtp_ plus the same field name used for the column in the select
        // above.
        auto* date = part<platform::DbDateEdit>(window, (QStringLiteral("dtp_") + QString::fromLatin1(field)).toLatin1().constData());
        for (const datetyping::Row& row : datetyping::programRows()) {
            SCOPED_TRACE(QStringLiteral("%1: %2 after %3")
                             .arg(QString::fromLatin1(field), row.input.keys, QString::fromLatin1(datetyping::startName(row.start)))
                             .toStdString());
            // The stored date before typing is what a refused entry must leave in place.
            const QDate before = scalar(select).toDateTime().date();
            datetyping::clickInto(*date);
            ASSERT_EQ(QApplication::focusWidget(), date);
            datetyping::typeDate(dialogs, *date, row);
            // Only a row with an accepted date is posted. A refused one leaves the stored date as
            // it was.
            if (row.input.date)
                press(window, "nbPost");
            EXPECT_EQ(scalar(select).toDateTime().date(), row.input.date ? *row.input.date : before);
            // Stops at the first failing row, since later rows would start from whatever this one
            // left.
            if (HasFailure())
                return;
        }
    }
}

// Of the four keys only 00001_00003 has this machine's prefix and five digits, so the next key is
// 00001_00004. The key 00002_00009 belongs to another machine, while A-1 and 00001_1 have another
// shape.
TEST_F(EmployeeTest, KeysCountOnlyThisMachinesFiveDigitKeys)
{
    const QStringList keys{QStringLiteral("00001_00003"), QStringLiteral("00002_00009"), QStringLiteral("A-1"),
                           QStringLiteral("00001_1")};
    auto* window = open<TFrm_Employee>();
    // The keys are written after the window opened, so nbInsert must work them out from the table
    // and not from the rows loaded at opening.
    fillKeys(QStringLiteral("Employee"), keys);
    EXPECT_EQ(newKey(window, "nbInsert"), QStringLiteral("00001_00004"));

    mainWindow->sMachineID.clear();  // no machine id: five digits alone
    auto* bare = open<TFrm_Employee>();
    EXPECT_EQ(newKey(bare, "nbInsert"), QStringLiteral("00001"));
}

// The grid only displays: a cell is not editable, and Insert pressed on the grid leaves the
// dataset browsing. Rows are removed through nbDelete.
TEST_F(EmployeeTest, GridOnlyShowsAndNavigatorDeleteAsksOnce)
{
    exec(QStringLiteral("Insert Into Employee (sID, sName) Values ('00001_00001', '张三')"));
    auto* window = open<TFrm_Employee>();
    auto* grid = part<platform::DataGrid>(window, "Grd_MainDBTableView1");
    EXPECT_EQ(visibleColumns(grid),
              (QStringList{QStringLiteral("编号"), QStringLiteral("自定义号"), QStringLiteral("姓名"),
                           QStringLiteral("简码"), QStringLiteral("性别"), QStringLiteral("账号冻结"),
                           QStringLiteral("生日"), QStringLiteral("工作日期"), QStringLiteral("身份证"),
                           QStringLiteral("手机"), QStringLiteral("地址"), QStringLiteral("备注"),
                           QStringLiteral("部门"), QStringLiteral("工资级别")}));
    EXPECT_FALSE(grid->model()->flags(grid->model()->index(0, 2)) & Qt::ItemIsEditable);
    QKeyEvent insertKey(QEvent::KeyPress, Qt::Key_Insert, Qt::NoModifier);
    QApplication::sendEvent(grid, &insertKey);
    EXPECT_EQ(part<platform::Dataset>(window, "Qry_Base")->state(), platform::DatasetState::Browse);

    // No keeps the row and Yes deletes it. The log holds exactly one question per press.
    dialogs.answerMessage(platform::DialogButton::No);
    press(window, "nbDelete");
    EXPECT_EQ(count(QStringLiteral("Employee")), 1);
    dialogs.answerMessage(platform::DialogButton::Yes);
    press(window, "nbDelete");
    EXPECT_EQ(count(QStringLiteral("Employee")), 0);
    EXPECT_EQ(dialogs.messages(), (QStringList{QStringLiteral("删除不能恢复，确认吗？"),
                                               QStringLiteral("删除不能恢复，确认吗？")}));
}

// 00001_00003 is inserted after opening, so the grid lacks it: picking it moves nothing and shows
// no box. A cancelled picker also leaves the current row alone.
TEST_F(EmployeeTest, FindMovesToThePickedEmployeeAndAMissOrCancelChangesNothing)
{
    exec(QStringLiteral("Insert Into Employee (sID, sName) Values ('00001_00001', '张三'), ('00001_00002', '李四')"));
    auto* window = open<TFrm_Employee>();
    auto* ds = part<platform::Dataset>(window, "Qry_Base");
    exec(QStringLiteral("Insert Into Employee (sID, sName) Values ('00001_00003', '王五')"));
    // Builds a picker answer: it types the key and clicks OK, or for an empty key clicks Cancel
    // and returns Rejected.
    const auto pickKey = [](const QString& key) {
        return [key](QDialog& picker) {
            picker.findChild<QLineEdit*>(QStringLiteral("txt_Search"))->setText(key);
            if (key.isEmpty()) {
                picker.findChild<QPushButton*>(QStringLiteral("cmd_Cancel"))->click();
                return int(QDialog::Rejected);
            }
            picker.findChild<QPushButton*>(QStringLiteral("cmd_OK"))->click();
            return int(QDialog::Accepted);
        };
    };

    dialogs.answerModal(pickKey(QStringLiteral("00001_00002")));
    press(window, "cmd_Find");
    EXPECT_EQ(ds->value("sID").toString(), QStringLiteral("00001_00002"));

    dialogs.answerModal(pickKey(QStringLiteral("00001_00003")));  // not in the grid: nothing said
    press(window, "cmd_Find");
    dialogs.answerModal(pickKey(QString()));
    press(window, "cmd_Find");
    EXPECT_EQ(ds->value("sID").toString(), QStringLiteral("00001_00002"));
    EXPECT_TRUE(dialogs.messages().isEmpty());
}

TEST_F(EmployeeTest, FailuresOnOpeningAndDeletingAreShown)
{
    exec(QStringLiteral("Insert Into Employee (sID, sName) Values ('00001_00001', '张三')"));
    // The trigger aborts every delete from Employee with its own text, so the delete fails inside
    // the database engine.
    exec(QStringLiteral("Create Trigger KeepEmployees Before Delete On Employee "
                        "Begin Select Raise(Abort, 'employee is referenced'); End"));
    auto* window = open<TFrm_Employee>();
    // Yes answers the delete question and Ok closes the failure box. The second box's details must
    // carry the trigger's text, and the row stays both in the table and in the window's dataset.
    dialogs.answerMessage(platform::DialogButton::Yes);
    dialogs.answerMessage(platform::DialogButton::Ok);
    press(window, "nbDelete");
    ASSERT_EQ(dialogs.messages().size(), 2);
    EXPECT_TRUE(dialogs.messageDetails().at(1).contains(QStringLiteral("employee is referenced")));
    EXPECT_EQ(count(QStringLiteral("Employee")), 1);
    EXPECT_EQ(part<platform::Dataset>(window, "Qry_Base")->recordCount(), 1);

    dialogs.clearLog();
    // Dropping Section makes the next opening of the window fail, and exactly one box reports it.
    exec(QStringLiteral("Drop Table Section"));
    dialogs.answerMessage(platform::DialogButton::Ok);
    open<TFrm_Employee>();
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_TRUE(dialogs.messages().front().startsWith(QStringLiteral("打开数据库出错了！")));
}

}  // namespace
}  // namespace masterdata::test
