/*
 * Finds lower code points that share a glyph with characters the report prints, font by font. It
 * then rewrites a finished PDF's ToUnicode entries so those glyphs name the printed character.
 * sharedGlyphs gathers each distinct font's characters and builds the Names table through
 * addSharedGlyphs. mend scans the bfrange and bfchar sections line by line, overwriting four-digit
 * hex destinations in place with the same number of digits. mendFile applies mend to a file on
 * disk.
 */
#include "PdfTextMap.h"

#include "FileWriter.h"

#include <QFile>
#include <QFontDatabase>
#include <QRawFont>
#include <QSet>

#include <algorithm>
#include <utility>

namespace platform::report {

namespace {

/// Adds, for each character one font prints, the lower code point its
/// character map gives the same glyph: the name Qt writes for that glyph.
void addSharedGlyphs(const QRawFont& font, const QString& printed, const QSet<char16_t>& everyPrinted,
                     PdfTextMap::Names& names)
{
    if (!font.isValid() || printed.isEmpty())
        return;
    const QList<quint32> glyphs = font.glyphIndexesForString(printed);
    // Glyph 0 is the font's missing glyph and is left out, so characters the font lacks get no
    // name.
    QHash<quint32, char16_t> lowest;  // glyph → lowest code point drawn with it
    for (quint32 glyph : glyphs)
        if (glyph != 0)
            lowest.insert(glyph, 0);
    char16_t top = 0;
    for (QChar c : printed)
        top = std::max(top, char16_t(c.unicode()));
    QString below;
    // Every code unit from 1 up to just below the highest printed one is looked up, surrogates
    // excepted. The scan runs upward and the zero test blocks overwrites, so each glyph records
    // its lowest code point.
    for (char16_t c = 1; c < top; ++c)
        if (!QChar::isSurrogate(c))
            below.append(QChar(c));
    const QList<quint32> belowGlyphs = font.glyphIndexesForString(below);
    for (qsizetype i = 0; i < belowGlyphs.size() && i < below.size(); ++i) {
        const auto entry = lowest.find(belowGlyphs[i]);
        if (entry != lowest.end() && *entry == 0)
            *entry = below[i].unicode();
    }
    // Glyphs and characters pair up by index, which holds because sharedGlyphs passes no
    // surrogates. Example: if 胶 is printed and 㬵 maps to the same glyph but is printed nowhere,
    // names gets 㬵 → 胶.
    for (qsizetype i = 0; i < glyphs.size() && i < printed.size(); ++i) {
        const char16_t name = lowest.value(glyphs[i]);
        const char16_t shown = printed[i].unicode();
        // A code point the texts print themselves keeps its own name.
        if (name != 0 && name != shown && !everyPrinted.contains(name))
            names.insert(name, shown);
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
    // A value needs '<', four hex digits and '>' within six bytes. A longer destination, such as
    // an eight-digit one, is never read or changed.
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
    // Digits are written from the last position back, lowest first: 0x1234 at `at` fills at+1 to
    // at+4 with "1234" and leaves both brackets untouched.
    for (qsizetype i = at + 4; i > at; --i, value >>= 4)
        pdf[i] = digits[value & 0xF];
}

/// Mends one line of a map section. A range line reads "<lo> <hi> <first>"
/// or "<lo> <hi> [<u1> <u2> …]", a single-character line "<glyph> <u>".
int mendLine(QByteArray& pdf, qsizetype from, qsizetype to, bool ranges, const PdfTextMap::Names& names)
{
    QList<qsizetype> values;
    bool array = false;
    // The position of every well-formed four-digit value on the line is collected. A '[' marks a
    // range whose destinations are listed one per glyph.
    for (qsizetype i = from; i < to; ++i) {
        if (pdf[i] == '[')
            array = true;
        else if (pdf[i] == '<' && hexValueAt(pdf, i) >= 0)
            values << i;
    }
    const int sources = ranges ? 2 : 1;
    if (values.size() <= sources)
        return 0;
    // A range without an array changes only when lo equals hi, since its single destination counts
    // up across the range.
    if (ranges && !array && hexValueAt(pdf, values[0]) != hexValueAt(pdf, values[1]))
        return 0;
    int mended = 0;
    // Only destinations are looked up; the source glyph codes in front of them are never
    // rewritten.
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
        // Each line starts after a newline, so the text from the begin keyword to the first
        // newline is skipped. The section's last line is cut off at the end keyword.
        qsizetype line = pdf.indexOf('\n', start);
        while (line >= 0 && line < stop) {
            const qsizetype next = pdf.indexOf('\n', line + 1);
            mended += mendLine(pdf, line + 1, next < 0 || next > stop ? stop : next, ranges, names);
            line = next;
        }
        // The search resumes at the end keyword, so no section is scanned twice.
        start = stop;
    }
    return mended;
}

}  // namespace

PdfTextMap::Names PdfTextMap::sharedGlyphs(const ReportDocument& document)
{
    struct Printed {
        QFont font;
        QString characters;
        QSet<char16_t> seen;
    };
    // QFont::key groups items with the same font settings, so each font's raw fonts are made only
    // once.
    QHash<QString, Printed> byFont;  // by QFont::key(): one look-up per distinct font
    QSet<char16_t> everyPrinted;
    for (const PageItem* item : document.textItems()) {
        Printed& printed = byFont[item->font.key()];
        printed.font = item->font;
        for (QChar c : item->text) {
            // Surrogates are skipped and each character is kept once per font, which keeps the
            // string aligned with its glyph list.
            if (c.isSurrogate() || printed.seen.contains(c.unicode()))
                continue;
            printed.seen.insert(c.unicode());
            printed.characters.append(c);
            everyPrinted.insert(c.unicode());
        }
    }
    Names names;
    for (const Printed& printed : std::as_const(byFont)) {
        addSharedGlyphs(QRawFont::fromFont(printed.font), printed.characters, everyPrinted, names);
        // The second look-up uses the font Qt picks for Simplified Chinese, the one that draws
        // Chinese text the first font lacks.
        addSharedGlyphs(QRawFont::fromFont(printed.font, QFontDatabase::SimplifiedChinese), printed.characters,
                        everyPrinted, names);
    }
    return names;
}

int PdfTextMap::mend(QByteArray& pdf, const Names& names)
{
    // An empty table returns before the PDF is scanned.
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
    // A PDF with nothing to mend is left untouched on disk and counts as success.
    if (mend(pdf, names) == 0)
        return true;
    // An empty result from FileWriter::replace counts as success.
    return FileWriter::replace(path, pdf).isEmpty();
}

}  // namespace platform::report
