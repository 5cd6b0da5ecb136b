// The statistics program's section window on its main database: five-digit
// keys, saving, the close question, moving, deleting and the grid.
#include "MasterDataFixture.h"

#include "v2/TFrm_Section.h"

#include "DataGrid.h"
#include "Dataset.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPointer>
#include <QTest>
#include <QLineEdit>

namespace masterdata::test {
namespace {

// The fixture runs the tests against the V2 base version. seedSections inserts two rows with bed
// counts.
struct StatSectionTest : MasterDataTest {
    StatSectionTest() : MasterDataTest(framework::BaseVersion::V2) {}

    void seedSections()
    {
        exec(QStringLiteral("Insert Into Section (sID, sName, nBed) Values ('00001', '内科', 30), ('00002', '外科', 20)"));
    }
    // Runs the pending deferred deletes so that a closed window is destroyed before a QPointer is
    // checked.
    static void closePending() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
};

TEST_F(StatSectionTest, NewSectionGetsTheNextFiveDigitKeyAndIsSavedValid)
{
    auto* window = open<v2::TFrm_Section>();
    EXPECT_EQ(window->windowTitle(), QStringLiteral("科室信息录入"));
    fillKeys(QStringLiteral("Section"), {QStringLiteral("00009"), QStringLiteral("BM00001"), QStringLiteral("A0001")});
    // Of 00009, BM00001 and A0001, only the five-digit key is counted, so the next key is 00010.
    EXPECT_EQ(newKey(window, "Tbtn_New", "Txt_sID"), QStringLiteral("00010"));

    exec(QStringLiteral("Delete From Section"));
    press(window, "Tbtn_New");
    // A name with a quote and "--" must be stored as typed, along with the bed count, and lEnable
    // is 1.
    type(window, "Txt_sName", QStringLiteral("儿科'; --"));
    type(window, "Txt_nBed", QStringLiteral("12"));
    press(window, "Tbtn_Save");
    EXPECT_EQ(scalar(QStringLiteral("Select sID || '|' || sName || '|' || nBed || '|' || lEnable From Section"))
                  .toString(),
              QStringLiteral("00001|儿科'; --|12|1"));
    EXPECT_TRUE(dialogs.shown().empty());
}

TEST_F(StatSectionTest, AnEmptyNameIsRefusedAndABadBedCountNamesItsCaption)
{
    auto* window = open<v2::TFrm_Section>();
    press(window, "Tbtn_New");
    // A name of two spaces is refused and nothing is stored.
    type(window, "Txt_sName", QStringLiteral("  "));
    dialogs.expectMessage();
    press(window, "Tbtn_Save");
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_TRUE(dialogs.messages()[0].contains(QStringLiteral("科室名称不能为空！"))) << dialogs.messages()[0].toStdString();
    EXPECT_EQ(count(QStringLiteral("Section")), 0);

    auto* beds = window->findChild<QLineEdit*>(QStringLiteral("Txt_nBed"));
    ASSERT_NE(beds, nullptr);
    beds->setFocus();
    beds->selectAll();
    QTest::keyClicks(beds, QStringLiteral("abc"));
    // The log is cleared so the check below sees only the bed-count message.
    dialogs.clearLog();
    dialogs.expectMessage();
    // Return in the bed box with "abc" typed gives a message that names the field's caption and
    // the text that was typed.
    QTest::keyClick(beds, Qt::Key_Return);
    EXPECT_EQ(dialogs.messages(), QStringList{QStringLiteral("科室床位“abc”不是数字：只能写数字，可带正负号和一个小数点。")});
    // The row is still unsaved, so quitting asks. Yes lets the window close.
    dialogs.answerMessage(platform::DialogButton::Yes);  // 数据未保存，是要退出吗？
    press(window, "Tbtn_Quit");
    closePending();
}

TEST_F(StatSectionTest, ClosingWithAnUnsavedRowAsksAndYesDropsIt)
{
    // No keeps the window open with the dataset still in Insert. Yes closes it, and nothing is
    // stored.
    QPointer<QWidget> window = open<v2::TFrm_Section>();
    press(window, "Tbtn_New");
    dialogs.answerMessage(platform::DialogButton::No);
    press(window, "Tbtn_Quit");
    closePending();
    ASSERT_FALSE(window.isNull());
    EXPECT_EQ(part<platform::Dataset>(window, "Qry_Section")->state(), platform::DatasetState::Insert);

    dialogs.answerMessage(platform::DialogButton::Yes);
    press(window, "Tbtn_Quit");
    closePending();
    EXPECT_TRUE(window.isNull());
    EXPECT_EQ(count(QStringLiteral("Section")), 0);
    // Only two boxes appear: a window that is only browsing closes without asking.
    ASSERT_EQ(dialogs.shown().size(), 2u);
    EXPECT_EQ(dialogs.shown()[0].text, QStringLiteral("数据未保存，是要退出吗？"));
    EXPECT_EQ(dialogs.shown()[0].caption, QStringLiteral("确认退出"));

    QPointer<QWidget> browsing = open<v2::TFrm_Section>();  // nothing pending: closes at once
    press(browsing, "Tbtn_Quit");
    closePending();
    EXPECT_TRUE(browsing.isNull());
}

TEST_F(StatSectionTest, BackAndForwardStopAtTheEnds)
{
    seedSections();
    auto* window = open<v2::TFrm_Section>();
    auto* ds = part<platform::Dataset>(window, "Qry_Section");
    // With two rows, ToolButton1 at the first row and ToolButton3 pressed twice both stay at the
    // end they reach.
    press(window, "ToolButton1");
    EXPECT_EQ(ds->value("sID").toString(), QStringLiteral("00001"));
    press(window, "ToolButton3");
    press(window, "ToolButton3");
    EXPECT_EQ(ds->value("sID").toString(), QStringLiteral("00002"));
    press(window, "ToolButton1");
    EXPECT_EQ(ds->value("sID").toString(), QStringLiteral("00001"));
}

TEST_F(StatSectionTest, DeleteAsksAndAFailedDeleteIsShown)
{
    seedSections();
    auto* window = open<v2::TFrm_Section>();
    // No keeps both rows. Yes deletes the current row, 00001, and the question's text and caption
    // are checked.
    dialogs.answerMessage(platform::DialogButton::No);
    press(window, "ToolButton5");
    EXPECT_EQ(count(QStringLiteral("Section")), 2);
    dialogs.answerMessage(platform::DialogButton::Yes);
    press(window, "ToolButton5");
    EXPECT_EQ(column(QStringLiteral("Section"), QStringLiteral("sID")), QStringList{QStringLiteral("00002")});
    EXPECT_EQ(dialogs.shown()[0].text, QStringLiteral("是要删除吗？"));
    EXPECT_EQ(dialogs.shown()[0].caption, QStringLiteral("确认删除"));

    dialogs.clearLog();
    // Every delete from Section now aborts with that text.
    exec(QStringLiteral("Create Trigger KeepSections Before Delete On Section "
                        "Begin Select Raise(Abort, 'section has statistics'); End"));
    dialogs.answerMessage(platform::DialogButton::Yes);
    // Yes answers the question and Ok answers the error box. messages() holds both, with the error
    // second.
    dialogs.answerMessage(platform::DialogButton::Ok);
    press(window, "ToolButton5");
    ASSERT_EQ(dialogs.messages().size(), 2);
    EXPECT_TRUE(dialogs.messages()[1].startsWith(QStringLiteral("删除数据出错！")));
    EXPECT_TRUE(dialogs.messageDetails()[1].contains(QStringLiteral("section has statistics")));
    EXPECT_EQ(count(QStringLiteral("Section")), 1);
    // The failed delete leaves one row both in the table and in the dataset.
    EXPECT_EQ(part<platform::Dataset>(window, "Qry_Section")->recordCount(), 1);
}

TEST_F(StatSectionTest, GridShowsTheFixedCaptionsAndCannotBeEdited)
{
    seedSections();
    auto* window = open<v2::TFrm_Section>();
    auto* grid = part<platform::DataGrid>(window, "Cx_SectionView");
    EXPECT_EQ(visibleColumns(grid),
              (QStringList{QStringLiteral("编号"), QStringLiteral("部门编号"), QStringLiteral("简称"),
                           QStringLiteral("床位数"), QStringLiteral("科室负责人"), QStringLiteral("联系电话"),
                           QStringLiteral("科室地址"), QStringLiteral("备注")}));
    EXPECT_EQ(grid->model()->rowCount(), 2);
    // The cell in row 0, column 1 is not editable.
    EXPECT_FALSE(grid->model()->flags(grid->model()->index(0, 1)) & Qt::ItemIsEditable);
}

TEST_F(StatSectionTest, SavingARowWithoutKeySaysItWasNotSaved)
{
    // A row stored with an empty key sits beside a normal one. Saving the edited name must fail
    // with an error box and leave that row's name unchanged.
    exec(QStringLiteral("Insert Into Section (sID, sName) Values ('00001', '内科'), ('', '无编号')"));
    auto* window = open<v2::TFrm_Section>();
    press(window, "ToolButton3");
    type(window, "Txt_sName", QStringLiteral("改名"));
    dialogs.answerMessage(platform::DialogButton::Ok);
    press(window, "Tbtn_Save");
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_TRUE(dialogs.messages()[0].startsWith(QStringLiteral("保存数据出错！")));
    EXPECT_EQ(scalar(QStringLiteral("Select sName From Section Where sID=''")).toString(), QStringLiteral("无编号"));
    // Cancelling drops the failed edit so it is not left pending.
    part<platform::Dataset>(window, "Qry_Section")->cancel();
}

TEST_F(StatSectionTest, FailureOnOpeningIsShown)
{
    // Without the Section table, opening the window fails with a single message.
    exec(QStringLiteral("Drop Table Section"));
    dialogs.answerMessage(platform::DialogButton::Ok);
    open<v2::TFrm_Section>();
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_TRUE(dialogs.messages()[0].startsWith(QStringLiteral("初始化出错！")));
}

}  // namespace
}  // namespace masterdata::test
