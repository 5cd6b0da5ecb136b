// What leaves the report layer: PDF files, the printer, and the preview
// window driven through its named actions and the scripted dialogs.
#include "MemoryCursor.h"
#include "PdfExport.h"
#include "PdfTextMap.h"
#include "Report.h"
#include "ReportEngine.h"
#include "ReportError.h"
#include "ReportPreview.h"
#include "TemplateReader.h"
#include "TestSupport.h"

#include "ScriptedDialogService.h"

#include <QAction>
#include <QDate>
#include <QDialog>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QSet>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>

using namespace platform::report;

namespace {

// The list template has a centred title band, a master-data band repeated for each RDD_Main row
// with name, ID and amount boxes (the amount is formatted to two decimals), and a right-aligned
// page footer that is filled with the page number and the page count. Positions and sizes are in
// millimetres.
const char* kList = R"(<clinic-report version="1" title="残疾鉴定情况表">
  <page paper="A4" margins="10"/>
  <band type="title" height="12"><text x="0" y="0" width="190" height="10" align="center" font-size="16">残疾鉴定情况表</text></band>
  <band type="master-data" dataset="RDD_Main" height="8">
    <text x="0" y="0" width="60" height="8">[RDD_Main.sName]</text>
    <text x="60" y="0" width="40" height="8">[RDD_Main.sID]</text>
    <text x="100" y="0" width="30" height="8" format="0.00">[RDD_Main.nMoney]</text>
  </band>
  <band type="page-footer" height="8"><text x="0" y="0" width="190" height="8" align="right">第[#PAGE]页 共[#PAGES]页</text></band>
</clinic-report>)";

// The report is given the cursor's address. Members are destroyed in reverse order, so report goes
// before cursor and never outlives it.
struct Fixture {
    QTemporaryDir dir;
    MemoryCursor cursor;
    Report report;

    // The field names match the bracketed fields in kList. There are 3 rows unless a test asks for
    // more.
    explicit Fixture(int rows = 3)
        : cursor({QStringLiteral("sName"), QStringLiteral("sID"), QStringLiteral("nMoney")}, makeRows(rows))
    {
        report.setTemplate(TemplateReader::readText(kList, QStringLiteral("list")));
        report.setCursor(QStringLiteral("RDD_Main"), &cursor);
    }

    // Row i gives "患者i", a six-digit zero-padded ID and i × 1.5. For i=40 that is "000040" and
    // 60.0, which the "0.00" format prints as "60.00".
    static QList<QVariantList> makeRows(int n)
    {
        QList<QVariantList> rows;
        for (int i = 1; i <= n; ++i)
            rows.append({QStringLiteral("患者%1").arg(i), QStringLiteral("%1").arg(i, 6, 10, QLatin1Char('0')), i * 1.5});
        return rows;
    }
    QString path(const char* name) const { return dir.filePath(QString::fromUtf8(name)); }
};

// pdftotext breaks text with spaces and newlines. Removing both lets the footer "第2页 共2页" be
// matched as "第2页共2页".
QString squeeze(QString text)
{
    return text.remove(QLatin1Char(' ')).remove(QLatin1Char('\n'));
}

}  // namespace

TEST(PdfOutput, WritesTheTextsOfEveryPage)
{
    // The usable height is 297 − 20 = 277 mm. Taking off the 12 mm title and the 8 mm footer
    // leaves 257 mm, so about 32 eight-millimetre rows fit on page 1, and 40 rows need a second
    // page.
    Fixture f(40);  // 8 mm rows: more than one A4 page
    const QString pdf = f.path("list.pdf");
    f.report.exportPdf(pdf);
    const QString text = reporttest::pdfText(pdf);
    EXPECT_TRUE(text.contains(QStringLiteral("残疾鉴定情况表")));
    EXPECT_TRUE(text.contains(QStringLiteral("患者1")));
    EXPECT_TRUE(text.contains(QStringLiteral("患者40")));
    EXPECT_TRUE(text.contains(QStringLiteral("000040")));
    EXPECT_TRUE(text.contains(QStringLiteral("60.00")));
    EXPECT_TRUE(squeeze(text).contains(QStringLiteral("第2页共2页")));
    EXPECT_EQ(f.report.document().pageCount(), 2);

    // Drawn from the paper's corner: the 10 mm margin is not added twice.
    const QPointF corner = reporttest::pdfWordPosition(pdf, QStringLiteral("患者1"));
    // 10 mm ÷ 25.4 mm per inch × 72 pt per inch ≈ 28.3 pt. A margin added twice would put the word
    // near 56.7 pt, well outside the 1 pt tolerance.
    EXPECT_NEAR(corner.x(), 10 / 25.4 * 72, 1.0);
}

