#pragma once
// The main window of the outpatient billing program: the MDI frame from
// whose menus, navigation bar and tool bar every other window opens.
//  - bills ("门诊收费", "出院收费") and the statistics ("业务查询") open as new
//    maximised MDI children, one more per command; the statistics command
//    first asks every open child to close (a bill with unsaved changes asks
//    its own question and may stay open) and opens the statistics anyway;
//  - master data ("科室部门", "员工资料", "项目类别", "药品资料", "诊断项目",
//    "系统清理") open as modal windows;
//  - "系统设置" starts the configuration tool beside the database;
//  - ViewBill / ViewPayBill show one bill modally for the statistics window;
//  - closing asks "您正尝试退出《...》，确定吗？"; after Yes the open children
//    are closed first, and the program stays when one of them stays open.
// The menu of the active bill window is shown between "票据录入" and
// "查询报表" (a child window offers it as a QMenuBar named "Mnu_Main").
//
// Component names (objectName): Frm_MDI, Mnu_Main and its items (Mnu_MainData,
// Mnu_MainData_SaleBill ...), ToolBar1 with cmd_SaleOut, cmd_SaleCount,
// cmd_AboutKT, cmd_Exit, ToolBar2 with gif_Main, Panel_Main, Bar_Main with
// Bar_MainItem1..7, StatusBar1.
#include "TFrm_BaseMDI.h"

#include <QList>
#include <QPointer>

class QAction;
class QMdiSubWindow;
class QMenuBar;

namespace framework {
class MergedShortcuts;
}

namespace platform {
class NavigationBar;
class ProgramLauncher;
}

namespace billwright {

class TFrm_MDI : public framework::TFrm_BaseMDI {
    Q_OBJECT
public:
    /// programFolder: as for TFrm_BaseMDI; launcher: starts the
    /// configuration tool (the system launcher when null).
    explicit TFrm_MDI(QWidget* parent = nullptr, const QString& programFolder = QString(),
                      platform::ProgramLauncher* launcher = nullptr);
    ~TFrm_MDI() override;

    /// The window caption and the application's title.
    static QString applicationTitle();
    /// File names of the configuration tool in the base folder, in the order tried.
    static QStringList configToolNames();

    void InitData() override;
    bool ViewBill(const QString& BillID) override;
    bool ViewPayBill(const QString& BillID) override;

    // Menu commands.
    void Mnu_MainData_SaleBillClick();
    void Mnu_MainData_HospitalBillClick();
    void Mnu_MainQuery_SaleClick();
    void Mnu_MainQuery_PayClick();
    void Mnu_MainBase_SectionClick();
    void Mnu_MainBase_EmployeeClick();
    void Mnu_MainBase_FitTypeClick();
    void Mnu_MainBase_FittingsClick();
    void Mnu_MainBase_ServItemClick();
    void Mnu_MainSys_ConfigClick();
    void Mnu_MainSys_InitClick();
    void Mnu_MainHelp_AboutClick();
    void Mnu_MainQuitClick();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void FormCreate();
    bool FormCloseQuery();
    void openStatistics();
    void mergeChildMenu(QMdiSubWindow* window);

    platform::ProgramLauncher* m_launcher;
    platform::NavigationBar* Bar_Main = nullptr;
    QList<QAction*> m_mergedMenus;
    QPointer<QMenuBar> m_mergedFrom;
    framework::MergedShortcuts* m_mergedShortcuts = nullptr;
};

}  // namespace billwright
