#pragma once
// The report-type chooser ("请选择所需报表"): the rows of Querys; OK, Enter
// on a row or a double click on it opens the entry window of the current
// row's type (1 ward, 2 outpatient) modally, over the chooser, and closes
// the chooser when it returns.
#include "TFrm_Base.h"

namespace platform {
class DataGrid;
class Dataset;
}  // namespace platform

namespace statfold {

class TFrm_Hospital : public framework::TFrm_Base {
    Q_OBJECT
public:
    explicit TFrm_Hospital(QWidget* parent = nullptr);
    ~TFrm_Hospital() override;

    platform::Dataset* querys() const { return Qry_Querys; }

    void RzBitBtn1Click();  ///< 确定: opens the entry window of the report type chosen, then closes


protected:
    void InitData() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    platform::Dataset* Qry_Querys;
    platform::Dataset* Qry_QType;
    platform::DataGrid* Cx_QuerysView = nullptr;
};

/// The chooser while it is open.
extern TFrm_Hospital* Frm_Hospital;

}  // namespace statfold
