// Printing bills: what a print reads, the options around it, the failures it
// reports, and the shipped templates.
#include "BillWindowFixture.h"

#include "BillCodes.h"
#include "DocumentXlsxExport.h"
#include "PackageReader.h"
#include "BandItem.h"
#include "DesignScene.h"
#include "DesignView.h"
#include "FieldList.h"
#include "Report.h"
#include "ReportDesigner.h"
#include "TypedKeys.h"
#include "ReportDocument.h"
#include "TFrm_CBill.h"
#include "TFrm_PayBill.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QRegularExpression>
#include <QTest>

#include <algorithm>
#include <optional>

using billwright::TFrm_CBill;

namespace {

// Two outpatient bills; the window opens on the second, and cmd_Up moves to the first.
const QString kFirst = QStringLiteral("XS_00001_0000000001");
const QString kSecond = QStringLiteral("XS_00001_0000000002");

}  // namespace

// Each test starts with base data and the two bills above. Each bill has one 12.5 drug line in
// section BM00001 and its own customer name, so a print can be told apart by the name it shows.
struct PrintTest : BillWindowTest {
    void SetUp() override
    {
        inst.addBaseData();
        for (const auto& [id, customer] : {std::pair{kFirst, "甲顾客"}, std::pair{kSecond, "乙顾客"}}) {
            inst.addBill(id, billwright::kOutpatientBill, 12.5);
            inst.exec(QStringLiteral("Update CBill Set sCustName=:name Where sID=:id"),
                      {{QStringLiteral("name"), QString::fromUtf8(customer)}, {QStringLiteral("id"), id}});
            inst.addLine(id, billwright::kDrugLine, QStringLiteral("YP0000000001"), QStringLiteral("阿莫西林"), 12.5, 1,
                         1, QStringLiteral("BM00001"));
        }
    }

    // Points the window's printer at a PDF in the installation directory. Call it before a print
    // without preview, then read the file's text from the returned path.
    QString pdf(billwright::TFrm_Bill* w, const char* name)
    {
        const QString path = inst.dir.filePath(QString::fromLatin1(name));
        w->Rpt_Main->printer().setOutputFormat(QPrinter::PdfFormat);
        w->Rpt_Main->printer().setOutputFileName(path);
        return path;
    }

    // Queues one answer for the next modal dialog, which must be the preview. Rejecting it closes
    // the preview and leaves the prepared document in Rpt_Main for the checks that follow.
    void expectPreview()
    {
        dialogs.answerModal([](QDialog& d) {
            EXPECT_EQ(d.objectName(), QStringLiteral("ReportPreview"));
            return int(QDialog::Rejected);
        });
    }
};

