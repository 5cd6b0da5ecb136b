// The spreadsheet writer: typed cells, the header style, the sheet
// protection, a failed export that leaves the old file alone, and a machine
// without the spreadsheet library.
#include "ExportSettings.h"
#include "ReportError.h"
#include "TestSupport.h"
#include "XlsxExport.h"
#include "XlsxLibrary.h"

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace platform::report;

// Writes one cell of each kind the exporter handles, then reads the saved package back to check
// cell type codes, styles and the sheet XML.
TEST(XlsxExport, CellsKeepTheirNatureAndTheHeaderItsStyle)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("out.xlsx"));
    XlsxExport sheet(file);
    sheet.writeHeader(0, QStringLiteral("编号"));
    sheet.writeHeader(1, QStringLiteral("金额"));
    sheet.setColumnWidth(0, 12);
    // With the last argument true the cell is a text field, so the leading zeros survive as a
    // string cell ("s").
    sheet.writeCell(1, 0, QStringLiteral("00123"), true);
    sheet.writeCell(1, 1, 123, false);
    // A null variant and a null double both produce no cell at all, not an empty string or a zero.
    sheet.writeCell(2, 0, QVariant(), true);
    sheet.writeCell(2, 1, QVariant(QMetaType(QMetaType::Double)), false);
    // Dates become serial day numbers: 2024-03-01 is day 45352, and noon on that day adds half a
    // day, giving 45352.5.
    sheet.writeCell(3, 0, QDate(2024, 3, 1), false);
    sheet.writeCell(3, 1, true, false);
    sheet.writeCell(4, 0, QDateTime(QDate(2024, 3, 1), QTime(12, 0)), false);
    sheet.writeCell(4, 1, 45.5, true);  // a number in a text field is written as its text
    sheet.writeCell(5, 0, QStringLiteral("=1+2"), true);  // texts a spreadsheet would run stay texts
    // Formula-like text in a non-text field is also kept as a string; the check for no <f> element
    // below covers both cells.
    sheet.writeCell(5, 1, QStringLiteral("@SUM(A1)"), false);
    // The sheet XML is later checked for the hash of this password and for which protections are
    // switched on.
    sheet.protect(QStringLiteral("\"vorpin\""), 2);
    sheet.save();

    // The result is keyed by cell reference such as "A2" and holds text, type and style; a missing
    // key means no cell was written.
    const auto cells = reporttest::readSheet(file);
    EXPECT_EQ(cells.value("A1").text, QStringLiteral("编号"));
    EXPECT_EQ(cells.value("A2").text, QStringLiteral("00123"));
    EXPECT_EQ(cells.value("A2").type, QStringLiteral("s"));
    EXPECT_EQ(cells.value("B2").text, QStringLiteral("123"));
    EXPECT_TRUE(cells.value("B2").type.isEmpty() || cells.value("B2").type == QStringLiteral("n"));
    EXPECT_FALSE(cells.contains("A3")) << "Null is a blank cell";
    EXPECT_FALSE(cells.contains("B3"));
    EXPECT_EQ(cells.value("A4").text, QStringLiteral("45352")) << "a date is Excel's day number";
    EXPECT_EQ(cells.value("B4").type, QStringLiteral("b"));
    EXPECT_EQ(cells.value("A5").text, QStringLiteral("45352.5"));
    EXPECT_EQ(cells.value("B5").text, QStringLiteral("45.5"));
    EXPECT_EQ(cells.value("B5").type, QStringLiteral("s"));
    // Header cells must get a style of their own; the styles part is then searched for the header
    // fill colour, the font and a thin border.
    EXPECT_NE(cells.value("A1").style, cells.value("A2").style);
    for (const char* ref : {"A6", "B6"})
        EXPECT_EQ(cells.value(ref).type, QStringLiteral("s")) << ref;
    EXPECT_EQ(cells.value("A6").text, QStringLiteral("=1+2"));
    EXPECT_EQ(cells.value("B6").text, QStringLiteral("@SUM(A1)"));

    const QString styles = QString::fromUtf8(reporttest::zipEntry(file, QStringLiteral("xl/styles.xml")));
    EXPECT_TRUE(styles.contains(QStringLiteral("FFCCCCFF"))) << "fill of Excel's ColorIndex 24";
    EXPECT_TRUE(styles.contains(QStringLiteral("宋体")));
    EXPECT_TRUE(styles.contains(QStringLiteral("style=\"thin\"")));

    const QString xml = QString::fromUtf8(reporttest::zipEntry(file, QStringLiteral("xl/worksheets/sheet1.xml")));
    // The expected value comes from the test helper, so the writer and the helper must agree on
    // the password hash.
    EXPECT_TRUE(xml.contains(QStringLiteral("password=\"%1\"").arg(reporttest::excelPasswordHash("\"vorpin\""))));
    EXPECT_TRUE(xml.contains(QStringLiteral("objects=\"1\""))) << "drawing objects protected";
    EXPECT_FALSE(xml.contains(QStringLiteral("scenarios=\"1\""))) << "scenarios not protected";
    // Column A was set to 12 wide, so its width attribute starts with "12.".
    EXPECT_TRUE(xml.contains(QStringLiteral("width=\"12.")));
    EXPECT_FALSE(xml.contains(QStringLiteral("<f>"))) << "no formulas";
}

