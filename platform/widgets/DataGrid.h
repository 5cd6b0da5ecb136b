#pragma once
// A grid over a Dataset: a table view on a DatasetModel with a footer row
// of column summaries and named styles for its parts. The grid's current
// row and the dataset's current record follow each other: moving in the
// grid moves the dataset (a refused move, say a post that fails, is shown
// and the grid returns to the dataset's record), and moving the dataset
// moves the grid.
#include "ColumnSummary.h"
#include "GridColumn.h"
#include "GridStyle.h"

#include <QTableView>

#include <functional>

namespace platform {

class Dataset;
class DatasetModel;
class GridFooter;

class DataGrid : public QTableView {
    Q_OBJECT
public:
    explicit DataGrid(QWidget* parent = nullptr);

    void setDataset(Dataset* dataset);
    Dataset* dataset() const;
    DatasetModel* datasetModel() const { return m_model; }
    GridFooter* footer() const { return m_footer; }

    /// One column per field of the (open) dataset, in field order, as the
    /// fields describe them; editable only when asked for and the field is
    /// writable. False when there is no open dataset.
    bool drawColumns(bool editable);
    /// The grid's own columns; an empty list shows every field.
    void setColumns(const QList<GridColumn>& columns);
    /// First column bound to the field; -1 when none.
    int columnOfField(const QString& fieldName) const;
    bool setColumnVisible(const QString& fieldName, bool visible);
    bool setColumnEditable(const QString& fieldName, bool editable);
    bool setColumnCaption(const QString& fieldName, const QString& caption);

    /// No cell can be edited.
    void setReadOnly(bool readOnly);
    bool isReadOnly() const;

    /// A footer summary on the column bound to the field; an empty format
    /// means ColumnSummary::kDefaultFormat. False (and nothing changes) when
    /// there is no open dataset, the dataset lacks the field, or no column
    /// shows it. Setting a summary shows the footer.
    bool setColumnSummary(const QString& fieldName, SummaryKind kind, const QString& format = QString());
    void setFooterVisible(bool visible);
    bool isFooterVisible() const { return m_footerVisible; }

    void applyStyle(GridStyleRole role, const GridStyle& style);

protected:
    void updateGeometries() override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;

private:
    void applyColumns();
    void followDataset();
    bool updateColumn(const QString& fieldName, const std::function<void(GridColumn&)>& change);

    DatasetModel* m_model;
    GridFooter* m_footer;
    bool m_footerVisible = false;
    bool m_syncing = false;
    QMetaObject::Connection m_currentConnection;
};

}  // namespace platform
