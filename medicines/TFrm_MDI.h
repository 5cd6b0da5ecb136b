#pragma once
// The main window of the medicine register: the MDI frame from whose menus,
// navigation bar and tool bar every other window opens.
//  - "药品查询" and "分类统计" open a new maximised MDI child per command
//    (open ones stay open beside it);
//  - the master data ("科室部门", "员工资料", "药品类别", "药品资料") open
//    as modal windows;
//  - "系统设置" and "系统清理" do nothing in this program;
//  - "关于系统" shows the About box of the outside library;
//  - closing asks "您正尝试退出《...》，确定吗？" and closes only on Yes.
// The main connection opens with the first query a window runs.
//
// Component names (objectName): Frm_MDI, Mnu_Main with its menus and items
// (Mnu_MainQuery, Mnu_MainQuery_Search ...; Mnu_MainQuit on the bar itself),
// ToolBar1 (cmd_SaleOut, cmd_SaleCount, cmd_AboutKT, cmd_Exit) and ToolBar2
// (gif_Main), Panel_Main with Bar_Main and its items
// Bar_MainItem1..3, Img_Main, StatusBar1.
#include "TFrm_BaseMDI.h"

#include <QPointer>

namespace masterdata {
class TFrm_Employee;
class TFrm_FitType;
class TFrm_Fittings;
class TFrm_Section;
}  // namespace masterdata

namespace platform {
class NavigationBar;
}

namespace medicines {

class TFrm_MDI : public framework::TFrm_BaseMDI {
    Q_OBJECT
public:
    /// programFolder: as for TFrm_BaseMDI (tests give their installation).
    explicit TFrm_MDI(QWidget* parent = nullptr, const QString& programFolder = QString());
    ~TFrm_MDI() override;

    /// The program's title: the window caption and the application's name.
    static QString applicationTitle();
    /// The program's short name: the first navigation group, the About box's edition.
    static QString shortName();
    /// The maker's product family, shown in the About box.
    static QString productFamily();

    /// Gives the menus' navigation bar its pictures from DMain's image lists;
    /// the start-up calls it once the data module exists.
    void BindImages();

    // Commands of the menus; the tool bar and the navigation bar click these.
    void Mnu_MainQuery_SearchClick();
    void Mnu_MainQuery_TypeClick();
    void Mnu_MainBase_SectionClick();
    void Mnu_MainBase_EmployeeClick();
    void Mnu_MainBase_FitTypeClick();
    void Mnu_MainBase_FittingsClick();
    void Mnu_MainHelp_AboutClick();
    void Mnu_MainQuitClick();

    /// The exit question; true when the user answered Yes.
    bool FormCloseQuery();

protected:
    /// Opens the main database at the first activation and checks it, so a
    /// damaged SysData.MDB is reported at start and never written to.
    void InitData() override;
    void closeEvent(QCloseEvent* event) override;

private:
    void FormCreate();
    void buildNavigationBar();
    /// A new window of the global's class, kept in the global, as a maximised MDI child.
    template <typename Window>
    void openChild(QPointer<Window>& global)
    {
        global = new Window();
        ShowMdiChild(global);
    }
    /// A new window of the global's class, kept in the global, shown modally over this one.
    template <typename Window>
    void openModal(QPointer<Window>& global)
    {
        global = new Window();
        ShowModalForm(global);
    }

    platform::NavigationBar* Bar_Main = nullptr;
};

// The master-data windows this program opened last (null once closed).
extern QPointer<masterdata::TFrm_Section> Frm_Section;
extern QPointer<masterdata::TFrm_Employee> Frm_Employee;
extern QPointer<masterdata::TFrm_FitType> Frm_FitType;
extern QPointer<masterdata::TFrm_Fittings> Frm_Fittings;

}  // namespace medicines
