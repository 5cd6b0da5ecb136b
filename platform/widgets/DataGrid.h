#pragma once
// A grid over a Dataset: a table view on a DatasetModel with a footer row
// of column summaries and named styles for its parts. The grid's current
// row and the dataset's current record follow each other: moving in the
// grid moves the dataset (a refused move, say a post that fails, is shown
// and the grid returns to the dataset's record), and moving the dataset
// moves the grid.
//
// Columns are as wide as their display width says; the columns that tell
// rows apart (GridColumn::fitsToContents: keys, numbers, the name) widen to
// their longest value whenever the data are (re)loaded.
//
// Keys as in the classic data grids: Insert inserts a record (in a cell
// editor, after committing what it holds, as Enter does), Ctrl+Delete
// deletes the current one (any question is the dataset's before-delete
// event's; the grid asks nothing itself), Escape cancels an edit in
// progress. Each can be switched off; a read-only grid does none of them
// but Escape. F4 and Alt+Down on a cell of a drop-down list or a picker
// open its list or run its picker, as they do in the open cell editor
// (F2, the usual key to open a cell, is a command key in these programs).
// Enter, in a cell editor or on a cell, commits and goes on to
// the next cell (the window's Enter-to-next-control leaves an editable grid
// alone); in a read-only grid Enter moves on to the window's next control.
//
// Typed text is checked and committed as GridDelegate says; cellCommitted()
// follows every commit, so a window can bring its computed values and the
// footer up to date at once.
#include "ButtonEdit.h"
#include "ColumnSummary.h"
#include "GridColumn.h"
#include "GridStyle.h"

#include <QHash>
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

    /// First column of that name (GridColumn::name); -1 when none.
    int columnNamed(const QString& name) const;

    /// No cell can be edited.
    void setReadOnly(bool readOnly);
    bool isReadOnly() const;

    /// Commits what an open cell editor holds and closes it: true when done
    /// or none is open; false, after the message and with the editor still
    /// open, when the text does not fit the cell.
    bool commitOpenEditor();
    /// Makes the next visible cell the current one: to the right, then the
    /// first of the next row. False at the grid's last cell.
    bool moveToNextCell();
    void setInsertAllowed(bool allowed) { m_insertAllowed = allowed; }
    void setDeleteAllowed(bool allowed) { m_deleteAllowed = allowed; }

    /// The column bound to the field stores a key of the list and shows
    /// the list's display field for it. False when no column shows the field.
    bool setColumnLookup(const QString& fieldName, Dataset* list, const QString& keyField,
                         const QString& displayField);
    /// The same for the one column of that name (GridColumn::name): another
    /// column of its field may go on showing the key. False when no column
    /// has the name.
    bool setNamedColumnLookup(const QString& columnName, Dataset* list, const QString& keyField,
                              const QString& displayField);
    /// Cells of the column bound to the field edit in a button editor whose
    /// buttons run the handler. As with ButtonEdit, a handler is attached only
    /// while none is set; false when refused or no column shows the field.
    bool setColumnButtonHandler(const QString& fieldName, ButtonEdit::ButtonHandler handler);
    ButtonEdit::ButtonHandler columnButtonHandler(const QString& fieldName) const;

    /// A footer summary on the column bound to the field; an empty format
    /// means ColumnSummary::kDefaultFormat. False (and nothing changes) when
    /// there is no open dataset, the dataset lacks the field, or no column
    /// shows it. Setting a summary shows the footer.
    bool setColumnSummary(const QString& fieldName, SummaryKind kind, const QString& format = QString());
    void setFooterVisible(bool visible);
    bool isFooterVisible() const { return m_footerVisible; }

    void applyStyle(GridStyleRole role, const GridStyle& style);

    /// Widens the fitted columns to their header and longest value among
    /// the rows in view (the first kRowsMeasuredUnshown rows while the grid
    /// is not shown; the grid does it itself when data arrive); a column
    /// never gets narrower than its display width or its caption, nor wider
    /// than kMostFittedCharacters.
    void fitColumnsToContents();
    static constexpr int kMostFittedCharacters = 60;
    static constexpr int kRowsMeasuredUnshown = 50;

signals:
    /// A cell editor is about to open on the index.
    void editorOpening(const QModelIndex& index);
    /// A cell editor's value went into the record.
    void cellCommitted(const QModelIndex& index);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void updateGeometries() override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;

private:
    void applyColumns();
    int leastColumnWidth(int column) const;
    int contentWidthInView(int column) const;
    void followDataset();
    bool updateColumn(const QString& fieldName, const std::function<void(GridColumn&)>& change);
    /// F4 or Alt+Down: the keys that open a drop-down list.
    static bool isListKey(const QKeyEvent& event);
    /// The cell edits in a drop-down list or a picker.
    bool opensList(const QModelIndex& index) const;
    void openListOf(const QModelIndex& index, const QKeyEvent& event);

    DatasetModel* m_model;
    GridFooter* m_footer;
    QHash<QString, ButtonEdit::ButtonHandler> m_buttonHandlers;  // keys lower-cased field names
    bool m_footerVisible = false;
    bool m_insertAllowed = true;
    bool m_deleteAllowed = true;
    bool m_syncing = false;
    QMetaObject::Connection m_currentConnection;
};

}  // namespace platform
