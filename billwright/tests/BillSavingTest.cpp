// Saving bills: the money of lines and bills, saves and deletes as one
// transaction, and what closing a window does with unsaved bills and with
// empty lines.
#include "BillWindowFixture.h"

#include "BillCodes.h"
#include "DataGrid.h"
#include "GridFooter.h"
#include "TFrm_CBill.h"
#include "TFrm_PayBill.h"
#include "Variants.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QCoreApplication>
#include <QLineEdit>
#include <QTest>

using billwright::TFrm_CBill;

namespace {

const QString kBill = QStringLiteral("XS_00001_0000000001");
const QVariantMap kBillParam{{QStringLiteral("id"), kBill}};

}  // namespace

struct SavedBillTest : BillWindowTest {
    TFrm_CBill* w = nullptr;
    platform::Dataset* bills = nullptr;
    platform::Dataset* lines = nullptr;

    /// A stored bill with the lines 阿莫西林 12.5 and 血常规 10 × 2 × 0.9, its
    /// stored total wrong (99), shown in a window that prints nothing on save.
    void SetUp() override
    {
        inst.addBaseData();
        inst.addBill(kBill, billwright::kOutpatientBill, 99);
        inst.addLine(kBill, billwright::kDrugLine, QStringLiteral("YP0000000001"), QStringLiteral("阿莫西林"), 12.5, 1, 1);
        inst.addLine(kBill, billwright::kServiceLine, QStringLiteral("FW0000000001"), QStringLiteral("血常规"), 10, 2, 0.9);
    }

    void openWindow()
    {
        w = open<TFrm_CBill>();
        action(w, "Mnu_CBill_AutoPrint")->setChecked(false);
        bills = dataset(w, "Qry_Bill");
        lines = dataset(w, "Qry_List");
    }

    double stored(const char* sql) { return inst.scalar(QString::fromUtf8(sql), kBillParam).toDouble(); }
    double storedTotal() { return stored("Select nMoney From CBill Where sID=:id"); }
};

TEST_F(SavedBillTest, SavingRecomputesEveryLineAndTheTotalWithTheHeaderAmounts)
{
    inst.exec(QStringLiteral("Update CList Set nMoney=0"));  // written by an older program
    inst.exec(QStringLiteral("Update CBill Set nMoney1=1, nMoney2=Null, nMoney3=2.25"));
    openWindow();
    EXPECT_EQ(w->GridView->footer()->text(QStringLiteral("nCount")), QStringLiteral("3.00"));

    click(w, "cmd_Save");  // in browse state
    EXPECT_DOUBLE_EQ(storedTotal(), 30.5 + 3.25);
    EXPECT_DOUBLE_EQ(stored("Select Sum(nMoney) From CList Where sID=:id"), 30.5);
    EXPECT_EQ(w->GridView->footer()->text(QStringLiteral("nMoney")), QStringLiteral("30.50"));

    // A price typed into the grid; a rate emptied counts the full price.
    lines->last();
    typeCell(w, "nPrice", 20);
    typeCell(w, "nRate", QString());
    click(w, "cmd_Save");
    EXPECT_DOUBLE_EQ(stored("Select nMoney From CList Where sID=:id And sName='血常规'"), 40);
    EXPECT_DOUBLE_EQ(storedTotal(), 52.5 + 3.25);

    // A count emptied counts nothing.
    typeCell(w, "nCount", QString());
    click(w, "cmd_Save");
    EXPECT_DOUBLE_EQ(stored("Select nMoney From CList Where sID=:id And sName='血常规'"), 0);
    EXPECT_DOUBLE_EQ(storedTotal(), 12.5 + 3.25);
}