TEST_F(PrintTest, TheDetailPrintReadsTheSummaryOfTheBillOnScreen)
{
    TFrm_CBill* w = open<TFrm_CBill>();  // on the second bill
    // With preview on, the print waits on the dialog answered by expectPreview.
    action(w, "Pm_Print_Preview")->setChecked(true);
    expectPreview();
    click(w, "cmd_Print");
    ASSERT_EQ(w->Rpt_Main->document().pageCount(), 1);
    EXPECT_TRUE(w->Rpt_Main->document().texts(0).join(u' ').contains(QStringLiteral("乙顾客")));

    click(w, "cmd_Up");
    action(w, "Pm_Print_Preview")->setChecked(false);
    // No dialog answer is queued for this print, so both options are off and the output goes to
    // the file set by pdf.
    action(w, "Pm_Print_PreConfig")->setChecked(false);
    const QString detail = pdf(w, "detail.pdf");
    // The list print renders the first bill only: its customer and number are in the file, and the
    // second bill's customer is not.
    trigger(w, "PM_Print_List");
    const QString text = reporttest::pdfText(detail);
    EXPECT_TRUE(text.contains(QStringLiteral("甲顾客"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("乙顾客"))) << text.toStdString();
    EXPECT_TRUE(text.contains(kFirst));
}

// A bill over more sections than the merged receipt has rows: the last row
// gathers the rest, so the amounts printed add up to the printed total, each
// with two decimals as the total has them.
TEST_F(PrintTest, TheMergedReceiptOfFiveSectionsAddsUpToItsTotal)
{
    // Six lines over five sections add up to the stored 73.85: 内科 12.50 and 3.35, 检验科 10, 放射科 25,
    // 外科 8 and 药房 15.
    const QString third = QStringLiteral("XS_00001_0000000003");
    inst.addSection(QStringLiteral("BM00003"), QStringLiteral("放射科"));
    inst.addSection(QStringLiteral("BM00004"), QStringLiteral("外科"));
    inst.addSection(QStringLiteral("BM00005"), QStringLiteral("药房"));
    inst.addBill(third, billwright::kOutpatientBill, 73.85);
    struct Line { const char* section; const char* name; double price; };
    const Line lines[] = {{"BM00001", "阿莫西林", 12.5}, {"BM00001", "维C", 3.35},  {"BM00002", "血常规", 10},
                          {"BM00003", "胸片", 25},        {"BM00004", "换药", 8},    {"BM00005", "甘草片", 15}};
    for (const Line& l : lines)
        inst.addLine(third, billwright::kDrugLine, QStringLiteral("YP0000000001"), QString::fromUtf8(l.name), l.price,
                     1, 1, QString::fromLatin1(l.section));

    TFrm_CBill* w = open<TFrm_CBill>();  // on the newest bill
    action(w, "Pm_Print_Preview")->setChecked(true);
    expectPreview();
    click(w, "cmd_Print");
    ASSERT_EQ(w->Rpt_Main->document().pageCount(), 1);
    const QStringList texts = w->Rpt_Main->document().texts(0);

    // An amount is one number with exactly two decimals, such as 23.00 or -1.50.
    static const QRegularExpression amount(QStringLiteral("^-?[0-9]+\\.[0-9]{2}$"));
    // A single text may hold several amounts, one per line, with any of the three line break
    // forms.
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\r|\n"));
    double printed = 0;
    int amounts = 0;
    std::optional<double> total;
    for (const QString& text : texts) {
        // The total text begins with the five characters 合计金额：, so mid(5) leaves the number.
        // Thousands commas are dropped before parsing.
        if (text.startsWith(QStringLiteral("合计金额："))) {
            total = text.mid(5).remove(u',').toDouble();
            continue;
        }
        // Texts that are not wholly amounts, such as section names, are skipped. For example,
        // "12.50\r\n3.35" adds 15.85 and counts two amounts.
        const QStringList parts = text.split(lineBreak, Qt::SkipEmptyParts);
        if (parts.isEmpty() || !std::all_of(parts.begin(), parts.end(),
                                            [](const QString& p) { return amount.match(p).hasMatch(); }))
            continue;
        for (const QString& p : parts)
            printed += p.toDouble();
        amounts += int(parts.size());
    }
    ASSERT_TRUE(total.has_value()) << texts.join(u'|').toStdString();
    EXPECT_NEAR(*total, 73.85, 0.001);
    // Because the gathering row drops nothing, the printed amounts add up to the total to within
    // 0.001.
    EXPECT_NEAR(printed, *total, 0.001) << texts.join(u'|').toStdString();
    EXPECT_EQ(amounts, 5);  // 内科's two lines, 检验科, 放射科, and 外科 with 药房 gathered
    EXPECT_TRUE(texts.contains(QStringLiteral("其他"))) << texts.join(u'|').toStdString();
    EXPECT_TRUE(texts.contains(QStringLiteral("外科、药房"))) << texts.join(u'|').toStdString();
    // 23.00 is the gathered row: 外科 8 plus 药房 15.
    EXPECT_TRUE(texts.contains(QStringLiteral("23.00")));

    // Saved as a spreadsheet from the preview, every amount is a number.
    const QString sheet = inst.dir.filePath(QStringLiteral("receipt.xlsx"));
    platform::report::DocumentXlsxExport::write(w->Rpt_Main->document(), sheet);
    int numbers = 0;
    // In the xlsx format a cell of type s holds shared text, so an amount stored there would not
    // be a number. The five amounts are instead expected as numeric cells formatted 0.00.
    for (const reporttest::Cell& cell : reporttest::readSheet(sheet)) {
        EXPECT_FALSE(cell.type == u"s" && amount.match(cell.text).hasMatch()) << "an amount stored as text: "
                                                                              << cell.text.toStdString();
        if (cell.type != u"s" && cell.numberFormat == u"0.00")
            ++numbers;
    }
    EXPECT_EQ(numbers, 5);
}

TEST_F(PrintTest, TheSectionQueryGoesToTheClipboardWhenAsked)
{
    TFrm_CBill* w = open<TFrm_CBill>();
    // A known text goes on the clipboard first, so any write by the print would show.
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    action(w, "Pm_Print_Preview")->setChecked(true);
    expectPreview();
    click(w, "cmd_Print");
    // Without Mnu_CBill_SQLClip the print leaves the clipboard alone.
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("before"));

    action(w, "Mnu_CBill_SQLClip")->setChecked(true);
    expectPreview();
    click(w, "cmd_Print");
    // With the option checked, the section query is copied as the text the print runs, line break
    // included.
    EXPECT_EQ(QGuiApplication::clipboard()->text(),
              QStringLiteral("Select * From vListMedicalTypeFullCheck \nWhere sSection=:sBaseID And sID=:sID"));
}

