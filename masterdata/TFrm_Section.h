#pragma once
// Sections of the billing and medicine programs ("部门科室资料"): the table
// Section of the local database. New sections get "BM" + 5-digit keys.
// "清理分店" empties the branch company (sCompID) of the row being edited;
// the change is stored when the row is posted.
//
// Opened modally by the programs' main windows:
//     Frm_MDI->ShowModalForm(new masterdata::TFrm_Section);
// The statistics program keeps its sections with masterdata::v2::TFrm_Section.
#include "TFrm_BaseMaster.h"

namespace masterdata {

class TFrm_Section : public TFrm_BaseMaster {
    Q_OBJECT
public:
    explicit TFrm_Section(QWidget* parent = nullptr);

    /// "清理分店": sCompID of the current row becomes empty while the row is
    /// being edited or inserted; in browse mode nothing changes.
    void DBNavigator_MButtonClick();

protected:
    void InitData() override;
    void SetNewRecordDefaults(const QString& key) override;
};

}  // namespace masterdata
