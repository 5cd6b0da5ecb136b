#pragma once
// Sections of the statistics program ("科室信息录入"): the table Section of
// its main database, with bed counts for the monthly statistics. A tool bar
// (new, save, delete, back, forward, return) over labelled editors and a
// read-only grid. New sections get five-digit keys without prefix; a blank
// or taken key is refused on saving, and a section that departments, reports
// or staff use is not deleted. Alt+N, Alt+S and Alt+Q work from every
// editor. Closing with an unsaved row asks "数据未保存，是要退出吗？" first.
//
// Opened by the statistics program as a maximised MDI child:
//     Frm_MDI->ShowMdiChild(new masterdata::v2::TFrm_Section);
// The billing programs keep their sections with masterdata::TFrm_Section.
#include "TFrm_Base.h"

class QToolBar;

namespace platform {
class DataGrid;
class Dataset;
class DbLineEdit;
}  // namespace platform

namespace masterdata::v2 {

class TFrm_Section : public framework::TFrm_Base {
    Q_OBJECT
public:
    explicit TFrm_Section(QWidget* parent = nullptr);

    void Tbtn_NewClick();
    void Tbtn_SaveClick();
    void ToolButton5Click();  ///< 删除: deletes the section shown, unless a record uses it
    void ToolButton1Click();  ///< 前一个: moves to the section before
    void ToolButton3Click();  ///< 后一个: moves to the section after
    void Tbtn_QuitClick();

    void Qry_SectionAfterInsert(platform::Dataset& DataSet);
    void Qry_SectionBeforePost(platform::Dataset& DataSet);

protected:
    void InitData() override;
    /// The close question for an unsaved row (FormCloseQuery).
    void closeEvent(QCloseEvent* event) override;

private:
    platform::Dataset* Qry_Section;
    platform::Dataset* Qry_W;
    QToolBar* ToolBar1;
    platform::DbLineEdit* Txt_sID;
    platform::DataGrid* Cx_SectionView;
};

}  // namespace masterdata::v2
