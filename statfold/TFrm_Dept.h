#pragma once
// Departments and their sections ("部门科室录入"): the departments on the
// left (read-only), the sections linked to the current one on the right.
// "&N增加" links a section picked from Section, "删除" removes a link after
// asking, "&S保存" posts an edited link. Failures are shown; a section is
// linked to a department at most once, and only a section that exists.
// Closing with a link edited and not saved asks whether to save it.
#include "TFrm_Base.h"

namespace platform {
class DataGrid;
class Dataset;
}  // namespace platform

namespace statfold {

class TFrm_Dept : public framework::TFrm_Base {
    Q_OBJECT
public:
    explicit TFrm_Dept(QWidget* parent = nullptr);

    void Tbtn_NewClick();
    void Tbtn_SaveClick();
    void ToolButton5Click();  ///< 删除: deletes the department's link shown, after its question

protected:
    void InitData() override;
    void closeEvent(QCloseEvent* event) override;

private:
    void showSectionColumns();
    /// Refuses a link whose section key is not in Section (throws, naming the key).
    static void requireSection(platform::Dataset& links);

    platform::Dataset* Qry_Dept;
    platform::Dataset* Qry_DeptSection;
    platform::Dataset* Qry_Section;
    platform::Dataset* Qry_W;
    platform::DataGrid* Cx_DeptView = nullptr;
    platform::DataGrid* Cx_DeptSectionView = nullptr;
};

}  // namespace statfold
