#pragma once
// The coded list of condition levels ("病情表现", kind STATE), kept in BaseInfo
// with the other level lists (LevelListLayout.h).
#include "TFrm_CaseList.h"

namespace carewick {

class TFrm_StateLevel : public TFrm_CaseList {
    Q_OBJECT
public:
    explicit TFrm_StateLevel(QWidget* parent = nullptr);
};

}  // namespace carewick
