#pragma once
// A table model over a Dataset for grids: one row per record (in the
// dataset's order and filter), one column per GridColumn. Without columns
// of its own the model shows every field as the fields describe themselves
// and rebuilds those columns whenever the dataset reloads.
//
// The dataset reports changes after they happen; the model keeps its own row
// count so its insert/remove notifications stay consistent, and falls back
// to a reset whenever the dataset's count disagrees.
//
// Editing a cell moves the dataset to that record, puts it into edit state
// and writes the value; posting stays with the window or navigator. Hidden
// fields stay hidden columns; cells of read-only columns or fields refuse
// edits. Typed text that does not fit the field gives a message and changes
// nothing. A look-up column shows the text a list gives for the key its
// field holds and is edited by choosing a key from that list.
#include "Dataset.h"
#include "GridColumn.h"
#include "GridStyle.h"
#include "LookupList.h"

#include <QAbstractTableModel>
#include <QHash>
#include <QPointer>

#include <vector>

namespace platform {

class DatasetModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit DatasetModel(QObject* parent = nullptr);

    void setDataset(Dataset* dataset);
    Dataset* dataset() const { return m_dataset; }

    /// Columns of the grid's own; an empty list returns to automatic columns.
    void setColumns(const QList<GridColumn>& columns);
    bool hasOwnColumns() const { return m_ownColumns; }
    const QList<GridColumn>& columns() const { return m_columns; }
    /// Changes one column (caption, visibility, editability, width).
    void setColumn(int column, const GridColumn& value);
    /// First column bound to the field (ignoring case); -1 when none.
    int columnOfField(const QString& fieldName) const;
    /// The row whose header shows the current record's mark; -1 when none.
    int indicatorRow() const;
    /// Dataset field index behind a column; -1 when the dataset lacks it.
    int fieldIndexOf(int column) const;

    /// A read-only model refuses every edit.
    void setReadOnly(bool readOnly) { m_readOnly = readOnly; }
    bool isReadOnly() const { return m_readOnly; }
    bool isCellEditable(int column) const;

    void setContentStyle(const GridStyle& style);

    /// Columns bound to the field show the list's text for the key they hold
    /// and take a key when edited (kept by field name across column rebuilds).
    void setLookup(const QString& fieldName, const LookupList& lookup);
    /// A look-up for one column only (by GridColumn::name): it wins over its
    /// field's, so one column may show a key and another its name.
    void setColumnLookup(const QString& columnName, const LookupList& lookup);
    /// The column's look-up list; an invalid one when the column has none.
    LookupList lookupOf(int column) const;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

signals:
    /// Columns were replaced or changed: views apply widths and visibility again.
    void columnsChanged();

private:
    void connectDataset();
    void reload();
    /// Finds each column's field once: data() asks for it for every cell.
    void resolveFields();
    void refreshAll();
    void rowInserted(int position);
    void rowRemoved(int position);
    void rowChanged(int position);
    void valueChanged(int field);
    void currentMoved(int position);
    void stateChanged(DatasetState state);
    int liveRowCount() const;

    QPointer<Dataset> m_dataset;
    QList<QMetaObject::Connection> m_connections;
    QList<GridColumn> m_columns;
    std::vector<int> m_fieldOfColumn;      // dataset field index behind each column, -1 when none
    bool m_ownColumns = false;
    bool m_readOnly = false;
    int m_rowCount = 0;
    int m_indicatorRow = -1;
    GridStyle m_content;
    QHash<QString, LookupList> m_lookups;        // keys lower-cased field names
    QHash<QString, LookupList> m_columnLookups;  // keys lower-cased column names
};

}  // namespace platform
