#pragma once
// The coded list of illness types ("病症类型", kind ILL), kept in BaseInfo
// with the other level lists (LevelListLayout.h).
#include "TFrm_CaseList.h"

namespace carewick {

class TFrm_BaseInfo : public TFrm_CaseList {
    Q_OBJECT
public:
    explicit TFrm_BaseInfo(QWidget* parent = nullptr);
};

}  // namespace carewick
