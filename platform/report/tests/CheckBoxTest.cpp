// Check-box objects: what ticks them, how the reader and writer keep them,
// and how they come out on the page, in PDF, CSV and spreadsheets.
#include "CheckBox.h"
#include "CsvExport.h"
#include "DocumentXlsxExport.h"
#include "MemoryCursor.h"
#include "PdfExport.h"
#include "Report.h"
#include "ReportError.h"
#include "TemplateReader.h"
#include "TemplateWriter.h"
#include "TestSupport.h"

#include <QDate>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace platform::report;

namespace {

// Tests for check boxes: CheckBox::isTrue decides which values tick a box; the template reader and
// writer must carry checkbox elements through unchanged and reject malformed ones with
// ReportError; and a prepared report must show the tick in page items, PDF, CSV and XLSX. The
// shared kChecks template has one master-data band holding a text, a checkbox named chk_Done bound
// to lDone, and a second checkbox with no value. Each record therefore yields three page items, in
// that order.
const char* kChecks = R"(<clinic-report version="1" title="复查清单">
  <font family="WenQuanYi Micro Hei" size="10"/>
  <band type="master-data" dataset="RDD_Main" height="8">
    <text x="0" y="0" width="40" height="8">[RDD_Main.sName]</text>
    <checkbox name="chk_Done" x="40" y="0" width="5" height="5" value="[RDD_Main.lDone]"/>
    <checkbox x="60" y="0" width="5" height="5"/>
  </band>
</clinic-report>)";

}  // namespace

TEST(CheckBox, TrueValuesTickTheBox)
{
    // A null of any type never ticks. Zero numbers, "0" with spaces around it, "0.00", an empty
    // string, any case of "false", "no", 否 and 假 stay unticked. Any other value ticks, including a
    // negative non-zero number and a date.
    const struct {
        QVariant value;
        bool ticked;
    } cases[] = {
        {QVariant(), false},
        {QVariant(QMetaType::fromType<bool>()), false},  // Null logical
        {true, true},
        {false, false},
        {1, true},
        {0, false},
        {-2.5, true},
        {0.0, false},
        {QStringLiteral("1"), true},
        {QStringLiteral(" 0 "), false},
        {QStringLiteral(""), false},
        {QStringLiteral("True"), true},
        {QStringLiteral("FALSE"), false},
        {QStringLiteral("no"), false},
        {QStringLiteral("否"), false},
        {QStringLiteral("假"), false},
        {QStringLiteral("是"), true},
        {QStringLiteral("0.00"), false},
        {QDate(2024, 1, 1), true},
    };
    // The streamed text of the value names the case that failed.
    for (const auto& c : cases)
        EXPECT_EQ(CheckBox::isTrue(c.value), c.ticked) << c.value.toString().toStdString();
}

