// What each command does in each state of the bill, moving and deleting
// bills, numbers drawn again when taken, and re-picking a line.
#include "BillWindowFixture.h"

#include "BillCodes.h"
#include "DataGrid.h"
#include "DbButtonEdit.h"
#include "TFrm_CBill.h"
#include "TFrm_PayBill.h"

#include <QLineEdit>

#include <functional>

using billwright::TFrm_Bill;
using billwright::TFrm_CBill;
using platform::DatasetState;

namespace {

// The number an outpatient bill takes when `CBill` is empty, as the two-window test asserts after
// `cmd_Add`.
const QString kFirst = QStringLiteral("XS_00001_0000000001");

// Outpatient bill numbers with n padded to ten digits, for example `bill(3)` gives
// "XS_00001_0000000003", so text order matches numeric order.
QString bill(int n)
{
    return QStringLiteral("XS_00001_%1").arg(n, 10, 10, QLatin1Char('0'));
}

// One row of the state table. `enterState` takes the freshly opened window, showing bill 2 of two
// stored, into browse, insert or edit. `command` is the action under test, and the remaining
// fields are the dataset state, stored bill count, joined dialog messages and shown number
// expected afterwards.
struct CommandCase {
    const char* what;
    std::function<void(BillWindowTest&, TFrm_CBill*)> enterState;
    std::function<void(BillWindowTest&, TFrm_CBill*)> command;
    DatasetState stateAfter;
    int storedBills;
    const char* message;   // "" when none
    const char* current;   // number shown afterwards
};

// Leaves the window as it opened, browsing the last bill by number.
void browse(BillWindowTest&, TFrm_CBill*) {}

// Starts a new bill and stores nothing, so "new:" rows that don't save still expect two stored
// bills.
void newBill(BillWindowTest&, TFrm_CBill* w)
{
    BillWindowTest::click(w, "cmd_Add");
}

// Changes `sCustName` from the "顾客" that `addBill` wrote, so the stored row reveals whether a
// later command posted the edit.
void editBill(BillWindowTest&, TFrm_CBill* w)
{
    BillWindowTest::trigger(w, "Mnu_CBill_EditBill");
    BillWindowTest::dataset(w, "Qry_Bill")->setValue(QStringLiteral("sCustName"), QStringLiteral("李四"));
}

// The captured `const char*` is a string literal, so the lambda stays valid for as long as the
// cases array.
auto clickCmd(const char* name)
{
    return [name](BillWindowTest&, TFrm_CBill* w) { BillWindowTest::click(w, name); };
}

auto triggerMenu(const char* name)
{
    return [name](BillWindowTest&, TFrm_CBill* w) { BillWindowTest::trigger(w, name); };
}

// The pick is queued only while the bill is being edited or inserted. In browse the window must
// answer with "请先进入单据状态！", and a queued pick would be left over for a later case.
void pickBillMaker(BillWindowTest& t, TFrm_CBill* w)
{
    if (BillWindowTest::dataset(w, "Qry_Bill")->isEditing())
        t.dialogs.pick(QStringLiteral("张三"));
    w->findChild<platform::DbButtonEdit*>(QStringLiteral("txt_sUser"))->clickButton();
}

// No pick is queued: in browse the button is expected to show nothing and change nothing.
void pickCashier(BillWindowTest&, TFrm_CBill* w)
{
    w->findChild<platform::DbButtonEdit*>(QStringLiteral("txt_sCasher"))->clickButton();
}

// Calls the line button's handler directly, as pressing a line's button would.
void lineButton(BillWindowTest&, TFrm_CBill* w)
{
    w->pListButtonClick();
}

}  // namespace

