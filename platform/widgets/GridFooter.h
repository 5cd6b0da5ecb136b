#pragma once
// The footer row under a grid's data: one cell per column, lined up with the
// column headers (it follows resizing, moving, hiding and horizontal
// scrolling), showing that column's summary if it has one. Summaries are
// kept by field name, so they survive the columns being rebuilt.
//
// A summary reads every record, so the footer computes it only when the
// data may have changed (a reset, rows inserted or removed, values changed:
// once each) or the summary itself did. Columns rebuilt over the same data
// show the values already computed; setting the summary a field already
// has changes nothing.
#include "ColumnSummary.h"
#include "GridStyle.h"

#include <QFrame>
#include <QHash>

class QHeaderView;
class QLabel;

namespace platform {

class DatasetModel;

class GridFooter : public QFrame {
    Q_OBJECT
public:
    GridFooter(DatasetModel* model, QHeaderView* header, QWidget* parent);

    void setSummary(const QString& fieldName, const ColumnSummary& summary);
    ColumnSummary summary(const QString& fieldName) const;
    bool hasSummaries() const { return !m_summaries.isEmpty(); }
    /// The text shown under the first column bound to the field.
    QString text(const QString& fieldName) const;

    void setFooterStyle(const GridStyle& style);
    QSize sizeHint() const override;

    /// Places the cells under their columns again.
    void relayout();
    /// Computes every summary again.
    void recalculate();

private:
    void syncCells();
    /// Gives each cell its field's text, computing only the texts not yet known.
    void showTexts();

    DatasetModel* m_model;
    QHeaderView* m_header;
    QHash<QString, ColumnSummary> m_summaries;  // keys lower-cased field names
    QHash<QString, QString> m_texts;            // the shown fields' summary texts, same keys
    QList<QLabel*> m_cells;
};

}  // namespace platform
