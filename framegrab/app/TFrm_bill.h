#pragma once
// The picture journal: every stored record's case number, in-patient number
// and physician in a grid, and the picture of the current row beside it
// (read by its key when the row becomes current, so the list never holds
// the pictures). 选择, a double click or Enter on a row hands the case
// number back; Ctrl+Del deletes the row after its question.
// Opening the list and reading a picture throw on a database failure; the
// opener's command shows it, and a picture read for a row the user moved to
// shows its failure and leaves the window open.
#include <QDialog>

class QLabel;
class QPushButton;

namespace platform {
class Connection;
class DataGrid;
class Dataset;
}  // namespace platform

namespace framegrab {

class TFrm_bill : public QDialog {
    Q_OBJECT
public:
    TFrm_bill(platform::Connection& connection, QWidget* parent = nullptr);

    /// Opens the list and runs the window modally; true, with the chosen
    /// case number, when the user chose a row.
    bool ShowBill(QString& caseNumber);
    const QString& chosen() const { return m_chosen; }

    platform::DataGrid* grd_main = nullptr;
    QLabel* img_main = nullptr;
    QPushButton* btn_ok = nullptr;
    QPushButton* btn_cancel = nullptr;
    platform::Dataset* qry_main = nullptr;

protected:
    /// Enter on the grid is 选择: the grid is writable only so that Ctrl+Del
    /// deletes, and would otherwise move from cell to cell.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void btn_okClick();
    void btn_cancelClick();
    void showPicture();

    platform::Connection& m_connection;
    QString m_chosen;
    bool m_picturesFollowRows = false;
};

}  // namespace framegrab
