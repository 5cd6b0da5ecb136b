// Both bill windows from a new bill to its printed receipt and back: lines
// picked through the real picker library, count and rate typed into the
// grid, saved, printed to PDF, reopened through the main window and deleted.
#include "BillWindowFixture.h"

#include "BillCodes.h"
#include "DataGrid.h"
#include "DbButtonEdit.h"
#include "PackageReader.h"
#include "Report.h"
#include "ReportPreview.h"
#include "TFrm_CBill.h"
#include "TFrm_PayBill.h"

#include <QDateTime>
#include <QLineEdit>
#include <QPrinter>

using billwright::TFrm_CBill;
using billwright::TFrm_PayBill;

namespace {

void printTo(billwright::TFrm_Bill* window, const QString& pdf)
{
    // The report prints to a PDF file instead of a device, and expectText later reads that file
    // back.
    window->Rpt_Main->printer().setOutputFormat(QPrinter::PdfFormat);
    window->Rpt_Main->printer().setOutputFileName(pdf);
}

/// The two lines every bill of these tests gets: 阿莫西林 12.5 and 血常规
/// 10 × 2 at rate 0.9 (18), picked through the menu entries.
void addTwoLines(BillWindowTest& t, billwright::TFrm_Bill* w, const char* focusField)
{
    platform::Dataset* lines = BillWindowTest::dataset(w, "Qry_List");
    // The queued pick answers the picker that the menu entry opens, choosing the item by its name.
    t.dialogs.pick(QStringLiteral("阿莫西林"));
    BillWindowTest::trigger(w, "Mnu_CBill_AddItem");
    ASSERT_EQ(lines->recordCount(), 1);
    EXPECT_DOUBLE_EQ(lines->value(QStringLiteral("nPrice")).toDouble(), 12.5);
    EXPECT_DOUBLE_EQ(lines->value(QStringLiteral("nCount")).toDouble(), 1);
    EXPECT_DOUBLE_EQ(lines->value(QStringLiteral("nRate")).toDouble(), 1);
    EXPECT_DOUBLE_EQ(lines->value(QStringLiteral("nMoney")).toDouble(), 12.5);
    EXPECT_EQ(lines->value(QStringLiteral("sUseage")).toString(), billwright::kDrugLine);
    // After a pick the cursor lands on the first column to type: nCount in the outpatient window,
    // nPrice in the discharge one.
    EXPECT_EQ(w->GridView->currentIndex().column(), w->GridView->columnOfField(QString::fromLatin1(focusField)));
    // The outpatient grid has a section column: the next line picked takes
    // the section of the focused one.
    const bool sections = w->GridView->columnOfField(QStringLiteral("sSection")) >= 0;
    // The section is typed on the first line before the second is picked, so the second line can
    // be checked for inheriting it.
    if (sections)
        BillWindowTest::typeCell(w, "sSection", QStringLiteral("BM00001"));

    t.dialogs.pick(QStringLiteral("血常规"));
    BillWindowTest::trigger(w, "Mnu_CBill_AddPay");
    ASSERT_EQ(lines->recordCount(), 2);
    EXPECT_EQ(lines->value(QStringLiteral("sUseage")).toString(), billwright::kServiceLine);
    // Without a section column the inherited value is empty. The second line comes to 10 × 2 × 0.9
    // = 18, so the bill totals 12.5 + 18 = 30.5.
    EXPECT_EQ(lines->value(QStringLiteral("sSection")).toString(), sections ? QStringLiteral("BM00001") : QString());
    BillWindowTest::typeCell(w, "nCount", 2);
    BillWindowTest::typeCell(w, "nRate", 0.9);
}

void expectText(const QString& pdf, std::initializer_list<const char*> expected)
{
    const QString text = reporttest::pdfText(pdf);
    for (const char* e : expected)
        EXPECT_TRUE(text.contains(QString::fromUtf8(e))) << e << "\n" << text.toStdString();
}

/// The main window's ViewBill / ViewPayBill shows the bill alone; it is
/// deleted there and the window closed.
void queueReopenAndDelete(BillWindowTest& t, const QString& billID)
{
    // The main window shows the bill in a modal dialog, and this answer does the work inside it. t
    // is captured by reference, so the test must outlive the call to ViewBill / ViewPayBill.
    t.dialogs.answerModal([&t, billID](QDialog& d) {
        auto* one = d.findChild<billwright::TFrm_Bill*>();
        EXPECT_NE(one, nullptr);
        if (!one)
            return int(QDialog::Rejected);
        // Activating the window only when its first activation is still pending keeps its data
        // from being opened twice.
        if (one->isFirstActivationPending())
            one->FormActivate();
        EXPECT_EQ(BillWindowTest::dataset(one, "Qry_Bill")->recordCount(), 1);
        EXPECT_EQ(BillWindowTest::dataset(one, "Qry_List")->recordCount(), 2);
        // With a single bill listed, moving down and back up must land on the same bill.
        BillWindowTest::click(one, "cmd_Down");
        BillWindowTest::click(one, "cmd_Up");
        EXPECT_EQ(one->sBillID(), billID);
        // The delete confirmation is queued before the trigger because the confirmation is asked
        // modally during it.
        t.dialogs.answerMessage(platform::DialogButton::Yes);
        BillWindowTest::trigger(one, "Mnu_CBill_DelBill");
        EXPECT_TRUE(BillWindowTest::dataset(one, "Qry_Bill")->isEmpty());
        EXPECT_TRUE(BillWindowTest::dataset(one, "Qry_List")->isEmpty());
        one->close();
        return int(QDialog::Rejected);
    });
}

void expectStoredBill(BillInstallation& inst, const QString& number, double total)
{
    const QVariantMap id{{QStringLiteral("sID"), number}};
    EXPECT_DOUBLE_EQ(inst.scalar(QStringLiteral("Select nMoney From CBill Where sID=:sID"), id).toDouble(), total);
    // The 血常规 line is stored at 18, which is 10 × 2 × 0.9.
    EXPECT_DOUBLE_EQ(inst.scalar(QStringLiteral("Select nMoney From CList Where sID=:sID And sName='血常规'"), id)
                         .toDouble(),
                     18);
    EXPECT_EQ(inst.count(QStringLiteral("Select Count(*) From CList Where sID=:sID"), id), 2);
}

}  // namespace