TEST_F(BillWindowTest, CommandsActByTheStateOfTheBill)
{
    // The message shared by 添加药品 and a line's button when the bill is only being browsed.
    const char* enterEdit = "请在修改、新增单据状态修改此数据！";
    // Two bills are stored, so a new bill draws 3. In "new: 新增票据", bill 3 is saved (three stored)
    // and 4 is drawn. Cases differ only in state and command, never in data.
    const CommandCase cases[] = {
        {"browse: 新增票据 starts a bill", browse, clickCmd("cmd_Add"), DatasetState::Insert, 2, "", "XS_00001_0000000003"},
        {"browse: 修改单据 edits", browse, triggerMenu("Mnu_CBill_EditBill"), DatasetState::Edit, 2, "", "XS_00001_0000000002"},
        {"browse: the bill maker's picker asks for the bill state", browse, pickBillMaker, DatasetState::Browse, 2,
         "请先进入单据状态！", "XS_00001_0000000002"},
        {"browse: the cashier's button does nothing", browse, pickCashier, DatasetState::Browse, 2, "",
         "XS_00001_0000000002"},
        {"browse: 添加药品 asks for the bill state", browse, triggerMenu("Mnu_CBill_AddItem"), DatasetState::Browse, 2,
         enterEdit, "XS_00001_0000000002"},
        {"browse: a line's button asks for the bill state", browse, lineButton, DatasetState::Browse, 2, enterEdit,
         "XS_00001_0000000002"},
        {"browse: 上一份 moves", browse, clickCmd("cmd_Up"), DatasetState::Browse, 2, "", "XS_00001_0000000001"},
        {"new: 新增票据 saves it and starts another", newBill, clickCmd("cmd_Add"), DatasetState::Insert, 3, "",
         "XS_00001_0000000004"},
        {"new: 修改单据 does nothing", newBill, triggerMenu("Mnu_CBill_EditBill"), DatasetState::Insert, 2, "",
         "XS_00001_0000000003"},
        {"new: the bill maker is picked", newBill, pickBillMaker, DatasetState::Insert, 2, "", "XS_00001_0000000003"},
        {"new: 上一份 saves it and moves", newBill, clickCmd("cmd_Up"), DatasetState::Browse, 3, "",
         "XS_00001_0000000002"},
        {"edit: 新增票据 saves the changes and starts a bill", editBill, clickCmd("cmd_Add"), DatasetState::Insert, 2, "",
         "XS_00001_0000000003"},
        {"edit: 修改单据 does nothing", editBill, triggerMenu("Mnu_CBill_EditBill"), DatasetState::Edit, 2, "",
         "XS_00001_0000000002"},
        {"edit: 下一份 at the end saves and stays", editBill, clickCmd("cmd_Down"), DatasetState::Browse, 2, "",
         "XS_00001_0000000002"},
    };
    // Supplies "张三" for the bill maker pick.
    inst.addBaseData();
    // Each case empties both tables and stores bills 1 and 2 with one drug line each, so no case
    // sees another's changes.
    for (const CommandCase& c : cases) {
        SCOPED_TRACE(c.what);
        inst.exec(QStringLiteral("Delete From CBill"));
        inst.exec(QStringLiteral("Delete From CList"));
        for (int n : {1, 2}) {
            inst.addBill(bill(n), billwright::kOutpatientBill, 12.5);
            inst.addLine(bill(n), billwright::kDrugLine, QStringLiteral("YP0000000001"), QStringLiteral("阿莫西林"),
                         12.5, 1, 1);
        }
        TFrm_CBill* w = open<TFrm_CBill>();
        c.enterState(*this, w);
        // The log is cleared after entering the state, so only messages caused by the command are
        // compared. A message is expected only when the row names one.
        dialogs.clearLog();
        if (*c.message)
            dialogs.expectMessage();
        c.command(*this, w);
        platform::Dataset* bills = dataset(w, "Qry_Bill");
        EXPECT_EQ(bills->state(), c.stateAfter);
        EXPECT_EQ(inst.count(QStringLiteral("Select Count(*) From CBill")), c.storedBills);
        EXPECT_EQ(dialogs.messages().join(u'|'), QString::fromUtf8(c.message));
        EXPECT_EQ(w->findChild<QLineEdit*>(QStringLiteral("txt_sID"))->text(), QString::fromLatin1(c.current));
        EXPECT_EQ(w->sBillID(), QString::fromLatin1(c.current));
        // Changes posted on the way are stored; a pick lands in the bill.
        const bool edited = inst.scalar(QStringLiteral("Select sCustName From CBill Where sID=:id"),
                                        {{QStringLiteral("id"), bill(2)}}).toString() == u"李四";
        // Only "edit:" rows whose command saves should have stored "李四" for bill 2. For example,
        // "edit: 修改单据 does nothing" must leave "顾客".
        EXPECT_EQ(edited, QByteArray(c.what).startsWith("edit:") && QByteArray(c.what).contains("saves")) << "stored";
        // Only the picking row checks that the picked name sits in the unposted bill's `sUser`.
        if (QByteArray(c.what).contains("is picked")) {
            EXPECT_EQ(bills->value(QStringLiteral("sUser")).toString(), QStringLiteral("张三"));
        }
        // Unposted insert or edit changes are dropped before the window's parent is deleted.
        bills->cancel();
        delete w->parentWidget();
    }
}

