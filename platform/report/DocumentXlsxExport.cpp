#include "DocumentXlsxExport.h"

#include "DocumentTable.h"
#include "XlsxExport.h"

#include <QRegularExpression>
#include <QStringList>

#include <algorithm>
#include <optional>
#include <vector>

namespace platform::report {

namespace {

// Roughly the width of one character of a default sheet column.
constexpr double kMmPerCharacter = 2.0;

// Amounts: numbers the report shows with two decimals ("#,##0.00", "0.00").
bool isMoney(const PageItem& item)
{
    const qsizetype point = item.valueFormat.lastIndexOf(u'.');
    if (point < 0)
        return false;
    qsizetype decimals = 0;
    for (qsizetype i = point + 1; i < item.valueFormat.size(); ++i) {
        const QChar c = item.valueFormat.at(i);
        if (c != u'0' && c != u'#')
            break;
        ++decimals;
    }
    return decimals == 2;
}

bool isTyped(const PageItem& item)
{
    return item.value.isValid() && !item.value.isNull() && item.value.typeId() != QMetaType::QString;
}

/// The text of an item split at its line breaks: a cell of several lines
/// (a receipt's items and their amounts) becomes one row a line.
QStringList linesOf(const PageItem& item)
{
    static const QRegularExpression kLineBreak(QStringLiteral("\r\n|\r|\n"));
    return item.text.split(kLineBreak);
}

/// A line that reads as an amount, two decimals with or without grouping
/// ("1,234.50", "-3.00"): its number, else nullopt.
std::optional<double> amountOf(const QString& line)
{
    static const QRegularExpression kAmount(QStringLiteral("^\\s*-?(\\d{1,3}(,\\d{3})+|\\d+)\\.\\d{2}\\s*$"));
    if (!kAmount.match(line).hasMatch())
        return std::nullopt;
    return QString(line).remove(u',').trimmed().toDouble();
}

}  // namespace

void DocumentXlsxExport::write(const ReportDocument& document, const QString& fileName)
{
    const DocumentTable table(document);

    // A table row takes as many sheet rows as its tallest text has lines.
    std::vector<int> height(std::size_t(table.rowCount()), 1);
    for (const TableCell& cell : table.cells()) {
        if (!isTyped(*cell.item))
            height[std::size_t(cell.row)] = std::max(height[std::size_t(cell.row)], int(linesOf(*cell.item).size()));
    }
    std::vector<int> firstRow(height.size(), 0);
    for (std::size_t r = 1; r < height.size(); ++r)
        firstRow[r] = firstRow[r - 1] + height[r - 1];

    XlsxExport sheet(fileName);
    std::vector<double> widths(std::size_t(table.columnCount()), 0.0);
    for (const TableCell& cell : table.cells()) {
        const PageItem& item = *cell.item;
        const int row = firstRow[std::size_t(cell.row)];
        double& width = widths[std::size_t(cell.column)];
        width = std::max(width, item.rectMm.width() / kMmPerCharacter);
        if (isTyped(item)) {
            sheet.writeCell(row, cell.column, item.value, false,
                            isMoney(item) ? QString::fromLatin1(XlsxExport::kMoneyFormat) : QString());
            continue;
        }
        // Text: an amount written out as text (a receipt's amounts) is stored as a number.
        const QStringList lines = linesOf(item);
        for (int line = 0; line < lines.size(); ++line) {
            if (const std::optional<double> amount = amountOf(lines[line]))
                sheet.writeCell(row + line, cell.column, *amount, false, QString::fromLatin1(XlsxExport::kMoneyFormat));
            else if (!lines[line].isEmpty())
                sheet.writeCell(row + line, cell.column, lines[line], true);
        }
    }
    for (std::size_t c = 0; c < widths.size(); ++c)
        sheet.setColumnWidth(int(c), std::max(4.0, widths[c]));
    sheet.save();
}

}  // namespace platform::report
