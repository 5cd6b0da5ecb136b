#pragma once
// Drugs and items ("药品资料"): every row of Fittings, whatever its usage.
// New items get "YP" + 10-digit keys, category "00001" and the window's
// usage code 1201003. "查找" picks an item with the base-data picker and
// moves the grid to it.
//
// Opened modally by the programs' main windows:
//     Frm_MDI->ShowModalForm(new masterdata::TFrm_Fittings);
#include "TFrm_BaseMaster.h"

class QToolButton;

namespace masterdata {

class TFrm_Fittings : public TFrm_BaseMaster {
    Q_OBJECT
public:
    explicit TFrm_Fittings(QWidget* parent = nullptr);

    /// A catalogue code fills BaseDefine, with the key prefix "YP".
    void SetsUseage(const QString& Value) override;

    /// Picks an item and moves to it; "无此药品" when the grid lacks it.
    void cmd_FindClick();

protected:
    void InitData() override;
    void SetNewRecordDefaults(const QString& key) override;

private:
    QToolButton* cmd_Find = nullptr;
};

}  // namespace masterdata