TEST_F(PrintTest, ATemplateChangedInTheDesignerPrintsItsChange)
{
    using platform::report::ReportDesigner;
    TFrm_CBill* w = open<TFrm_CBill>();
    // This is the merged template on disk. Its bytes are kept to compare with the backup the
    // designer writes on save.
    const QString file = inst.base + QStringLiteral("/Reports/门诊票据单合并打印.rmf");
    QFile original(file);
    ASSERT_TRUE(original.open(QIODevice::ReadOnly));
    const QByteArray before = original.readAll();
    original.close();

    // The preview's 设计 opens the designer on the template it shows, with
    // the window's variables and data; what is saved there shows at once.
    QStringList shown;
    // Answers are taken in order. The first goes to the preview, whose design action opens the
    // designer, which takes the next answer. shown is read after the designer returns, so it holds
    // the document with the saved change.
    dialogs.answerModal([&](QDialog& preview) {
        preview.findChild<QAction*>(QStringLiteral("act_Design"))->trigger();
        shown = w->Rpt_Main->document().texts(0);
        return int(QDialog::Rejected);
    });
    dialogs.answerModal([](QDialog& d) {
        // A reference dynamic_cast throws std::bad_cast if the modal dialog is not the designer.
        auto& designer = dynamic_cast<ReportDesigner&>(d);
        designer.activateWindow();
        // The designer must be active for the key clicks below to reach it.
        EXPECT_TRUE(QTest::qWaitForWindowActive(&designer));
        auto* fields = designer.findChild<platform::report::FieldList*>(QStringLiteral("tv_Fields"));
        // The field list offers the window's variables as well as the fields of RDD_Main.
        EXPECT_NE(fields->itemFor(QStringLiteral("[药品费用大写]")), nullptr);
        EXPECT_NE(fields->itemFor(QStringLiteral("[_SECTIONNAME1]")), nullptr);
        EXPECT_NE(fields->itemFor(QStringLiteral("[RDD_Main.sName]")), nullptr);
        QWidget* viewport = designer.view()->viewport();
        // A point inside the first band, where the title lies, is mapped from band to scene to
        // viewport for the click that selects it.
        const QPointF title = designer.scene().bandItem(0)->mapToScene(QPointF(95, 4));
        QTest::mouseClick(viewport, Qt::LeftButton, Qt::NoModifier, designer.view()->mapFromScene(title));
        auto* text = designer.findChild<QPlainTextEdit*>(QStringLiteral("ed_Text"));
        text->setFocus(Qt::OtherFocusReason);
        // Ctrl+A selects the old title, so the typed text replaces it.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
        clinictest::typeKeys(QApplication::focusWidget(), QStringLiteral("门诊收费票据（第二联）"));
        // Tab leaves the editor before the view takes the focus for Ctrl+S, the save.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        designer.view()->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::ControlModifier);
        return int(QDialog::Rejected);
    });
    action(w, "Pm_Print_Preview")->setChecked(true);
    // One print drives both queued answers: first the preview, then the designer opened from it.
    click(w, "cmd_Print");
    EXPECT_TRUE(shown.contains(QStringLiteral("门诊收费票据（第二联）"))) << shown.join(u'|').toStdString();
    QFile backup(file + QStringLiteral(".bak"));
    ASSERT_TRUE(backup.open(QIODevice::ReadOnly));
    // Saving kept the previous template as .bak, byte for byte.
    EXPECT_EQ(backup.readAll(), before);

    // The next print renders the saved template.
    action(w, "Pm_Print_Preview")->setChecked(false);
    action(w, "Pm_Print_PreConfig")->setChecked(false);
    const QString merged = pdf(w, "merged.pdf");
    click(w, "cmd_Print");
    const QString text = reporttest::pdfText(merged);
    EXPECT_TRUE(text.contains(QStringLiteral("门诊收费票据（第二联）"))) << text.toStdString();
    // Every queued answer was used, so the preview and the designer were both shown.
    EXPECT_EQ(dialogs.pendingAnswers(), 0);
}

