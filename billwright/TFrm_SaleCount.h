#pragma once
// Business statistics ("业务统计表"): one row per bill with its total and the
// sums over its lines (all, drug and service lines), filtered by business
// date, bill maker and bill kind. The list stays empty until "&R刷新"; a row's
// bill opens modally through the main window; "&P打印" previews the list
// through the template "业务统计表.rmf" ("nothing to print yet" before the
// first refresh). The bill maker picked for the filter is taken off again by
// cancelling the picker or by Delete in the field.
//
// The template draws its rows from RDD_Main (the current result) and may ask
// for these variables:
//   单位名称  the registered unit name (Frm_MDI->sRegName)
//   开始日期  the first business day shown in the filter ("" when none)
//   结束日期  the last business day ("" when none)
//   统计期间  the business days as one text: "<begin> 至 <end>", "<begin> 起",
//             "至 <end>", or "不限"
//   制单人    the bill maker chosen ("全部" when any)
//   业务类别  the bill kinds listed: "门诊", "住院", "门诊、住院" or "全部"
//
// Component names (objectName): Grd_Main, Qry_Main, Rpt_Main, cmd_Refresh,
// cmd_View, cmd_Print, cmd_Quit (tool-bar actions), Panel_Bottom, chk_Sale,
// chk_Pay, txt_FUser, chk_Clip, dtp_Begin, dtp_End.
#include "SaleCountQuery.h"
#include "TFrm_Base.h"

#include <optional>

class QAction;
class QCheckBox;

namespace platform {
class ButtonEdit;
class DataGrid;
class Dataset;
class DbDateEdit;
namespace report {
class Report;
}
}  // namespace platform

namespace billwright {

class TFrm_SaleCount : public framework::TFrm_Base {
    Q_OBJECT
public:
    explicit TFrm_SaleCount(QWidget* parent = nullptr);
    ~TFrm_SaleCount() override;

    /// The template printed by "&P打印".
    static QString templateName();

    // Handlers of the tool bar.
    void cmd_RefreshClick();
    void cmd_ViewClick();
    void cmd_PrintClick();
    void cmd_QuitClick();

    /// Runs the statistics query for the filter panel; false (after showing
    /// "[runQuery]统计出错！") when it failed.
    bool runQuery();
    /// The filter panel as it stands.
    SaleCountFilter currentFilter() const;

    platform::DataGrid* GridView = nullptr;
    platform::Dataset* Qry_Main = nullptr;
    platform::report::Report* Rpt_Main = nullptr;
    QAction* cmd_Refresh = nullptr;
    QAction* cmd_View = nullptr;
    QAction* cmd_Print = nullptr;
    QAction* cmd_Quit = nullptr;
    QCheckBox* chk_Sale = nullptr;
    QCheckBox* chk_Pay = nullptr;
    QCheckBox* chk_Clip = nullptr;
    platform::ButtonEdit* txt_FUser = nullptr;
    platform::DbDateEdit* dtp_Begin = nullptr;
    platform::DbDateEdit* dtp_End = nullptr;

private:
    void FormCreate();
    QWidget* buildToolBar();
    QWidget* buildFilterPanel();
    void SetCountLabels(platform::Dataset* query);
    void SelectClick(platform::ButtonEdit& sender);
    std::optional<QVariant> Rpt_MainGetValue(const QString& name) const;
};

}  // namespace billwright
