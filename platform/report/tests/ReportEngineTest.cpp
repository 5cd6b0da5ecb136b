// Laying templates out: bands per record, the order and record of variable
// questions, sums, page breaks, and data a template names but was not given.
#include "MemoryCursor.h"
#include "Report.h"
#include "ReportError.h"
#include "TemplateReader.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>

#include <stdexcept>

#include <gtest/gtest.h>

using namespace platform::report;

namespace {

// Wraps TemplateReader::readText so each test can build its template from inline XML; "test" is
// the name the template is read under.
ReportTemplate parse(const char* xml)
{
    return TemplateReader::readText(QByteArray(xml), QStringLiteral("test"));
}

// Encodes an image as PNG bytes in memory through a QBuffer, so a cursor field can hold it as a
// blob value.
QByteArray pngOf(const QImage& image)
{
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return png;
}

// Three records; the third has a Null nMoney, which prints as an empty text and adds nothing to
// the sum (18 + 12.5 = 30.5).
MemoryCursor lines()
{
    return MemoryCursor({QStringLiteral("sName"), QStringLiteral("nMoney")},
                        {{QStringLiteral("阿莫西林"), 18.0}, {QStringLiteral("板蓝根"), 12.5}, {QStringLiteral("棉签"), QVariant()}});
}

// A bill that asks variables from every kind of band: 单位名称 once in the title, 备注 once per record,
// 合计说明 in the column footer after the sum, and 没有人回答 in the summary, which no handler answers, so
// only the escaped angle brackets around it print.
const char* kBill = R"(<?xml version="1.0" encoding="UTF-8"?>
<clinic-report version="1" title="门诊票据">
  <page paper="A5" orientation="landscape" margins="10"/>
  <band type="title" height="10">
    <text x="0" y="0" width="100" height="8" align="center">[单位名称]</text>
  </band>
  <band type="column-header" height="6">
    <text x="0" y="0" width="40" height="6">名称</text>
  </band>
  <band type="master-data" dataset="RDD_Main" height="5">
    <text name="name" x="0" y="0" width="40" height="5">[RDD_Main.sName]</text>
    <text name="money" x="40" y="0" width="20" height="5" format="0.00">[RDD_Main.nMoney]</text>
    <text name="note" x="60" y="0" width="40" height="5">[备注]</text>
  </band>
  <band type="column-footer" height="6">
    <text name="sum" x="0" y="0" width="60" height="6">合计：[SUM(RDD_Main.nMoney)|#,##0.00] [合计说明]</text>
  </band>
  <band type="summary" height="6">
    <text name="unanswered" x="0" y="0" width="60" height="6">&lt;[没有人回答]&gt;</text>
  </band>
</clinic-report>)";

}  // namespace

// Shows that questions come in layout order and on which record each one is asked, and that the
// window's own record is restored afterwards.
TEST(ReportEngine, RepeatsTheDataBandPerRecordAndAsksVariablesInDocumentOrder)
{
    MemoryCursor cursor = lines();
    // Starting off the first record lets the test see both the data band moving the cursor and
    // prepare putting it back.
    cursor.setPosition(1);  // the window stands on the second line
    QStringList asked;
    Report report;
    report.setTemplate(parse(kBill));
    report.setCursor(QStringLiteral("RDD_Main"), &cursor);
    report.setVariableHandler([&](const QString& name) -> std::optional<QVariant> {
        // Each question is logged as name@position, so the order and the current record are
        // checked together.
        asked << QStringLiteral("%1@%2").arg(name).arg(cursor.position());
        if (name == QStringLiteral("单位名称"))
            return QStringLiteral("柘原诊所");
        if (name == QStringLiteral("备注"))
            return QStringLiteral("备注-") + cursor.value(QStringLiteral("sName")).toString();
        if (name == QStringLiteral("合计说明"))
            return QStringLiteral("元");
        return std::nullopt;
    });

    const ReportDocument& doc = report.prepare();

    // Trace: the title is asked on record 1, the data band walks records 0, 1 and 2, and the
    // footer and summary are asked on record 1 again, so the cursor is back before the bands after
    // the data.
    EXPECT_EQ(asked, QStringList({"单位名称@1", "备注@0", "备注@1", "备注@2", "合计说明@1", "没有人回答@1"}));
    EXPECT_EQ(cursor.position(), 1) << "the window's record is put back";
    ASSERT_EQ(doc.pageCount(), 1);
    // 棉签's Null amount prints "" and the sum 18.00 + 12.50 is formatted by #,##0.00 as 30.50; "<>"
    // is the summary with its unanswered variable left empty.
    EXPECT_EQ(doc.texts(0), QStringList({"柘原诊所", "名称", "阿莫西林", "18.00", "备注-阿莫西林", "板蓝根", "12.50",
                                         "备注-板蓝根", "棉签", "", "备注-棉签", "合计：30.50 元", "<>"}));

    // Positions: A5 landscape, 10 mm margins; the rows follow title and header 5 mm apart.
    EXPECT_DOUBLE_EQ(doc.page.pageWidthMm(), 210);
    const PageItem* first = doc.findText(QStringLiteral("阿莫西林"));
    const PageItem* second = doc.findText(QStringLiteral("板蓝根"));
    ASSERT_TRUE(first && second);
    // Top margin 10 + title 10 + column header 6 = 26 mm for the first data row.
    EXPECT_DOUBLE_EQ(first->rectMm.top(), 10 + 10 + 6);
    EXPECT_DOUBLE_EQ(first->rectMm.left(), 10);
    EXPECT_DOUBLE_EQ(second->rectMm.top() - first->rectMm.top(), 5);
    // The printed text is "12.50", but the item's value stays the number 12.5.
    EXPECT_EQ(doc.findText(QStringLiteral("12.50"))->value, QVariant(12.5)) << "the item keeps the number";
}

