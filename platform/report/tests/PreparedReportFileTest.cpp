// Prepared reports saved to a file and opened again: every page item comes
// back as it was laid out; a file that is not one (foreign, damaged, cut
// short, too large, of a later version) is refused with a message, through
// the reader and through the preview's 打开.
#include "MemoryCursor.h"
#include "PreparedReportFile.h"
#include "Report.h"
#include "ReportError.h"
#include "ReportPreview.h"
#include "TemplateReader.h"
#include "TestSupport.h"

#include "ScriptedDialogs.h"

#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QCborArray>
#include <QCborMap>
#include <QCborValue>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPrintPreviewWidget>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QTimeZone>
#include <QtEndian>

#include <gtest/gtest.h>

#include <algorithm>

using namespace platform::report;

namespace {

// The bill template sets A5 landscape with a separate top margin and a default font. It has a
// picture whose file comes from the variable Logo, a line, and four data boxes that use wrap,
// frames, italic, alignment, a number format and a yes/no format. Together these cover most item
// kinds and attributes that a saved file must keep.
const char* kBill = R"(<clinic-report version="1" title="门诊票据">
  <page paper="A5" orientation="landscape" margins="10" margin-top="8"/>
  <font family="WenQuanYi Micro Hei" size="10"/>
  <band type="title" height="24">
    <text x="0" y="0" width="190" height="10" align="center" font-size="16" bold="true">门诊收费票据</text>
    <picture name="logo" x="0" y="10" width="20" height="12" file="[Logo]"/>
    <line x1="0" y1="23" x2="190" y2="23" width="0.5"/>
  </band>
  <band type="master-data" dataset="RDD_Main" height="10">
    <text name="item" x="0" y="0" width="80" height="10" frame="all" wrap="true" italic="true">[RDD_Main.sName]</text>
    <text name="money" x="80" y="0" width="30" height="10" frame="lb" align="right" valign="bottom" format="#,##0.00">[RDD_Main.nMoney]</text>
    <text name="day" x="110" y="0" width="30" height="10">[RDD_Main.dDay]</text>
    <text name="paid" x="140" y="0" width="20" height="10" format="是/否">[RDD_Main.lPaid]</text>
  </band>
  <band type="page-footer" height="6"><text x="0" y="0" width="190" height="6" align="right">第[#PAGE]页 共[#PAGES]页</text></band>
</clinic-report>)";

struct Fixture {
    QTemporaryDir dir;
    MemoryCursor cursor;
    Report report;

    Fixture()
        : cursor({QStringLiteral("sName"), QStringLiteral("nMoney"), QStringLiteral("dDay"), QStringLiteral("lPaid")},
                 rows())
    {
        // The logo is a translucent 24×16 ARGB image with one blue pixel. A round trip that lost
        // alpha or changed a pixel would fail the image comparison.
        QImage logo(24, 16, QImage::Format_ARGB32);
        logo.fill(QColor(200, 30, 40, 180));
        logo.setPixelColor(3, 5, Qt::blue);
        logo.save(path("logo.png"));
        report.setTemplate(TemplateReader::readText(kBill, QStringLiteral("bill")));
        report.setCursor(QStringLiteral("RDD_Main"), &cursor);
        // [Logo] resolves to the saved PNG's path. Any other name gives nullopt and is left to the
        // report.
        report.setVariableHandler([this](const QString& name) -> std::optional<QVariant> {
            if (name == QStringLiteral("Logo"))
                return path("logo.png");
            return std::nullopt;
        });
    }

