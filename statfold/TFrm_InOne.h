#pragma once
// The ward's monthly entry window ("病房工作数据录入"): report type 00001,
// the sections of the in-patient department, 51 columns with a row of
// column numbers, the day count and its formulas.
#include "TFrm_MonthEntry.h"

namespace statfold {

class TFrm_InOne : public TFrm_MonthEntry {
    Q_OBJECT
public:
    explicit TFrm_InOne(platform::Dataset* querys, QWidget* parent = nullptr)
        : TFrm_MonthEntry(WardLayout(), querys, parent) {}
};

}  // namespace statfold
