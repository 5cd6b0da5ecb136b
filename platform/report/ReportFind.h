#pragma once
// Finding text in a prepared report, as the preview's 查找 does: from one
// text item to the next whose printed text holds what was typed (case
// ignored), page by page, starting over at the first page after the last.
#include "ReportDocument.h"

#include <QString>

namespace platform::report {

struct FoundText {
    int page = -1;  ///< index of the page, from 0; -1: nothing found
    int item = -1;  ///< index of the item in the page's items

    bool found() const { return page >= 0; }
    bool operator==(const FoundText&) const = default;
};

/// The next text item holding `text` after the one found before (`after`),
/// wrapping round, so a single match is found again. Without a previous
/// find the search starts at the first item of page `startPage`. Nothing is
/// found for an empty text.
FoundText findNextText(const ReportDocument& document, const QString& text, FoundText after = {},
                       int startPage = 0);

}  // namespace platform::report
