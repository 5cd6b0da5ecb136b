#pragma once
// Reading what the report layer wrote, for tests here and in the framework:
// the text of a PDF (pdftotext), entries of a zip package (unzip -p) and
// the cells of the first sheet of an .xlsx workbook.
#include <QByteArray>
#include <QMap>
#include <QPointF>
#include <QString>

namespace reporttest {

/// The text of a PDF as pdftotext extracts it.
QString pdfText(const QString& pdfPath);
/// Left and top edge (points from the page corner) of the first word equal
/// to `word` on the first page it appears; (-1, -1) when absent.
QPointF pdfWordPosition(const QString& pdfPath, const QString& word);
/// One entry of a zip package, as unzip -p prints it.
QByteArray zipEntry(const QString& zipPath, const QString& entry);

struct Cell {
    QString type;   ///< "s" shared string, "str"/"inlineStr", "b", "n" (or empty) number
    QString text;   ///< the value, shared strings resolved
    int style = 0;
    QString numberFormat;  ///< the style's number format ("0.00"); "" for General
};
/// Cells of the first sheet by reference ("A1").
QMap<QString, Cell> readSheet(const QString& xlsxPath);
/// Excel's legacy sheet-password hash, as written in sheetProtection.
QString excelPasswordHash(const QByteArray& password);

}  // namespace reporttest