TEST_F(SavedBillTest, LinesChangedOutsideTheBillsEditKeepTheStoredTotalInStep)
{
    openWindow();
    ASSERT_EQ(bills->state(), platform::DatasetState::Browse);
    lines->first();
    typeCell(w, "nCount", 3);
    lines->last();  // leaving the line writes it, and the bill's total with it
    EXPECT_DOUBLE_EQ(stored("Select nMoney From CList Where sID=:id And sName='阿莫西林'"), 37.5);
    EXPECT_DOUBLE_EQ(storedTotal(), 55.5);

    // The navigator's delete takes a line at once.
    auto* remove = w->findChild<QToolButton*>(QStringLiteral("nbDelete"));
    ASSERT_NE(remove, nullptr);
    remove->click();
    EXPECT_EQ(inst.count(QStringLiteral("Select Count(*) From CList")), 1);
    EXPECT_DOUBLE_EQ(storedTotal(), 37.5);
}

TEST_F(SavedBillTest, ALineIsStoredWithItsBillsTotalOrNotAtAll)
{
    openWindow();
    inst.exec(QStringLiteral("Create Trigger StopTotal Before Update On CBill Begin Select Raise(Abort, '账已结'); End"));
    lines->first();
    typeCell(w, "nCount", 3);
    dialogs.expectMessage();
    w->GridView->setCurrentIndex(w->GridView->model()->index(1, 1));  // leaving the line writes it
    QCoreApplication::sendPostedEvents();
    EXPECT_TRUE(dialogs.messageDetails().constLast().contains(QStringLiteral("账已结")));
    EXPECT_DOUBLE_EQ(stored("Select nCount From CList Where sID=:id And sName='阿莫西林'"), 1);
    EXPECT_DOUBLE_EQ(storedTotal(), 99);
    EXPECT_FALSE(inst.conn.inTransaction());

    inst.exec(QStringLiteral("Drop Trigger StopTotal"));
    lines->first();
    lines->last();
    EXPECT_DOUBLE_EQ(stored("Select nCount From CList Where sID=:id And sName='阿莫西林'"), 3);
    EXPECT_DOUBLE_EQ(storedTotal(), 55.5);
}

TEST_F(SavedBillTest, ATotalThatCannotBeComputedIsNeverSaved)
{
    inst.exec(QStringLiteral("Update CBill Set nMoney2='十元'"));
    openWindow();
    dialogs.expectMessage();
    click(w, "cmd_Save");
    ASSERT_EQ(dialogs.messages().size(), 1);
    const QString text = dialogs.messages().constFirst();
    EXPECT_TRUE(text.startsWith(QStringLiteral("保存出错！\r提交前处理出错！\r计算总金额出错！")))
        << text.toStdString();
    EXPECT_DOUBLE_EQ(storedTotal(), 99);
    bills->cancel();
}

TEST_F(SavedBillTest, AFailedSaveOrDeleteLeavesBillAndLinesAsTheyWere)
{
    inst.exec(QStringLiteral("Update CList Set nMoney=0"));
    inst.exec(QStringLiteral("Create Trigger StopBillUpdate Before Update On CBill Begin Select Raise(Abort, '账已结'); End"));
    inst.exec(QStringLiteral("Create Trigger StopBillDelete Before Delete On CBill Begin Select Raise(Abort, '账已结'); End"));
    openWindow();

    dialogs.expectMessage();
    click(w, "cmd_Save");
    EXPECT_TRUE(dialogs.messageDetails().constLast().contains(QStringLiteral("账已结")));
    EXPECT_DOUBLE_EQ(stored("Select Sum(nMoney) From CList Where sID=:id"), 0);  // the line pass rolled back
    EXPECT_DOUBLE_EQ(storedTotal(), 99);
    EXPECT_DOUBLE_EQ(lines->value(QStringLiteral("nMoney")).toDouble(), 0);       // and the grid shows it so

    bills->cancel();
    dialogs.answerMessage(platform::DialogButton::Yes);
    dialogs.expectMessage();
    trigger(w, "Mnu_CBill_DelBill");
    EXPECT_TRUE(dialogs.messages().constLast().startsWith(QStringLiteral("保存出错！")));
    EXPECT_EQ(inst.count(QStringLiteral("Select Count(*) From CList")), 2);
    EXPECT_EQ(inst.count(QStringLiteral("Select Count(*) From CBill")), 1);
    EXPECT_EQ(bills->recordCount(), 1);
    EXPECT_EQ(lines->recordCount(), 2);

    inst.exec(QStringLiteral("Drop Trigger StopBillUpdate"));
    click(w, "cmd_Save");
    EXPECT_DOUBLE_EQ(storedTotal(), 30.5);
}

