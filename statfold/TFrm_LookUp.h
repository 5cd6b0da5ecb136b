#pragma once
// The report query ("报表查询"): saved report headers by the conditions of
// the query dialog, and a reprint of the current one with its type's
// template. "设置" asks for conditions, "刷新" lists by them (asking first
// the first time), "打印" prints. Failures are shown.
#include "KtDefineTypes.h"
#include "TFrm_Base.h"

#include <QVariantMap>

namespace platform {
class DataGrid;
class Dataset;
namespace report {
class Report;
}
}  // namespace platform

namespace statfold {

/// The list query for a filter: SQL text and its parameters. Dates are bound
/// as dates; the end day counts whole; whole-number texts only.
struct ReportListQuery {
    QString sql;
    QVariantMap params;
};
ReportListQuery BuildReportListQuery(const framework::_QmFilter& filter);

class TFrm_LookUp : public framework::TFrm_Base {
    Q_OBJECT
public:
    explicit TFrm_LookUp(QWidget* parent = nullptr);

    void Tbtn_NewClick();
    void Tbtn_SaveClick();
    void Tbtn_PrintClick();

    framework::_QmFilter QueryFilter;
    bool lFilterSet = false;

protected:
    void InitData() override;

private:
    void showColumns();

    platform::Dataset* Qry_bill;
    platform::Dataset* Qry_Querys;
    platform::Dataset* Qry_Qbill;
    platform::Dataset* Qry_Qlist;
    platform::Dataset* Qry_W;
    platform::DataGrid* Cx_QbillView = nullptr;
    platform::report::Report* Rep;
};

}  // namespace statfold