TEST_F(BillWindowTest, OutpatientBillIsWrittenPrintedReopenedAndDeleted)
{
    inst.addBaseData();
    // A bill of the other kind, added so the window can be seen to leave it out.
    inst.addBill(QStringLiteral("JS_00001_0000000007"), billwright::kDischargeBill);
    TFrm_CBill* w = open<TFrm_CBill>();
    platform::Dataset* bills = dataset(w, "Qry_Bill");
    platform::Dataset* lines = dataset(w, "Qry_List");
    EXPECT_TRUE(bills->isEmpty());  // discharge bills are not listed here
    EXPECT_TRUE(lines->isEmpty());

    // No bill yet: no lines can be added, and moving shows nothing.
    dialogs.expectMessage();
    trigger(w, "Mnu_CBill_AddItem");
    EXPECT_EQ(dialogs.messages().constLast(), QStringLiteral("请在修改、新增单据状态修改此数据！"));
    click(w, "cmd_Up");
    EXPECT_TRUE(lines->isEmpty());

    // The new bill takes the first number: the prefix "XS_00001_" followed by 1, padded to the
    // bill number width.
    click(w, "cmd_Add");
    auto* number = w->findChild<QLineEdit*>(QStringLiteral("txt_sID"));
    const QString billID = QStringLiteral("XS_00001_0000000001");
    EXPECT_EQ(number->text(), billID);
    EXPECT_EQ(w->sBillID(), billID);
    EXPECT_EQ(bills->value(QStringLiteral("sUser")).toString(), QStringLiteral("root"));

    addTwoLines(*this, w, "nCount");
    // The second line's section is changed after the inherited one, so the two lines end with
    // different sections.
    typeCell(w, "sSection", QStringLiteral("BM00002"));

    dialogs.pick(QStringLiteral("张三"));
    w->findChild<platform::DbButtonEdit*>(QStringLiteral("txt_sCasher"))->clickButton();
    EXPECT_EQ(bills->value(QStringLiteral("sCasher")).toString(), QStringLiteral("张三"));
    // In this window, choosing a casher also sets sUser. The discharge test below keeps sUser as
    // root.
    EXPECT_EQ(bills->value(QStringLiteral("sUser")).toString(), QStringLiteral("张三"));

    // "保存后打印" is on: the merged receipt prints after the save.
    const QString merged = inst.dir.filePath(QStringLiteral("merged.pdf"));
    printTo(w, merged);
    // The print dialog answer is queued before the save because the receipt prints during the
    // save.
    dialogs.acceptPrintDialog();
    click(w, "cmd_Save");
    expectStoredBill(inst, billID, 30.5);
    EXPECT_EQ(bills->state(), platform::DatasetState::Browse);
    // 叁拾元伍角整 is 30.50 written in capital form.
    expectText(merged, {"门诊收费票据", "内科", "检验科", "阿莫西林", "血常规", "30.50", "叁拾元伍角整", "张三"});

    // The detail list straight to the printer, with each item's category.
    action(w, "Pm_Print_PreConfig")->setChecked(false);
    const QString detail = inst.dir.filePath(QStringLiteral("detail.pdf"));
    printTo(w, detail);
    trigger(w, "PM_Print_List");
    expectText(detail, {"门诊收费清单", "西药", "检查", "30.50", "叁拾元伍角整"});

    // The bill is already saved, so the close query lets the window go.
    ASSERT_TRUE(closeWindow(w));

    queueReopenAndDelete(*this, billID);
    EXPECT_TRUE(mdi->ViewBill(billID));
    // The deletion in the reopened window removed the bill and all its lines.
    EXPECT_EQ(inst.count(QStringLiteral("Select Count(*) From CBill Where sUseage='1102001'")), 0);
    EXPECT_EQ(inst.count(QStringLiteral("Select Count(*) From CList")), 0);
}

