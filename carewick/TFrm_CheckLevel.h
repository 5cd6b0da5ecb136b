#pragma once
// The coded list of appraisal levels ("鉴定级别", kind CHECK), kept in BaseInfo
// with the other level lists (LevelListLayout.h).
#include "TFrm_CaseList.h"

namespace carewick {

class TFrm_CheckLevel : public TFrm_CaseList {
    Q_OBJECT
public:
    explicit TFrm_CheckLevel(QWidget* parent = nullptr);
};

}  // namespace carewick
