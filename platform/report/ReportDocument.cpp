/*
 * Read-only queries over the laid-out pages: the texts of one page, every text item, and the first
 * item matching a text or a name. Pages are searched in order, and items in order within each
 * page. The pointers returned point into pages and stay valid only while pages is unchanged.
 */
#include "ReportDocument.h"

namespace platform::report {

QStringList ReportDocument::texts(int pageIndex) const
{
    QStringList out;
    // An index out of range gives an empty list.
    if (pageIndex < 0 || pageIndex >= pageCount())
        return out;
    for (const PageItem& item : pages.at(pageIndex).items) {
        if (item.kind == PageItem::Kind::Text)
            out << item.text;
    }
    return out;
}

std::vector<const PageItem*> ReportDocument::textItems() const
{
    std::vector<const PageItem*> out;
    for (const ReportPage& p : pages) {
        for (const PageItem& item : p.items) {
            if (item.kind == PageItem::Kind::Text)
                out.push_back(&item);
        }
    }
    return out;
}

const PageItem* ReportDocument::findText(const QString& text, int* pageIndex) const
{
    for (int i = 0; i < pageCount(); ++i) {
        for (const PageItem& item : pages.at(i).items) {
            // The match is exact and case-sensitive; the first match in page order wins. pageIndex
            // may be null.
            if (item.kind == PageItem::Kind::Text && item.text == text) {
                if (pageIndex)
                    *pageIndex = i;
                return &item;
            }
        }
    }
    return nullptr;
}

const PageItem* ReportDocument::findNamed(const QString& name, int* pageIndex) const
{
    for (int i = 0; i < pageCount(); ++i) {
        for (const PageItem& item : pages.at(i).items) {
            // Unnamed items are skipped, so an empty name never matches.
            if (!item.name.isEmpty() && item.name == name) {
                if (pageIndex)
                    *pageIndex = i;
                return &item;
            }
        }
    }
    return nullptr;
}

}  // namespace platform::report
