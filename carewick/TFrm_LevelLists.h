#pragma once
// The three coded lists kept in BaseInfo, one window each: illness types
// ("病症类型", kind ILL), appraisal levels ("鉴定级别", CHECK) and condition
// levels ("病情表现", STATE). They share one key sequence.
#include "TFrm_CaseList.h"

namespace carewick {

class TFrm_BaseInfo : public TFrm_CaseList {
    Q_OBJECT
public:
    explicit TFrm_BaseInfo(QWidget* parent = nullptr);
};

class TFrm_CheckLevel : public TFrm_CaseList {
    Q_OBJECT
public:
    explicit TFrm_CheckLevel(QWidget* parent = nullptr);
};

class TFrm_StateLevel : public TFrm_CaseList {
    Q_OBJECT
public:
    explicit TFrm_StateLevel(QWidget* parent = nullptr);
};

}  // namespace carewick
