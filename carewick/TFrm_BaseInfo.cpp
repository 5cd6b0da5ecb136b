/*
 * Opens the illness-type list: the shared level layout with kind ILL, key label 编号, and the key
 * editor focused after an insert.
 */
#include "TFrm_BaseInfo.h"

#include "LevelListLayout.h"

namespace carewick {

TFrm_BaseInfo::TFrm_BaseInfo(QWidget* parent)
    : TFrm_CaseList(LevelListLayout("Frm_BaseInfo", "病症类型", "ILL", "Qry_main", "Qry_R", "nav_Main", "edt_IOutD",
                                    "edt_sShort", "edt_sID", "编号"),
                    parent)
{
    FormCreate();
}

}  // namespace carewick
