// Template files: found without regard to letter case, and every way a file
// can be wrong is a clear error that keeps the template loaded before.
#include "CaseInsensitivePath.h"
#include "Report.h"
#include "ReportError.h"
#include "TemplateReader.h"
#include "TestSupport.h"
#include "ValueFormatter.h"

#include <QDate>
#include <QDateTime>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace platform::report;
using reporttest::writeFile;

namespace {

// This is a minimal valid template titled 好. Every error case first loads it, so finding 好 still
// loaded afterwards shows that the failed load changed nothing.
const QByteArray kGood = R"(<?xml version="1.0" encoding="UTF-8"?>
<clinic-report version="1" title="好">
  <band type="title" height="5"><text x="0" y="0" width="50" height="5">好</text></band>
</clinic-report>)";

}  // namespace

TEST(CaseInsensitivePath, FindsInstalledFilesWhateverTheCaseOfTheName)
{
    QTemporaryDir dir;
    // The real folder is spelt "Reports". The lookups below spell it in other cases.
    const QString installed = writeFile(dir.path(), QStringLiteral("Reports/门诊票据单合并打印.rmf"), kGood);
    const QString base = dir.path();
    // The folder and the extension in upper case still resolve to the spelling on disk.
    EXPECT_EQ(CaseInsensitivePath::resolve(base + QStringLiteral("/REPORTS/门诊票据单合并打印.RMF")), installed);
    // Backslash separators are accepted as well as slashes.
    EXPECT_EQ(CaseInsensitivePath::resolve(base + QStringLiteral("\\reports\\门诊票据单合并打印.Rmf")), installed);
    EXPECT_EQ(CaseInsensitivePath::resolve(installed), installed);
    // A file that is absent from an existing folder, a folder that does not exist, and an empty
    // path all resolve to an empty string.
    EXPECT_TRUE(CaseInsensitivePath::resolve(base + QStringLiteral("/Reports/住院收费单合并打印.RMF")).isEmpty());
    EXPECT_TRUE(CaseInsensitivePath::resolve(base + QStringLiteral("/Nowhere/x.RMF")).isEmpty());
    EXPECT_TRUE(CaseInsensitivePath::resolve(QString()).isEmpty());

    // An exact spelling wins over a case-folded one.
    const QString upper = writeFile(dir.path(), QStringLiteral("Reports/ABC.RMF"), kGood);
    writeFile(dir.path(), QStringLiteral("Reports/abc.rmf"), kGood);
    // With ABC.RMF and abc.rmf side by side, asking for ABC.RMF returns that exact file and not
    // its case-folded twin.
    EXPECT_EQ(CaseInsensitivePath::resolve(upper), upper);
}