TEST_F(BillWindowTest, BillsAreListedByNumberAndDeletingShowsTheBillBefore)
{
    struct DeleteCase {
        int deleted;   // of five
        bool confirmed;
        int shownAfter;
        int left;
    };
    // Deleting the first bill shows the one after it, bill 2. A refusal keeps bill 3 shown and all
    // five bills stored.
    const DeleteCase cases[] = {{3, true, 2, 4}, {5, true, 3, 4}, {1, true, 2, 4}, {3, false, 3, 5}};
    for (const DeleteCase& c : cases) {
        SCOPED_TRACE(c.deleted);
        inst.exec(QStringLiteral("Delete From CBill"));
        inst.exec(QStringLiteral("Delete From CList"));
        // Bills are stored out of order, yet the window orders them by number and opens on bill 5.
        for (int n : {4, 2, 5, 1, 3}) {  // stored out of order
            inst.addBill(bill(n), billwright::kOutpatientBill);
            inst.addLine(bill(n), billwright::kDrugLine, QStringLiteral("YP1"), QStringLiteral("药"), 1, 1, 1);
        }
        TFrm_CBill* w = open<TFrm_CBill>();
        EXPECT_EQ(w->sBillID(), bill(5));  // the last by number
        // Steps back from bill 5 to the one to delete, for example two `cmd_Up` clicks for bill 3.
        for (int n = 5; n > c.deleted; --n)
            click(w, "cmd_Up");
        EXPECT_EQ(w->sBillID(), bill(c.deleted));
        // The answer is queued before the command because the confirmation is modal. It defaults
        // to No.
        dialogs.answerMessage(c.confirmed ? platform::DialogButton::Yes : platform::DialogButton::No);
        trigger(w, "Mnu_CBill_DelBill");
        EXPECT_EQ(dialogs.shown().back().text, QStringLiteral("删除不能恢复，同时将删除子项目，确认吗？"));
        EXPECT_EQ(dialogs.shown().back().caption, QStringLiteral("确认"));
        EXPECT_EQ(dialogs.shown().back().defaultButton, platform::DialogButton::No);
        EXPECT_EQ(w->sBillID(), bill(c.shownAfter));
        // The lines dataset follows the bill now shown.
        EXPECT_EQ(dataset(w, "Qry_List")->value(QStringLiteral("sID")).toString(), bill(c.shownAfter));
        EXPECT_EQ(inst.count(QStringLiteral("Select Count(*) From CBill")), c.left);
        // Each bill had exactly one line, so the `CList` count matching `CBill` shows a deleted
        // bill's line went with it.
        EXPECT_EQ(inst.count(QStringLiteral("Select Count(*) From CList")), c.left);
        delete w->parentWidget();
    }
}

