/*
 * Turns a ReportTemplate into template-file XML. toText writes the root element with its version
 * and optional title, then the page, the default font and each band with its objects in order,
 * using one helper per element. Every free text passes through writable, which throws a
 * ReportError at the first character XML 1.0 cannot hold. Element text goes through
 * writeCharacters so that carriage returns survive. Numbers go through TemplateWriter::number, and
 * content and expressions through textSource and expressionSource, in the bracket syntax that
 * TextTemplate::parse reads.
 */
#include "TemplateWriter.h"

#include "ReportError.h"
#include "TemplateReader.h"

#include <QLocale>
#include <QPageSize>
#include <QStringList>
#include <QXmlStreamWriter>

namespace platform::report {

namespace {

// A line whose pen width equals this exactly is written without a width attribute.
constexpr double kDefaultPenMm = 0.2;

/// A character XML 1.0 cannot hold, not even as a reference: control
/// characters but tab and the line ends, U+FFFE, U+FFFF and half of a
/// surrogate pair.
qsizetype firstUnwritable(const QString& text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if ((c < 0x20 && c != u'\t' && c != u'\n' && c != u'\r') || c == 0xFFFE || c == 0xFFFF)
            return i;
        // A high surrogate followed by a low one is a valid pair, so both units are skipped. Any
        // surrogate still seen after this test is unpaired: a lone low one, or a high one at the
        // end or before a non-surrogate.
        if (QChar::isHighSurrogate(c) && i + 1 < text.size() && QChar::isLowSurrogate(text[i + 1].unicode())) {
            ++i;
            continue;
        }
        if (QChar::isSurrogate(c))
            return i;
    }
    return -1;
}

/// The text as given, or a ReportError naming the character a template
/// file cannot keep: leaving it out would change the text unseen.
const QString& writable(const QString& text)
{
    // Returns a reference to the argument itself, so the result is only good while the caller's
    // text lives.
    const qsizetype at = firstUnwritable(text);
    if (at < 0)
        return text;
    // The message counts positions from 1 and gives the code as four upper-case hex digits. A NUL
    // at index 2 reads as the 3rd character, U+0000.
    const QString code = QStringLiteral("%1").arg(uint(text[at].unicode()), 4, 16, QLatin1Char('0')).toUpper();
    throw ReportError(
        QStringLiteral("文字中第%1个字符（U+%2）是报表模板不能保存的控制字符，请删去它。").arg(at + 1).arg(code));
}

/// Element text with its carriage returns as references: a reader turns a
/// bare CR (and CR LF) into LF.
void writeCharacters(QXmlStreamWriter& xml, const QString& text)
{
    // Each CR between parts is written as &#13;, so "a\r\nb" becomes "a", &#13;, then "\nb". Empty
    // parts are skipped, so "\r\r" writes only two references.
    const QStringList parts = writable(text).split(u'\r');
    for (qsizetype i = 0; i < parts.size(); ++i) {
        if (i > 0)
            xml.writeEntityReference(QStringLiteral("#13"));
        if (!parts[i].isEmpty())
            xml.writeCharacters(parts[i]);
    }
}

/// The name of a standard paper of exactly that size, "" when there is none.
QString paperName(double widthMm, double heightMm)
{
    // Walks every QPageSize id and returns the key of the first whose millimetre width and height
    // both equal the page's exactly. A page stored with width and height swapped finds no match
    // and is written as numbers.
    for (int id = 0; id <= int(QPageSize::LastPageSize); ++id) {
        const auto pageId = QPageSize::PageSizeId(id);
        if (pageId == QPageSize::Custom)
            continue;
        const QSizeF size = QPageSize::size(pageId, QPageSize::Millimeter);
        if (size.width() == widthMm && size.height() == heightMm)
            return QPageSize::key(pageId);
    }
    return {};
}

// The first family name, or an empty string when the font has none, checked by writable.
QString familyOf(const QFont& font)
{
    return writable(font.families().value(0));
}

// FrameAll writes "all". Any other set of sides is written as letters in the order l, t, r, b, so
// left plus bottom gives "lb".
QString frameText(int frame)
{
    if (frame == FrameAll)
        return QStringLiteral("all");
    QString sides;
    if (frame & FrameLeft)
        sides += u'l';
    if (frame & FrameTop)
        sides += u't';
    if (frame & FrameRight)
        sides += u'r';
    if (frame & FrameBottom)
        sides += u'b';
    return sides;
}

void writeNumber(QXmlStreamWriter& xml, const char* name, double value)
{
    xml.writeAttribute(QLatin1String(name), TemplateWriter::number(value));
}

void writeRect(QXmlStreamWriter& xml, const QRectF& r)
{
    // All four values are always written, zeros included.
    writeNumber(xml, "x", r.x());
    writeNumber(xml, "y", r.y());
    writeNumber(xml, "width", r.width());
    writeNumber(xml, "height", r.height());
}

void writeName(QXmlStreamWriter& xml, const ReportObject& o)
{
    if (!o.name.isEmpty())
        xml.writeAttribute(QStringLiteral("name"), writable(o.name));
}

void writePage(QXmlStreamWriter& xml, const PageSetup& page)
{
    xml.writeEmptyElement(QStringLiteral("page"));
    // A size matching a standard paper is written as that paper's name alone; any other size is
    // written as width and height.
    const QString paper = paperName(page.paperWidthMm, page.paperHeightMm);
    if (!paper.isEmpty()) {
        xml.writeAttribute(QStringLiteral("paper"), paper);
    } else {
        writeNumber(xml, "width", page.paperWidthMm);
        writeNumber(xml, "height", page.paperHeightMm);
    }
    if (page.landscape)
        xml.writeAttribute(QStringLiteral("orientation"), QStringLiteral("landscape"));
    const QMarginsF& m = page.marginsMm;
    // Four equal margins collapse to one attribute, so 10 on every side writes margins="10".
    // Otherwise all four are written, equal ones included.
    if (m.left() == m.top() && m.left() == m.right() && m.left() == m.bottom()) {
        writeNumber(xml, "margins", m.left());
    } else {
        writeNumber(xml, "margin-left", m.left());
        writeNumber(xml, "margin-top", m.top());
        writeNumber(xml, "margin-right", m.right());
        writeNumber(xml, "margin-bottom", m.bottom());
    }
}

void writeFont(QXmlStreamWriter& xml, const QFont& font)
{
    // The comparison base is a default QFont set to 10 points. A font with no family and the same
    // size, bold and italic as this base writes no font element at all.
    QFont plain;
    plain.setPointSizeF(10);
    if (font.families().isEmpty() && font.pointSizeF() == plain.pointSizeF() && font.bold() == plain.bold()
        && font.italic() == plain.italic())
        return;
    xml.writeEmptyElement(QStringLiteral("font"));
    if (!font.families().isEmpty())
        xml.writeAttribute(QStringLiteral("family"), familyOf(font));
    // Once the element is written, its size is always given; bold and italic appear only where
    // they differ from the base.
    writeNumber(xml, "size", font.pointSizeF());
    if (font.bold() != plain.bold())
        xml.writeAttribute(QStringLiteral("bold"), font.bold() ? QStringLiteral("true") : QStringLiteral("false"));
    if (font.italic() != plain.italic())
        xml.writeAttribute(QStringLiteral("italic"), font.italic() ? QStringLiteral("true") : QStringLiteral("false"));
}

void writeFlag(QXmlStreamWriter& xml, const char* name, bool value)
{
    xml.writeAttribute(QLatin1String(name), value ? QStringLiteral("true") : QStringLiteral("false"));
}

void writeText(QXmlStreamWriter& xml, const ReportObject& o, const QFont& defaultFont)
{
    xml.writeStartElement(QStringLiteral("text"));
    writeName(xml, o);
    writeRect(xml, o.rectMm);
    // AlignHCenter is tested before AlignRight, so a mask with both writes center. With neither
    // flag set, no align attribute is written.
    if (o.alignment & Qt::AlignHCenter)
        xml.writeAttribute(QStringLiteral("align"), QStringLiteral("center"));
    else if (o.alignment & Qt::AlignRight)
        xml.writeAttribute(QStringLiteral("align"), QStringLiteral("right"));
    // Top is tested before bottom; with neither flag set, no valign attribute is written.
    if (o.alignment & Qt::AlignTop)
        xml.writeAttribute(QStringLiteral("valign"), QStringLiteral("top"));
    else if (o.alignment & Qt::AlignBottom)
        xml.writeAttribute(QStringLiteral("valign"), QStringLiteral("bottom"));
    if (o.wrap)
        writeFlag(xml, "wrap", true);
    if (o.frame != FrameNone)
        xml.writeAttribute(QStringLiteral("frame"), frameText(o.frame));
    if (!o.format.isEmpty())
        xml.writeAttribute(QStringLiteral("format"), writable(o.format));
    // Each font attribute is written only where the object's font differs from the template's
    // default font, so an object using the default adds none.
    if (o.font.families() != defaultFont.families())
        xml.writeAttribute(QStringLiteral("font-family"), familyOf(o.font));
    if (o.font.pointSizeF() != defaultFont.pointSizeF())
        writeNumber(xml, "font-size", o.font.pointSizeF());
    if (o.font.bold() != defaultFont.bold())
        writeFlag(xml, "bold", o.font.bold());
    if (o.font.italic() != defaultFont.italic())
        writeFlag(xml, "italic", o.font.italic());
    // The content goes last, as element text in bracket syntax, because QXmlStreamWriter takes
    // attributes only before an element's characters.
    writeCharacters(xml, TemplateWriter::textSource(o.text));
    xml.writeEndElement();
}

void writePicture(QXmlStreamWriter& xml, const ReportObject& o)
{
    xml.writeEmptyElement(QStringLiteral("picture"));
    writeName(xml, o);
    writeRect(xml, o.rectMm);
    // An empty pictureField means the picture comes from a file, written as its text source.
    // Otherwise it comes from a dataset field, written as "dataset.field".
    if (o.pictureField.isEmpty())
        xml.writeAttribute(QStringLiteral("file"), writable(TemplateWriter::textSource(o.pictureFile)));
    else
        xml.writeAttribute(QStringLiteral("field"), writable(o.pictureDataset + u'.' + o.pictureField));
    // keep-aspect is written only when false and ole only when true, so the usual case adds
    // neither.
    if (!o.keepAspect)
        writeFlag(xml, "keep-aspect", false);
    if (o.oleObject)
        writeFlag(xml, "ole", true);
}

void writeLine(QXmlStreamWriter& xml, const ReportObject& o)
{
    xml.writeEmptyElement(QStringLiteral("line"));
    writeName(xml, o);
    writeNumber(xml, "x1", o.lineMm.x1());
    writeNumber(xml, "y1", o.lineMm.y1());
    writeNumber(xml, "x2", o.lineMm.x2());
    writeNumber(xml, "y2", o.lineMm.y2());
    if (o.penWidthMm != kDefaultPenMm)
        writeNumber(xml, "width", o.penWidthMm);
}

void writeCheckBox(QXmlStreamWriter& xml, const ReportObject& o)
{
    xml.writeEmptyElement(QStringLiteral("checkbox"));
    writeName(xml, o);
    writeRect(xml, o.rectMm);
    // The checkbox's text is written in bracket syntax as the value attribute and left out when
    // empty.
    const QString value = TemplateWriter::textSource(o.text);
    if (!value.isEmpty())
        xml.writeAttribute(QStringLiteral("value"), value);
}

void writeBand(QXmlStreamWriter& xml, const Band& band, const QFont& defaultFont)
{
    xml.writeStartElement(QStringLiteral("band"));
    xml.writeAttribute(QStringLiteral("type"), Band::kindTag(band.kind));
    // Only a MasterData band names its dataset. Height is always written, followed by the objects
    // in their stored order.
    if (band.kind == BandKind::MasterData)
        xml.writeAttribute(QStringLiteral("dataset"), writable(band.dataset));
    writeNumber(xml, "height", band.heightMm);
    for (const ReportObject& o : band.objects) {
        switch (o.kind) {
        case ReportObject::Kind::Text: writeText(xml, o, defaultFont); break;
        case ReportObject::Kind::Picture: writePicture(xml, o); break;
        case ReportObject::Kind::Line: writeLine(xml, o); break;
        case ReportObject::Kind::CheckBox: writeCheckBox(xml, o); break;
        }
    }
    xml.writeEndElement();
}

}  // namespace

