/*
 * Maps each band kind to the tag templates use for it and back, through one table of seven pairs
 * searched in order; kindTag gives an empty text for a kind that is not in the table.
 */
#include "Band.h"

#include <array>
#include <utility>

namespace platform::report {

namespace {

const std::array<std::pair<BandKind, const char*>, 7> kTags{{
    {BandKind::Title, "title"},
    {BandKind::PageHeader, "page-header"},
    {BandKind::ColumnHeader, "column-header"},
    {BandKind::MasterData, "master-data"},
    {BandKind::ColumnFooter, "column-footer"},
    {BandKind::Summary, "summary"},
    {BandKind::PageFooter, "page-footer"},
}};

}  // namespace

QString Band::kindTag(BandKind kind)
{
    for (const auto& [k, tag] : kTags) {
        if (k == kind)
            return QString::fromLatin1(tag);
    }
    return {};
}

// Matching is exact and case-sensitive, so "Title" names no band; on false `kind` is left
// untouched.
bool Band::kindFromTag(const QString& tag, BandKind& kind)
{
    for (const auto& [k, t] : kTags) {
        if (tag == QLatin1String(t)) {
            kind = k;
            return true;
        }
    }
    return false;
}

}  // namespace platform::report
