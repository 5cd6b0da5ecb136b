/*
 * Converts a PageSetup to and from Qt's QPageLayout. Both treat the paper size as the upright
 * sheet and carry orientation and margins separately.
 */
#include "PageSetup.h"

#include <QPageSize>
#include <QSizeF>

namespace platform::report {

QPageLayout PageSetup::toPageLayout() const
{
    // FuzzyMatch lets a size close to a standard one, such as 210×297, be taken as that standard
    // page size.
    const QPageSize size(QSizeF(paperWidthMm, paperHeightMm), QPageSize::Millimeter, QString(),
                         QPageSize::FuzzyMatch);
    QPageLayout layout(size, landscape ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF(),
                       QPageLayout::Millimeter);
    // Margins are honoured by our own layout; the device draws from the paper's edge.
    layout.setMode(QPageLayout::FullPageMode);
    // Margins are set after the mode, so the layout keeps them for fromPageLayout to read back
    // while the device's paint area stays the full page.
    layout.setMargins(marginsMm);
    return layout;
}

PageSetup PageSetup::fromPageLayout(const QPageLayout& layout)
{
    PageSetup p;
    const QSizeF size = layout.pageSize().size(QPageSize::Millimeter);
    p.paperWidthMm = size.width();
    p.paperHeightMm = size.height();
    p.landscape = layout.orientation() == QPageLayout::Landscape;
    p.marginsMm = layout.margins(QPageLayout::Millimeter);
    return p;
}

}  // namespace platform::report