QByteArray TemplateWriter::toText(const ReportTemplate& tmpl)
{
    QByteArray text;
    QXmlStreamWriter xml(&text);
    // Auto formatting indents by two spaces, so the file stays readable by hand.
    xml.setAutoFormatting(true);
    xml.setAutoFormattingIndent(2);
    xml.writeStartDocument();
    // The root name and version come from TemplateReader's constants, so writer and reader share
    // them.
    xml.writeStartElement(QLatin1String(TemplateReader::kRootElement));
    xml.writeAttribute(QStringLiteral("version"), QString::number(TemplateReader::kVersion));
    if (!tmpl.title.isEmpty())
        xml.writeAttribute(QStringLiteral("title"), writable(tmpl.title));
    writePage(xml, tmpl.page);
    writeFont(xml, tmpl.defaultFont);
    for (const Band& band : tmpl.bands)
        writeBand(xml, band, tmpl.defaultFont);
    xml.writeEndElement();
    xml.writeEndDocument();
    if (xml.hasError())  // every text is checked above; this is the last guard
        throw ReportError(QStringLiteral("报表模板中有不能保存的字符。"));
    return text;
}

QString TemplateWriter::textSource(const TextTemplate& text)
{
    QString source;
    // Literal segments have each '[' doubled and expressions are bracketed. For example, literal
    // "a[b" followed by field ds.f gives "a[[b[ds.f]".
    for (const TextTemplate::Segment& s : text.segments()) {
        if (!s.isExpression) {
            source += QString(s.literal).replace(u'[', QStringLiteral("[["));
            continue;
        }
        QString inner = expressionSource(s.expression);
        // "[[" would read as a literal bracket; the reader trims the space.
        if (inner.startsWith(u'['))
            inner.prepend(u' ');
        source += u'[' + inner + u']';
    }
    return source;
}

QString TemplateWriter::expressionSource(const Expression& e)
{
    QString body;
    // The forms written are "name", "ds.f", "SUM(ds.f)", "#PAGE" and "#PAGES".
    switch (e.kind) {
    case Expression::Kind::Variable: body = e.name; break;
    case Expression::Kind::Field: body = e.dataset + u'.' + e.field; break;
    case Expression::Kind::Sum: body = QStringLiteral("SUM(%1.%2)").arg(e.dataset, e.field); break;
    case Expression::Kind::PageNumber: body = QStringLiteral("#PAGE"); break;
    case Expression::Kind::PageCount: body = QStringLiteral("#PAGES"); break;
    }
    // A format follows a '|', so field ds.f with format "0.00" gives "ds.f|0.00".
    if (!e.format.isEmpty())
        body += u'|' + e.format;
    return body;
}

QString TemplateWriter::number(double value)
{
    if (value == 0)
        return QStringLiteral("0");  // also for -0
    // FloatingPointShortest in 'f' form gives the fewest digits that read back to the same double,
    // never with an exponent. 0.1 gives "0.1", and 1e20 gives twenty-one digits.
    return QString::number(value, 'f', QLocale::FloatingPointShortest);
}

}  // namespace platform::report