TEST_F(PrintTest, MissingTemplatesAndTheDesignerAreReportedAndAnEmptyNumberPrintsNothing)
{
    // With the merged template gone, the print reports one message that starts with 打印出错！ and
    // names the template.
    ASSERT_TRUE(QFile::remove(inst.base + QStringLiteral("/Reports/门诊票据单合并打印.rmf")));
    TFrm_CBill* w = open<TFrm_CBill>();
    dialogs.expectMessage();
    click(w, "cmd_Print");
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_TRUE(dialogs.messages().constLast().startsWith(QStringLiteral("打印出错！")))
        << dialogs.messages().constLast().toStdString();
    EXPECT_TRUE(dialogs.messages().constLast().contains(QStringLiteral("门诊票据单合并打印"), Qt::CaseInsensitive))
        << dialogs.messages().constLast().toStdString();

    QString designed;
    // The designer's title tells which template it opened.
    dialogs.answerModal([&designed](QDialog& d) {
        designed = d.windowTitle();
        return int(QDialog::Rejected);
    });
    trigger(w, "N2");  // 报表设计: the designer on 门诊票据.rmf
    EXPECT_EQ(designed, QStringLiteral("报表设计 - 门诊票据.rmf"));

    // With no bills, the new window shows no number and neither print shows a dialog, so the count
    // stays at the one earlier message.
    inst.exec(QStringLiteral("Delete From CBill"));
    TFrm_CBill* empty = open<TFrm_CBill>();
    click(empty, "cmd_Print");  // no number shown: no dialog at all
    trigger(empty, "PM_Print_List");
    EXPECT_EQ(dialogs.messages().size(), 1);
}

TEST_F(PrintTest, TheDischargePrintWithoutPreviewAlwaysShowsThePrintDialog)
{
    // One discharge bill of 12.50, shown in the discharge window.
    inst.addBill(QStringLiteral("JS_00001_0000000001"), billwright::kDischargeBill, 12.5);
    inst.addLine(QStringLiteral("JS_00001_0000000001"), billwright::kDrugLine, QStringLiteral("YP0000000001"),
                 QStringLiteral("阿莫西林"), 12.5, 1, 1);
    auto* w = open<billwright::TFrm_PayBill>();
    action(w, "Mnu_CBill_PreviewFirst")->setChecked(false);
    const QString merged = pdf(w, "discharge.pdf");
    // The print dialog is modal, so its answer is queued before the click.
    dialogs.acceptPrintDialog();
    click(w, "cmd_Print");
    const QString text = reporttest::pdfText(merged);
    // 壹拾贰元伍角整 is the bill's 12.50 spelled out in capital amount form.
    EXPECT_TRUE(text.contains(QStringLiteral("壹拾贰元伍角整"))) << text.toStdString();
}

TEST(BillTemplates, ShippedTemplatesReadAndTheStatisticsListSumsItsRows)
{
    BillInstallation inst;
    // Every shipped template must be present by name and must load without throwing.
    const QStringList names = QDir(inst.base + QStringLiteral("/Reports")).entryList({QStringLiteral("*.rmf")});
    for (const char* expected : {"门诊票据单合并打印.rmf", "门诊票据单清单打印.rmf", "住院收费单合并打印.rmf",
                                 "住院收费单明细打印.rmf", "门诊票据.rmf", "业务统计表.rmf"}) {
        EXPECT_TRUE(names.contains(QString::fromUtf8(expected))) << expected;
    }
    for (const QString& name : names) {
        platform::report::Report report;
        EXPECT_NO_THROW(report.loadFromFile(inst.base + QStringLiteral("/Reports/") + name)) << name.toStdString();
    }

    // Two bills of 10.25 and 20.50; arg fills the last digit, giving ...0001 and ...0002.
    for (int n : {1, 2})
        inst.addBill(QStringLiteral("XS_00001_000000000%1").arg(n), billwright::kOutpatientBill, 10.25 * n);
    platform::Dataset statistics(&inst.conn);
    // The query supplies the fields the statistics template reads; the list columns are constants
    // or Null.
    statistics.setSql(QStringLiteral(
        "Select sID, dDate, nMoney As nAllMoney, sCustID, sCustName, nMoney, 0 As nListCount, 0 As nListMoney, "
        "0 As nListMedicinMoney, Null As nListCheckMoney, sUseage From CBill"));
    statistics.open();
    platform::report::Report report;
    report.loadFromFile(inst.base + QStringLiteral("/Reports/业务统计表.rmf"));
    // The template reads its rows from the dataset named RDD_Main.
    report.setDataset(QStringLiteral("RDD_Main"), &statistics);
    const QStringList texts = report.prepare().texts(0);
    EXPECT_TRUE(texts.contains(QStringLiteral("XS_00001_0000000002")));
    // 30.75 is the sum of the two rows, 10.25 + 20.50.
    EXPECT_TRUE(texts.contains(QStringLiteral("30.75"))) << texts.join(u'|').toStdString();
}
