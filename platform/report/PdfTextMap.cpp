#include "PdfTextMap.h"

#include "FileWriter.h"

#include <QFile>
#include <QFontDatabase>
#include <QRawFont>
#include <QSet>

#include <utility>

namespace platform::report {

namespace {

bool isRadical(char32_t codePoint)
{
    return (codePoint >= 0x2E80 && codePoint <= 0x2EF3) || (codePoint >= 0x2F00 && codePoint <= 0x2FD5);
}

bool isIdeograph(char32_t codePoint)
{
    return (codePoint >= 0x4E00 && codePoint <= 0x9FFF) || (codePoint >= 0x3400 && codePoint <= 0x4DBF)
           || (codePoint >= 0xF900 && codePoint <= 0xFAFF);
}

/// Adds the radicals one font draws with the glyph of one of the ideographs.
void addSharedGlyphs(const QRawFont& font, const QString& ideographs, PdfTextMap::Names& names)
{
    if (!font.isValid())
        return;
    QString radicals;
    for (char16_t r = 0x2E80; r <= 0x2FD5; ++r)
        if (isRadical(r))
            radicals.append(QChar(r));
    QHash<quint32, char16_t> radicalOfGlyph;
    const QList<quint32> radicalGlyphs = font.glyphIndexesForString(radicals);
    for (qsizetype i = 0; i < radicalGlyphs.size() && i < radicals.size(); ++i)
        if (radicalGlyphs[i] != 0)
            radicalOfGlyph.insert(radicalGlyphs[i], radicals[i].unicode());
    const QList<quint32> glyphs = font.glyphIndexesForString(ideographs);
    for (qsizetype i = 0; i < glyphs.size() && i < ideographs.size(); ++i) {
        const auto radical = radicalOfGlyph.constFind(glyphs[i]);
        if (glyphs[i] != 0 && radical != radicalOfGlyph.cend())
            names.insert(*radical, ideographs[i].unicode());
    }
}

int hexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

/// Reads the four-digit hex value "<XXXX>" at `at`; -1 when it is none.
int hexValueAt(const QByteArray& pdf, qsizetype at)
{
    if (at + 5 >= pdf.size() || pdf[at] != '<' || pdf[at + 5] != '>')
        return -1;
    int value = 0;
    for (qsizetype i = at + 1; i < at + 5; ++i) {
        const int digit = hexDigit(pdf[i]);
        if (digit < 0)
            return -1;
        value = value * 16 + digit;
    }
    return value;
}

void writeHexValueAt(QByteArray& pdf, qsizetype at, int value)
{
    static const char digits[] = "0123456789ABCDEF";
    for (qsizetype i = at + 4; i > at; --i, value >>= 4)
        pdf[i] = digits[value & 0xF];
}

/// Mends one line of a map section. A range line reads "<lo> <hi> <first>"
/// or "<lo> <hi> [<u1> <u2> …]", a single-character line "<glyph> <u>".
int mendLine(QByteArray& pdf, qsizetype from, qsizetype to, bool ranges, const PdfTextMap::Names& names)
{
    QList<qsizetype> values;
    bool array = false;
    for (qsizetype i = from; i < to; ++i) {
        if (pdf[i] == '[')
            array = true;
        else if (pdf[i] == '<' && hexValueAt(pdf, i) >= 0)
            values << i;
    }
    const int sources = ranges ? 2 : 1;
    if (values.size() <= sources)
        return 0;
    if (ranges && !array && hexValueAt(pdf, values[0]) != hexValueAt(pdf, values[1]))
        return 0;
    int mended = 0;
    for (qsizetype v = sources; v < values.size(); ++v) {
        const auto ideograph = names.constFind(char16_t(hexValueAt(pdf, values[v])));
        if (ideograph != names.cend()) {
            writeHexValueAt(pdf, values[v], *ideograph);
            ++mended;
        }
    }
    return mended;
}

int mendSections(QByteArray& pdf, const QByteArray& begin, const QByteArray& end, bool ranges,
                 const PdfTextMap::Names& names)
{
    int mended = 0;
    for (qsizetype start = pdf.indexOf(begin); start >= 0; start = pdf.indexOf(begin, start)) {
        const qsizetype stop = pdf.indexOf(end, start);
        if (stop < 0)
            break;
        qsizetype line = pdf.indexOf('\n', start);
        while (line >= 0 && line < stop) {
            const qsizetype next = pdf.indexOf('\n', line + 1);
            mended += mendLine(pdf, line + 1, next < 0 || next > stop ? stop : next, ranges, names);
            line = next;
        }
        start = stop;
    }
    return mended;
}

}  // namespace

PdfTextMap::Names PdfTextMap::sharedGlyphs(const ReportDocument& document)
{
    QHash<QString, QFont> fonts;  // by QFont::key(): one look-up per distinct font
    QString ideographs;
    QSet<char16_t> seen;
    for (const PageItem* item : document.textItems()) {
        bool chinese = false;
        for (QChar c : item->text) {
            if (!isIdeograph(c.unicode()))
                continue;
            chinese = true;
            if (!seen.contains(c.unicode())) {
                seen.insert(c.unicode());
                ideographs.append(c);
            }
        }
        if (chinese)
            fonts.insert(item->font.key(), item->font);
    }
    Names names;
    if (ideographs.isEmpty())
        return names;
    for (const QFont& font : std::as_const(fonts)) {
        addSharedGlyphs(QRawFont::fromFont(font), ideographs, names);
        addSharedGlyphs(QRawFont::fromFont(font, QFontDatabase::SimplifiedChinese), ideographs, names);
    }
    return names;
}

int PdfTextMap::mend(QByteArray& pdf, const Names& names)
{
    if (names.isEmpty())
        return 0;
    return mendSections(pdf, "beginbfrange", "endbfrange", true, names) +
           mendSections(pdf, "beginbfchar", "endbfchar", false, names);
}

bool PdfTextMap::mendFile(const QString& path, const Names& names)
{
    if (names.isEmpty())
        return true;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    QByteArray pdf = file.readAll();
    if (mend(pdf, names) == 0)
        return true;
    return FileWriter::replace(path, pdf).isEmpty();
}

}  // namespace platform::report