TEST(TemplateFile, WhateverIsWrongWithAFileIsAnErrorAndTheOldTemplateStays)
{
    QTemporaryDir dir;
    const QString good = writeFile(dir.path(), QStringLiteral("good.rmf"), kGood);
    // A null QByteArray means no file is written. isNull is used rather than isEmpty, so the " \n"
    // content of the "empty file" case is still written.
    struct Case {
        const char* name;
        QByteArray content;   // empty: no file at all
        const char* mentions;
    };
    const Case cases[] = {
        {"missing", QByteArray(), "不存在"},
        {"a binary file of another report program", QByteArray("TRMReport\x00\x01\x02binary", 15), "不是本系统的报表模板"},
        {"another XML document", "<?xml version=\"1.0\"?><report/>", "不是本系统的报表模板"},
        {"empty file", " \n", "不是本系统的报表模板"},
        {"a version we do not know", "<clinic-report version=\"2\"/>", "版本"},
        {"no version", "<clinic-report/>", "版本"},
        {"misspelt attribute", "<clinic-report version=\"1\">\n<band type=\"title\" hieght=\"5\"/></clinic-report>",
         "第 2 行"},
        {"unknown band", "<clinic-report version=\"1\"><band type=\"detail\" height=\"5\"/></clinic-report>", "detail"},
        {"band twice", "<clinic-report version=\"1\"><band type=\"title\" height=\"5\"/><band type=\"title\" height=\"5\"/></clinic-report>", "重复"},
        {"data band without dataset", "<clinic-report version=\"1\"><band type=\"master-data\" height=\"5\"/></clinic-report>", "dataset"},
        {"unclosed expression", "<clinic-report version=\"1\"><band type=\"title\" height=\"5\"><text x=\"0\" y=\"0\" width=\"1\" height=\"1\">[abc</text></band></clinic-report>", "]"},
        {"not a number", "<clinic-report version=\"1\"><band type=\"title\" height=\"five\"/></clinic-report>", "five"},
        {"broken XML", "<clinic-report version=\"1\"><band type=\"title\" height=\"5\">", "第"},
        {"margins wider than the paper", "<clinic-report version=\"1\"><page width=\"50\" height=\"50\" margins=\"30\"/></clinic-report>", "页边距"},
        // Numbers that are not finite or far outside what a printer takes
        // (they printed blank pages and PDFs no reader opens).
        {"page width nan", "<clinic-report version=\"1\">\n<page width=\"nan\" height=\"100\"/></clinic-report>", "第 2 行有错误：属性 width"},
        {"page height inf", "<clinic-report version=\"1\">\n<page width=\"100\" height=\"inf\"/></clinic-report>", "第 2 行有错误：属性 height"},
        {"page width 1e308", "<clinic-report version=\"1\">\n<page width=\"1e308\" height=\"100\"/></clinic-report>", "第 2 行有错误：属性 width"},
        {"margins nan", "<clinic-report version=\"1\">\n<page margins=\"NaN\"/></clinic-report>", "第 2 行有错误：属性 margins"},
        {"negative margin", "<clinic-report version=\"1\">\n<page margin-left=\"-1\"/></clinic-report>", "第 2 行有错误：属性 margin-left"},
        {"font size nan", "<clinic-report version=\"1\">\n<font size=\"nan\"/></clinic-report>", "第 2 行有错误：属性 size"},
        {"font size 1e9", "<clinic-report version=\"1\">\n<font size=\"1e9\"/></clinic-report>", "第 2 行有错误：属性 size"},
        {"band height 1e308", "<clinic-report version=\"1\">\n<band type=\"title\" height=\"1e308\"/></clinic-report>", "第 2 行有错误：属性 height"},
        {"text width 1e308", "<clinic-report version=\"1\"><band type=\"title\" height=\"5\">\n<text x=\"0\" y=\"0\" width=\"1e308\" height=\"1\">a</text></band></clinic-report>", "第 2 行有错误：属性 width"},
        {"text x -inf", "<clinic-report version=\"1\"><band type=\"title\" height=\"5\">\n<text x=\"-inf\" y=\"0\" width=\"1\" height=\"1\">a</text></band></clinic-report>", "第 2 行有错误：属性 x"},
        {"text font-size nan", "<clinic-report version=\"1\"><band type=\"title\" height=\"5\">\n<text x=\"0\" y=\"0\" width=\"1\" height=\"1\" font-size=\"nan\">a</text></band></clinic-report>", "第 2 行有错误：属性 font-size"},
        {"line x2 inf", "<clinic-report version=\"1\"><band type=\"title\" height=\"5\">\n<line x1=\"0\" y1=\"0\" x2=\"inf\" y2=\"0\"/></band></clinic-report>", "第 2 行有错误：属性 x2"},
        {"OLE object from a file", "<clinic-report version=\"1\"><band type=\"title\" height=\"5\">\n<picture x=\"0\" y=\"0\" width=\"1\" height=\"1\" file=\"a.bmp\" ole=\"true\"/></band></clinic-report>", "OLE"},
        {"line width nan", "<clinic-report version=\"1\"><band type=\"title\" height=\"5\">\n<line x1=\"0\" y1=\"0\" x2=\"1\" y2=\"0\" width=\"nan\"/></band></clinic-report>", "第 2 行有错误：属性 width"},
    };
    // A fresh report loads the good file each time, so every case starts from the same template.
    for (const Case& c : cases) {
        Report report;
        report.loadFromFile(good);
        // absent.rmf is never written. case.rmf is overwritten for each case.
        const QString path = c.content.isNull()
                                 ? dir.filePath(QStringLiteral("absent.rmf"))
                                 : writeFile(dir.path(), QStringLiteral("case.rmf"), c.content);
        try {
            report.loadFromFile(path);
            // Reaching this line means loadFromFile did not throw.
            ADD_FAILURE() << c.name << ": loaded";
        } catch (const ReportError& e) {
            EXPECT_TRUE(e.message().contains(QString::fromUtf8(c.mentions))) << c.name << ": " << e.message().toStdString();
            // The message must contain the full path, not only the file name.
            EXPECT_TRUE(e.message().contains(path)) << c.name << ": the message names the file";
        }
        // After the failure, the file name and the template are still those of the good file.
        EXPECT_EQ(report.fileName(), good) << c.name;
        EXPECT_EQ(report.reportTemplate().title, QStringLiteral("好")) << c.name;
    }
}

// A file beyond the template bound is refused before it is read: a stray
// 1.5 GB file took all memory and 20 s. Here a sparse 17 MB file that starts
// like a template.
TEST(TemplateFile, AFileLargerThanTheBoundIsRefusedUnread)
{
    QTemporaryDir dir;
    const QString good = writeFile(dir.path(), QStringLiteral("good.rmf"), kGood);
    // The file starts with a valid opening tag, and resizing fills the rest with zero bytes. The
    // size check alone must therefore refuse it, before anything is parsed.
    const QString path = writeFile(dir.path(), QStringLiteral("large.rmf"), "<clinic-report version=\"1\">");
    ASSERT_TRUE(QFile::resize(path, qint64(17) * 1024 * 1024));
    Report report;
    report.loadFromFile(good);
    try {
        report.loadFromFile(path);
        ADD_FAILURE() << "loaded";
    } catch (const ReportError& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("不是本系统的报表模板"))) << e.message().toStdString();
        // 17 MB is over the 16 MB bound that the message names.
        EXPECT_TRUE(e.message().contains(QStringLiteral("16 MB")) && e.message().contains(path)) << e.message().toStdString();
    }
    EXPECT_EQ(report.fileName(), good);

    // At the bound it is still read (and found to be no template of ours).
    ASSERT_TRUE(QFile::resize(path, TemplateReader::kMaxTemplateBytes));
    try {
        TemplateReader::readFile(path);
        ADD_FAILURE() << "read";
    } catch (const ReportError& e) {
        EXPECT_FALSE(e.message().contains(QStringLiteral("16 MB"))) << e.message().toStdString();
    }
}