// Checks four things: a throwing write leaves an existing file's bytes untouched and no extra file
// in the folder; a saved export replaces the file in place; a missing folder fails; a refused
// sheet name fails before anything is written.
TEST(XlsxExport, AFailedExportKeepsTheOldFileAndLeavesNoTemporaryFile)
{
    QTemporaryDir dir;
    const QString file = reporttest::writeFile(dir.path(), QStringLiteral("old.xlsx"), "old workbook");
    {
        XlsxExport sheet(file);
        sheet.writeHeader(0, QStringLiteral("备注"));
        // A 40000-character cell text must raise ReportError; the exporter is then destroyed at
        // the end of this block without save.
        EXPECT_THROW(sheet.writeCell(1, 0, QString(40000, QLatin1Char('x')), true), ReportError);
    }
    QFile kept(file);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), QByteArray("old workbook"));
    // Listing hidden files too catches any temporary file left beside the target.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList({"old.xlsx"}));

    // Saving over an existing file replaces it.
    {
        XlsxExport sheet(file);
        sheet.writeHeader(0, QStringLiteral("新"));
        sheet.save();
    }
    EXPECT_EQ(reporttest::readSheet(file).value("A1").text, QStringLiteral("新"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList({"old.xlsx"}));

    // A target folder that does not exist is refused in the constructor.
    EXPECT_THROW(XlsxExport(dir.filePath(QStringLiteral("missing/x.xlsx"))), ReportError);
    // A sheet name the format refuses: refused before anything is written.
    EXPECT_THROW(XlsxExport(file, QStringLiteral("bad[name]")), ReportError);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList({"old.xlsx"}));
}

// Points the library loader at a missing file and at a real library lacking the writer's
// functions. Each must give an error naming the library and the loader's detail, and no file may
// be written.
TEST(XlsxExport, AMissingLibraryIsReportedByNameAndNothingIsWritten)
{
    struct Case {
        const char* fileName;
        const char* detail;  // what the loader's own text names
        const char* why;
    };
    const Case cases[] = {
        {"/nonexistent/libxlsxwriter.so.4", "/nonexistent/libxlsxwriter.so.4", "the library is not installed"},
        {"libz.so.1", "workbook_new", "a library without the writer's functions"},
    };
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("out.xlsx"));
    for (const Case& c : cases) {
        // The override stays in effect until it is reset with an empty name below, so later code
        // sees the real library again.
        XlsxLibrary::setFileNameForTests(QString::fromLatin1(c.fileName));
        try {
            XlsxExport sheet(file);
            ADD_FAILURE() << c.why << ": no error";
        } catch (const ReportError& e) {
            // The message must start with the fixed prefix naming libxlsxwriter, followed by the
            // loader's own text.
            EXPECT_TRUE(e.message().startsWith(QStringLiteral("无法加载 Excel 导出库 libxlsxwriter："))) << c.why;
            EXPECT_TRUE(e.message().contains(QLatin1String(c.detail))) << c.why << ": " << e.message().toStdString();
        }
        EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).isEmpty()) << c.why;
    }

    // A failed load is not remembered: with the library back, the export works.
    XlsxLibrary::setFileNameForTests(QString());
    XlsxExport sheet(file);
    sheet.writeHeader(0, QStringLiteral("编号"));
    sheet.save();
    EXPECT_EQ(reporttest::readSheet(file).value("A1").text, QStringLiteral("编号"));
}

// The sheet password is read from an environment variable and falls back to a fixed default when
// the variable is unset.
TEST(ExportSettings, TheSheetPasswordIsASettingWithTheFormerValueAsDefault)
{
    qunsetenv(ExportSettings::kPasswordVariable);
    EXPECT_EQ(ExportSettings::defaultSheetPassword(), QStringLiteral("\"vorpin\""));
    // The default is eight characters long, the quotes included.
    EXPECT_EQ(ExportSettings::defaultSheetPassword().size(), 8);
    qputenv(ExportSettings::kPasswordVariable, "other");
    EXPECT_EQ(ExportSettings::sheetPassword(), QStringLiteral("other"));
    // The variable is removed afterwards so other tests see the default.
    qunsetenv(ExportSettings::kPasswordVariable);
}