// Without records the bands around the data still print; the title's variable has no handler, so
// it prints "", and the unanswered 合计说明 leaves a trailing space after 0.00.
TEST(ReportEngine, EmptyDataStillPrintsHeadersAndZeroSums)
{
    MemoryCursor empty({QStringLiteral("sName"), QStringLiteral("nMoney")}, {});
    Report report;
    report.setTemplate(parse(kBill));
    report.setCursor(QStringLiteral("RDD_Main"), &empty);
    const ReportDocument& doc = report.prepare();
    ASSERT_EQ(doc.pageCount(), 1);
    EXPECT_EQ(doc.texts(0), QStringList({"", "名称", "合计：0.00 ", "<>"}));
}

// Page maths: the body is 25 mm. Page 1 spends 15 mm on title, page header and column header,
// leaving 10 mm for 4 rows of 2.5 mm. Page 2 spends 10 mm on headers, leaving 15 mm for 6 rows.
// The 2.5 mm column footer then no longer fits. The page footer shows the running sum: 1+2+3+4 =
// 10, then 55.
TEST(ReportEngine, BreaksPagesRepeatingHeadersWithRunningSumsAndPageCount)
{
    // 40 mm pages with 5 mm margins and a 5 mm page footer: the body runs from 5 to 30 mm.
    const char* xml = R"(<clinic-report version="1">
      <page width="100" height="40" margins="5"/>
      <band type="title" height="5"><text x="0" y="0" width="90" height="5">标题</text></band>
      <band type="page-header" height="5"><text x="0" y="0" width="90" height="5">[#PAGE]/[#PAGES]</text></band>
      <band type="column-header" height="5"><text x="0" y="0" width="90" height="5">列头</text></band>
      <band type="master-data" dataset="D" height="2.5"><text x="0" y="0" width="90" height="2.5">[D.n]</text></band>
      <band type="column-footer" height="2.5"><text x="0" y="0" width="90" height="2.5">total [SUM(D.n)]</text></band>
      <band type="page-footer" height="5"><text x="0" y="0" width="90" height="5">carried [SUM(D.n)]</text></band>
    </clinic-report>)";
    QList<QVariantList> rows;
    for (int i = 1; i <= 10; ++i)
        rows.append(QVariantList{i});
    MemoryCursor cursor({QStringLiteral("n")}, rows);
    Report report;
    report.setTemplate(parse(xml));
    // The template names the dataset "D"; binding it as "d" still works.
    report.setCursor(QStringLiteral("d"), &cursor);  // names match without regard to case
    const ReportDocument& doc = report.prepare();

    ASSERT_EQ(doc.pageCount(), 3);
    // Page 1: title, page header and column header leave room for 4 rows.
    EXPECT_EQ(doc.texts(0), QStringList({"标题", "1/3", "列头", "1", "2", "3", "4", "carried 10"}));
    EXPECT_EQ(doc.texts(1), QStringList({"2/3", "列头", "5", "6", "7", "8", "9", "10", "carried 55"}));
    // The column footer no longer fits on page 2; its page has no column header.
    EXPECT_EQ(doc.texts(2), QStringList({"3/3", "total 55", "carried 55"}));
    const PageItem* footer = doc.findText(QStringLiteral("carried 10"));
    // The page footer sits at the page height 40 minus margin 5 minus its own 5 mm height, that is
    // at 30 mm.
    EXPECT_DOUBLE_EQ(footer->rectMm.top(), 40 - 5 - 5);
}

