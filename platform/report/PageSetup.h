#pragma once
// Paper, orientation and margins of a report, in millimetres.
#include <QMarginsF>
#include <QPageLayout>

namespace platform::report {

struct PageSetup {
    double paperWidthMm = 210;   ///< of the sheet held upright
    double paperHeightMm = 297;
    bool landscape = false;
    QMarginsF marginsMm{10, 10, 10, 10};

    /// Width and height as printed (orientation applied).
    double pageWidthMm() const { return landscape ? paperHeightMm : paperWidthMm; }
    double pageHeightMm() const { return landscape ? paperWidthMm : paperHeightMm; }
    double contentWidthMm() const { return pageWidthMm() - marginsMm.left() - marginsMm.right(); }

    QPageLayout toPageLayout() const;
    static PageSetup fromPageLayout(const QPageLayout& layout);
};

}  // namespace platform::report
