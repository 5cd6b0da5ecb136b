#pragma once
// An unbound grid of texts, for windows that fill cells in code and read
// them back as text (the monthly statistics). Cells are addressed as
// (column, row) with row 0 at the top, the way those windows number them:
// the first fixedRows rows hold captions (grey, not editable), the rows
// below hold data. Columns can be given the look of a fixed column (centred,
// own background, not editable) and an alignment of their own.
//
// Editing marks the grid modified (isModified, the cellEdited signal) so a
// window can ask before it throws a working copy away.
#include <QColor>
#include <QStringList>
#include <QTableWidget>

namespace platform {

class TextGrid : public QTableWidget {
    Q_OBJECT
public:
    TextGrid(int columns, int fixedRows, QWidget* parent = nullptr);

    int fixedRows() const { return m_fixedRows; }

    QString cell(int column, int row) const;
    /// Writes a cell; rows and columns beyond the grid are an error (nothing written).
    void setCell(int column, int row, const QString& text);
    /// The texts of one row, column 0 first.
    QStringList rowTexts(int row) const;
    void setRowTexts(int row, const QStringList& texts);
    /// Empties every cell of the rows from `from` to the last; the row count stays.
    void clearRows(int from);
    /// Adds an empty row at the end; returns its number.
    int appendRow();

    /// Centred, this background and read-only, like a fixed column.
    void setFixedColumnLook(int column, const QColor& background);
    void setColumnAlignment(int column, Qt::Alignment alignment);
    /// Centres every cell of the grid as it stands.
    void centreAllCells();

    bool isModified() const { return m_modified; }
    void setModified(bool modified) { m_modified = modified; }

signals:
    /// The user changed a cell's text.
    void cellEdited(int column, int row);

private:
    QTableWidgetItem* itemAt(int column, int row);
    void dressRow(int row);
    void onItemChanged(QTableWidgetItem* item);

    int m_fixedRows;
    QList<int> m_fixedColumns;
    QColor m_fixedColumnBackground;
    QHash<int, Qt::Alignment> m_alignment;
    bool m_filling = false;
    bool m_modified = false;
};

}  // namespace platform
