/*
 * Condition-level list window: hands TFrm_CaseList a LevelListLayout for kind State, with its
 * control names, then runs FormCreate.
 */
#include "TFrm_StateLevel.h"

#include "LevelListLayout.h"

namespace carewick {

TFrm_StateLevel::TFrm_StateLevel(QWidget* parent)
    : TFrm_CaseList(LevelListLayout("Frm_StateLevel", "病情表现", "State", "qry_main", "qry_r", "DBNavigator1",
                                    "edt_OutID", "est_sShort", "edt_sID", "系统编号"),
                    parent)
{
    FormCreate();
}

}  // namespace carewick
