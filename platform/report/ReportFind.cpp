/*
 * Searches a prepared document by flattening every item of every page into one reading-order list,
 * then scanning it circularly from a start position; only text items are tested, with case
 * ignored.
 */
#include "ReportFind.h"

#include <algorithm>

namespace platform::report {

FoundText findNextText(const ReportDocument& document, const QString& text, FoundText after, int startPage)
{
    if (text.isEmpty() || document.pages.empty())
        return {};
    // Every item as one position in reading order, so wrapping is a modulo.
    std::vector<FoundText> positions;
    int start = 0;
    for (int page = 0; page < document.pageCount(); ++page) {
        // Without a previous find, the scan starts at startPage; an out-of-range page leaves it at
        // 0.
        if (page == startPage && !after.found())
            start = int(positions.size());
        const auto& items = document.pages.at(std::size_t(page)).items;
        for (int item = 0; item < int(items.size()); ++item) {
            if (after.found() && after == FoundText{page, item})
                start = int(positions.size()) + 1;
            positions.push_back({page, item});
        }
    }
    const int count = int(positions.size());
    for (int step = 0; step < count; ++step) {
        const FoundText at = positions.at(std::size_t((start + step) % count));
        const PageItem& item = document.pages.at(std::size_t(at.page)).items.at(std::size_t(at.item));
        if (item.kind == PageItem::Kind::Text && item.text.contains(text, Qt::CaseInsensitive))
            return at;
    }
    return {};
}

}  // namespace platform::report
