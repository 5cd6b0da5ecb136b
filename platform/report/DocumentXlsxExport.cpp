#include "DocumentXlsxExport.h"

#include "XlsxExport.h"

#include <QRegularExpression>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <set>
#include <tuple>
#include <utility>
#include <vector>

namespace platform::report {

namespace {

// Positions closer than this are the same row or column.
constexpr double kGridMm = 0.5;
// Roughly the width of one character of a default sheet column.
constexpr double kMmPerCharacter = 2.0;

long long snap(double mm)
{
    return std::llround(mm / kGridMm);
}

bool keep(const PageItem& item, int page)
{
    if (item.kind != PageItem::Kind::Text || item.text.isEmpty())
        return false;
    if (item.band == BandKind::PageFooter)
        return false;
    return page == 0 || (item.band != BandKind::PageHeader && item.band != BandKind::ColumnHeader);
}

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
    // A row is a page, a position down it and a line of the items there.
    using RowKey = std::tuple<int, long long, int>;
    std::set<long long> columnEdges;
    std::set<RowKey> rowKeys;
    for (int p = 0; p < document.pageCount(); ++p) {
        for (const PageItem& item : document.pages.at(p).items) {
            if (!keep(item, p))
                continue;
            columnEdges.insert(snap(item.rectMm.left()));
            for (int line = 0; line < linesOf(item).size(); ++line)
                rowKeys.insert({p, snap(item.rectMm.top()), line});
        }
    }
    std::map<long long, int> columnOf;
    for (long long edge : columnEdges)
        columnOf.emplace(edge, int(columnOf.size()));
    std::map<RowKey, int> rowOf;
    for (const auto& key : rowKeys)
        rowOf.emplace(key, int(rowOf.size()));

    XlsxExport sheet(fileName);
    std::vector<double> widths(columnOf.size(), 0.0);
    for (int p = 0; p < document.pageCount(); ++p) {
        for (const PageItem& item : document.pages.at(p).items) {
            if (!keep(item, p))
                continue;
            const int column = columnOf.at(snap(item.rectMm.left()));
            widths[size_t(column)] = std::max(widths[size_t(column)], item.rectMm.width() / kMmPerCharacter);
            const bool typed = item.value.isValid() && !item.value.isNull()
                               && item.value.typeId() != QMetaType::QString;
            if (typed) {
                sheet.writeCell(rowOf.at({p, snap(item.rectMm.top()), 0}), column, item.value, false,
                                isMoney(item) ? QString::fromLatin1(XlsxExport::kMoneyFormat) : QString());
                continue;
            }
            // Text: an amount written out as text (a receipt's amounts) is stored as a number.
            const QStringList lines = linesOf(item);
            for (int line = 0; line < lines.size(); ++line) {
                const int row = rowOf.at({p, snap(item.rectMm.top()), line});
                if (const std::optional<double> amount = amountOf(lines[line]))
                    sheet.writeCell(row, column, *amount, false, QString::fromLatin1(XlsxExport::kMoneyFormat));
                else if (!lines[line].isEmpty())
                    sheet.writeCell(row, column, lines[line], true);
            }
        }
    }
    for (size_t c = 0; c < widths.size(); ++c)
        sheet.setColumnWidth(int(c), std::max(4.0, widths[c]));
    sheet.save();
}

}  // namespace platform::report