TEST_F(SavedBillTest, ClosingAsksAboutAnUnsavedBillAndDiscardingANewOneTakesItsLines)
{
    openWindow();
    click(w, "cmd_Add");
    const QString fresh = w->sBillID();
    dialogs.pick(QStringLiteral("阿莫西林"));
    trigger(w, "Mnu_CBill_AddItem");
    lines->post();  // kept with the window: nothing is stored before the bill is
    EXPECT_EQ(inst.count(QStringLiteral("Select Count(*) From CList Where sID=:id"), {{QStringLiteral("id"), fresh}}), 0);

    dialogs.answerMessage(platform::DialogButton::Cancel);
    EXPECT_FALSE(closeWindow(w));
    EXPECT_EQ(dialogs.shown().back().caption, QStringLiteral("确认"));
    EXPECT_EQ(bills->state(), platform::DatasetState::Insert);

    dialogs.answerMessage(platform::DialogButton::No);
    EXPECT_TRUE(closeWindow(w));
    EXPECT_EQ(inst.count(QStringLiteral("Select Count(*) From CList Where sID=:id"), {{QStringLiteral("id"), fresh}}), 0);
    EXPECT_EQ(inst.count(QStringLiteral("Select Count(*) From CBill")), 1);
    EXPECT_EQ(inst.count(QStringLiteral("Select Count(*) From CList")), 2);

    // Yes saves; an unchanged window closes without a question.
    openWindow();
    trigger(w, "Mnu_CBill_EditBill");
    bills->setValue(QStringLiteral("sCustName"), QStringLiteral("王五"));
    dialogs.answerMessage(platform::DialogButton::Yes);
    EXPECT_TRUE(closeWindow(w));
    EXPECT_EQ(inst.scalar(QStringLiteral("Select sCustName || nMoney From CBill")).toString(), QStringLiteral("王五30.5"));
    openWindow();
    EXPECT_TRUE(closeWindow(w));
}

TEST_F(SavedBillTest, ClosingRemovesOnlyTheEmptyLinesOfTheBillsShown)
{
    const QString other = QStringLiteral("XS_00001_0000000002");
    const QString unseen = QStringLiteral("JS_00001_0000000001");
    inst.addBill(other, billwright::kOutpatientBill);
    inst.addBill(unseen, billwright::kDischargeBill);
    for (const QString& id : {kBill, other, unseen})
        inst.exec(QStringLiteral("Insert Into CList (sID, sItemID, sName, nPrice, nCount, nMoney) Values (:id, '', '', 0, 0, 0)"),
                  {{QStringLiteral("id"), id}});
    // No item, but something written in it: kept.
    inst.exec(QStringLiteral("Insert Into CList (sID, sItemID, sComment) Values (:id, '', '自备药')"), kBillParam);
    openWindow();
    click(w, "cmd_Up");  // both outpatient bills shown
    EXPECT_TRUE(closeWindow(w));
    EXPECT_EQ(inst.count(QStringLiteral("Select Count(*) From CList Where sID=:id"), kBillParam), 3);
    EXPECT_EQ(inst.count(QStringLiteral("Select Count(*) From CList Where sID=:id"), {{QStringLiteral("id"), other}}), 0);
    EXPECT_EQ(inst.count(QStringLiteral("Select Count(*) From CList Where sID=:id"), {{QStringLiteral("id"), unseen}}), 1);
}