    // There are thirty rows, with text containing a newline, a semicolon and quotes, amounts i ×
    // 12.345, day i % 28 + 1 (i=28 gives the 1st), and alternating paid flags.
    static QList<QVariantList> rows()
    {
        QList<QVariantList> rows;
        for (int i = 1; i <= 30; ++i) {
            rows.append({QStringLiteral("项目%1\n第二行;\"引号\"").arg(i), i * 12.345,
                         QDate(2026, 12, i % 28 + 1), i % 2 == 0});
        }
        // The last row is all nulls: a typed null string and double, and invalid variants for the
        // date and the flag.
        rows.append({QVariant(QMetaType::fromType<QString>()), QVariant(QMetaType::fromType<double>()), QVariant(),
                     QVariant()});
        return rows;
    }
    QString path(const char* name) const { return dir.filePath(QString::fromUtf8(name)); }
};

PageItem valueItem(const QVariant& value)
{
    PageItem item;
    item.name = QStringLiteral("v");
    item.band = BandKind::Summary;
    // Fractional millimetre values show up any precision lost in the rectangle.
    item.rectMm = QRectF(1.25, 2.5, 30.125, 6);
    item.text = value.toString();
    item.value = value;
    return item;
}

/// A page of items holding every kind of value a report prints.
ReportPage valuesPage()
{
    ReportPage page;
    // The values cover bool, int, 2^60, an unsigned value above the int range, the largest
    // unsigned 64-bit value, and 0.1 + 0.2, which is not exactly 0.3, so any decimal rounding
    // shows. They also cover text, bytes with a zero and 0xFF, times and local or UTC date-times
    // with milliseconds, typed nulls and invalid values.
    const QVariant values[] = {
        QVariant(true), QVariant(-7), QVariant(qlonglong(1) << 60), QVariant(4000000000u),
        QVariant(~qulonglong(0)), QVariant(0.1 + 0.2), QVariant(QStringLiteral("文字")),
        QVariant(QByteArray("\x00\xff", 2)), QVariant(QTime(23, 59, 58, 997)),
        QVariant(QDateTime(QDate(2026, 2, 28), QTime(8, 30, 1, 5))),
        QVariant(QDateTime(QDate(2026, 2, 28), QTime(8, 30), QTimeZone::utc())),
        QVariant(QMetaType::fromType<int>()), QVariant(QMetaType::fromType<QDate>()), QVariant(),
        QVariant(QDate()), QVariant(QDateTime()),  // an empty date box
    };
    for (const QVariant& v : values)
        page.items.push_back(valueItem(v));
    return page;
}

// The type id and the null flag are compared on their own, because QVariant equality alone does
// not tell an int from a double of the same value, nor a typed null from an invalid variant.
void expectSameItem(const PageItem& a, const PageItem& b, const std::string& where)
{
    EXPECT_EQ(a.kind, b.kind) << where;
    EXPECT_EQ(a.name, b.name) << where;
    EXPECT_EQ(a.band, b.band) << where;
    EXPECT_EQ(a.rectMm, b.rectMm) << where;
    EXPECT_EQ(a.lineMm, b.lineMm) << where;
    EXPECT_EQ(a.penWidthMm, b.penWidthMm) << where;
    EXPECT_EQ(a.text, b.text) << where;
    EXPECT_EQ(a.value.typeId(), b.value.typeId()) << where;
    EXPECT_EQ(a.value.isNull(), b.value.isNull()) << where;
    EXPECT_EQ(a.value, b.value) << where << " " << a.value.toString().toStdString();
    EXPECT_EQ(a.valueFormat, b.valueFormat) << where;
    EXPECT_EQ(a.font, b.font) << where << " " << a.font.toString().toStdString();
    EXPECT_EQ(a.flags, b.flags) << where;
    EXPECT_EQ(a.frame, b.frame) << where;
    EXPECT_EQ(a.image.format(), b.image.format()) << where;
    EXPECT_EQ(a.image, b.image) << where;
    EXPECT_EQ(a.keepAspect, b.keepAspect) << where;
}

// The ASSERTs stop the comparison before indexing past the shorter page or item list.
void expectSameDocument(const ReportDocument& a, const ReportDocument& b)
{
    EXPECT_EQ(a.page.paperWidthMm, b.page.paperWidthMm);
    EXPECT_EQ(a.page.paperHeightMm, b.page.paperHeightMm);
    EXPECT_EQ(a.page.landscape, b.page.landscape);
    EXPECT_EQ(a.page.marginsMm, b.page.marginsMm);
    ASSERT_EQ(a.pageCount(), b.pageCount());
    for (int p = 0; p < a.pageCount(); ++p) {
        ASSERT_EQ(a.pages.at(p).items.size(), b.pages.at(p).items.size()) << "page " << p;
        for (std::size_t i = 0; i < a.pages.at(p).items.size(); ++i)
            expectSameItem(a.pages.at(p).items.at(i), b.pages.at(p).items.at(i),
                           "page " + std::to_string(p) + " item " + std::to_string(i));
    }
}

/// A prepared report of every kind of item: the bill and a page of values.
PreparedReport sample(Fixture& f)
{
    // prepare() lays out the bill. The page of values is then appended as an extra page.
    PreparedReport report{QStringLiteral("门诊票据"), f.report.prepare()};
    report.document.pages.push_back(valuesPage());
    return report;
}

/// The report map with one key of one item of page 1 set anew.
QCborMap withItemKey(QCborMap root, int item, const QString& key, const QCborValue& value)
{
    // CBOR containers are values here, so each level is copied, changed and written back from the
    // innermost level outwards. root is taken by value, which leaves the caller's map unchanged.
    QCborArray pages = root.value(QStringLiteral("pages")).toArray();
    QCborMap page = pages.at(0).toMap();
    QCborArray items = page.value(QStringLiteral("items")).toArray();
    QCborMap changed = items.at(item).toMap();
    changed.insert(key, value);
    items[item] = changed;
    page.insert(QStringLiteral("items"), items);
    pages[0] = page;
    root.insert(QStringLiteral("pages"), pages);
    return root;
}

// This is bitwise CRC-32 with the reflected polynomial 0xEDB88320, as PNG chunks use. 0u − (crc &
// 1) is all ones when the low bit is set, which selects the polynomial without a branch.
quint32 crc32(const QByteArray& bytes)
{
    quint32 crc = 0xFFFFFFFFu;
    for (const char c : bytes) {
        crc ^= quint8(c);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

/// A PNG whose header (with a right checksum) claims a sheet of this size.
QByteArray pngClaiming(quint32 width, quint32 height)
{
    // A real 1×1 PNG is encoded first, so everything except the claimed size is valid.
    QImage one(1, 1, QImage::Format_RGB32);
    one.fill(Qt::white);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    one.save(&buffer, "PNG");
    // Signature (8), IHDR length and type (8), then width and height.
    qToBigEndian(width, png.data() + 16);
    qToBigEndian(height, png.data() + 20);
    // The IHDR CRC covers the 4-byte type and 13 data bytes, that is 17 bytes from offset 12, and
    // is stored right after them at 12 + 17 = 29. A decoder that checks it therefore accepts the
    // header, and only the size is at fault.
    qToBigEndian(crc32(png.mid(12, 17)), png.data() + 29);
    return png;
}

QByteArray withBody(quint32 version, const QByteArray& body)
{
    // The header is an 8-byte signature plus a 4-byte big-endian version, 12 bytes in all. This is
    // why the tests take the body with mid(12).
    QByteArray bytes("\x89RPD\r\n\x1a\n");
    const quint32 big = qToBigEndian(version);
    bytes.append(reinterpret_cast<const char*>(&big), sizeof(big));
    return bytes + body;
}

}  // namespace

TEST(PreparedReportFile, GivesBackEveryPageItemAsItWasLaidOut)
{
    Fixture f;
    const PreparedReport saved = sample(f);
    // There are more than two pages: the bill's pages plus the page of values.
    ASSERT_GT(saved.document.pageCount(), 2);
    const PageItem* logo = saved.document.findNamed(QStringLiteral("logo"));
    ASSERT_TRUE(logo && !logo->image.isNull()) << "the sample holds a picture";

    PreparedReportFile::write(saved, f.path("bill.rpd"));
    const PreparedReport opened = PreparedReportFile::read(f.path("bill.rpd"));
    EXPECT_EQ(opened.title, saved.title);
    expectSameDocument(opened.document, saved.document);

    // An empty report and the old file kept when writing fails.
    PreparedReportFile::write({QString(), ReportDocument{}}, f.path("empty.rpd"));
    EXPECT_EQ(PreparedReportFile::read(f.path("empty.rpd")).document.pageCount(), 0);
    EXPECT_THROW(PreparedReportFile::write(saved, f.path("no/such/folder/x.rpd")), ReportError);
}

// The writer never leaves a file its reader refuses: a report over the
// reader's bounds is refused with a message before anything is written, and
// the old file stays; one at the bounds is written and opens again.
TEST(PreparedReportFile, WritesOnlyWhatItsReaderTakes)
{
    auto picture = [](int width, int height) {
        // At 1 bit per pixel, an 8000×8000 sheet takes about 8 MB in memory.
        QImage image(width, height, QImage::Format_Mono);  // 1 bit a pixel: large sheets stay small here
        image.fill(0);
        PageItem item;
        item.kind = PageItem::Kind::Picture;
        item.rectMm = QRectF(0, 0, 100, 100);
        item.image = image;
        return item;
    };
    auto text = [](qsizetype characters) {
        PageItem item;
        item.rectMm = QRectF(0, 0, 100, 10);
        item.text = QString(characters, u'x');
        return item;
    };
    struct Case {
        const char* what;
        std::vector<PageItem> items;
        int copies;        ///< of the items, on one page
        bool written;
    } cases[] = {
        {"four 8000×8000 pictures, the bound", {picture(8000, 8000)}, 4, true},
        {"a picture over 64 million pixels", {picture(8001, 8000)}, 1, false},
        {"five 8000×8000 pictures", {picture(8000, 8000)}, 5, false},
        {"texts over 100 MB", {text(1024 * 1024)}, 101, false},
    };
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("saved.rpd"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The file is reset to "old" in every case, so a refused write can be shown to leave it
        // untouched.
        reporttest::writeFile(dir.path(), QStringLiteral("saved.rpd"), "old");
        PreparedReport report;
        report.document.pages.emplace_back();
        for (int i = 0; i < c.copies; ++i)
            for (const PageItem& item : c.items)
                report.document.pages.back().items.push_back(item);
        // An accepted report is read back, which proves the reader takes what the writer produced.
        if (c.written) {
            PreparedReportFile::write(report, file);
            const PreparedReport opened = PreparedReportFile::read(file);
            EXPECT_EQ(opened.document.pages.at(0).items.size(), report.document.pages.at(0).items.size());
            continue;
        }
        try {
            PreparedReportFile::write(report, file);
            ADD_FAILURE() << "written";
        } catch (const ReportError& e) {
            EXPECT_TRUE(e.message().contains(QStringLiteral("无法保存为报表文件"))) << e.message().toStdString();
        }
        QFile old(file);
        ASSERT_TRUE(old.open(QIODevice::ReadOnly));
        EXPECT_EQ(old.readAll(), QByteArray("old"));
    }
}

TEST(PreparedReportFile, RefusesWhatIsNotAPreparedReportWithAMessage)
{
    Fixture f;
    // The first 12 bytes are the header. The remainder is parsed as the CBOR map that the damaged
    // cases edit.
    const QByteArray good = PreparedReportFile::toBytes(sample(f));
    const QCborMap body = QCborValue::fromCbor(good.mid(12)).toMap();
    QCborMap noPages = body;
    noPages.remove(QStringLiteral("pages"));
    // The logo's item index is looked up by name, so the picture cases change the right item
    // however the bill is laid out.
    int logo = 0;
    while (sample(f).document.pages.front().items.at(std::size_t(logo)).name != QStringLiteral("logo"))
        ++logo;
    // Only one field of one item is changed, and the result is wrapped with version 1, so that
    // field is the only fault.
    const auto changed = [&](int item, const char* key, const QCborValue& value) {
        return withBody(1, QCborValue(withItemKey(body, item, QString::fromLatin1(key), value)).toCbor());
    };

    // A file is foreign when it lacks the signature (text, empty, another format). It is damaged
    // when the signature is right but the rest is not. good.left(10) keeps all 8 signature bytes,
    // so it counts as damaged.
    const QString foreign = QStringLiteral("不是保存的报表，无法打开。");
    const QString damaged = QStringLiteral("已损坏或不完整，无法打开。");
    struct Case {
        const char* what;
        QByteArray bytes;
        QString says;
    } cases[] = {
        {"a text file", "第1页 共1页\r\n", foreign},
        {"an empty file", QByteArray(), foreign},
        {"a picture", QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16), foreign},
        {"cut inside the header", good.left(10), damaged},
        {"cut after the header", good.left(12), damaged},
        {"cut in the middle", good.left(good.size() / 2), damaged},
        {"cut one byte short", good.chopped(1), damaged},
        {"version 0", withBody(0, good.mid(12)), damaged},
        {"a later version", withBody(2, good.mid(12)),
         QStringLiteral("是较新的程序保存的（格式版本2），本程序无法打开。")},
        {"a body that is no map", withBody(1, QCborValue(42).toCbor()), damaged},
        {"no pages", withBody(1, QCborValue(noPages).toCbor()), damaged},
        {"a frame out of range", changed(0, "frame", 99), damaged},
        {"a font of 100000 points", changed(0, "font", QStringLiteral("Sans,100000,-1,5,400,0,0,0,0,0")), damaged},
        {"a text where a number belongs", changed(0, "rect", QCborArray{0, 0, QStringLiteral("10"), 5}), damaged},
        {"a coordinate of 1e300 mm", changed(0, "rect", QCborArray{0, 1e300, 10, 5}), damaged},
        {"an unknown band", changed(0, "band", QStringLiteral("detail")), damaged},
        {"a picture that is not PNG", changed(logo, "picture", QByteArray("GIF89a")), damaged},
        {"a picture claiming 100000 x 100000 pixels", changed(logo, "picture", pngClaiming(100000, 100000)),
         damaged},
    };
    // Every case reuses one file name. The message must name the file in brackets and end with the
    // expected text.
    for (const Case& c : cases) {
        const QString file = reporttest::writeFile(f.dir.path(), QStringLiteral("case.rpd"), c.bytes);
        try {
            PreparedReportFile::read(file);
            ADD_FAILURE() << c.what << ": read";
        } catch (const ReportError& e) {
            EXPECT_TRUE(e.message().contains(QStringLiteral("[%1]").arg(file))) << c.what;
            EXPECT_TRUE(e.message().endsWith(c.says)) << c.what << ": " << e.message().toStdString();
        }
    }

    // Too large: refused before it is read (a sparse file costs no disk).
    QFile large(f.path("large.rpd"));
    ASSERT_TRUE(large.open(QIODevice::WriteOnly));
    large.write(good);
    // resize extends the file without writing the extra bytes. It is one byte over kMaxFileBytes,
    // so it must be refused by its size alone.
    ASSERT_TRUE(large.resize(PreparedReportFile::kMaxFileBytes + 1));
    large.close();
    try {
        PreparedReportFile::read(f.path("large.rpd"));
        ADD_FAILURE() << "a large file was read";
    } catch (const ReportError& e) {
        EXPECT_TRUE(e.message().endsWith(QStringLiteral("大于100 MB，不是保存的报表，无法打开。")))
            << e.message().toStdString();
    }
    EXPECT_THROW(PreparedReportFile::read(f.path("missing.rpd")), ReportError);
}

TEST(PreparedReportFile, AnyDamageIsARefusalNeverACrash)
{
    // Every cut and many single-byte changes of a small file: each is read
    // back or refused with a ReportError; the sanitizers watch the rest.
    Fixture f;
    // Both pages are cut to 8 items each, which keeps the file short enough to try every small
    // prefix.
    PreparedReport small{QStringLiteral("t"), f.report.prepare()};
    small.document.pages.resize(1);
    small.document.pages.front().items.resize(8);  // title, picture, line, a row
    small.document.pages.push_back(valuesPage());
    small.document.pages.back().items.resize(8);
    const QByteArray good = PreparedReportFile::toBytes(small);
    int refused = 0;
    int cuts = 0;
    // Every size below 64 is tried, then every 7th size. size stays below good.size(), so every
    // input is a true prefix, and cuts counts the attempts.
    for (qsizetype size = 0; size < good.size(); size += size < 64 ? 1 : 7, ++cuts) {
        try {
            PreparedReportFile::fromBytes(good.left(size), QStringLiteral("cut"));
        } catch (const ReportError&) {
            ++refused;
        }
    }
    // Every prefix must be refused, even one that ends where a CBOR item happens to end.
    EXPECT_EQ(refused, cuts) << "no cut file is taken";
    // A fixed seed makes any failing change repeat on every run.
    QRandomGenerator random(20261215);
    for (int round = 0; round < 1000; ++round) {
        QByteArray changed = good;
        // Positions start at 12, so the header stays intact and the body parser gets the damage.
        // bounded(n) returns a value in [0, n).
        const qsizetype at = 12 + random.bounded(int(changed.size() - 12));
        changed[at] = char(random.bounded(256));
        try {
            const PreparedReport read = PreparedReportFile::fromBytes(changed, QStringLiteral("changed"));
            for (const ReportPage& page : read.document.pages) {
                for (const PageItem& item : page.items) {
                    // A changed file that is accepted must still hold finite positions,
                    // non-negative widths and a positive font size in points or in pixels.
                    EXPECT_TRUE(std::isfinite(item.rectMm.x()) && item.rectMm.width() >= 0);
                    EXPECT_GT(item.font.pointSizeF() > 0 ? item.font.pointSizeF() : item.font.pixelSize(), 0);
                }
            }
        } catch (const ReportError&) {
        }
    }
}

TEST(PreparedReportFile, ThePreviewSavesAndOpensThemAndRefusesOtherFiles)
{
    Fixture f;
    // The name has no suffix. The preview adds ".rpd", which the existence check relies on.
    const QString saved = f.path("票据");  // ".rpd" is added
    reporttest::writeFile(f.dir.path(), QStringLiteral("foreign.rpd"), "<html></html>");
    clinictest::ScriptedDialogs dialogs;
    dialogs.answerFile(saved);
    dialogs.answerMessage(platform::DialogButton::Ok);  // where it went
    dialogs.answerModal([](QDialog& d) {
        d.findChild<QAction*>(QStringLiteral("act_SaveReport"))->trigger();
        return int(QDialog::Rejected);
    });
    f.report.showPreview();
    ASSERT_TRUE(QFile::exists(saved + QStringLiteral(".rpd")));

    // Another report's preview opens it: a foreign file first, which
    // changes nothing, then the saved one, to find in and export.
    Report other;
    // The other report starts with different content, so the opened document can be told apart
    // from it.
    other.setTemplate(TemplateReader::readText(R"(<clinic-report version="1" title="别的报表">
      <band type="title" height="10"><text x="0" y="0" width="50" height="10">别的报表</text></band>
    </clinic-report>)", QStringLiteral("other")));
    // These answers are used in order: the foreign open and its refusal, the saved open, the PDF
    // path and its message, then the page set-up refusal.
    dialogs.answerFile(f.path("foreign.rpd"));
    dialogs.answerMessage(platform::DialogButton::Ok);
    dialogs.answerFile(saved + QStringLiteral(".rpd"));
    dialogs.answerFile(f.path("again.pdf"));
    dialogs.answerMessage(platform::DialogButton::Ok);
    dialogs.answerMessage(platform::DialogButton::Ok);  // page set-up is refused for an opened file
    // The expected document is copied before the preview runs, from the report that saved the
    // file.
    const ReportDocument expected = f.report.document();
    dialogs.answerModal([&](QDialog& d) {
        auto* preview = qobject_cast<ReportPreview*>(&d);
        EXPECT_TRUE(preview);
        if (!preview)
            return int(QDialog::Rejected);
        auto trigger = [&](const char* name) { d.findChild<QAction*>(QLatin1String(name))->trigger(); };
        trigger("act_OpenReport");
        // The refused foreign file leaves the other report's page and title in place.
        EXPECT_EQ(preview->document().texts(0), QStringList{QStringLiteral("别的报表")});
        EXPECT_EQ(d.windowTitle(), QStringLiteral("打印预览 - 别的报表"));
        trigger("act_OpenReport");
        expectSameDocument(preview->document(), expected);
        EXPECT_EQ(d.windowTitle(), QStringLiteral("打印预览 - 门诊票据"));
        EXPECT_EQ(preview->previewWidget()->pageCount(), expected.pageCount());
        trigger("act_ExportPdf");
        trigger("act_PageSetup");
        expectSameDocument(preview->document(), expected);
        return int(QDialog::Rejected);
    });
    other.showPreview();
    EXPECT_EQ(dialogs.pendingAnswers(), 0);
    const QStringList messages = dialogs.messages();
    // The four messages are the save location, the foreign refusal, the PDF location and the page
    // set-up refusal. Indices 1 and 3 are the refusals.
    ASSERT_EQ(messages.size(), 4);
    EXPECT_EQ(messages[1], QStringLiteral("文件[%1]不是保存的报表，无法打开。").arg(f.path("foreign.rpd")));
    EXPECT_EQ(messages[3], QStringLiteral("打开的报表文件已经排好版面，不能更改页面设置。"));
    const QString pdf = reporttest::pdfText(f.path("again.pdf"));
    EXPECT_TRUE(pdf.contains(QStringLiteral("门诊收费票据")));
    // The PDF comes from the opened document, not from the report that owns the preview.
    EXPECT_FALSE(pdf.contains(QStringLiteral("别的报表")));
}

// The preview is used without a mouse: 保存, 打开, the exports and 设计
// have keys, pressed wherever the focus is; and at the size it opens with
// every command is in sight, none behind an overflow arrow (on a screen as
// small as 1366×768 the whole bar takes one row).
TEST(PreparedReportFile, ThePreviewsCommandsHaveKeysAndNoneHidesAtItsOpeningSize)
{
    Fixture f;
    int designs = 0;
    // The handler counts its calls and returns false.
    f.report.setDesignHandler([&designs](QWidget*) {
        ++designs;
        return false;
    });
    const QString saved = f.path("键盘");
    clinictest::ScriptedDialogs dialogs;
    // Each save takes a file answer and then its "where it went" message, in the same order as the
    // keys below. "键盘" with no suffix gets ".rpd".
    for (const char* file : {"键盘", "键盘.pdf", "键盘.xlsx", "键盘.csv"}) {
        dialogs.answerFile(f.path(file));
        dialogs.answerMessage(platform::DialogButton::Ok);  // where it went
    }
    // Ctrl+O reopens the saved file. No message is queued for it, so opening must succeed without
    // a dialog.
    dialogs.answerFile(saved + QStringLiteral(".rpd"));
    dialogs.answerModal([&](QDialog& d) {
        // Showing the dialog and waiting for it to become active lays out the bar and gives a
        // focus widget to receive the key clicks.
        d.show();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&d));
        auto* bar = d.findChild<QWidget*>(QStringLiteral("PreviewToolBar"));
        EXPECT_NE(bar, nullptr);
        if (!bar)
            return int(QDialog::Rejected);
        // The bar's preferred width must be at most 1350 pixels, that is 1366 less 16.
        EXPECT_LE(bar->sizeHint().width(), 1366 - 16);
        const QList<QToolButton*> buttons = bar->findChildren<QToolButton*>();
        // Each act_ action must be the default action of some tool button on the bar, so none is
        // reachable only through an overflow menu.
        for (QAction* a : d.findChildren<QAction*>(QRegularExpression(QStringLiteral("^act_")))) {
            EXPECT_TRUE(std::any_of(buttons.begin(), buttons.end(), [a](QToolButton* b) { return b->defaultAction() == a; }))
                << a->objectName().toStdString();
        }
        EXPECT_NE(d.findChild<QAction*>(QStringLiteral("act_Design")), nullptr);
        for (QToolButton* b : buttons) {
            SCOPED_TRACE(b->text().toStdString());
            EXPECT_TRUE(b->isVisible());
            // Each button's rectangle, mapped into the bar's and then the dialog's coordinates,
            // must lie wholly inside both.
            const QRect onBar(b->mapTo(bar, QPoint(0, 0)), b->size());
            EXPECT_TRUE(bar->rect().contains(onBar));
            EXPECT_TRUE(d.rect().contains(QRect(b->mapTo(&d, QPoint(0, 0)), b->size())));
        }
        const struct {
            QKeyCombination key;
            const char* file;  ///< written by the key; nullptr: none
        } keys[] = {
            {Qt::CTRL | Qt::Key_S, "键盘.rpd"},           {Qt::CTRL | Qt::SHIFT | Qt::Key_P, "键盘.pdf"},
            {Qt::CTRL | Qt::SHIFT | Qt::Key_E, "键盘.xlsx"}, {Qt::CTRL | Qt::SHIFT | Qt::Key_C, "键盘.csv"},
            {Qt::CTRL | Qt::Key_O, nullptr},              {Qt::CTRL | Qt::Key_D, nullptr},
        };
        for (const auto& k : keys) {
            // Keys go to whatever widget has focus, so the shortcuts must work anywhere in the
            // window.
            QTest::keyClick(QApplication::focusWidget(), k.key.key(), k.key.keyboardModifiers());
            if (k.file) {
                EXPECT_TRUE(QFile::exists(f.path(k.file))) << k.file;
            }
        }
        return int(QDialog::Rejected);
    });
    f.report.showPreview();
    // Ctrl+D reached the design handler exactly once.
    EXPECT_EQ(designs, 1);
    EXPECT_EQ(dialogs.pendingAnswers(), 0);
    EXPECT_TRUE(dialogs.unexpected().isEmpty());
}
