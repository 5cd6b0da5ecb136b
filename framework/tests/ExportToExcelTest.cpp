// Exporting a query to a workbook, read back from the package.
#include "QStringPrinter.h"
#include "TestDb.h"

#include "ExportToExcel.h"
#include "KtError.h"

#include "Dataset.h"
#include "ExportSettings.h"
#include "PackageReader.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

using clinictest::TestDb;
using namespace framework;
using platform::Dataset;

namespace {

// Two rows: the first fills every column, and the second leaves sName, nAge, nMoney and dBirth
// null so that blank cells can be checked. sSecret has values only to show that a hidden field is
// left out.
const char* kSchema = R"(
create table Patient (nID integer primary key autoincrement, sID text, sName text, nAge integer,
  nMoney real, sSecret text, dBirth date, lDead boolean);
insert into Patient (sID, sName, nAge, nMoney, sSecret, dBirth, lDead) values
  ('00123', '张三', 123, 12.5, 'x', '1950-02-03', 0),
  ('00124', null, null, null, 'y', null, 1);
)";

// Every test exports to a Chinese-named .xlsx in the database's temporary folder. The file opener
// is replaced by one that only records names, so no program is started.
struct ExportToExcelTest : ::testing::Test {
    TestDb db{kSchema};
    Dataset query{&db.conn};
    QStringList opened;
    QString file = db.dir.filePath(QStringLiteral("导出.xlsx"));

    void SetUp() override
    {
        // Columns come out in select order without the hidden sSecret: A sID, B sName, C nAge, D
        // nMoney, E dBirth, F lDead.
        query.setSql(QStringLiteral("select sID, sName, sSecret, nAge, nMoney, dBirth, lDead from Patient order by nID"));
        query.open();
        query.field(0).displayLabel = QStringLiteral("编号");
        query.field(0).displayWidth = 12;
        query.field(1).displayLabel = QStringLiteral("姓名");
        query.field(2).visible = false;
        SetExportFileOpener([this](const QString& name) { opened << name; });
    }
    // The opener is reset so that the lambda, which captures this fixture, is not called after the
    // fixture is gone.
    void TearDown() override { SetExportFileOpener({}); }
};

}  // namespace

TEST_F(ExportToExcelTest, WritesTheVisibleFieldsWithoutGapsKeepingTextsAndNumbers)
{
    // Starting on record 0 and counting currentChanged shows how the export moves the cursor.
    query.setRecNo(0);
    QStringList handled;
    int gridMoves = 0;
    QObject::connect(&query, &Dataset::currentChanged, [&] { ++gridMoves; });

    // The third argument true asks for the finished file to be opened, which the recorded opener
    // confirms at the end. The handler runs once per record.
    EXPECT_TRUE(ExportToExcel(&query, file, true, [&](Dataset& ds) { handled << ds.value(0).toString(); }));

    const auto cells = reporttest::readSheet(file);
    EXPECT_EQ(cells.value("A1").text, QStringLiteral("编号"));
    EXPECT_EQ(cells.value("B1").text, QStringLiteral("姓名"));
    EXPECT_EQ(cells.value("C1").text, QStringLiteral("nAge")) << "the hidden field leaves no gap";
    EXPECT_EQ(cells.value("F1").text, QStringLiteral("lDead"));
    EXPECT_FALSE(cells.contains("G1"));

    EXPECT_EQ(cells.value("A2").text, QStringLiteral("00123"));
    EXPECT_EQ(cells.value("A2").type, QStringLiteral("s")) << "text stays text";
    EXPECT_EQ(cells.value("C2").text, QStringLiteral("123"));
    EXPECT_NE(cells.value("C2").type, QStringLiteral("s")) << "a number is a number";
    EXPECT_EQ(cells.value("D2").text, QStringLiteral("12.5"));
    EXPECT_EQ(cells.value("D2").numberFormat, QStringLiteral("0.00")) << "money shows two decimals";
    EXPECT_EQ(cells.value("C2").numberFormat, QString()) << "other numbers as Excel shows them";
    // 1950-02-03 is written as the day serial 18297, counted from 1900, not as text.
    EXPECT_EQ(cells.value("E2").text, QStringLiteral("18297")) << "a date is a date";
    EXPECT_EQ(cells.value("A3").text, QStringLiteral("00124"));
    EXPECT_FALSE(cells.contains("B3")) << "Null is a blank cell";
    EXPECT_FALSE(cells.contains("C3"));
    EXPECT_EQ(cells.value("F3").type, QStringLiteral("b"));

    const QString sheet = QString::fromUtf8(reporttest::zipEntry(file, QStringLiteral("xl/worksheets/sheet1.xml")));
    // With no password variable set, the sheet protection carries the hash of the built-in
    // default, quotes included.
    EXPECT_TRUE(sheet.contains(QStringLiteral("password=\"%1\"").arg(reporttest::excelPasswordHash("\"vorpin\""))));
    // The displayWidth of 12 on sID becomes a column width starting with 12.
    EXPECT_TRUE(sheet.contains(QStringLiteral("width=\"12.")));
    const QString styles = QString::fromUtf8(reporttest::zipEntry(file, QStringLiteral("xl/styles.xml")));
    EXPECT_TRUE(styles.contains(QStringLiteral("FFCCCCFF")));
    EXPECT_TRUE(styles.contains(QStringLiteral("宋体")));

    EXPECT_EQ(handled, QStringList({"00123", "00124"})) << "the handler sees each record after it is written";
    EXPECT_TRUE(query.eof());
    EXPECT_EQ(query.recNo(), 1) << "the query is left on its last record";
    EXPECT_EQ(gridMoves, 1) << "grids do not follow the export, then catch up once";
    EXPECT_EQ(opened, QStringList({file}));
}