TEST_F(BillWindowTest, DischargeBillIsWrittenPreviewedReopenedAndDeleted)
{
    inst.addBaseData();
    // An outpatient bill that this window must not list and that the deletion must leave in place.
    inst.addBill(QStringLiteral("XS_00001_0000000041"), billwright::kOutpatientBill);
    TFrm_PayBill* w = open<TFrm_PayBill>();
    platform::Dataset* bills = dataset(w, "Qry_Bill");
    EXPECT_TRUE(bills->isEmpty());

    click(w, "cmd_Add");
    const QString billID = QStringLiteral("JS_00001_0000000001");
    EXPECT_EQ(w->findChild<QLineEdit*>(QStringLiteral("txt_sID"))->text(), billID);
    // Kept to check that the save does not change the bill's time of day.
    const QDateTime started = bills->value(QStringLiteral("dDate")).toDateTime();

    addTwoLines(*this, w, "nPrice");
    EXPECT_EQ(w->GridView->columnOfField(QStringLiteral("sSection")), -1);

    dialogs.pick(QStringLiteral("检验"));
    w->findChild<platform::DbButtonEdit*>(QStringLiteral("txt_sSection1"))->clickButton();
    dialogs.pick(QStringLiteral("张三"));
    w->findChild<platform::DbButtonEdit*>(QStringLiteral("txt_sCasher"))->clickButton();
    auto* prepaid = w->findChild<QLineEdit*>(QStringLiteral("txt_nMoney2"));
    prepaid->setText(QStringLiteral("500"));
    // setText does not emit textEdited, so it is emitted by hand for the window to take the value
    // as typed.
    emit prepaid->textEdited(QStringLiteral("500"));

    // "保存后打印" and "打印先预览" are on: the merged bill is previewed, and
    // saved from the preview as PDF.
    const QString merged = inst.dir.filePath(QStringLiteral("discharge.pdf"));
    // The file, message and preview answers are all queued before the save, since each appears
    // modally while cmd_Save runs.
    dialogs.answerFile(merged);
    dialogs.expectMessage();   // where the file went
    dialogs.answerModal([](QDialog& d) {
        EXPECT_NE(qobject_cast<platform::report::ReportPreview*>(&d), nullptr);
        if (auto* save = d.findChild<QAction*>(QStringLiteral("act_ExportPdf")))
            save->trigger();
        return int(QDialog::Rejected);
    });
    click(w, "cmd_Save");

    expectStoredBill(inst, billID, 30.5);
    const QVariantMap id{{QStringLiteral("sID"), billID}};
    EXPECT_EQ(inst.scalar(QStringLiteral("Select sSection1 From CBill Where sID=:sID"), id).toString(),
              QStringLiteral("检验科"));
    EXPECT_EQ(inst.scalar(QStringLiteral("Select sCasher || '/' || sUser From CBill Where sID=:sID"), id).toString(),
              QStringLiteral("张三/root"));
    EXPECT_DOUBLE_EQ(inst.scalar(QStringLiteral("Select nPreMoney From CBill Where sID=:sID"), id).toDouble(), 500);
    EXPECT_EQ(bills->value(QStringLiteral("dDate")).toDateTime().time(), started.time());
    expectText(merged, {"住院收费结算单", "西药", "检查", "30.50", "叁拾元伍角整", "500.00", "检验科"});

    ASSERT_TRUE(closeWindow(w));

    queueReopenAndDelete(*this, billID);
    EXPECT_TRUE(mdi->ViewPayBill(billID));
    EXPECT_EQ(inst.count(QStringLiteral("Select Count(*) From CBill Where sUseage='1105003'")), 0);
    EXPECT_EQ(inst.count(QStringLiteral("Select Count(*) From CList")), 0);
    EXPECT_EQ(inst.count(QStringLiteral("Select Count(*) From CBill")), 1);  // the outpatient bill stays
}
