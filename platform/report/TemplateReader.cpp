/*
 * Parses the XML report template format into a ReportTemplate and rejects anything it does not
 * fully understand. readFile bounds the file size and hands the bytes to readText, which screens
 * out non-XML input. read then handles the root and its page, font and band children, and readBand
 * dispatches each object element to its reader. Every reader shares the attribute helpers number,
 * flag, rect and checkAttributes. Each error goes through fail, which throws a ReportError naming
 * the source and current XML line, so parsing stops at the first problem.
 */
#include "TemplateReader.h"

#include "ReportError.h"

#include <QFile>
#include <QFileInfo>
#include <QPageSize>
#include <QXmlStreamReader>

#include <cmath>

namespace platform::report {

namespace {

QString attr(const QXmlStreamReader& xml, const char* name)
{
    return xml.attributes().value(QLatin1String(name)).toString();
}

bool hasAttr(const QXmlStreamReader& xml, const char* name)
{
    return xml.attributes().hasAttribute(QLatin1String(name));
}

bool looksLikeXml(const QByteArray& text)
{
    // Skips a UTF-8 byte order mark and leading blanks, then requires '<'. A BOM, two spaces and
    // "<x" passes, while an empty or binary file does not.
    int i = 0;
    if (text.startsWith("\xEF\xBB\xBF"))
        i = 3;
    while (i < text.size() && (text.at(i) == ' ' || text.at(i) == '\t' || text.at(i) == '\r' || text.at(i) == '\n'))
        ++i;
    return i < text.size() && text.at(i) == '<';
}

bool paperSize(const QString& name, QSizeF& sizeMm)
{
    // Scans every QPageSize id, matching the key case-insensitively, so "a4" finds A4 and yields
    // 210 x 297 mm.
    for (int id = 0; id <= int(QPageSize::LastPageSize); ++id) {
        const auto pageId = QPageSize::PageSizeId(id);
        if (QPageSize::key(pageId).compare(name, Qt::CaseInsensitive) == 0) {
            sizeMm = QPageSize::size(pageId, QPageSize::Millimeter);
            return true;
        }
    }
    return false;
}

// Two metres: beyond any paper a printer takes, well inside what a PDF page
// may measure (5 m).
constexpr double kMaxMm = 2000;
constexpr double kMaxFontPt = 500;
constexpr double kMaxPenMm = 50;

}  // namespace

ReportTemplate TemplateReader::readFile(const QString& path)
{
    QFile file(path);
    if (!QFileInfo(path).isFile())
        throw ReportError(QStringLiteral("报表模板文件[%1]不存在！").arg(path));
    if (!file.open(QIODevice::ReadOnly))
        throw ReportError(QStringLiteral("报表模板文件[%1]无法读取：%2").arg(path, file.errorString()));
    // Builds the error rather than throwing it, so both size checks share one message giving the
    // size in MB to one decimal.
    const auto tooLarge = [&path](qint64 size) {
        return ReportError(QStringLiteral("文件[%1]不是本系统的报表模板。文件大小 %2 MB，超过了报表模板的上限 %3 MB。")
                               .arg(path)
                               .arg(double(size) / (1024 * 1024), 0, 'f', 1)
                               .arg(kMaxTemplateBytes / (1024 * 1024)));
    };
    if (file.size() > kMaxTemplateBytes)
        throw tooLarge(file.size());
    // Read no more than the bound even when the size said less (a file
    // still growing, a device).
    const QByteArray text = file.read(kMaxTemplateBytes + 1);
    // Getting kMaxTemplateBytes + 1 bytes proves the content exceeds the bound, even when size()
    // said otherwise.
    if (text.size() > kMaxTemplateBytes)
        throw tooLarge(text.size());
    return readText(text, path);
}

ReportTemplate TemplateReader::readText(const QByteArray& text, const QString& sourceName)
{
    // Runs a cheap check first, so a binary or plain-text file gets the plain "not a template"
    // message instead of a parser error with a line number.
    if (!looksLikeXml(text))
        throw ReportError(QStringLiteral("文件[%1]不是本系统的报表模板。").arg(sourceName));
    QXmlStreamReader xml(text);
    TemplateReader reader(sourceName);
    return reader.read(xml);
}

ReportTemplate TemplateReader::read(QXmlStreamReader& xml)
{
    // Skips the prolog, comments and processing instructions up to the first element, which must
    // be the root with the expected name.
    while (!xml.atEnd() && !xml.isStartElement())
        xml.readNext();
    if (xml.hasError() || !xml.isStartElement() || xml.name() != QLatin1String(kRootElement))
        throw ReportError(QStringLiteral("文件[%1]不是本系统的报表模板。").arg(m_source));

    const QString version = attr(xml, "version");
    bool ok = false;
    const int v = version.toInt(&ok);
    // The version must be an integer equal to kVersion. A missing or non-numeric value also fails,
    // since toInt then reports not ok.
    if (!ok || v != kVersion)
        fail(xml, QStringLiteral("不支持的模板版本\"%1\"（应为 %2）").arg(version).arg(kVersion));
    checkAttributes(xml, {"version", "title"});

    ReportTemplate t;
    t.title = attr(xml, "title");
    // The default is 10 pt unless a <font> element overrides it.
    t.defaultFont.setPointSizeF(10);
    bool pageSeen = false;
    bool fontSeen = false;

    while (xml.readNextStartElement()) {
        const auto name = xml.name();
        if (name == QLatin1String("page")) {
            if (pageSeen || !t.bands.empty())
                fail(xml, QStringLiteral("<page> 只能出现一次，且在所有 <band> 之前"));
            readPage(xml, t.page);
            pageSeen = true;
        } else if (name == QLatin1String("font")) {
            // The font must come before any band because readBand copies defaultFont into text and
            // checkbox objects as they are read, and a later change would not reach them.
            if (fontSeen || !t.bands.empty())
                fail(xml, QStringLiteral("<font> 只能出现一次，且在所有 <band> 之前"));
            readFont(xml, t.defaultFont);
            fontSeen = true;
        } else if (name == QLatin1String("band")) {
            Band band = readBand(xml, t.defaultFont);
            // Each band kind may appear once; the lookup scans the bands read so far.
            if (t.band(band.kind))
                fail(xml, QStringLiteral("区段 %1 重复").arg(Band::kindTag(band.kind)));
            t.bands.push_back(std::move(band));
        } else {
            fail(xml, QStringLiteral("未知的元素 <%1>").arg(name.toString()));
        }
    }
    // readNextStartElement also returns false on malformed XML, so reaching the end of the loop
    // alone does not mean success.
    if (xml.hasError())
        fail(xml, xml.errorString());
    return t;
}

void TemplateReader::readPage(QXmlStreamReader& xml, PageSetup& page)
{
    checkAttributes(xml, {"paper", "width", "height", "orientation", "margins", "margin-left",
                          "margin-top", "margin-right", "margin-bottom"});
    // A named paper sets both sides first, and explicit width and height then override it, so
    // paper="A4" width="200" gives 200 x 297 mm.
    if (hasAttr(xml, "paper")) {
        QSizeF size;
        if (!paperSize(attr(xml, "paper"), size))
            fail(xml, QStringLiteral("未知的纸张\"%1\"").arg(attr(xml, "paper")));
        page.paperWidthMm = size.width();
        page.paperHeightMm = size.height();
    }
    const Range paper{0, kMaxMm, true};
    page.paperWidthMm = number(xml, "width", page.paperWidthMm, paper);
    page.paperHeightMm = number(xml, "height", page.paperHeightMm, paper);

    const QString orientation = attr(xml, "orientation");
    if (orientation == QLatin1String("landscape"))
        page.landscape = true;
    else if (orientation.isEmpty() || orientation == QLatin1String("portrait"))
        page.landscape = false;
    else
        fail(xml, QStringLiteral("方向应为 portrait 或 landscape，而不是\"%1\"").arg(orientation));

    const Range margin{0, kMaxMm, false};
    // -1 marks a missing margins attribute; the range rejects any negative value actually written,
    // so the two cannot collide. Single margins then override the shared one, so margins="10"
    // margin-left="20" gives 20, 10, 10, 10. With neither, the page's current margins stay.
    const double all = number(xml, "margins", -1, margin);
    QMarginsF m = all >= 0 ? QMarginsF(all, all, all, all) : page.marginsMm;
    m.setLeft(number(xml, "margin-left", m.left(), margin));
    m.setTop(number(xml, "margin-top", m.top(), margin));
    m.setRight(number(xml, "margin-right", m.right(), margin));
    m.setBottom(number(xml, "margin-bottom", m.bottom(), margin));
    // Margins must leave positive room in each direction; a sum equal to the page size already
    // fails.
    if (m.left() + m.right() >= page.pageWidthMm() || m.top() + m.bottom() >= page.pageHeightMm())
        fail(xml, QStringLiteral("页边距超出了纸张"));
    page.marginsMm = m;
    skipToEnd(xml);
}

void TemplateReader::readFont(QXmlStreamReader& xml, QFont& font)
{
    checkAttributes(xml, {"family", "size", "bold", "italic"});
    if (hasAttr(xml, "family"))
        font.setFamilies({attr(xml, "family")});
    // Each attribute left out keeps the font's current value, and a given size must be above zero.
    font.setPointSizeF(number(xml, "size", font.pointSizeF(), Range{0, kMaxFontPt, true}));
    font.setBold(flag(xml, "bold", font.bold()));
    font.setItalic(flag(xml, "italic", font.italic()));
    skipToEnd(xml);
}

Band TemplateReader::readBand(QXmlStreamReader& xml, const QFont& defaultFont)
{
    checkAttributes(xml, {"type", "height", "dataset"});
    Band band;
    if (!Band::kindFromTag(attr(xml, "type"), band.kind))
        fail(xml, QStringLiteral("未知的区段类型\"%1\"").arg(attr(xml, "type")));
    band.heightMm = number(xml, "height", 0, Range{0, kMaxMm, false}, true);
    // Trimmed, so a blank dataset counts as none.
    band.dataset = attr(xml, "dataset").trimmed();
    if (band.kind == BandKind::MasterData && band.dataset.isEmpty())
        fail(xml, QStringLiteral("主数据区段必须指定 dataset"));
    if (band.kind != BandKind::MasterData && !band.dataset.isEmpty())
        fail(xml, QStringLiteral("只有主数据区段可以指定 dataset"));

    while (xml.readNextStartElement()) {
        const auto name = xml.name();
        if (name == QLatin1String("text"))
            band.objects.push_back(readText(xml, defaultFont));
        else if (name == QLatin1String("picture"))
            band.objects.push_back(readPicture(xml));
        else if (name == QLatin1String("line"))
            band.objects.push_back(readLine(xml));
        else if (name == QLatin1String("checkbox"))
            band.objects.push_back(readCheckBox(xml, defaultFont));
        else
            fail(xml, QStringLiteral("未知的元素 <%1>").arg(name.toString()));
    }
    return band;
}

ReportObject TemplateReader::readText(QXmlStreamReader& xml, const QFont& defaultFont)
{
    checkAttributes(xml, {"name", "x", "y", "width", "height", "align", "valign", "wrap", "frame",
                          "format", "font-family", "font-size", "bold", "italic"});
    ReportObject o;
    o.kind = ReportObject::Kind::Text;
    o.name = attr(xml, "name");
    o.rectMm = rect(xml);
    o.format = attr(xml, "format");
    o.wrap = flag(xml, "wrap", false);

    const QString align = attr(xml, "align");
    int h = Qt::AlignLeft;
    if (align == QLatin1String("center"))
        h = Qt::AlignHCenter;
    else if (align == QLatin1String("right"))
        h = Qt::AlignRight;
    else if (!align.isEmpty() && align != QLatin1String("left"))
        fail(xml, QStringLiteral("align 应为 left、center 或 right"));
    const QString valign = attr(xml, "valign");
    int v = Qt::AlignVCenter;
    if (valign == QLatin1String("top"))
        v = Qt::AlignTop;
    else if (valign == QLatin1String("bottom"))
        v = Qt::AlignBottom;
    else if (!valign.isEmpty() && valign != QLatin1String("middle"))
        fail(xml, QStringLiteral("valign 应为 top、middle 或 bottom"));
    // Horizontal and vertical flags combine, e.g. align="right" valign="top" gives Qt::AlignRight
    // | Qt::AlignTop, and leaving both out gives left and vertically centred.
    o.alignment = h | v;

    const QString frame = attr(xml, "frame");
    // "all" sets every side. Otherwise each letter adds one side, so "lb" gives left and bottom,
    // repeats are harmless, and any other character, spaces included, fails. Empty or "none"
    // leaves the frame as ReportObject initialises it.
    if (frame == QLatin1String("all")) {
        o.frame = FrameAll;
    } else if (!frame.isEmpty() && frame != QLatin1String("none")) {
        for (const QChar c : frame) {
            switch (c.toLatin1()) {
            case 'l': o.frame |= FrameLeft; break;
            case 't': o.frame |= FrameTop; break;
            case 'r': o.frame |= FrameRight; break;
            case 'b': o.frame |= FrameBottom; break;
            default: fail(xml, QStringLiteral("frame 应为 all、none 或 l t r b 的组合"));
            }
        }
    }

    o.font = defaultFont;
    if (hasAttr(xml, "font-family"))
        o.font.setFamilies({attr(xml, "font-family")});
    o.font.setPointSizeF(number(xml, "font-size", o.font.pointSizeF(), Range{0, kMaxFontPt, true}));
    o.font.setBold(flag(xml, "bold", o.font.bold()));
    o.font.setItalic(flag(xml, "italic", o.font.italic()));

    // This must follow every attribute read, because it leaves the reader on the end element,
    // whose attributes are empty. A child element inside the text raises an error instead of being
    // skipped.
    const QString content = xml.readElementText(QXmlStreamReader::ErrorOnUnexpectedElement);
    if (xml.hasError())
        fail(xml, xml.errorString());
    // The element content is parsed as a text template, and its parse errors are reported at this
    // element's line.
    o.text = parseText(xml, content);
    return o;
}

ReportObject TemplateReader::readPicture(QXmlStreamReader& xml)
{
    checkAttributes(xml, {"name", "x", "y", "width", "height", "file", "field", "keep-aspect", "ole"});
    ReportObject o;
    o.kind = ReportObject::Kind::Picture;
    o.name = attr(xml, "name");
    o.rectMm = rect(xml);
    o.keepAspect = flag(xml, "keep-aspect", true);
    const bool hasFile = hasAttr(xml, "file");
    const bool hasField = hasAttr(xml, "field");
    if (hasFile == hasField)
        fail(xml, QStringLiteral("<picture> 需要 file 或 field 之一"));
    if (hasFile) {
        o.pictureFile = parseText(xml, attr(xml, "file"));
    } else {
        // field must parse as a plain dataset.field expression with no format part; its dataset
        // and field are stored separately.
        const Expression e = Expression::parse(attr(xml, "field"));
        if (e.kind != Expression::Kind::Field || !e.format.isEmpty())
            fail(xml, QStringLiteral("field 应写成 数据集.字段"));
        o.pictureDataset = e.dataset;
        o.pictureField = e.field;
    }
    o.oleObject = flag(xml, "ole", false);
    // An OLE picture is decoded from a field's blob, so a file source is refused.
    if (o.oleObject && hasFile)
        fail(xml, QStringLiteral("OLE 对象只能取自字段（field），不能取自文件"));
    skipToEnd(xml);
    return o;
}

ReportObject TemplateReader::readLine(QXmlStreamReader& xml)
{
    checkAttributes(xml, {"name", "x1", "y1", "x2", "y2", "width"});
    ReportObject o;
    o.kind = ReportObject::Kind::Line;
    o.name = attr(xml, "name");
    // All four ends are required and may be negative within kMaxMm. The pen defaults to 0.2 mm and
    // must be above zero.
    const Range position{-kMaxMm, kMaxMm, false};
    o.lineMm = QLineF(number(xml, "x1", 0, position, true), number(xml, "y1", 0, position, true),
                      number(xml, "x2", 0, position, true), number(xml, "y2", 0, position, true));
    o.penWidthMm = number(xml, "width", 0.2, Range{0, kMaxPenMm, true});
    skipToEnd(xml);
    return o;
}

ReportObject TemplateReader::readCheckBox(QXmlStreamReader& xml, const QFont& defaultFont)
{
    checkAttributes(xml, {"name", "x", "y", "width", "height", "value"});
    ReportObject o;
    o.kind = ReportObject::Kind::CheckBox;
    o.name = attr(xml, "name");
    o.rectMm = rect(xml);
    // value is parsed as a text template. The checkbox takes the template's default font and
    // accepts no font attributes of its own.
    o.text = parseText(xml, attr(xml, "value"));
    o.font = defaultFont;
    skipToEnd(xml);
    return o;
}

void TemplateReader::checkAttributes(const QXmlStreamReader& xml, std::initializer_list<const char*> allowed)
{
    // Any attribute not in the allowed list fails, matched case-sensitively, so a misspelt
    // attribute is reported rather than ignored.
    for (const QXmlStreamAttribute& a : xml.attributes()) {
        bool known = false;
        for (const char* name : allowed)
            known = known || a.name() == QLatin1String(name);
        if (!known)
            fail(xml, QStringLiteral("<%1> 没有属性 %2").arg(xml.name().toString(), a.name().toString()));
    }
}

double TemplateReader::number(const QXmlStreamReader& xml, const char* name, double fallback, Range range,
                              bool required)
{
    // A missing attribute yields fallback unless it is required. A present one is trimmed and
    // parsed, and non-numeric or non-finite text fails.
    if (!hasAttr(xml, name)) {
        if (required)
            fail(xml, QStringLiteral("<%1> 缺少属性 %2").arg(xml.name().toString(), QLatin1String(name)));
        return fallback;
    }
    bool ok = false;
    const double value = attr(xml, name).trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(value))
        fail(xml, QStringLiteral("属性 %1 应为数字，而不是\"%2\"").arg(QLatin1String(name), attr(xml, name)));
    // Written so that a NaN could never pass.
    const bool aboveMin = range.aboveMin ? value > range.min : value >= range.min;
    if (!(aboveMin && value <= range.max)) {
        fail(xml, QStringLiteral("属性 %1 应%2 %3 且不大于 %4，而不是\"%5\"")
                      .arg(QLatin1String(name), range.aboveMin ? QStringLiteral("大于") : QStringLiteral("不小于"))
                      .arg(range.min)
                      .arg(range.max)
                      .arg(attr(xml, name)));
    }
    return value;
}

