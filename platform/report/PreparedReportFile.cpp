/*
 * Turns a prepared report into bytes and back. toBytes first checks picture sizes against the
 * bounds reading uses, then writes the magic, a big-endian format version and one CBOR map holding
 * the title, the page set-up and the pages of items. fromBytes checks the header and parses the
 * CBOR, then decodeReport walks the tree through Fields, which throws Damaged for any field that
 * is missing, of the wrong kind or out of range. Damaged never leaves this file: fromBytes turns
 * it into a ReportError naming the file. read bounds the size before and while reading, and write
 * runs toBytes before anything is written.
 */
#include "PreparedReportFile.h"

#include "FileWriter.h"
#include "ReportError.h"

#include <QBuffer>
#include <QCborArray>
#include <QCborMap>
#include <QCborValue>
#include <QDateTime>
#include <QFile>
#include <QImageReader>
#include <QtEndian>

#include <cmath>
#include <limits>

namespace platform::report {

namespace {

// Like PNG's signature: a byte above 127 and a line end catch files changed
// by a text transfer.
constexpr char kMagic[8] = {'\x89', 'R', 'P', 'D', '\r', '\n', '\x1a', '\n'};
// Eight magic bytes plus the four-byte version make 12 bytes before the CBOR begins.
constexpr qsizetype kHeaderBytes = sizeof(kMagic) + sizeof(quint32);

// Bounds of what a laid-out page can hold; anything beyond is damage.
constexpr double kMaxMm = 10000;
constexpr double kMaxPaperMm = 2000;  // as in templates
constexpr double kMaxPenMm = 100;
constexpr double kMaxPointSize = 500;
constexpr int kMaxPixelSize = 5000;
constexpr qsizetype kMaxFontText = 4096;
// Pictures are small in the file and large in memory: a PNG of a few bytes
// may claim a huge sheet. A picture may hold 64 million pixels (256 MB at
// 32 bits a pixel), all pictures of a file together four times as many.
// Writing keeps to the same bounds, so every file written reads.
constexpr qint64 kMaxPicturePixels = 64'000'000;
// Qt's image reader refuses more than 128 MB by default: half of what the
// bound above allows. Its limit is raised to the bound.
constexpr int kPictureAllocationMb = 256;
constexpr qint64 kMaxFilePixels = 4 * kMaxPicturePixels;

/// A field missing, of the wrong kind or out of range.
struct Damaged {};

// ---- values ---------------------------------------------------------------

struct ValueKind {
    int typeId;
    const char* name;
};

// Pairs each kept value type with its tag in the file. encodeValue writes the tag and decodeValue
// finds the type by it, so this one table keeps both sides in step.
constexpr ValueKind kValueKinds[] = {
    {QMetaType::Bool, "bool"},         {QMetaType::Int, "int"},       {QMetaType::LongLong, "longlong"},
    {QMetaType::UInt, "uint"},         {QMetaType::ULongLong, "ulonglong"}, {QMetaType::Double, "double"},
    {QMetaType::QString, "string"},    {QMetaType::QByteArray, "bytes"}, {QMetaType::QDate, "date"},
    {QMetaType::QTime, "time"},        {QMetaType::QDateTime, "datetime"},
};

QCborValue encodePayload(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::Bool:
        return v.toBool();
    // Int and LongLong share one CBOR integer. The tag tells them apart on reading, where an int
    // has its range checked.
    case QMetaType::Int:
    case QMetaType::LongLong:
        return v.toLongLong();
    // Unsigned values go as decimal text because QCborValue holds integers as qint64.
    // 18446744073709551615 would not fit as a number but fits as text.
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        return QString::number(v.toULongLong());
    case QMetaType::Double:
        return v.toDouble();
    case QMetaType::QByteArray:
        return v.toByteArray();
    case QMetaType::QDate:
        // Dates and times go as ISO text, times with milliseconds. An invalid date writes as empty
        // text, which parsedOr reads back as invalid.
        return v.toDate().toString(Qt::ISODate);
    case QMetaType::QTime:
        return v.toTime().toString(Qt::ISODateWithMs);
    case QMetaType::QDateTime:
        return v.toDateTime().toString(Qt::ISODateWithMs);
    default:
        return v.toString();
    }
}

// Invalid: CBOR null. Else [kind, payload], payload null for a null value.
// Kinds outside the table are kept as their text.
QCborValue encodeValue(const QVariant& v)
{
    // An invalid QVariant writes as bare CBOR null, apart from the [tag, null] form that a null
    // value of a known type gets.
    if (!v.isValid())
        return QCborValue(nullptr);
    // A type missing from the table is tagged string, and encodePayload's default writes its text.
    const char* name = "string";
    for (const ValueKind& kind : kValueKinds) {
        if (kind.typeId == v.typeId())
            name = kind.name;
    }
    // keepsType is false only for a type outside the table. Such a null value still writes its
    // text, so it reads back as a QString rather than as a null of a type reading cannot restore.
    // A null uint gives ["uint", null].
    const bool keepsType = QLatin1String(name) != QLatin1String("string") || v.typeId() == QMetaType::QString;
    if (v.isNull() && keepsType)
        return QCborArray{QString::fromLatin1(name), QCborValue(nullptr)};
    return QCborArray{QString::fromLatin1(name), encodePayload(v)};
}

qint64 integerIn(const QCborValue& v, qint64 min, qint64 max)
{
    // The kind is checked before the range, so a double such as 3.0 is refused where an integer is
    // required.
    if (!v.isInteger() || v.toInteger() < min || v.toInteger() > max)
        throw Damaged{};
    return v.toInteger();
}

double numberIn(const QCborValue& v, double min, double max)
{
    // Either CBOR number kind is taken. NaN and the infinities fail isfinite and are refused even
    // when the range is wide.
    if (!v.isDouble() && !v.isInteger())
        throw Damaged{};
    const double d = v.toDouble();
    if (!std::isfinite(d) || d < min || d > max)
        throw Damaged{};
    return d;
}

QString textOf(const QCborValue& v)
{
    if (!v.isString())
        throw Damaged{};
    return v.toString();
}

/// A date or time as written: "" stands for an invalid one (an empty date
/// box), anything else must parse.
template <typename T>
QVariant parsedOr(const QString& text, const T& parsed)
{
    // Empty text stands for the invalid T. The caller has already parsed the text, and this check
    // only decides whether that result must be valid.
    if (text.isEmpty())
        return QVariant::fromValue(T());
    if (!parsed.isValid())
        throw Damaged{};
    return QVariant::fromValue(parsed);
}

QVariant decodePayload(int typeId, const QCborValue& p)
{
    switch (typeId) {
    case QMetaType::Bool:
        if (!p.isBool())
            throw Damaged{};
        return p.toBool();
    case QMetaType::Int:
        // The payload must lie in int's range: 2147483648 is refused, not wrapped.
        return int(integerIn(p, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
    case QMetaType::LongLong:
        return qlonglong(integerIn(p, std::numeric_limits<qint64>::min(), std::numeric_limits<qint64>::max()));
    case QMetaType::UInt:
    case QMetaType::ULongLong: {
        bool ok = false;
        const qulonglong n = textOf(p).toULongLong(&ok);
        // The text must parse as unsigned. For a uint, anything above 4294967295 is refused.
        if (!ok || (typeId == QMetaType::UInt && n > std::numeric_limits<uint>::max()))
            throw Damaged{};
        return typeId == QMetaType::UInt ? QVariant(uint(n)) : QVariant(n);
    }
    case QMetaType::Double:
        if (!p.isDouble() && !p.isInteger())
            throw Damaged{};
        return p.toDouble();
    case QMetaType::QByteArray:
        if (!p.isByteArray())
            throw Damaged{};
        return p.toByteArray();
    case QMetaType::QDate:
        // textOf runs twice, once for the empty check and once for parsing. Either call throws
        // Damaged when the payload is not text.
        return parsedOr(textOf(p), QDate::fromString(textOf(p), Qt::ISODate));
    case QMetaType::QTime:
        return parsedOr(textOf(p), QTime::fromString(textOf(p), Qt::ISODateWithMs));
    case QMetaType::QDateTime:
        return parsedOr(textOf(p), QDateTime::fromString(textOf(p), Qt::ISODateWithMs));
    default:
        return textOf(p);
    }
}

QVariant decodeValue(const QCborValue& v)
{
    // Bare null is the invalid QVariant that encodeValue writes.
    if (v.isNull())
        return {};
    if (!v.isArray() || v.toArray().size() != 2)
        throw Damaged{};
    const QString name = textOf(v.toArray().at(0));
    const QCborValue payload = v.toArray().at(1);
    for (const ValueKind& kind : kValueKinds) {
        if (name != QLatin1String(kind.name))
            continue;
        // A null payload restores a null value of the tagged type, matching encodeValue's [tag,
        // null].
        if (payload.isNull())
            return QVariant(QMetaType(kind.typeId));
        return decodePayload(kind.typeId, payload);
    }
    // A tag missing from the table means the file is damaged.
    throw Damaged{};
}

// ---- fields of a map --------------------------------------------------------

class Fields {
public:
    // Construction from anything but a map throws Damaged, so every accessor below works on a map.
    explicit Fields(const QCborValue& v)
    {
        if (!v.isMap())
            throw Damaged{};
        m_map = v.toMap();
    }

    QCborValue at(const char* key) const
    {
        // QCborMap gives undefined for a missing key, and only that counts as missing. A field
        // that holds null passes, as a null value needs to.
        const QCborValue v = m_map.value(QLatin1String(key));
        if (v.isUndefined())
            throw Damaged{};
        return v;
    }
    QString text(const char* key) const { return textOf(at(key)); }
    bool flag(const char* key) const
    {
        const QCborValue v = at(key);
        if (!v.isBool())
            throw Damaged{};
        return v.toBool();
    }
    qint64 integer(const char* key, qint64 min, qint64 max) const { return integerIn(at(key), min, max); }
    QByteArray bytes(const char* key) const
    {
        const QCborValue v = at(key);
        if (!v.isByteArray())
            throw Damaged{};
        return v.toByteArray();
    }
    QCborArray array(const char* key) const
    {
        const QCborValue v = at(key);
        if (!v.isArray())
            throw Damaged{};
        return v.toArray();
    }
    /// An array of exactly `count` numbers within [min, max].
    std::vector<double> numbers(const char* key, qsizetype count, double min, double max) const
    {
        const QCborArray a = array(key);
        // The count is checked before the elements. A "rect" of three numbers fails here, before
        // any number is read.
        if (a.size() != count)
            throw Damaged{};
        std::vector<double> out;
        for (const QCborValue& v : a)
            out.push_back(numberIn(v, min, max));
        return out;
    }
    double number(const char* key, double min, double max) const { return numberIn(at(key), min, max); }

private:
    QCborMap m_map;
};

// ---- page items -------------------------------------------------------------

const char* kindName(PageItem::Kind kind)
{
    switch (kind) {
    case PageItem::Kind::Text:
        return "text";
    case PageItem::Kind::Picture:
        return "picture";
    case PageItem::Kind::Line:
        return "line";
    }
    // Reached only by a Kind value that none of the cases names.
    return "text";
}

QCborArray rectArray(const QRectF& r)
{
    // Written in x, y, width, height order, which decodeItem reads back as QRectF(r[0], r[1],
    // r[2], r[3]).
    return QCborArray{r.x(), r.y(), r.width(), r.height()};
}

QByteArray pngOf(const QImage& image)
{
    // A null image writes as empty bytes, and decodePicture returns a null image for empty bytes,
    // so an item without a picture round-trips.
    if (image.isNull())
        return {};
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

QCborMap encodeItem(const PageItem& item)
{
    // Every item writes every field whatever its kind, because decodeItem requires all of them.
    QCborMap m;
    m.insert(QLatin1String("kind"), QString::fromLatin1(kindName(item.kind)));
    m.insert(QLatin1String("name"), item.name);
    m.insert(QLatin1String("band"), Band::kindTag(item.band));
    m.insert(QLatin1String("rect"), rectArray(item.rectMm));
    m.insert(QLatin1String("line"), QCborArray{item.lineMm.x1(), item.lineMm.y1(), item.lineMm.x2(), item.lineMm.y2()});
    m.insert(QLatin1String("pen"), item.penWidthMm);
    m.insert(QLatin1String("text"), item.text);
    m.insert(QLatin1String("value"), encodeValue(item.value));
    m.insert(QLatin1String("valueFormat"), item.valueFormat);
    m.insert(QLatin1String("font"), item.font.toString());
    m.insert(QLatin1String("flags"), item.flags);
    m.insert(QLatin1String("frame"), item.frame);
    m.insert(QLatin1String("picture"), pngOf(item.image));
    // The image's pixel format is kept beside the PNG so that reading can convert back. 0 marks no
    // picture and passes only because empty bytes skip the format check.
    m.insert(QLatin1String("pictureFormat"), item.image.isNull() ? 0 : int(item.image.format()));
    m.insert(QLatin1String("keepAspect"), item.keepAspect);
    return m;
}

QFont decodeFont(const QString& text)
{
    QFont font;
    // The length is checked before fromString, so parsing never sees more than 4096 characters.
    if (text.size() > kMaxFontText || !font.fromString(text))
        throw Damaged{};
    const double points = font.pointSizeF();
    // pointSizeF is -1 for a pixel-sized font, so a font needs a point size in (0, 500] or a pixel
    // size in (0, 5000]. 12 points passes; 600 points is refused.
    const bool sized = points > 0 ? points <= kMaxPointSize : font.pixelSize() > 0 && font.pixelSize() <= kMaxPixelSize;
    if (!sized)
        throw Damaged{};
    return font;
}

/// pixelsLeft: what the file's pictures may still take.
QImage decodePicture(const QByteArray& png, qint64 format, qint64& pixelsLeft)
{
    if (png.isEmpty())
        return {};
    QBuffer buffer;
    buffer.setData(png);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "PNG");
    // Raised so the reader does not refuse a picture that the pixel bound allows.
    reader.setAllocationLimit(kPictureAllocationMb);
    // size() reads only the PNG header, so the size is checked before decoding allocates anything.
    const QSize size = reader.size();
    // 8000×8000 is exactly 64,000,000 pixels and is allowed. Four such pictures spend the whole
    // 256,000,000 budget, after which a picture of any size is refused.
    const qint64 pixels = qint64(size.width()) * size.height();
    if (!size.isValid() || pixels > kMaxPicturePixels || pixels > pixelsLeft)
        throw Damaged{};
    // The budget is spent before decoding; a picture that then fails throws anyway.
    pixelsLeft -= pixels;
    QImage image = reader.read();
    // The format is checked here because only a picture needs one. Format_Invalid (0) and
    // NImageFormats are both refused.
    if (image.isNull() || format <= QImage::Format_Invalid || format >= QImage::NImageFormats)
        throw Damaged{};
    // The decoded format may differ from the one saved, so the image is converted back. A failed
    // conversion gives a null image and is refused.
    if (image.format() != QImage::Format(format))
        image = image.convertToFormat(QImage::Format(format));
    if (image.isNull())
        throw Damaged{};
    return image;
}

PageItem decodeItem(const QCborValue& v, qint64& pixelsLeft)
{
    const Fields f(v);
    PageItem item;
    const QString kind = f.text("kind");
    if (kind == QLatin1String("text"))
        item.kind = PageItem::Kind::Text;
    else if (kind == QLatin1String("picture"))
        item.kind = PageItem::Kind::Picture;
    else if (kind == QLatin1String("line"))
        item.kind = PageItem::Kind::Line;
    else
        throw Damaged{};
    item.name = f.text("name");
    if (!Band::kindFromTag(f.text("band"), item.band))
        throw Damaged{};
    // rect and line share the ±10000 mm bound. Only the rect's width and height must be
    // non-negative; a line may run either way.
    const auto r = f.numbers("rect", 4, -kMaxMm, kMaxMm);
    if (r[2] < 0 || r[3] < 0)
        throw Damaged{};
    item.rectMm = QRectF(r[0], r[1], r[2], r[3]);
    const auto l = f.numbers("line", 4, -kMaxMm, kMaxMm);
    item.lineMm = QLineF(l[0], l[1], l[2], l[3]);
    item.penWidthMm = f.number("pen", 0, kMaxPenMm);
    item.text = f.text("text");
    item.value = decodeValue(f.at("value"));
    item.valueFormat = f.text("valueFormat");
    item.font = decodeFont(f.text("font"));
    item.flags = int(f.integer("flags", 0, std::numeric_limits<int>::max()));
    // Must lie between FrameNone and FrameAll.
    item.frame = int(f.integer("frame", FrameNone, FrameAll));
    // pixelsLeft is passed by reference, so one budget carries across every item of every page.
    item.image = decodePicture(f.bytes("picture"), f.integer("pictureFormat", 0, QImage::NImageFormats), pixelsLeft);
    item.keepAspect = f.flag("keepAspect");
    return item;
}

// ---- the document -------------------------------------------------------------

QCborMap encodePage(const PageSetup& page)
{
    QCborMap m;
    m.insert(QLatin1String("paperWidth"), page.paperWidthMm);
    m.insert(QLatin1String("paperHeight"), page.paperHeightMm);
    m.insert(QLatin1String("landscape"), page.landscape);
    const QMarginsF& mm = page.marginsMm;
    // Stored as left, top, right, bottom, the order decodePage passes to QMarginsF.
    m.insert(QLatin1String("margins"), QCborArray{mm.left(), mm.top(), mm.right(), mm.bottom()});
    return m;
}

PageSetup decodePage(const QCborValue& v)
{
    const Fields f(v);
    PageSetup page;
    page.paperWidthMm = f.number("paperWidth", 0, kMaxPaperMm);
    page.paperHeightMm = f.number("paperHeight", 0, kMaxPaperMm);
    // numberIn lets 0 through, so zero-sized paper is refused here. Each side must be above 0 and
    // at most 2000 mm.
    if (page.paperWidthMm <= 0 || page.paperHeightMm <= 0)
        throw Damaged{};
    page.landscape = f.flag("landscape");
    // Each margin may be 0 to 10000 mm. Margins are not checked against the paper size.
    const auto m = f.numbers("margins", 4, 0, kMaxMm);
    page.marginsMm = QMarginsF(m[0], m[1], m[2], m[3]);
    return page;
}

PreparedReport decodeReport(const QCborValue& root)
{
    const Fields f(root);
    PreparedReport report;
    report.title = f.text("title");
    report.document.page = decodePage(f.at("page"));
    // One budget for the whole file, shared by every item of every page.
    qint64 pixelsLeft = kMaxFilePixels;
    for (const QCborValue& pageValue : f.array("pages")) {
        ReportPage page;
        // Each page must be a map with an "items" array. Items keep their file order.
        for (const QCborValue& itemValue : Fields(pageValue).array("items"))
            page.items.push_back(decodeItem(itemValue, pixelsLeft));
        report.document.pages.push_back(std::move(page));
    }
    return report;
}

}  // namespace

QByteArray PreparedReportFile::toBytes(const PreparedReport& report)
{
    // Adds up picture pixels with the same bounds decodePicture uses, so every file written can be
    // read. The check runs before any encoding; a 9000×8000 picture (72,000,000 pixels) is
    // refused.
    qint64 pixels = 0;
    for (const ReportPage& page : report.document.pages) {
        for (const PageItem& item : page.items) {
            // A null image is 0×0, so an item without a picture adds nothing.
            const qint64 picture = qint64(item.image.width()) * item.image.height();
            pixels += picture;
            if (picture > kMaxPicturePixels || pixels > kMaxFilePixels)
                throw ReportError(QStringLiteral("报表中的图片太大，无法保存为报表文件。"));
        }
    }
    QCborArray pages;
    for (const ReportPage& page : report.document.pages) {
        QCborArray items;
        for (const PageItem& item : page.items)
            items.append(encodeItem(item));
        pages.append(QCborMap{{QLatin1String("items"), items}});
    }
    QCborMap root;
    root.insert(QLatin1String("title"), report.title);
    root.insert(QLatin1String("page"), encodePage(report.document.page));
    root.insert(QLatin1String("pages"), pages);

    QByteArray bytes(kMagic, sizeof(kMagic));
    // Big-endian, so the header reads the same on any byte order.
    const quint32 version = qToBigEndian(kVersion);
    bytes.append(reinterpret_cast<const char*>(&version), sizeof(version));
    bytes.append(QCborValue(root).toCbor());
    // Reading refuses a file over the bound: such a report is not written,
    // rather than written as a file that cannot be opened again.
    if (bytes.size() > kMaxFileBytes)
        throw ReportError(QStringLiteral("报表太大（约%1 MB），超过报表文件的上限%2 MB，无法保存为报表文件。")
                              .arg((bytes.size() + 1024 * 1024 - 1) / (1024 * 1024))
                              .arg(kMaxFileBytes / (1024 * 1024)));
    return bytes;
}

PreparedReport PreparedReportFile::fromBytes(const QByteArray& bytes, const QString& fileName)
{
    // A short file or a wrong magic means it is not a report at all, with a message of its own.
    // Every later failure is reported as damage.
    if (bytes.size() < qsizetype(sizeof(kMagic)) || !bytes.startsWith(QByteArray(kMagic, sizeof(kMagic))))
        throw ReportError(QStringLiteral("文件[%1]不是保存的报表，无法打开。").arg(fileName));
    const QString damaged = QStringLiteral("报表文件[%1]已损坏或不完整，无法打开。").arg(fileName);
    if (bytes.size() < kHeaderBytes)
        throw ReportError(damaged);
    const quint32 version = qFromBigEndian<quint32>(bytes.constData() + sizeof(kMagic));
    // Version 0 counts as damage. Versions up to kVersion share one decoder, and later ones get a
    // message naming the version.
    if (version == 0)
        throw ReportError(damaged);
    if (version > kVersion)
        throw ReportError(QStringLiteral("报表文件[%1]是较新的程序保存的（格式版本%2），本程序无法打开。")
                              .arg(fileName)
                              .arg(version));
    QCborParserError error;
    const QCborValue root = QCborValue::fromCbor(bytes.mid(kHeaderBytes), &error);
    // The parse error is checked before decoding, so decodeReport only ever sees a complete CBOR
    // tree.
    if (error.error != QCborError::NoError)
        throw ReportError(damaged);
    // Only Damaged is caught here; any other exception passes on unchanged.
    try {
        return decodeReport(root);
    } catch (const Damaged&) {
        throw ReportError(damaged);
    }
}

void PreparedReportFile::write(const PreparedReport& report, const QString& fileName)
{
    // toBytes runs before FileWriter is called, so a report that toBytes refuses throws with no
    // file touched.
    FileWriter::write<ReportError>(fileName, toBytes(report));
}

PreparedReport PreparedReportFile::read(const QString& fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw ReportError(QStringLiteral("无法读取文件[%1]：%2").arg(fileName, file.errorString()));
    const QString tooLarge = QStringLiteral("文件[%1]大于%2 MB，不是保存的报表，无法打开。")
                                 .arg(fileName)
                                 .arg(kMaxFileBytes / (1024 * 1024));
    // The size is checked before any byte is read.
    if (file.size() > kMaxFileBytes)
        throw ReportError(tooLarge);
    // In pieces, up to one byte past the bound: a device without a size
    // (a pipe) or a file that grew since is caught too.
    constexpr qint64 kPiece = 1024 * 1024;
    QByteArray bytes;
    // Example with the 100 MB bound: from a 150 MB pipe, the loop stops after the 101st piece at
    // 101 MB, and the file is refused.
    while (bytes.size() <= kMaxFileBytes) {
        const QByteArray piece = file.read(kPiece);
        // An empty piece ends the loop, whether at the end or on an error. The error is checked
        // after the loop.
        if (piece.isEmpty())
            break;
        bytes.append(piece);
    }
    if (bytes.size() > kMaxFileBytes)
        throw ReportError(tooLarge);
    if (file.error() != QFileDevice::NoError)
        throw ReportError(QStringLiteral("无法读取文件[%1]：%2").arg(fileName, file.errorString()));
    return fromBytes(bytes, fileName);
}

}  // namespace platform::report
