// The CSV export of a prepared report: a master-data grid print becomes its
// rows, fields are quoted where they must be, and the file is UTF-8 with a
// byte-order mark.
#include "CsvExport.h"
#include "GridReport.h"
#include "Report.h"
#include "ReportError.h"

#include "Dataset.h"
#include "TestDb.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace platform::report;

namespace {

// Tests for CSV export, which compare CsvExport::toBytes byte for byte with expected text that
// always starts with the UTF-8 byte-order mark kBom. The first test prepares a real two-page grid
// report from a test database. The second builds ReportDocuments directly from hand-placed
// PageItems. Fields are separated by ';' by default and each record ends in CRLF. A field holding
// the delimiter, a quote or a line break is quoted with inner quotes doubled, and a text that
// starts like a formula gets a leading apostrophe. CsvExport::write must store the same bytes and
// throw ReportError when the path cannot be written.
const QByteArray kBom("\xEF\xBB\xBF");

struct Section {
    QString id;
    QString name;
    // A QVariant, so that a null value can become SQL null.
    QVariant beds;
};

// Produces an SQL string literal with embedded single quotes doubled, so O'x becomes 'O''x'.
QString sqlText(const QString& s)
{
    return QStringLiteral("'%1'").arg(QString(s).replace(QStringLiteral("'"), QStringLiteral("''")));
}

}  // namespace

TEST(CsvExport, AGridPrintBecomesItsRowsUnderOneHeader)
{
    // Enough records for two pages: the second page's column header and
    // both page footers are not rows.
    std::vector<Section> sections = {
        {QStringLiteral("00001"), QStringLiteral("内科"), 30},
        {QStringLiteral("00002"), QStringLiteral("外;科"), 20},
        {QStringLiteral("00003"), QStringLiteral("\"儿\"科"), 12},
        {QStringLiteral("00004"), QStringLiteral("眼\n科"), QVariant()},
    };
    // Adds ids 00005 through 00070, zero-padded to five digits, giving 70 records in all, which is
    // enough for the asserted two pages.
    for (int i = 5; i <= 70; ++i)
        sections.push_back({QStringLiteral("%1").arg(i, 5, 10, QLatin1Char('0')), QStringLiteral("科室%1").arg(i), i});
    QString script = QStringLiteral("create table Section (sID text primary key, sName text, nBed integer);");
    for (const Section& s : sections) {
        script += QStringLiteral("insert into Section values (%1, %2, %3);")
                      .arg(sqlText(s.id), sqlText(s.name), s.beds.isNull() ? QStringLiteral("null") : s.beds.toString());
    }
    clinictest::TestDb db(script);
    platform::Dataset ds(&db.conn);
    ds.setSql(QStringLiteral("select * from Section order by sID"));
    ds.open();
    // These display labels become the header captions 编号;科室名称;床位.
    ds.field(ds.fieldIndex(QStringLiteral("sID"))).displayLabel = QStringLiteral("编号");
    ds.field(ds.fieldIndex(QStringLiteral("sName"))).displayLabel = QStringLiteral("科室名称");
    ds.field(ds.fieldIndex(QStringLiteral("nBed"))).displayLabel = QStringLiteral("床位");

    Report report;
    GridReport::setUp(report, QStringLiteral("科室资料"), ds);
    const ReportDocument& document = report.prepare();
    ASSERT_EQ(document.pageCount(), 2);

    // The title line gets two empty fields to fill three columns. Names holding ';', quotes or a
    // newline are quoted, and the quotes inside are doubled.
    QStringList lines = {QStringLiteral("科室资料;;"), QStringLiteral("编号;科室名称;床位"),
                         QStringLiteral("00001;内科;30"), QStringLiteral("00002;\"外;科\";20"),
                         QStringLiteral("00003;\"\"\"儿\"\"科\";12"), QStringLiteral("00004;\"眼\n科\";")};
    // Records from index 4 onward need no quoting.
    for (std::size_t i = 4; i < sections.size(); ++i)
        lines << QStringLiteral("%1;%2;%3").arg(sections[i].id, sections[i].name, sections[i].beds.toString());
    const QString expected = lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
    // Across both pages, only one header line appears, and the page footers are absent.
    EXPECT_EQ(CsvExport::toBytes(document), kBom + expected.toUtf8());

    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("科室.csv"));
    CsvExport::write(document, file);
    QFile written(file);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(written.readAll(), CsvExport::toBytes(document));
    // A missing folder makes write throw rather than fail silently.
    EXPECT_THROW(CsvExport::write(document, dir.filePath(QStringLiteral("no/such/folder/x.csv"))), ReportError);
}