// Each case must fail preparation with a ReportError that mentions the offending name, and, except
// for the oversized band, before the page header's variable is ever asked.
TEST(ReportEngine, DataTheTemplateNamesButWasNotGivenFailsBeforeAnyQuestion)
{
    struct Case {
        const char* name;
        const char* band;
        const char* mentions;
    };
    const Case cases[] = {
        {"unknown dataset in data band", R"(<band type="master-data" dataset="X" height="5"/>)", "X"},
        {"unknown dataset in a field", R"(<band type="title" height="5"><text x="0" y="0" width="9" height="5">[Y.a]</text></band>)", "Y"},
        {"unknown field", R"(<band type="title" height="5"><text x="0" y="0" width="9" height="5">[D.nope]</text></band>)", "nope"},
        {"unknown field in a sum", R"(<band type="summary" height="5"><text x="0" y="0" width="9" height="5">[SUM(D.nope)]</text></band>)", "nope"},
        {"band taller than the page", R"(<band type="summary" height="500"/>)", "summary"},
    };
    for (const Case& c : cases) {
        // Every template starts with a page header that asks [v], so any question put before the
        // error is found shows up in the counter.
        const QByteArray xml = QByteArray(R"(<clinic-report version="1"><band type="page-header" height="5"><text x="0" y="0" width="9" height="5">[v]</text></band>)")
                               + c.band + "</clinic-report>";
        // D has only the field "a", so D.nope is unknown, and X and Y are not bound datasets.
        MemoryCursor cursor({QStringLiteral("a")}, {{1}});
        int questions = 0;
        Report report;
        report.setTemplate(TemplateReader::readText(xml, QStringLiteral("t")));
        report.setCursor(QStringLiteral("D"), &cursor);
        report.setVariableHandler([&](const QString&) -> std::optional<QVariant> {
            ++questions;
            return std::nullopt;
        });
        try {
            report.prepare();
            ADD_FAILURE() << c.name << ": prepared";
        } catch (const ReportError& e) {
            EXPECT_TRUE(e.message().contains(QLatin1String(c.mentions))) << c.name << ": " << e.message().toStdString();
        }
        // The no-question check is not applied to the oversized-band case.
        if (QByteArray(c.name) != "band taller than the page") {
            EXPECT_EQ(questions, 0) << c.name;
        }
    }
}

// prepare on a report with no template set throws a ReportError.
TEST(ReportEngine, NothingLoadedIsAnErrorNotABlankPage)
{
    Report report;
    EXPECT_THROW(report.prepare(), ReportError);
}

// A picture gets its image either from a file path answered by a variable or from a blob field
// decoded as an image.
TEST(ReportEngine, PicturesComeFromAFileOrABlobField)
{
    QImage red(40, 20, QImage::Format_RGB32);
    red.fill(Qt::red);
    const QByteArray png = pngOf(red);
    const QString file = QDir::temp().filePath(QStringLiteral("report-test-picture.png"));
    red.save(file);

    const char* xml = R"(<clinic-report version="1">
      <band type="master-data" dataset="P" height="30">
        <picture name="fromFile" x="0" y="0" width="20" height="20" file="[ImgFileName]"/>
        <picture name="fromBlob" x="30" y="0" width="20" height="20" field="P.oPhoto"/>
      </band>
    </clinic-report>)";
    MemoryCursor cursor({QStringLiteral("oPhoto")}, {{png}});
    Report report;
    report.setTemplate(parse(xml));
    report.setCursor(QStringLiteral("P"), &cursor);
    // Captured by reference, so changing picturePath between prepares changes the handler's
    // answer.
    QString picturePath = file;
    report.setVariableHandler([&](const QString& name) -> std::optional<QVariant> {
        // Matching ignores case, so the handler answers whichever case the template's
        // [ImgFileName] is asked in.
        if (name.compare(QStringLiteral("imgfilename"), Qt::CaseInsensitive) == 0)
            return picturePath;
        return std::nullopt;
    });
    const ReportDocument& doc = report.prepare();
    // The file picture keeps the source's 40×20 pixels, not the 20 mm box it is placed in.
    EXPECT_EQ(doc.findNamed(QStringLiteral("fromFile"))->image.size(), QSize(40, 20));
    EXPECT_EQ(doc.findNamed(QStringLiteral("fromBlob"))->image.pixelColor(1, 1), QColor(Qt::red));

    // A Null blob and an empty path show nothing; a path that is not a picture is an error.
    MemoryCursor nulls({QStringLiteral("oPhoto")}, {{QVariant()}});
    report.setCursor(QStringLiteral("P"), &nulls);
    picturePath.clear();
    // A Null blob gives a null image rather than an error.
    EXPECT_TRUE(report.prepare().findNamed(QStringLiteral("fromBlob"))->image.isNull());
    picturePath = QStringLiteral("/no/such/picture.bmp");
    // A path to a file that does not exist fails preparation instead of printing an empty picture.
    EXPECT_THROW(report.prepare(), ReportError);
    QFile::remove(file);
}