// Both windows draw `kFirst` because neither has stored it. The second window saves first and
// keeps it. The first window's save finds the number taken and draws 2, and its service line,
// total and `OutID` move to that number.
TEST_F(BillWindowTest, ANumberSavedMeanwhileIsDrawnAgainAndTheLinesMoveAlong)
{
    inst.addBaseData();
    TFrm_CBill* first = open<TFrm_CBill>();
    TFrm_CBill* second = open<TFrm_CBill>();
    click(first, "cmd_Add");
    click(second, "cmd_Add");
    ASSERT_EQ(first->sBillID(), kFirst);
    ASSERT_EQ(second->sBillID(), kFirst);  // neither has written anything yet

    action(second, "Mnu_CBill_AutoPrint")->setChecked(false);
    action(first, "Mnu_CBill_AutoPrint")->setChecked(false);
    // A queued pick answers the next picker, here the drug for the second window.
    dialogs.pick(QStringLiteral("阿莫西林"));
    trigger(second, "Mnu_CBill_AddItem");
    click(second, "cmd_Save");
    dialogs.pick(QStringLiteral("血常规"));
    trigger(first, "Mnu_CBill_AddPay");
    click(first, "cmd_Save");

    const QString moved = QStringLiteral("XS_00001_0000000002");
    EXPECT_EQ(first->findChild<QLineEdit*>(QStringLiteral("txt_sID"))->text(), moved);
    EXPECT_EQ(first->sBillID(), moved);
    EXPECT_EQ(inst.scalar(QStringLiteral("Select Group_Concat(sName) From CList Where sID=:id"), {{QStringLiteral("id"), kFirst}})
                  .toString(),
              QStringLiteral("阿莫西林"));
    EXPECT_EQ(inst.scalar(QStringLiteral("Select Group_Concat(sName) From CList Where sID=:id"), {{QStringLiteral("id"), moved}})
                  .toString(),
              QStringLiteral("血常规"));
    // The moved bill's total is its single service line: 10 × 1 × 1.
    EXPECT_DOUBLE_EQ(inst.scalar(QStringLiteral("Select nMoney From CBill Where sID=:id"), {{QStringLiteral("id"), moved}})
                         .toDouble(),
                     10);
    EXPECT_EQ(inst.scalar(QStringLiteral("Select OutID From CBill Where sID=:id"), {{QStringLiteral("id"), moved}}).toString(),
              moved);

    // A third window starts after both, and deleting a bill that was never
    // saved leaves the lines of the stored bill with its old number alone.
    TFrm_CBill* third = open<TFrm_CBill>();
    // Bills 1 and 2 are stored, so the third window draws 3.
    click(third, "cmd_Add");
    EXPECT_EQ(third->sBillID(), QStringLiteral("XS_00001_0000000003"));
    // Bill 3 is stored elsewhere while the third window's bill 3 is still unsaved. Deleting the
    // unsaved bill must not remove that stored line.
    inst.addBill(QStringLiteral("XS_00001_0000000003"), billwright::kOutpatientBill);  // another workstation
    inst.addLine(QStringLiteral("XS_00001_0000000003"), billwright::kDrugLine, QStringLiteral("YP1"),
                 QStringLiteral("别处的行"), 1, 1, 1);
    dialogs.answerMessage(platform::DialogButton::Yes);
    trigger(third, "Mnu_CBill_DelBill");
    EXPECT_EQ(inst.count(QStringLiteral("Select Count(*) From CList Where sName='别处的行'")), 1);
}

TEST_F(BillWindowTest, ALinesButtonPicksAgainFromTheTableOfItsKind)
{
    inst.addBaseData();
    inst.addBill(kFirst, billwright::kOutpatientBill);
    const struct {
        QString kind;
        const char* table;
    } cases[] = {{billwright::kServiceLine, "ServItem"},
                 {QString(), "ServItem"},
                 {billwright::kDrugLine, "Fittings"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.table);
        inst.exec(QStringLiteral("Delete From CList"));
        // The old line has count 4, rate 0.5 and money 6, so a re-pick that resets them to 1, 1
        // and the item's price is visible.
        inst.exec(QStringLiteral("Insert Into CList (sID, sItemID, sName, nPrice, nCount, nRate, nMoney, sUseage) "
                                 "Values (:id, 'X', '旧', 3, 4, 0.5, 6, :kind)"),
                  {{QStringLiteral("id"), kFirst}, {QStringLiteral("kind"), c.kind.isNull() ? QVariant() : c.kind}});
        TFrm_CBill* w = open<TFrm_CBill>();
        trigger(w, "Mnu_CBill_EditBill");
        const QString table = QString::fromLatin1(c.table);
        // The picker is titled with the table's caption.
        const QString title = table == u"Fittings" ? QStringLiteral("商品/服务资料") : QStringLiteral("诊断服务项目");
        // The first press is refused in the picker, and only its title is checked. The second
        // press takes the queued pick.
        dialogs.answerModal([title](QDialog& d) {
            EXPECT_EQ(d.windowTitle(), title);
            return int(QDialog::Rejected);
        });
        w->pListButtonClick();
        dialogs.pick(table == u"Fittings" ? QStringLiteral("阿莫西林") : QStringLiteral("血常规"));
        w->pListButtonClick();
        platform::Dataset* lines = dataset(w, "Qry_List");
        EXPECT_DOUBLE_EQ(lines->value(QStringLiteral("nCount")).toDouble(), 1);
        EXPECT_DOUBLE_EQ(lines->value(QStringLiteral("nRate")).toDouble(), 1);
        // Money equals the picked item's price: 12.5 for 阿莫西林, 10 for 血常规.
        EXPECT_DOUBLE_EQ(lines->value(QStringLiteral("nMoney")).toDouble(), table == u"Fittings" ? 12.5 : 10);
        lines->cancel();
        dataset(w, "Qry_Bill")->cancel();
        delete w->parentWidget();
    }
}

