/*
 * Lets tests read back what the report layer wrote by running the external pdftotext and unzip
 * tools and parsing their output. Every reader goes through run, which records a failed or
 * timed-out tool as a non-fatal test failure and returns empty bytes, so callers then see empty
 * text, a (-1, -1) position or no cells rather than an exception. readSheet works in three passes
 * over one workbook: the style number formats from xl/styles.xml, then the shared strings, then
 * the cells of sheet1.xml, which are resolved against both. excelPasswordHash is self-contained
 * arithmetic.
 */
#include "PackageReader.h"

#include <QProcess>
#include <QStringList>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

namespace {

// Waits up to 60 seconds. A timeout or a non-zero exit code adds a failure that names the program
// and its standard error, then returns an empty array. Only standard output is returned, so a
// tool's diagnostics never get mixed into the parsed text.
QByteArray run(const QString& program, const QStringList& args)
{
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(60000) || p.exitCode() != 0) {
        ADD_FAILURE() << program.toStdString() << " failed: " << p.readAllStandardError().toStdString();
        return {};
    }
    return p.readAllStandardOutput();
}

}  // namespace

namespace reporttest {

QString pdfText(const QString& pdfPath)
{
    // "-" sends the text to standard output, and "-enc UTF-8" fixes the encoding so that fromUtf8
    // decodes the Chinese text correctly.
    return QString::fromUtf8(run(QStringLiteral("pdftotext"), {QStringLiteral("-enc"), QStringLiteral("UTF-8"),
                                                                pdfPath, QStringLiteral("-")}));
}

QPointF pdfWordPosition(const QString& pdfPath, const QString& word)
{
    // With -bbox, pdftotext prints XHTML in which each word element carries xMin, yMin, xMax and
    // yMax in points, measured from the page's top-left corner.
    QXmlStreamReader xml(run(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdfPath, QStringLiteral("-")}));
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == QLatin1String("word")) {
            // The attributes are taken before readElementText, because that call moves the reader
            // past the element and its attributes can no longer be read.
            const QPointF corner(xml.attributes().value(QLatin1String("xMin")).toDouble(),
                                 xml.attributes().value(QLatin1String("yMin")).toDouble());
            if (xml.readElementText() == word)
                return corner;
        }
    }
    // (-1, -1) means the word was not found. No word can have that corner, so a caller comparing
    // against an expected position fails visibly.
    return {-1, -1};
}

QByteArray zipEntry(const QString& zipPath, const QString& entry)
{
    // unzip -p prints the entry to standard output without extracting it to disk. A missing entry
    // gives empty bytes, and the XML readers then find nothing.
    return run(QStringLiteral("unzip"), {QStringLiteral("-p"), zipPath, entry});
}

namespace {

// Number format of each cell style (cellXfs), by style index.
QStringList styleNumberFormats(const QString& xlsxPath)
{
    // Excel's built-in formats that exports use; others are listed in numFmts.
    QMap<int, QString> formats{{2, QStringLiteral("0.00")}, {4, QStringLiteral("#,##0.00")}};
    // The position in this list is the cell's "s" attribute: the n-th xf inside cellXfs is style
    // n.
    QStringList byStyle;
    QXmlStreamReader xml(zipEntry(xlsxPath, QStringLiteral("xl/styles.xml")));
    bool inCellXfs = false;
    while (!xml.atEnd()) {
        xml.readNext();
        // In styles.xml, numFmts comes before cellXfs, so custom formats are already in the map
        // when the xf elements that refer to them are read.
        if (xml.isStartElement() && xml.name() == QLatin1String("numFmt")) {
            formats.insert(xml.attributes().value(QLatin1String("numFmtId")).toInt(),
                           xml.attributes().value(QLatin1String("formatCode")).toString());
        } else if (xml.isStartElement() && xml.name() == QLatin1String("cellXfs")) {
            inCellXfs = true;
        } else if (xml.isEndElement() && xml.name() == QLatin1String("cellXfs")) {
            inCellXfs = false;
        } else if (inCellXfs && xml.isStartElement() && xml.name() == QLatin1String("xf")) {
            // An id with no known format, such as 0 (General), gives "", which matches the empty
            // numberFormat that Cell documents for General.
            byStyle << formats.value(xml.attributes().value(QLatin1String("numFmtId")).toInt());
        }
    }
    return byStyle;
}

}  // namespace

QMap<QString, Cell> readSheet(const QString& xlsxPath)
{
    const QStringList numberFormats = styleNumberFormats(xlsxPath);
    QStringList shared;
    {
        QXmlStreamReader xml(zipEntry(xlsxPath, QStringLiteral("xl/sharedStrings.xml")));
        QString current;
        bool inSi = false;
        while (!xml.atEnd()) {
            xml.readNext();
            // One si element can hold several t runs (rich text). They are joined so that the
            // index names the whole string.
            if (xml.isStartElement() && xml.name() == QLatin1String("si")) {
                inSi = true;
                current.clear();
            } else if (xml.isStartElement() && xml.name() == QLatin1String("t") && inSi) {
                current += xml.readElementText();
            } else if (xml.isEndElement() && xml.name() == QLatin1String("si")) {
                shared << current;
                inSi = false;
            }
        }
    }
    QMap<QString, Cell> cells;
    QXmlStreamReader xml(zipEntry(xlsxPath, QStringLiteral("xl/worksheets/sheet1.xml")));
    QString ref;
    Cell cell;
    while (!xml.atEnd()) {
        xml.readNext();
        // Each c element starts a fresh Cell. Attributes that are missing read as "" for the type
        // and 0 for the style, so a plain number gets style 0.
        if (xml.isStartElement() && xml.name() == QLatin1String("c")) {
            ref = xml.attributes().value(QLatin1String("r")).toString();
            cell = Cell{};
            cell.type = xml.attributes().value(QLatin1String("t")).toString();
            cell.style = xml.attributes().value(QLatin1String("s")).toInt();
            cell.numberFormat = numberFormats.value(cell.style);
        } else if (xml.isStartElement() && (xml.name() == QLatin1String("v") || xml.name() == QLatin1String("t"))) {
            cell.text = xml.readElementText();
            if (cell.type == QLatin1String("s"))
                cell.text = shared.value(cell.text.toInt());
        } else if (xml.isEndElement() && xml.name() == QLatin1String("c")) {
            // The cell is stored at its end tag, so a styled cell with no value still appears,
            // with empty text.
            cells.insert(ref, cell);
        }
    }
    return cells;
}

// Worked example for "a" (0x61): i=0 shifts it to 0xC2, nothing folds, so hash=0xC2. XOR with the
// length 1 gives 0xC3, and XOR with 0xCE4B gives 0xCE88, which is returned as "CE88".
QString excelPasswordHash(const QByteArray& password)
{
    quint32 hash = 0;
    for (int i = 0; i < password.size(); ++i) {
        quint32 letter = quint32(quint8(password.at(i))) << (i + 1);
        // Bits 15 to 29 are moved down and ORed into the low 15 bits. For the shifts used, this
        // acts as a rotation of the letter within 15 bits.
        letter = (letter & 0x7fff) | ((letter & (0x7fffu << 15)) >> 15);
        hash ^= letter;
    }
    hash ^= quint32(password.size());
    hash ^= 0xCE4B;
    // Only the low 16 bits are kept. They are printed in uppercase hex with no leading zeros, the
    // form the test compares against what sheetProtection holds.
    return QString::number(hash & 0xffff, 16).toUpper();
}

}  // namespace reporttest
