#pragma once
// The one layout of the three coded lists kept in BaseInfo (illness types,
// appraisal levels, condition levels): the same editors, navigator hints
// and grid columns; the windows differ in names, caption and kind. They
// share one key sequence.
#include "TFrm_CaseList.h"

namespace carewick {

/// A level list's layout: its component names, caption, kind (written into
/// sUseage), the editor focused after an insert and the key column's label.
CaseListLayout LevelListLayout(const char* objectName, const char* caption, const char* useage,
                               const char* queryName, const char* scratchName, const char* navigatorName,
                               const char* outIdEditor, const char* shortEditor, const char* focus,
                               const char* keyLabel);

}  // namespace carewick