// Blobs marked ole="true" go only to the decoder set with setOleObjectDecoder; unmarked blobs are
// still read as image files, and a Null marked blob never reaches the decoder.
TEST(ReportEngine, PicturesMarkedOleTakeTheProgramsLoaderAndNoOthers)
{
    QImage red(4, 4, QImage::Format_RGB32);
    red.fill(Qt::red);
    const QByteArray png = pngOf(red);
    const char* xml = R"(<clinic-report version="1">
      <band type="master-data" dataset="P" height="30">
        <text name="note" x="0" y="25" width="20" height="5">[备注]</text>
        <picture name="photo" x="0" y="0" width="20" height="20" field="P.oPhoto"/>
        <picture name="object" x="30" y="0" width="20" height="20" field="P.oObject" ole="true"/>
      </band>
    </clinic-report>)";
    // First record: OLE bytes; second record: a Null object, so the decoder is given only one
    // blob.
    MemoryCursor rows({QStringLiteral("oPhoto"), QStringLiteral("oObject")},
                      {{png, QByteArray("OLE-1")}, {png, QVariant()}});
    Report report;
    report.setTemplate(parse(xml));
    report.setCursor(QStringLiteral("P"), &rows);
    int questions = 0;
    report.setVariableHandler([&](const QString&) -> std::optional<QVariant> { ++questions; return std::nullopt; });

    // Without a loader the report is refused before anything is asked or drawn.
    try {
        report.prepare();
        ADD_FAILURE() << "prepared without an OLE loader";
    } catch (const ReportError& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("object"))) << e.message().toStdString();
    }
    EXPECT_EQ(questions, 0);

    QList<QByteArray> loaded;
    // Test decoder: it logs each blob, throws for "BAD", returns a null image for "NONE", and
    // otherwise returns an 8×6 image, blue for "OLE" bytes.
    report.setOleObjectDecoder([&](const QByteArray& bytes) {
        loaded << bytes;
        if (bytes.startsWith("BAD"))
            throw std::runtime_error("[Loader]无法装载");
        QImage blue(8, 6, QImage::Format_RGB32);
        blue.fill(bytes.startsWith("OLE") ? Qt::blue : Qt::black);
        return bytes.startsWith("NONE") ? QImage() : blue;
    });
    const ReportDocument& doc = report.prepare();
    std::vector<QImage> objects, photos;
    for (const PageItem& item : doc.pages[0].items) {
        if (item.name == QStringLiteral("object"))
            objects.push_back(item.image);
        if (item.name == QStringLiteral("photo"))
            photos.push_back(item.image);
    }
    // The data band repeats once per record, so there is one object item and one photo item per
    // record.
    ASSERT_EQ(objects.size(), 2u);
    EXPECT_EQ(objects[0].pixelColor(0, 0), QColor(Qt::blue));
    EXPECT_TRUE(objects[1].isNull());  // a Null blob: an emptied container, nothing drawn
    ASSERT_EQ(photos.size(), 2u);
    EXPECT_EQ(photos[1].pixelColor(0, 0), QColor(Qt::red));  // unmarked blobs stay image files
    // Only "OLE-1" reached the decoder: neither the Null object nor the PNG photos were passed to
    // it.
    EXPECT_EQ(loaded, QList<QByteArray>{QByteArray("OLE-1")});

    // What the loader cannot load fails the report with the loader's own text.
    const struct {
        QByteArray blob;
        const char* mentions;
    } failures[] = {{"BAD", "[Loader]无法装载"}, {"NONE", "oObject"}};
    for (const auto& f : failures) {
        // Each failing blob gets a fresh one-record cursor that replaces the previous binding of
        // P.
        MemoryCursor bad({QStringLiteral("oPhoto"), QStringLiteral("oObject")}, {{png, f.blob}});
        report.setCursor(QStringLiteral("P"), &bad);
        try {
            report.prepare();
            ADD_FAILURE() << f.mentions;
        } catch (const ReportError& e) {
            EXPECT_TRUE(e.message().contains(QString::fromUtf8(f.mentions))) << e.message().toStdString();
        }
    }
}