bool TemplateReader::flag(const QXmlStreamReader& xml, const char* name, bool fallback)
{
    if (!hasAttr(xml, name))
        return fallback;
    const QString value = attr(xml, name);
    // Only the exact lowercase words count, so "1", "yes" or "True" fail.
    if (value == QLatin1String("true"))
        return true;
    if (value == QLatin1String("false"))
        return false;
    // fail always throws, so no value is returned past this point.
    fail(xml, QStringLiteral("属性 %1 应为 true 或 false").arg(QLatin1String(name)));
}

QRectF TemplateReader::rect(const QXmlStreamReader& xml)
{
    // x and y may be negative, width and height must be zero or more, and all four are required.
    const Range position{-kMaxMm, kMaxMm, false};
    const Range size{0, kMaxMm, false};
    return QRectF(number(xml, "x", 0, position, true), number(xml, "y", 0, position, true),
                  number(xml, "width", 0, size, true), number(xml, "height", 0, size, true));
}

TextTemplate TemplateReader::parseText(const QXmlStreamReader& xml, const QString& text)
{
    // Rethrown through fail so the template's source and line are added to the message.
    try {
        return TextTemplate::parse(text);
    } catch (const ReportError& e) {
        fail(xml, e.message());
    }
}

void TemplateReader::skipToEnd(QXmlStreamReader& xml)
{
    // Elements read this way must be empty, and any child fails. On an empty element the reader is
    // left on its end element for the caller's loop.
    if (xml.readNextStartElement())
        fail(xml, QStringLiteral("<%1> 不能出现在这里").arg(xml.name().toString()));
}

void TemplateReader::fail(const QXmlStreamReader& xml, const QString& what) const
{
    // The line number is the reader's current position, so it points at or just past the element
    // being read.
    throw ReportError(QStringLiteral("报表模板[%1]第 %2 行有错误：%3").arg(m_source).arg(xml.lineNumber()).arg(what));
}

}  // namespace platform::report
