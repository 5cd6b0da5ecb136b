#pragma once
// Employees ("职员资料"): the staff table Employee. New employees get the
// key machine id + "_" + 5 digits (00001_00001 ...; five digits alone when
// the machine id is empty), so each workstation numbers its own. The grid
// only shows; editing goes through the editors and the navigator, whose
// delete asks "删除不能恢复，确认吗？". "查找" (Alt+F) picks an employee
// with the base-data picker and moves the grid to it. As in every
// master-data window, a key must be given and be the row's own, Esc closes
// the window, and closing with an unsaved row asks whether to save it.
//
// Opened modally by the programs' main windows:
//     Frm_MDI->ShowModalForm(new masterdata::TFrm_Employee);
#include "TFrm_Base.h"

#include <QString>

class QToolButton;

namespace platform {
class DataGrid;
class Dataset;
class DbNavigator;
}  // namespace platform

namespace masterdata {

class EditorPanel;

class TFrm_Employee : public framework::TFrm_Base {
    Q_OBJECT
public:
    explicit TFrm_Employee(QWidget* parent = nullptr);

    QString sTableName;    ///< "Employee"
    QString sKeyField;     ///< empty: the key is sID
    QString sIDPrefix;     ///< machine id + "_", or empty
    int nIDWidth = 5;
    platform::DataGrid* GridView = nullptr;

    void Qry_BaseAfterInsert(platform::Dataset& DataSet);
    void Qry_BaseBeforeDelete(platform::Dataset& DataSet);
    void cmd_FindClick();

protected:
    void InitData() override;
    void closeEvent(QCloseEvent* event) override;
    /// The window opens with the focus in the editors, not on the navigator.
    QWidget* FirstControlArea() override;

private:
    void SetEmployeeLabels(platform::Dataset* Query);

    platform::Dataset* Qry_Base;
    platform::Dataset* Qry_Section;
    platform::Dataset* Qry_R;
    EditorPanel* Pnl_Edit;
    QToolButton* cmd_Find;
    platform::DbNavigator* DBNav_Main;
};

}  // namespace masterdata
