/*
 * Builds the table in two passes over the kept text items: the first collects snapped left edges
 * and (page, snapped top) pairs, the second numbers them and records one cell per item. Snapping
 * divides by the grid and rounds, so with a 0.5 mm grid tops of 10.3 and 10.6 mm both become 21
 * and share a row.
 */
#include "DocumentTable.h"

#include <cmath>
#include <map>
#include <set>
#include <utility>

namespace platform::report {

namespace {

bool keep(const PageItem& item, int page)
{
    if (item.kind != PageItem::Kind::Text || item.text.isEmpty())
        return false;
    if (item.band == BandKind::PageFooter)
        return false;
    // Page and column headers count only on the first page (index 0); page footers and empty or
    // non-text items never count.
    return page == 0 || (item.band != BandKind::PageHeader && item.band != BandKind::ColumnHeader);
}

}  // namespace

DocumentTable::DocumentTable(const ReportDocument& document, double gridMm)
{
    const auto snap = [gridMm](double mm) { return std::llround(mm / gridMm); };
    std::set<long long> columnEdges;
    std::set<std::pair<int, long long>> rowKeys;
    for (int p = 0; p < document.pageCount(); ++p) {
        for (const PageItem& item : document.pages.at(std::size_t(p)).items) {
            if (!keep(item, p))
                continue;
            columnEdges.insert(snap(item.rectMm.left()));
            rowKeys.insert({p, snap(item.rectMm.top())});
        }
    }
    std::map<long long, int> columnOf;
    // std::set iterates in ascending order, so column 0 is the leftmost edge, and rows run by
    // page, then by top.
    for (long long edge : columnEdges)
        columnOf.emplace(edge, int(columnOf.size()));
    std::map<std::pair<int, long long>, int> rowOf;
    for (const auto& key : rowKeys)
        rowOf.emplace(key, int(rowOf.size()));
    m_columnCount = int(columnOf.size());
    m_rowCount = int(rowOf.size());

    for (int p = 0; p < document.pageCount(); ++p) {
        for (const PageItem& item : document.pages.at(std::size_t(p)).items) {
            if (!keep(item, p))
                continue;
            const int row = rowOf.at({p, snap(item.rectMm.top())});
            m_cells.push_back({row, columnOf.at(snap(item.rectMm.left())), &item});
        }
    }
}

}  // namespace platform::report
