#pragma once
// Diagnosis and treatment services ("诊断服务项目资料"): the table ServItem,
// which the service lines of the bills pick. New items get "FW" + 10-digit
// keys, category "00001", price 0 and the usage code 1201003. The window
// describes its table itself instead of asking the selection catalogue.
//
// Opened modally by the billing program:
//     Frm_MDI->ShowModalForm(new masterdata::TFrm_ServItem);
#include "TFrm_BaseMaster.h"

namespace masterdata {

class TFrm_ServItem : public TFrm_BaseMaster {
    Q_OBJECT
public:
    explicit TFrm_ServItem(QWidget* parent = nullptr);

    /// Only stores the code.
    void SetsUseage(const QString& Value) override;

protected:
    void InitData() override;
    void SetNewRecordDefaults(const QString& key) override;
};

}  // namespace masterdata
