#pragma once
// A parsed template: page set-up, default font and at most one band of
// each kind. Made by TemplateReader from a file, or in code (grid printing).
#include "Band.h"
#include "PageSetup.h"

#include <QFont>
#include <QString>

#include <vector>

namespace platform::report {

struct ReportTemplate {
    QString title;
    PageSetup page;
    QFont defaultFont;
    std::vector<Band> bands;

    /// The band of that kind, nullptr when the template has none.
    const Band* band(BandKind kind) const;
    bool isEmpty() const { return bands.empty(); }
};

}  // namespace platform::report