TEST(PdfOutput, AFileThatCannotBeWrittenIsAnError)
{
    Fixture f;
    // The folder does not exist, so opening the file fails. exportPdf must report this by throwing
    // ReportError, not by returning quietly.
    EXPECT_THROW(f.report.exportPdf(f.path("no/such/folder/x.pdf")), ReportError);
}

// Ideographs whose glyph a CJK font shares with a Kangxi radical (目 ⽬,
// 自 ⾃, 示 ⽰, 血 ⾎) are found in the PDF as the ideographs: a search, a
// copy or a text extraction finds what the page shows, whether exported or
// printed to a PDF file, in either Chinese font.
TEST(PdfOutput, IdeographsSharingARadicalsGlyphAreFoundAsTheIdeographs)
{
    // Besides the four ideographs, the list has everyday strings ("项目名称", "第1页") as controls that
    // must also come through.
    const QStringList names = {QStringLiteral("目录"), QStringLiteral("自费"), QStringLiteral("示教"),
                               QStringLiteral("血压"), QStringLiteral("项目名称"), QStringLiteral("第1页")};
    QList<QVariantList> rows;
    for (const QString& name : names)
        rows.append({name, QStringLiteral("000001"), 1.0});
    // The test builds its own cursor and report because the rows come from names, not from
    // Fixture::makeRows.
    QTemporaryDir dir;
    MemoryCursor cursor({QStringLiteral("sName"), QStringLiteral("sID"), QStringLiteral("nMoney")}, rows);
    Report report;
    report.setTemplate(TemplateReader::readText(kList, QStringLiteral("list")));
    report.setCursor(QStringLiteral("RDD_Main"), &cursor);

    const QString exported = dir.filePath(QStringLiteral("exported.pdf"));
    report.exportPdf(exported);
    // The report owns the printer. Switching it to PDF output with a file name sends print() to a
    // file that pdftotext can read.
    QPrinter& printer = report.printer();
    printer.setOutputFormat(QPrinter::PdfFormat);
    const QString printed = dir.filePath(QStringLiteral("printed.pdf"));
    printer.setOutputFileName(printed);
    // Without the dialog, print() runs straight through and returns whether it printed.
    report.setShowPrintDialog(false);
    ASSERT_TRUE(report.print());

    for (const QString& pdf : {exported, printed}) {
        SCOPED_TRACE(pdf.toStdString());
        const QString text = reporttest::pdfText(pdf);
        for (const QString& name : names)
            EXPECT_TRUE(text.contains(name)) << name.toStdString() << " not found in: " << text.toStdString();
        // U+2E80–U+2FD5 spans the CJK Radicals Supplement and the Kangxi Radicals. A single code
        // point from either range means a glyph was mapped back to a radical.
        for (char16_t radical = 0x2E80; radical <= 0x2FD5; ++radical)
            EXPECT_FALSE(text.contains(QChar(radical))) << "a radical in place of an ideograph";
    }
}

