#pragma once
// The outpatient monthly entry window ("门诊工作数据录入"): report type
// 00002, the sections of the outpatient department, 22 columns, no day count.
#include "TFrm_MonthEntry.h"

namespace statfold {

class TFrm_TechnicOne : public TFrm_MonthEntry {
    Q_OBJECT
public:
    explicit TFrm_TechnicOne(platform::Dataset* querys, QWidget* parent = nullptr)
        : TFrm_MonthEntry(OutpatientLayout(), querys, parent) {}
};

}  // namespace statfold
