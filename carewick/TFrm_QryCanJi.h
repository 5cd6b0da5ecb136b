#pragma once
// The disability-appraisal query ("评残报表"): patients by county, diagnosis,
// appraisal level, condition level, name, age range, sex, hospital stay and
// death, from the view vPatient; the result can open a patient's file, be
// printed ("残疾鉴定情况表") and exported to a workbook. Age bounds must be
// whole numbers 0-150; anything else is refused before the query runs.
#include "TFrm_BaseWork.h"

#include "CanJiQuery.h"

class QCheckBox;
class QLineEdit;

namespace platform {
class ButtonEdit;
class DataGrid;
class DbComboBox;
}  // namespace platform

namespace carewick {

class TFrm_QryCanJi : public TFrm_BaseWork {
    Q_OBJECT
public:
    explicit TFrm_QryCanJi(QWidget* parent = nullptr);

    platform::DataGrid* Grid_MainDBTableView = nullptr;
    platform::DbComboBox* cb_sCity = nullptr;
    platform::DbComboBox* cb_sDiagnose = nullptr;
    platform::DbComboBox* cb_sCheck = nullptr;
    platform::DbComboBox* cb_sState = nullptr;
    platform::ButtonEdit* be_sName = nullptr;
    QLineEdit* ed_Min = nullptr;
    QLineEdit* ed_Max = nullptr;
    QCheckBox* cb_Man = nullptr;
    QCheckBox* cb_woman = nullptr;
    QCheckBox* cb_Hospital = nullptr;
    QCheckBox* cb_lDie = nullptr;
    QWidget* GroupBox1 = nullptr;  ///< 查询条件

    void cmp_FindClick();
    void cmp_ViewClick();
    void ToolButton3Click();  ///< 打印: previews the appraisal report of the result
    void ToolButton4Click();  ///< 导出excel: exports the result to an Excel workbook
    void ToolButton6Click();  ///< 退出: closes the window
    void cb_ManClick();
    void cb_womanClick();

    /// The filter as the controls stand; throws CaseInputError for a bad age bound.
    CanJiFilter currentFilter() const;

protected:
    /// The window opens in its first condition box, not in the result grid.
    QWidget* FirstControlArea() override;

private:
    /// Throws "请先点击“查询”查出结果！" while no query has run.
    void requireResult() const;
    void DrawResultGrid(platform::DataGrid* view, platform::Dataset* query);
    platform::DbComboBox* newFilterCombo(const QString& name);
};

}  // namespace carewick
