#include "CsvExport.h"

#include "DocumentTable.h"
#include "FileWriter.h"
#include "ReportError.h"

#include <QRegularExpression>
#include <QStringList>

#include <vector>

namespace platform::report {

namespace {

/// A number as a spreadsheet reads it: sign, digits (grouped or not),
/// decimals, a percent sign ("-12.50", "+3", "1,234.5", "-5%").
bool isPlainNumber(const QString& text)
{
    static const QRegularExpression kNumber(
        QStringLiteral("^[+-]?((\\d{1,3}(,\\d{3})+|\\d+)(\\.\\d+)?|\\.\\d+)%?$"));
    return kNumber.match(text).hasMatch();
}

/// A text a spreadsheet would run as a formula (a patient named "=1+2",
/// "@SUM(A1)", "-2+3") is written with a leading apostrophe, so it opens
/// as the text printed; numbers, negative ones too, stay numbers.
QString safeText(const QString& text)
{
    static const QString kFormulaStarts = QStringLiteral("=+-@\t\r");
    if (text.isEmpty() || !kFormulaStarts.contains(text.front()) || isPlainNumber(text))
        return text;
    return u'\'' + text;
}

QString field(const QString& printed, QChar delimiter)
{
    const QString text = safeText(printed);
    const bool quoted = text.contains(delimiter) || text.contains(u'"') || text.contains(u'\n') || text.contains(u'\r');
    if (!quoted)
        return text;
    QString out = text;
    out.replace(QStringLiteral("\""), QStringLiteral("\"\""));
    return u'"' + out + u'"';
}

}  // namespace

QByteArray CsvExport::toBytes(const ReportDocument& document, const Options& options)
{
    const double scale = options.scale > 0 ? options.scale : 1;
    const DocumentTable table(document, DocumentTable::kGridMm / scale);
    std::vector<QStringList> rows(std::size_t(table.rowCount()), QStringList(table.columnCount(), QString()));
    for (const TableCell& cell : table.cells())
        rows[std::size_t(cell.row)][cell.column] = field(cell.item->text, options.delimiter);

    QString text;
    for (const QStringList& row : rows) {
        text += row.join(options.delimiter);
        text += QStringLiteral("\r\n");
    }
    return QByteArrayLiteral("\xEF\xBB\xBF") + text.toUtf8();
}

void CsvExport::write(const ReportDocument& document, const QString& fileName, const Options& options)
{
    FileWriter::write<ReportError>(fileName, toBytes(document, options));
}

}  // namespace platform::report
