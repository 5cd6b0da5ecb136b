#pragma once
// A prepared report: its page set-up and pages of positioned items.
#include "PageItem.h"
#include "PageSetup.h"

#include <QStringList>

#include <vector>

namespace platform::report {

struct ReportPage {
    std::vector<PageItem> items;
};

class ReportDocument {
public:
    PageSetup page;
    std::vector<ReportPage> pages;

    int pageCount() const { return int(pages.size()); }
    /// The texts of a page's text items in placing order.
    QStringList texts(int pageIndex) const;
    /// All text items of all pages, in order.
    std::vector<const PageItem*> textItems() const;
    /// The first text item whose text equals `text`; nullptr when none.
    const PageItem* findText(const QString& text, int* pageIndex = nullptr) const;
    /// The first item with this template object name; nullptr when none.
    const PageItem* findNamed(const QString& name, int* pageIndex = nullptr) const;
};

}  // namespace platform::report
