#pragma once
// History ("历史记录"): every stored guidance or check row of one patient,
// with print, export and the patient's file. The caller sets the header,
// sHistoryTable and calls LoadHistory before showing it; a patient picked
// here brings that patient's rows.
#include "TFrm_BaseWork.h"

class QLineEdit;

namespace platform {
class ButtonEdit;
class DataGrid;
}  // namespace platform

namespace carewick {

class TFrm_History : public TFrm_BaseWork {
    Q_OBJECT
public:
    explicit TFrm_History(QWidget* parent = nullptr);

    QString sHistoryTable;
    QLineEdit* ed_sID = nullptr;
    platform::ButtonEdit* be_sName = nullptr;
    platform::DataGrid* Grd_Main = nullptr;

    /// Lists the rows of the table ("servList" or "CheckList", any case) for the key.
    void LoadHistory(const QString& key, const QString& table);

    void be_sNamePropertiesButtonClick();
    void cmp_HistoryClick();
    void Grd_MainDblClick();
    void cmp_PrintClick();
    void cmp_ExportClick();
    void cmp_QuitClick();

protected:
    std::optional<QVariant> Rpt_MainGetValue(const QString& Name) override;
    QStringList ReportVariableNames() const override;
    /// Widens again once shown: loaded before it had its frame, the window
    /// could only grow within the window that opened it.
    void showEvent(QShowEvent* event) override;
};

}  // namespace carewick