TEST(CheckBox, ReadWrittenAndReadAgainUnchanged)
{
    const ReportTemplate original = TemplateReader::readText(kChecks, QStringLiteral("checks"));
    const QByteArray written = TemplateWriter::toText(original);
    // The writer must keep the attribute order x, y, width, height, value, and must leave value
    // out entirely for the unbound box.
    EXPECT_TRUE(written.contains(
        R"(<checkbox name="chk_Done" x="40" y="0" width="5" height="5" value="[RDD_Main.lDone]"/>)"))
        << written.toStdString();
    EXPECT_TRUE(written.contains(R"(<checkbox x="60" y="0" width="5" height="5"/>)")) << written.toStdString();
    const ReportTemplate again = TemplateReader::readText(written, QStringLiteral("checks"));
    const auto& objects = again.bands.at(0).objects;
    // The band's three objects come back in source order: the text, the bound box, then the
    // unbound box.
    ASSERT_EQ(objects.size(), 3U);
    EXPECT_EQ(objects[1].kind, ReportObject::Kind::CheckBox);
    EXPECT_EQ(objects[1].name, QStringLiteral("chk_Done"));
    EXPECT_EQ(objects[1].rectMm, QRectF(40, 0, 5, 5));
    EXPECT_EQ(TemplateWriter::textSource(objects[1].text), QStringLiteral("[RDD_Main.lDone]"));
    EXPECT_EQ(objects[2].kind, ReportObject::Kind::CheckBox);
    EXPECT_FALSE(objects[2].text.hasExpressions());
    // Writing the re-read template must give the same bytes again, so a single read and write pass
    // leaves nothing to change.
    EXPECT_EQ(TemplateWriter::toText(again), written);

    // What a box cannot hold is a typo shown with its line.
    for (const char* wrong : {R"(<checkbox x="0" y="0" width="4" height="4" format="0"/>)",
                              R"(<checkbox x="0" y="0" width="4"/>)",
                              R"(<checkbox x="0" y="0" width="4" height="4" value="[RDD_Main.lDone"/>)",
                              R"(<checkbox x="0" y="0" width="4" height="4"><text/></checkbox>)"}) {
        // Each bad element is wrapped in a minimal title band. A format attribute, a missing
        // height, an unclosed field bracket and a child element must each throw.
        const QByteArray text = QByteArray(R"(<clinic-report version="1"><band type="title" height="8">)") + wrong
                                + "</band></clinic-report>";
        EXPECT_THROW(TemplateReader::readText(text, QStringLiteral("wrong")), ReportError) << wrong;
    }
}

TEST(CheckBox, PrintsATickInEveryOutput)
{
    QTemporaryDir dir;
    // The lDone values are true, false, null and 1, so only rows 0 and 3 should carry a tick.
    MemoryCursor rows({QStringLiteral("sName"), QStringLiteral("lDone")},
                      {{QStringLiteral("张三"), true}, {QStringLiteral("李四"), false}, {QStringLiteral("王五"), QVariant()},
                       {QStringLiteral("赵六"), 1}});
    Report report;
    report.setTemplate(TemplateReader::readText(kChecks, QStringLiteral("checks")));
    report.setCursor(QStringLiteral("RDD_Main"), &rows);
    const ReportDocument& document = report.prepare();

    // Each row: the name, its box and the box without a value (never ticked).
    // A box shares its row of a table when its top is the row's.
    ASSERT_EQ(document.pageCount(), 1);
    const auto& items = document.pages.at(0).items;
    // Four records times three objects gives 12 items.
    ASSERT_EQ(items.size(), 12U);
    const QString ticks[] = {CheckBox::kTick, QString(), QString(), CheckBox::kTick};
    for (int row = 0; row < 4; ++row) {
        // Within each row's triple, index 1 is the bound box and index 2 is the unbound one.
        const PageItem& box = items.at(std::size_t(row * 3 + 1));
        EXPECT_EQ(box.text, ticks[row]) << row;
        EXPECT_EQ(box.frame, FrameAll);
        EXPECT_EQ(box.name, QStringLiteral("chk_Done"));
        // The expected rectangle sits 10 mm right of and below the template's 40,0. Each record
        // moves down by the band height of 8, so row 2 gives y = 10 + 16 = 26.
        EXPECT_EQ(box.rectMm, QRectF(50, 10 + row * 8, 5, 5));
        EXPECT_TRUE(items.at(std::size_t(row * 3 + 2)).text.isEmpty());
    }

    const QString pdf = dir.filePath(QStringLiteral("checks.pdf"));
    report.exportPdf(pdf);
    const QString text = reporttest::pdfText(pdf);
    // Exactly two ticks are expected, one each for the true and 1 rows.
    EXPECT_EQ(text.count(CheckBox::kTick), 2) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("赵六")));

    // The byte-order mark is stripped before comparing. Unticked rows keep an empty second field,
    // and the always-empty unbound box adds no column.
    const QString csv = QString::fromUtf8(CsvExport::toBytes(document)).remove(QChar(0xFEFF));
    EXPECT_EQ(csv, QStringLiteral("张三;√\r\n李四;\r\n王五;\r\n赵六;√\r\n"));

    const QString xlsx = dir.filePath(QStringLiteral("checks.xlsx"));
    report.exportXlsx(xlsx);
    const auto cells = reporttest::readSheet(xlsx);
    // Column B holds the tick, and an unticked row has no B cell at all rather than an empty one.
    EXPECT_EQ(cells.value(QStringLiteral("B1")).text, CheckBox::kTick);
    EXPECT_FALSE(cells.contains(QStringLiteral("B2")));
    EXPECT_EQ(cells.value(QStringLiteral("B4")).text, CheckBox::kTick);
}