TEST_F(BillWindowTest, ABillStartedOnAnEmptyListTakesLinesAndIsSavedBySave)
{
    inst.addBaseData();
    auto* w = open<billwright::TFrm_PayBill>();
    action(w, "Mnu_CBill_AutoPrint")->setChecked(false);
    click(w, "cmd_Save");  // nothing to edit: a new bill, saved at once
    // The discharge bill numbers start with "JS" rather than "XS".
    const QString number = QStringLiteral("JS_00001_0000000001");
    EXPECT_EQ(w->sBillID(), number);
    EXPECT_EQ(inst.count(QStringLiteral("Select Count(*) From CBill")), 1);
    // The saved empty bill can then be edited. Adding the 12.5 drug and saving puts that total on
    // the bill and the bill's number on its line.
    trigger(w, "Mnu_CBill_EditBill");
    dialogs.pick(QStringLiteral("阿莫西林"));
    trigger(w, "Mnu_CBill_AddItem");
    click(w, "cmd_Save");
    EXPECT_DOUBLE_EQ(inst.scalar(QStringLiteral("Select nMoney From CBill")).toDouble(), 12.5);
    EXPECT_EQ(inst.scalar(QStringLiteral("Select sID From CList")).toString(), number);
}

TEST_F(BillWindowTest, HeaderEditorsTakeTheEditorStyleControllersColour)
{
    for (TFrm_Bill* w : std::initializer_list<TFrm_Bill*>{open<TFrm_CBill>(), open<billwright::TFrm_PayBill>()}) {
        SCOPED_TRACE(w->objectName().toStdString());
        const auto editors = w->findChild<QWidget*>(QStringLiteral("Panel_Bill"))->findChildren<QLineEdit*>();
        // Guards against passing with no editors to check.
        ASSERT_FALSE(editors.isEmpty());
        for (QLineEdit* editor : editors)
            EXPECT_EQ(editor->palette().color(QPalette::Base), QColor(0xC1EEFF)) << editor->objectName().toStdString();
    }
}

TEST_F(BillWindowTest, AWindowOnManyBillsReadsTheBillsAsTheyAreShown)
{
    for (int n = 1; n <= 250; ++n)
        inst.addBill(bill(n), billwright::kOutpatientBill);
    TFrm_CBill* w = open<TFrm_CBill>();
    action(w, "Mnu_CBill_AutoPrint")->setChecked(false);
    platform::Dataset* bills = dataset(w, "Qry_Bill");
    EXPECT_EQ(w->sBillID(), bill(250));
    EXPECT_EQ(bills->recordCount(), 250);
    // All 250 bills are counted, but at least 100 are not read yet.
    EXPECT_GE(bills->unreadCount(), 100);  // the bills before the last pages wait
    // Fifty-one `cmd_Up` clicks take the window from 250 to 199, into bills not read when it
    // opened.
    for (int n = 250; n > 199; --n)
        click(w, "cmd_Up");  // over a page's edge
    EXPECT_EQ(w->sBillID(), bill(199));
    EXPECT_EQ(bills->value(QStringLiteral("sID")).toString(), bill(199));
    dialogs.answerMessage(platform::DialogButton::Yes);
    trigger(w, "Mnu_CBill_DelBill");
    // Deleting 199 shows the bill before it. From 198, `cmd_Down` skips the deleted number and
    // reaches 200.
    EXPECT_EQ(w->sBillID(), bill(198));
    EXPECT_EQ(bills->recordCount(), 249);
    click(w, "cmd_Down");
    EXPECT_EQ(w->sBillID(), bill(200));
    click(w, "cmd_Add");
    click(w, "cmd_Save");
    // A new bill draws one past the highest stored number, 251, bringing the count back to 250.
    EXPECT_EQ(w->sBillID(), bill(251));
    EXPECT_EQ(bills->recordCount(), 250);
    EXPECT_EQ(bills->recNo(), 249);
    EXPECT_EQ(inst.count(QStringLiteral("Select Count(*) From CBill")), 250);
    // Going to the first bill reads the page holding bill 1.
    bills->first();  // the first page is read only now
    EXPECT_EQ(w->sBillID(), bill(1));
}
