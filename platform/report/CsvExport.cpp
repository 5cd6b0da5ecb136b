#include "CsvExport.h"

#include "DocumentTable.h"
#include "FileWriter.h"
#include "ReportError.h"

#include <QStringList>

#include <vector>

namespace platform::report {

namespace {

QString field(const QString& text, QChar delimiter)
{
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