TEST_F(ExportToExcelTest, AnEmptyQueryGivesTheHeaderAndReplacesAnOldFile)
{
    QFile old(file);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old");
    old.close();
    // A query that returns no rows still has its fields, so the header row is written.
    query.setSql(QStringLiteral("select sID, sName from Patient where 0 = 1"));
    query.open();
    EXPECT_TRUE(ExportToExcel(&query, file, false));
    const auto cells = reporttest::readSheet(file);
    EXPECT_EQ(cells.keys(), QStringList({"A1", "B1"}));
    EXPECT_TRUE(opened.isEmpty());
    // The listing includes hidden files, so any temporary or leftover sibling from replacing the
    // old file would show here; only the final file may remain.
    EXPECT_EQ(QDir(db.dir.path()).entryList({QStringLiteral("*.xlsx*")}, QDir::Files | QDir::Hidden),
              QStringList({"导出.xlsx"}));
}

TEST_F(ExportToExcelTest, AFailureIsReportedWithItsCauseAndKeepsTheOldFile)
{
    QFile old(file);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old");
    old.close();
    query.close();  // as right after a save: no result to export
    try {
        ExportToExcel(&query, file, true);
        ADD_FAILURE() << "exported a closed query";
    } catch (const KtError& e) {
        // The message is the fixed notice, then a carriage return, then the cause, so it must be
        // longer than the notice alone.
        EXPECT_TRUE(e.message().startsWith(QStringLiteral("输出出错，可能未安装Excel！\r"))) << e.message().toStdString();
        EXPECT_GT(e.message().size(), QStringLiteral("输出出错，可能未安装Excel！\r").size());
    }
    // The failed export must leave the old bytes in place and must not try to open anything.
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), QByteArray("old"));
    EXPECT_TRUE(opened.isEmpty());

    // A missing folder also throws KtError, while a null query returns false without throwing.
    EXPECT_THROW(ExportToExcel(&query, db.dir.filePath(QStringLiteral("no/such/folder.xlsx")), false), KtError);
    EXPECT_FALSE(ExportToExcel(nullptr, file, true));
}

TEST_F(ExportToExcelTest, TheSheetPasswordComesFromTheSetting)
{
    // The variable is cleared straight after the export, so the checks below and later tests run
    // with the default password again.
    qputenv(platform::report::ExportSettings::kPasswordVariable, "s3cret");
    ExportToExcel(&query, file, false);
    qunsetenv(platform::report::ExportSettings::kPasswordVariable);
    const QString sheet = QString::fromUtf8(reporttest::zipEntry(file, QStringLiteral("xl/worksheets/sheet1.xml")));
    EXPECT_TRUE(sheet.contains(QStringLiteral("password=\"%1\"").arg(reporttest::excelPasswordHash("s3cret"))));
}