TEST(TemplateFile, ReadsPageFontAndObjectSettings)
{
    // margin-left is given as 15 and margins as 5 for every side. The expected margins below show
    // that the single side wins whatever order the attributes are in.
    const ReportTemplate t = TemplateReader::readText(R"(<clinic-report version="1" title="t">
      <page paper="A4" orientation="landscape" margin-left="15" margins="5"/>
      <font family="WenQuanYi Micro Hei" size="11"/>
      <band type="title" height="12">
        <text name="a" x="1" y="2" width="30" height="10" align="right" valign="top" wrap="true" frame="lb" bold="true" font-size="16">第一行
第二行 [[字面]</text>
        <line x1="0" y1="11" x2="100" y2="11" width="0.5"/>
      </band>
    </clinic-report>)", QStringLiteral("t"));
    EXPECT_TRUE(t.page.landscape);
    // A4 is 210 × 297 mm, so in landscape the page is 297 mm wide.
    EXPECT_DOUBLE_EQ(t.page.pageWidthMm(), 297);
    EXPECT_EQ(t.page.marginsMm, QMarginsF(15, 5, 5, 5));
    const ReportObject& text = t.bands.at(0).objects.at(0);
    EXPECT_EQ(text.alignment, int(Qt::AlignRight | Qt::AlignTop));
    EXPECT_TRUE(text.wrap);
    // frame="lb" sets exactly the left and bottom lines.
    EXPECT_EQ(text.frame, FrameLeft | FrameBottom);
    EXPECT_TRUE(text.font.bold());
    // The object's font-size of 16 and its bold setting override the template font's size of 11.
    // The family is still taken from the <font> element.
    EXPECT_DOUBLE_EQ(text.font.pointSizeF(), 16);
    EXPECT_EQ(text.font.family(), QStringLiteral("WenQuanYi Micro Hei"));
    ASSERT_EQ(text.text.segments().size(), 1u);
    // The whole body reads as one literal segment: "[[" stands for a single "[", a lone "]" stays
    // as it is, and the line break is kept.
    EXPECT_EQ(text.text.segments().front().literal, QStringLiteral("第一行\n第二行 [字面]"));
    EXPECT_EQ(t.bands.at(0).objects.at(1).kind, ReportObject::Kind::Line);
}

TEST(ValueFormatter, FormatsNumbersDatesAndNull)
{
    struct Case {
        QVariant value;
        const char* format;
        const char* expect;
    };
    // Numeric formats use sections separated by ";" for positive, negative and zero. The "0.00"
    // case expects 1.005 to round to 1.01, even though the nearest double lies just below 1.005. A
    // value of -0.001 rounds to zero and loses its sign. A string that parses as a number is
    // formatted, but "00123" without a format and "abc" stay as they are. Both a null QVariant and
    // a null double print nothing. A datetime at midnight prints as a date only.
    const Case cases[] = {
        {30.5, "", "30.5"},
        {QVariant(qlonglong(123)), "", "123"},
        {1234567.891, "#,##0.00", "1,234,567.89"},
        {1.005, "0.00", "1.01"},
        {-1234.5, ",0.00;-,0.00", "-1,234.50"},
        {-1234.5, "#,##0.00", "-1,234.50"},
        {0.0, "0.00;-0.00;零", "零"},
        {7, "000", "007"},
        {0.5, "#.##", ".5"},
        {2.0, "0.##", "2"},
        {12.5, "¥#,##0.00元", "¥12.50元"},
        {-0.001, "0.00", "0.00"},
        {QStringLiteral("12.5"), "0.00", "12.50"},
        {QStringLiteral("00123"), "", "00123"},
        {QStringLiteral("abc"), "0.00", "abc"},
        {QVariant(), "0.00", ""},
        {QVariant(QMetaType(QMetaType::Double)), "0.00", ""},
        {QDate(2024, 1, 5), "", "2024-01-05"},
        {QDate(2024, 1, 5), "yyyy年MM月", "2024年01月"},
        {QDateTime(QDate(2024, 1, 5), QTime(0, 0)), "", "2024-01-05"},
        {QDateTime(QDate(2024, 1, 5), QTime(8, 30)), "", "2024-01-05 08:30:00"},
        {QDateTime(QDate(2024, 1, 5), QTime(8, 30)), "HH:mm", "08:30"},
        {true, "", "True"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ValueFormatter::format(c.value, QString::fromUtf8(c.format)), QString::fromUtf8(c.expect))
            << c.value.toString().toStdString() << " with " << c.format;
    }
}
