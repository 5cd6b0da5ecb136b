/*
 * Shows the appraisal levels as a level list whose grid cannot be edited; FormCreate runs only
 * after the copied layout is in place.
 */
#include "TFrm_CheckLevel.h"

#include "LevelListLayout.h"

#include "DataGrid.h"

namespace carewick {

TFrm_CheckLevel::TFrm_CheckLevel(QWidget* parent)
    : TFrm_CaseList(LevelListLayout("Frm_CheckLevel", "鉴定级别", "Check", "Qry_main", "Qry_r", "DBNavigator1",
                                    "edt_OutID", "edt_sShort", "edt_sName", "系统编号"),
                    parent)
{
    FormCreate();
    grid()->setReadOnly(true);
}

}  // namespace carewick
