/*
 * Sizes the row indicator header by measuring two sections instead of all of them: the first
 * visible section that is not the current row, and the current row when it is visible.
 */
#include "RowIndicatorHeader.h"

#include "DatasetModel.h"

namespace platform {

RowIndicatorHeader::RowIndicatorHeader(DatasetModel* model, QWidget* parent)
    : QHeaderView(Qt::Vertical, parent), m_model(model)
{
}

QSize RowIndicatorHeader::sizeHint() const
{
    const int sections = count();
    // Qt's full measurement is used when there are no sections, or when the view's model is not
    // the DatasetModel given here, whose indicatorRow would not apply.
    if (sections == 0 || model() != m_model)
        return QHeaderView::sizeHint();
    // The current record's section and one blank section stand for all.
    const int current = m_model->indicatorRow();
    QSize hint(0, 0);
    bool blankMeasured = false;
    for (int section = 0; section < sections && !blankMeasured; ++section) {
        if (section == current || isSectionHidden(section))
            continue;
        hint = hint.expandedTo(sectionSizeFromContents(section));
        blankMeasured = true;
    }
    // With every section hidden, the hint stays 0 by 0.
    if (current >= 0 && current < sections && !isSectionHidden(current))
        hint = hint.expandedTo(sectionSizeFromContents(current));
    return hint;
}

}  // namespace platform