// Every shipped template's test print, exported as PDF, gives back in a
// text extraction exactly the characters printed, in either Chinese font:
// bill numbers and item codes keep their digits, 胶囊 stays 胶囊 (not 㬵囊).
TEST(PdfOutput, EveryShippedTemplateGivesBackExactlyThePrintedText)
{
    // The samples mix digit-heavy codes, a pair that a font may map to a compatibility ideograph,
    // and a negative amount with a minus sign and a decimal point.
    const QStringList samples = {QStringLiteral("XS_00001_0000000001"), QStringLiteral("FW0000000001"),
                                 QStringLiteral("胶囊"), QStringLiteral("YP0000000012"), QStringLiteral("阿莫西林胶囊"),
                                 QStringLiteral("-12.50")};
    // The lambda drops whitespace and sorts the UTF-16 units, so two texts match when they hold
    // the same characters in any order or line layout. For example, "b a\nb" becomes "abb".
    auto characters = [](const QString& text) {
        QList<char16_t> list;
        for (QChar c : text)
            if (!c.isSpace())
                list << c.unicode();
        std::sort(list.begin(), list.end());
        return QString(reinterpret_cast<const QChar*>(list.constData()), list.size());
    };
    QTemporaryDir dir;
    int count = 0;
    // CLINIC_SHIPPED_DATA is a build-time path. The whole tree under it is searched for .rmf
    // templates.
    QDirIterator it(QStringLiteral(CLINIC_SHIPPED_DATA), {QStringLiteral("*.rmf")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        SCOPED_TRACE(path.toStdString());
        ++count;
        // The template is read into a non-const value because the 宋体 pass rewrites its fonts in
        // place. The own-font pass runs first, while the fonts are still unchanged.
        ReportTemplate tmpl = TemplateReader::readFile(path);
        // In the template's own font, then in 宋体, which both font set-ups
        // give to the Chinese font for Latin text too (Noto CJK's digits).
        for (const bool songti : {false, true}) {
            SCOPED_TRACE(songti ? "宋体" : "own font");
            if (songti) {
                tmpl.defaultFont.setFamilies({QStringLiteral("宋体")});
                for (Band& band : tmpl.bands)
                    for (ReportObject& o : band.objects)
                        o.font.setFamilies({QStringLiteral("宋体")});
            }
            // The data is built from the template and the samples and supplies the sources the
            // engine runs on.
            reporttest::SampleData data(tmpl, samples);
            const ReportDocument document = ReportEngine::run(tmpl, data.sources);
            const QString pdf = dir.filePath(QStringLiteral("%1-%2.pdf").arg(count).arg(int(songti)));
            PdfExport::write(document, pdf, tmpl.title);

            // printed collects every text item in layout order. whole keeps only the samples that
            // fill an item by themselves, because only those can be expected as one unbroken run
            // in the extraction.
            QString printed;
            QSet<QString> whole;  // the samples printed as a text of their own
            for (const PageItem* item : document.textItems()) {
                printed += item->text;
                if (samples.contains(item->text))
                    whole.insert(item->text);
            }
            const QString extracted = reporttest::pdfText(pdf);
            // Comparing sorted characters ignores the order and line breaks the extractor chooses.
            // Any substituted, lost or extra character, such as 㬵 in place of 胶, still makes the
            // strings differ.
            EXPECT_EQ(characters(extracted).toStdString(), characters(printed).toStdString());
            for (const QString& sample : std::as_const(whole))
                EXPECT_TRUE(extracted.contains(sample)) << sample.toStdString();
        }
    }
    // Requiring at least 13 templates makes an empty or wrong data folder fail, instead of the
    // loop passing without checking anything.
    EXPECT_GE(count, 13);
}

// The mend names a glyph by its ideograph only where that changes nothing
// else: a range counting up from a radical keeps its start, or the glyphs
// after it would be named wrongly.
TEST(PdfOutput, TheTextMapMendTouchesSingleNamesOnly)
{
    // The map fragment has an array range, where each element names one code; a one-code range; an
    // eleven-code range whose names count up from U+2F6C; and a bfchar pair.
    QByteArray pdf = "3 beginbfrange\n"
                     "<0001> <0003> [<9879> <2F6C> <540D> ]\n"
                     "<0004> <0004> <2F83>\n"
                     "<0005> <000F> <2F6C>\n"
                     "endbfrange\n"
                     "1 beginbfchar\n"
                     "<2F70> <2EDA>\n"
                     "endbfchar\n";
    const qsizetype size = pdf.size();
    const PdfTextMap::Names names = {{u'\u2F6C', u'目'}, {u'\u2F83', u'自'}, {u'\u2EDA', u'页'}, {u'\u2F70', u'示'}};
    // Three names change. U+2F6C inside the array becomes 76EE, the one-code range's U+2F83
    // becomes 81EA, and the bfchar target U+2EDA becomes 9875. The range 0005–000F keeps 2F6C as
    // its start, and the bfchar source <2F70> is a code, not a name, so it also stays.
    EXPECT_EQ(PdfTextMap::mend(pdf, names), 3);
    // Each four-digit name is replaced by another four-digit name, so byte offsets later in a PDF
    // do not shift.
    EXPECT_EQ(pdf.size(), size) << "every entry keeps its length";
    EXPECT_EQ(pdf, QByteArray("3 beginbfrange\n"
                              "<0001> <0003> [<9879> <76EE> <540D> ]\n"
                              "<0004> <0004> <81EA>\n"
                              "<0005> <000F> <2F6C>\n"
                              "endbfrange\n"
                              "1 beginbfchar\n"
                              "<2F70> <9875>\n"
                              "endbfchar\n"));
}

TEST(PrinterOutput, PrintsDirectlyOrAfterTheDialogAndNothingWhenCancelled)
{
    Fixture f;
    platform::ScriptedDialogService dialogs;
    // Any dialog with no queued answer fails the test instead of blocking it.
    dialogs.onUnexpected([](const QString& what) { ADD_FAILURE() << "unexpected dialog: " << what.toStdString(); });
    QPrinter& printer = f.report.printer();
    printer.setOutputFormat(QPrinter::PdfFormat);

    // Without the dialog.
    printer.setOutputFileName(f.path("direct.pdf"));
    f.report.setShowPrintDialog(false);
    EXPECT_TRUE(f.report.print());
    EXPECT_TRUE(reporttest::pdfText(f.path("direct.pdf")).contains(QStringLiteral("患者3")));
    // kList's page sets no orientation, so printing leaves the printer in portrait.
    EXPECT_EQ(printer.pageLayout().orientation(), QPageLayout::Portrait);

    // The dialog cancelled: nothing printed.
    printer.setOutputFileName(f.path("cancelled.pdf"));
    f.report.setShowPrintDialog(true);
    // The queued answer handles the next modal dialog. It checks that this is the print dialog and
    // rejects it.
    dialogs.answerModal([](QDialog& d) {
        EXPECT_EQ(d.objectName(), QStringLiteral("PrintDialog"));
        return int(QDialog::Rejected);
    });
    EXPECT_FALSE(f.report.print());
    // When the dialog is rejected, print() returns false and no output file is created.
    EXPECT_FALSE(QFile::exists(f.path("cancelled.pdf")));

    // The dialog accepted.
    printer.setOutputFileName(f.path("accepted.pdf"));
    dialogs.answerModal([](QDialog&) { return int(QDialog::Accepted); });
    EXPECT_TRUE(f.report.print());
    EXPECT_TRUE(reporttest::pdfText(f.path("accepted.pdf")).contains(QStringLiteral("患者1")));
    // Both queued answers were used, so the print dialog appeared exactly once, and only when
    // setShowPrintDialog(true) was in force.
    EXPECT_EQ(dialogs.pendingAnswers(), 0);
}

TEST(PreviewWindow, TurnsPagesAndSavesAsPdfAndSpreadsheet)
{
    Fixture f(40);
    platform::ScriptedDialogService dialogs;
    dialogs.onUnexpected([](const QString& what) { ADD_FAILURE() << "unexpected dialog: " << what.toStdString(); });
    // Answers are used in the order the dialogs appear. The first PDF export gets a name with no
    // suffix, the spreadsheet export gets a full name, and the empty string cancels the second PDF
    // export. Only the two saved files produce a message.
    dialogs.answerFile(f.path("from-preview"));        // no suffix: ".pdf" is added
    dialogs.answerFile(f.path("from-preview.xlsx"));
    dialogs.answerFile(QString());                      // the second PDF export is cancelled
    dialogs.answerMessage(platform::DialogButton::Ok);  // where each file went
    dialogs.answerMessage(platform::DialogButton::Ok);
    dialogs.answerModal([](QDialog& d) {
        auto* preview = qobject_cast<ReportPreview*>(&d);
        EXPECT_TRUE(preview);
        if (!preview)
            return int(QDialog::Rejected);
        // The lambda records a missing action as a failure instead of dereferencing null.
        auto trigger = [&](const char* name) {
            auto* action = d.findChild<QAction*>(QLatin1String(name));
            EXPECT_TRUE(action) << name;
            if (action)
                action->trigger();
        };
        EXPECT_EQ(preview->previewWidget()->pageCount(), 2);
        // Page numbers start at 1. Pressing next page on the last page stays at 2.
        EXPECT_EQ(preview->currentPage(), 1);
        trigger("act_NextPage");
        EXPECT_EQ(preview->currentPage(), 2);
        trigger("act_NextPage");
        EXPECT_EQ(preview->currentPage(), 2);
        trigger("act_PriorPage");
        EXPECT_EQ(preview->currentPage(), 1);
        const qreal zoom = preview->previewWidget()->zoomFactor();
        trigger("act_ZoomIn");
        EXPECT_GT(preview->previewWidget()->zoomFactor(), zoom);
        trigger("act_ExportPdf");
        trigger("act_ExportXlsx");
        trigger("act_ExportPdf");
        trigger("act_Close");
        // The lambda returns whatever act_Close left as the dialog's result, which showPreview
        // then returns.
        return d.result();
    });
    EXPECT_EQ(f.report.showPreview(), int(QDialog::Rejected));
    EXPECT_EQ(dialogs.pendingAnswers(), 0);
    EXPECT_TRUE(reporttest::pdfText(f.path("from-preview.pdf")).contains(QStringLiteral("患者40")));
    // Each message gives the path with native separators. The cancelled export adds no message.
    EXPECT_EQ(dialogs.messages(),
              (QStringList{QStringLiteral("文件已保存到：\n") + QDir::toNativeSeparators(f.path("from-preview.pdf")),
                           QStringLiteral("文件已保存到：\n") + QDir::toNativeSeparators(f.path("from-preview.xlsx"))}));

    const auto cells = reporttest::readSheet(f.path("from-preview.xlsx"));
    EXPECT_EQ(cells.value(QStringLiteral("A1")).text, QStringLiteral("残疾鉴定情况表"));
    EXPECT_EQ(cells.value(QStringLiteral("A2")).text, QStringLiteral("患者1"));
    // Leading zeros survive only if the ID is written as text, not as a number.
    EXPECT_EQ(cells.value(QStringLiteral("B2")).text, QStringLiteral("000001")) << "text stays text";
    EXPECT_EQ(cells.value(QStringLiteral("C2")).text, QStringLiteral("1.5")) << "numbers stay numbers";
    // Type "s" would mean a shared string. The amount must be stored as a number.
    EXPECT_NE(cells.value(QStringLiteral("C2")).type, QStringLiteral("s"));
    EXPECT_EQ(cells.value(QStringLiteral("A41")).text, QStringLiteral("患者40"));
    // Row 1 holds the title and rows 2 to 41 hold the 40 data rows. An A42 cell would have come
    // from the footer.
    EXPECT_FALSE(cells.contains(QStringLiteral("A42"))) << "page footers are left out";
    EXPECT_EQ(cells.value(QStringLiteral("C2")).numberFormat, QStringLiteral("0.00")) << "amounts keep two decimals";
}

TEST(PreviewWindow, SaveDialogsSuggestTheTitleAndDateInTheDocumentsFolder)
{
    Fixture f;
    platform::ScriptedDialogService dialogs;
    dialogs.onUnexpected([](const QString& what) { ADD_FAILURE() << "unexpected dialog: " << what.toStdString(); });
    // With both save dialogs cancelled, no message may follow. None is queued, so onUnexpected
    // catches one.
    dialogs.answerFile(QString());   // both cancelled: nothing is said
    dialogs.answerFile(QString());
    dialogs.answerModal([](QDialog& d) {
        d.findChild<QAction*>(QStringLiteral("act_ExportXlsx"))->trigger();
        d.findChild<QAction*>(QStringLiteral("act_ExportPdf"))->trigger();
        return int(QDialog::Rejected);
    });
    f.report.showPreview();
    QStringList suggested;
    // shown() records every dialog. For save dialogs, the text is the suggested path, given here
    // in the order of the actions triggered.
    for (const auto& shown : dialogs.shown()) {
        if (shown.kind == platform::ScriptedDialogService::Kind::SaveFile)
            suggested << shown.text;
    }
    // The date in yyyyMMdd form is today's, so the expected names are built at run time.
    const QString date = QDate::currentDate().toString(QStringLiteral("yyyyMMdd"));
    ASSERT_EQ(suggested.size(), 2);
    EXPECT_TRUE(suggested[0].endsWith(QStringLiteral("/残疾鉴定情况表_%1.xlsx").arg(date))) << suggested[0].toStdString();
    EXPECT_TRUE(suggested[1].endsWith(QStringLiteral("/残疾鉴定情况表_%1.pdf").arg(date))) << suggested[1].toStdString();
    // The expected folder is Documents, or the home folder when that location is not an existing
    // directory.
    QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!QFileInfo(documents).isDir())
        documents = QDir::homePath();
    EXPECT_EQ(QFileInfo(suggested[0]).absolutePath(), QDir(documents).absolutePath());
}

TEST(PreviewWindow, PrintsWithoutTheDialogWhenTheReportSaysSo)
{
    Fixture f;
    platform::ScriptedDialogService dialogs;
    dialogs.onUnexpected([](const QString& what) { ADD_FAILURE() << "unexpected dialog: " << what.toStdString(); });
    QPrinter& printer = f.report.printer();
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(f.path("from-preview.pdf"));
    f.report.setShowPrintDialog(false);
    dialogs.answerModal([](QDialog& d) {
        // The action is triggered with no print dialog answer queued, so a print dialog appearing
        // would be unexpected.
        d.findChild<QAction*>(QStringLiteral("act_Print"))->trigger();   // no print dialog may appear
        return int(QDialog::Rejected);
    });
    f.report.showPreview();
    // Only the preview's own modal answer was queued, and it was used.
    EXPECT_EQ(dialogs.pendingAnswers(), 0);
    EXPECT_TRUE(reporttest::pdfText(f.path("from-preview.pdf")).contains(QStringLiteral("患者3")));
}
