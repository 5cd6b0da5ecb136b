#include "DocumentXlsxExport.h"

#include "XlsxExport.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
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

}  // namespace

void DocumentXlsxExport::write(const ReportDocument& document, const QString& fileName)
{
    std::set<long long> columnEdges;
    std::set<std::pair<int, long long>> rowKeys;
    for (int p = 0; p < document.pageCount(); ++p) {
        for (const PageItem& item : document.pages.at(p).items) {
            if (!keep(item, p))
                continue;
            columnEdges.insert(snap(item.rectMm.left()));
            rowKeys.insert({p, snap(item.rectMm.top())});
        }
    }
    std::map<long long, int> columnOf;
    for (long long edge : columnEdges)
        columnOf.emplace(edge, int(columnOf.size()));
    std::map<std::pair<int, long long>, int> rowOf;
    for (const auto& key : rowKeys)
        rowOf.emplace(key, int(rowOf.size()));

    XlsxExport sheet(fileName);
    std::vector<double> widths(columnOf.size(), 0.0);
    for (int p = 0; p < document.pageCount(); ++p) {
        for (const PageItem& item : document.pages.at(p).items) {
            if (!keep(item, p))
                continue;
            const int column = columnOf.at(snap(item.rectMm.left()));
            const int row = rowOf.at({p, snap(item.rectMm.top())});
            const bool typed = item.value.isValid() && !item.value.isNull()
                               && item.value.typeId() != QMetaType::QString;
            sheet.writeCell(row, column, typed ? item.value : QVariant(item.text), !typed,
                            typed && isMoney(item) ? QString::fromLatin1(XlsxExport::kMoneyFormat) : QString());
            widths[size_t(column)] = std::max(widths[size_t(column)], item.rectMm.width() / kMmPerCharacter);
        }
    }
    for (size_t c = 0; c < widths.size(); ++c)
        sheet.setColumnWidth(int(c), std::max(4.0, widths[c]));
    sheet.save();
}

}  // namespace platform::report