// Values that cannot be stored exactly or cannot be true, typed as a clerk
// types them, are refused with a message naming the caption; nothing is
// stored until they are typed right.
struct TypedValuesTest : BillWindowTest {
    void SetUp() override
    {
        inst.addBaseData();
        mdi->show();
        mdi->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(mdi.get()));
    }

    /// Keys pressed on whatever has the focus, one after the other (a grid
    /// opens its cell editor on the first).
    static void typeKeys(const QString& text)
    {
        for (const QChar ch : text)
            QTest::keyClick(QApplication::focusWidget(), ch.toLatin1());
    }
    static void press(Qt::Key key) { QTest::keyClick(QApplication::focusWidget(), key); }
};

TEST_F(TypedValuesTest, APriceTooLargeToStoreIsRefusedByItsCaption)
{
    inst.addBill(kBill, billwright::kOutpatientBill, 12.5);
    inst.addLine(kBill, billwright::kDrugLine, QStringLiteral("YP0000000001"), QStringLiteral("阿莫西林"), 12.5, 1, 1);
    auto* w = open<TFrm_CBill>();
    action(w, "Mnu_CBill_AutoPrint")->setChecked(false);
    platform::DataGrid* grid = w->GridView;
    const auto typePrice = [&](const QString& price) {
        grid->setFocus();
        grid->setCurrentIndex(grid->model()->index(0, grid->columnOfField(QStringLiteral("nPrice"))));
        typeKeys(price);
        press(Qt::Key_Tab);  // on to the next cell: the price is in the line
    };

    // The cell refuses it as the clerk leaves it, and stays open for the correction.
    dialogs.expectMessage();
    typePrice(QStringLiteral("1000000000000000"));
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_TRUE(dialogs.messages().constLast().startsWith(QStringLiteral("单价“"))) << dialogs.messages().constLast().toStdString();
    press(Qt::Key_Escape);
    press(Qt::Key_F2);
    EXPECT_DOUBLE_EQ(inst.scalar(QStringLiteral("Select nPrice From CList")).toDouble(), 12.5);
    EXPECT_DOUBLE_EQ(inst.scalar(QStringLiteral("Select nMoney From CBill")).toDouble(), 12.5);

    typePrice(QStringLiteral("20"));
    press(Qt::Key_F2);
    EXPECT_DOUBLE_EQ(inst.scalar(QStringLiteral("Select nPrice From CList")).toDouble(), 20);
    EXPECT_DOUBLE_EQ(inst.scalar(QStringLiteral("Select nMoney From CBill")).toDouble(), 20);
}

TEST_F(TypedValuesTest, ADischargeStayThatEndsBeforeItStartsIsRefusedAtSave)
{
    auto* w = open<billwright::TFrm_PayBill>();
    action(w, "Mnu_CBill_AutoPrint")->setChecked(false);
    click(w, "cmd_Add");
    auto* end = w->findChild<QWidget*>(QStringLiteral("dtp_dEnd"));
    ASSERT_NE(end, nullptr);
    end->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), end);
    press(Qt::Key_Down);  // a year back: the stay ends before it starts

    dialogs.expectMessage();
    press(Qt::Key_F2);
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_TRUE(dialogs.messages().constLast().contains(QStringLiteral("住院结束日不能早于住院起始日")))
        << dialogs.messages().constLast().toStdString();
    EXPECT_EQ(inst.count(QStringLiteral("Select Count(*) From CBill")), 0);

    end->setFocus();
    press(Qt::Key_Up);  // the day it starts
    press(Qt::Key_F2);
    EXPECT_EQ(inst.count(QStringLiteral("Select Count(*) From CBill Where sUseage=:k"),
                         {{QStringLiteral("k"), billwright::kDischargeBill}}),
              1);
    EXPECT_EQ(dialogs.messages().size(), 1);
}