TEST(CsvExport, QuotesWhatMustBeQuotedAndSetsColumnsByTheScale)
{
    // Builds a 20 x 5 mm master-data item at the given position.
    auto text = [](double x, double y, const char* t) {
        PageItem item;
        item.band = BandKind::MasterData;
        item.rectMm = QRectF(x, y, 20, 5);
        item.text = QString::fromUtf8(t);
        return item;
    };
    // Items are ordered left to right within a row and rows top to bottom, and short rows are
    // padded with empty fields, as in "c;". Options take the delimiter and then the scale. Whether
    // tops 0.2 mm apart share a row depends on the scale. A leading sign on a number does not
    // count as a formula; a leading tab or carriage return does.
    struct Case {
        const char* what;
        std::vector<PageItem> items;
        CsvExport::Options options;
        const char* expected;  ///< without the byte-order mark
    } cases[] = {
        {"plain fields, left to right",
         {text(40, 0, "b"), text(10, 0, "a"), text(10, 10, "c")}, {}, "a;b\r\nc;\r\n"},
        {"the delimiter, quotes and line breaks",
         {text(0, 0, "x;y"), text(20, 0, "say \"hi\""), text(40, 0, "1\r\n2"), text(60, 0, "3\n4"), text(80, 0, "ok")},
         {},
         "\"x;y\";\"say \"\"hi\"\"\";\"1\r\n2\";\"3\n4\";ok\r\n"},
        {"a comma is no delimiter here", {text(0, 0, "1,5")}, {}, "1,5\r\n"},
        {"another delimiter", {text(0, 0, "1,5"), text(20, 0, "a;b")}, {u',', 1}, "\"1,5\",a;b\r\n"},
        {"tops 0.2 mm apart are one row at scale 1", {text(0, 0, "a"), text(20, 0.2, "b")}, {}, "a;b\r\n"},
        {"and two rows at scale 4", {text(0, 0, "a"), text(20, 0.2, "b")}, {u';', 4}, "a;\r\n;b\r\n"},
        {"empty texts are no fields", {text(0, 0, ""), text(20, 0, "a")}, {}, "a\r\n"},
        // A spreadsheet would run these as formulas: they open as text.
        {"texts beginning like a formula",
         {text(0, 0, "=1+2"), text(20, 0, "+86 138"), text(40, 0, "-2+3"), text(60, 0, "@SUM(A1)"),
          text(80, 0, "=HYPERLINK(\"x\";\"y\")")},
         {},
         "'=1+2;'+86 138;'-2+3;'@SUM(A1);\"'=HYPERLINK(\"\"x\"\";\"\"y\"\")\"\r\n"},
        {"a tab or a carriage return first", {text(0, 0, "\t=1"), text(20, 0, "\r=1")}, {}, "'\t=1;\"'\r=1\"\r\n"},
        {"numbers stay numbers",
         {text(0, 0, "-12.50"), text(20, 0, "+3"), text(40, 0, "-1,234.50"), text(60, 0, "-5%"), text(80, 0, "-.5")},
         {},
         "-12.50;+3;-1,234.50;-5%;-.5\r\n"},
        {"a formula sign later is no formula", {text(0, 0, "a=1"), text(20, 0, "1-2")}, {}, "a=1;1-2\r\n"},
    };
    // Each case becomes a one-page document.
    for (const Case& c : cases) {
        ReportDocument document;
        document.pages.push_back({c.items});
        EXPECT_EQ(CsvExport::toBytes(document, c.options), kBom + QByteArray(c.expected)) << c.what;
    }
    // An empty document still yields the byte-order mark.
    EXPECT_EQ(CsvExport::toBytes(ReportDocument{}), kBom);
}
