#pragma once
// Helpers of the report tests: a QApplication for the whole run, template
// files in a temporary folder, text pulled out of a PDF, and the cells of
// an .xlsx sheet read back from the package.
#include <QByteArray>
#include <QMap>
#include <QString>

namespace reporttest {

/// Writes `content` to dir/name (folders created) and returns the path.
QString writeFile(const QString& dir, const QString& name, const QByteArray& content);
/// The text of a PDF as pdftotext extracts it.
QString pdfText(const QString& pdfPath);
/// One entry of a zip package, as unzip -p prints it.
QByteArray zipEntry(const QString& zipPath, const QString& entry);

struct Cell {
    QString type;   ///< "s" shared string, "str"/"inlineStr", "b", "n" (or empty) number
    QString text;   ///< the value, shared strings resolved
    int style = 0;
};
/// Cells of the first sheet by reference ("A1").
QMap<QString, Cell> readSheet(const QString& xlsxPath);
/// Excel's legacy sheet-password hash, as written in sheetProtection.
QString excelPasswordHash(const QByteArray& password);

}  // namespace reporttest
