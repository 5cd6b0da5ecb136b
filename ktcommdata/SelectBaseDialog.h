#pragma once
// The base-data picker: a search box over a read-only grid of the rows a
// PickerQuery selects, with OK and Cancel. Typing searches again (by prefix);
// the arrow and page keys in the search box move in the grid; OK, Enter or
// a double-click take the current row. OK is enabled only
// while there is a row to take.
//
// Component names: "Frm_SelectBase" (the dialog), "txt_Search", "Grd_Base"
// (a QTableView), "cmd_OK", "cmd_Cancel".
#include <QDialog>
#include <QVariant>

class QLineEdit;
class QPushButton;

namespace platform {
class Connection;
class DataGrid;
class Dataset;
}  // namespace platform

namespace ktcommdata {

class PickerQuery;

class SelectBaseDialog : public QDialog {
    Q_OBJECT
public:
    /// Reads the rows at once; throws platform::DbError when the query fails.
    SelectBaseDialog(const PickerQuery& query, platform::Connection& connection, QWidget* parent = nullptr);

    /// True while the grid has a current row.
    bool hasCurrentRow() const;
    /// The current row's value of a column of PickerQuery::columns().
    QVariant currentValue(int column) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void search(const QString& text);
    void widenToColumns();
    void updateOk();
    void acceptCurrentRow();

    const PickerQuery& m_query;
    platform::Dataset* m_rows;
    QLineEdit* m_search;
    platform::DataGrid* m_grid;
    QPushButton* m_ok;
};

}  // namespace ktcommdata
