/*
 * Builds the main frame of the billing program from static tables of menus, navigation items, tool
 * commands and status panels. It then routes each command to a new MDI child, a modal window or
 * the configuration tool. While a child is active, the menus on the child's own "Mnu_Main" bar are
 * merged into the frame's bar and its shortcuts. Closing first asks the user, then asks each child
 * to close, and the program stays open while any child refuses.
 */
#include "TFrm_MDI.h"

#include "Backdrop.h"
#include "CommandBars.h"
#include "ConfigTool.h"
#include "Connection.h"
#include "DialogService.h"
#include "DockSeparatorStyle.h"
#include "GuardedCommand.h"
#include "KtError.h"
#include "MergedShortcuts.h"
#include "Kt_Class.h"
#include "NavigationBar.h"
#include "ProgramLauncher.h"
#include "TDMain.h"
#include "TFrm_CBill.h"
#include "TFrm_Employee.h"
#include "TFrm_FitType.h"
#include "TFrm_Fittings.h"
#include "TFrm_PayBill.h"
#include "TFrm_SaleCount.h"
#include "TFrm_Section.h"
#include "TFrm_ServItem.h"
#include "TFrm_SysClear.h"

#include <QAction>
#include <QCloseEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPainter>

namespace billwright {

namespace {

using framework::Menu;
using framework::MenuItem;

// Each entry gives the action's object name, its caption, the member it runs, and optionally a
// hint and flags.
const MenuItem kDataItems[] = {
    {"Mnu_MainData_SaleBill", "门诊收费", &TFrm_MDI::Mnu_MainData_SaleBillClick},
    {"Mnu_MainData_HospitalBill", "出院收费", &TFrm_MDI::Mnu_MainData_HospitalBillClick},
};
// The object name Mnu_MainQuery is also the anchor mergeChildMenu looks for on the bar. If it is
// renamed, a child's menus go to the end of the bar instead.
const MenuItem kQueryItems[] = {
    {"Mnu_MainQuery_Sale", "业务查询", &TFrm_MDI::Mnu_MainQuery_SaleClick, "门诊业务查询"},
    {"Mnu_MainQuery_Pay", "住院业务查询", &TFrm_MDI::Mnu_MainQuery_PayClick, nullptr, false},
};
const MenuItem kBaseItems[] = {
    {"Mnu_MainBase_Section", "科室部门", &TFrm_MDI::Mnu_MainBase_SectionClick},
    {"Mnu_MainBase_Employee", "员工资料", &TFrm_MDI::Mnu_MainBase_EmployeeClick},
    {"Mnu_MainBase_FitType", "项目类别", &TFrm_MDI::Mnu_MainBase_FitTypeClick, nullptr, true, true},
    {"Mnu_MainBase_Fittings", "药品资料", &TFrm_MDI::Mnu_MainBase_FittingsClick},
    {"Mnu_MainBase_ServItem", "诊断项目", &TFrm_MDI::Mnu_MainBase_ServItemClick},
};
const MenuItem kSysItems[] = {
    {"Mnu_MainSys_Config", "系统设置", &TFrm_MDI::Mnu_MainSys_ConfigClick},
    {"Mnu_MainSys_Init", "系统清理", &TFrm_MDI::Mnu_MainSys_InitClick, nullptr, true, true},
};
const MenuItem kHelpItems[] = {
    {"Mnu_MainHelp_About", "关于系统", &TFrm_MDI::Mnu_MainHelp_AboutClick},
};

// The menu bar from left to right; an active bill window's menu goes before "查询报表".
const Menu kMenus[] = {
    {"Mnu_MainData", "票据录入", kDataItems},   {"Mnu_MainQuery", "查询报表", kQueryItems},
    {"Mnu_MainBase", "基础资料", kBaseItems},   {"Mnu_MainSys", "系统辅助", kSysItems},
    {"Mnu_MainHelp", "帮助信息", kHelpItems},
};
// The quit item is passed on its own to BuildMenuBar, apart from the five menu tables.
const MenuItem kQuitItem = {"Mnu_MainQuit", "退出系统", &TFrm_MDI::Mnu_MainQuitClick};

const framework::NavigationGroup kNavGroups[] = {{"票据业务"}, {"基础资料"}};
// The first number picks the group in kNavGroups (0 for the bill group, 1 for the master data
// group). The last name is the object name of the menu action the item triggers.
const framework::NavigationItem kNavItems[] = {
    {0, "Bar_MainItem1", "门诊收据", "Mnu_MainData_SaleBill", platform::Glyph::New},
    {0, "Bar_MainItem6", "出院收费", "Mnu_MainData_HospitalBill", platform::Glyph::New},
    {0, "Bar_MainItem2", "业务查询", "Mnu_MainQuery_Sale", platform::Glyph::Find},
    {1, "Bar_MainItem3", "科室资料", "Mnu_MainBase_Section", platform::Glyph::Edit},
    {1, "Bar_MainItem4", "人员资料", "Mnu_MainBase_Employee", platform::Glyph::Edit},
    {1, "Bar_MainItem5", "药品资料", "Mnu_MainBase_Fittings", platform::Glyph::Edit},
    {1, "Bar_MainItem7", "服务项目", "Mnu_MainBase_ServItem", platform::Glyph::Edit},
};

// Each tool names the menu action it triggers. cmd_Exit names none.
const framework::ToolCommand kToolCommands[] = {
    {"cmd_SaleOut", "票据录入", platform::Glyph::New, "Mnu_MainData_SaleBill"},
    {"cmd_SaleCount", "业务统计", platform::Glyph::Find, "Mnu_MainQuery_Sale"},
    {"cmd_AboutKT", "关于澄川", platform::Glyph::Help, "Mnu_MainHelp_About"},
    {"cmd_Exit", "退出系统", platform::Glyph::Quit, nullptr},
};
const framework::ToolBarLook kToolBarLook = {.glyphSize = 24, .iconSize = 24, .buttonWidth = 56};

// Each panel is a width in pixels and its starting text.
const framework::StatusPanel kStatusPanels[] = {
    {330, "提示信息"}, {60, "开机状态"}, {182, "单机版"}, {130, "会计期间信息"}, {95, "2003-10-07 2:54"}, {30, ""},
};

// The width of the navigation dock, and the separator width handed to DockSeparatorStyle.
constexpr int kPanelWidth = 131;
constexpr int kSizeBar = 4;

/// The tool bar's small picture: a green cross in a circle, drawn here so no
/// picture file ships with the program.
QPixmap toolBarPicture()
{
    // The 32×32 picture starts transparent. The circle spans 2 to 30 with a 2-pixel pen. Both bars
    // of the cross are 6 wide and 18 long, centred on 16 (13 + 3 = 16 and 7 + 9 = 16).
    QPixmap picture(32, 32);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(QColor(0xE8, 0xF5, 0xE9));
    painter.setPen(QPen(QColor(0x2E, 0x7D, 0x32), 2));
    painter.drawEllipse(2, 2, 28, 28);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0x2E, 0x7D, 0x32));
    painter.drawRect(13, 7, 6, 18);
    painter.drawRect(7, 13, 18, 6);
    return picture;
}

}  // namespace

// The launcher is not owned here. A caller that passes one must keep it alive as long as the
// window; otherwise the system launcher is used.
TFrm_MDI::TFrm_MDI(QWidget* parent, const QString& programFolder, platform::ProgramLauncher* launcher)
    : framework::TFrm_BaseMDI(framework::BaseVersion::V1, parent, programFolder),
      m_launcher(launcher ? launcher : &platform::ProgramLauncher::system())
{
    setObjectName(QStringLiteral("Frm_MDI"));
    setWindowTitle(applicationTitle());
    FormCreate();
}

TFrm_MDI::~TFrm_MDI()
{
    // The children go after this part of the window: their last activation
    // signals must not reach it.
    disconnect(mdiArea(), nullptr, this, nullptr);
}

QString TFrm_MDI::applicationTitle()
{
    return QStringLiteral("门诊收费管理系统");
}

QStringList TFrm_MDI::configToolNames()
{
    return framework::ConfigToolNames();
}

void TFrm_MDI::FormCreate()
{
    // The menu bar is built before the tool bar and the navigation dock, whose entries refer to
    // menu actions by object name.
    framework::BuildMenuBar(*this, kMenus, kQuitItem);
    framework::BuildToolBar(*this, kToolCommands, kToolBarLook);
    framework::BuildPictureBand(*this, toolBarPicture(), kToolBarLook);
    Bar_Main = framework::AddNavigationDock(*this, "Panel_Main", kPanelWidth, kNavGroups, kNavItems);
    platform::DockSeparatorStyle::apply(*this, kSizeBar);
    framework::BuildStatusBar(*this, kStatusPanels);
    // The workspace picture fills the client area behind the children.
    mdiArea()->setBackground(platform::Backdrop::workspaceBrush());
    // Starts with no menus. mergeChildMenu hands it the active child's menus each time they
    // change.
    m_mergedShortcuts = new framework::MergedShortcuts(*this, *mdiArea());
    // Every activation change goes through mergeChildMenu, including a null window when no child
    // is active, which just leaves the frame's own menus.
    framework::ConnectCommand(mdiArea(), &QMdiArea::subWindowActivated, this, &TFrm_MDI::mergeChildMenu);
    // In this program the main database is the local one.
    sNetConnectionString = sLocalConnectionString;
}

void TFrm_MDI::mergeChildMenu(QMdiSubWindow* window)
{
    QMenuBar* bar = menuBar();
    // The previous merge is undone first, so switching between two bill windows never leaves both
    // sets of menus on the bar.
    for (QAction* action : std::as_const(m_mergedMenus)) {
        if (action)
            bar->removeAction(action);
    }
    m_mergedMenus.clear();
    m_mergedShortcuts->setMenus({});
    // m_mergedFrom is a QPointer, so when the previous child's bar has already been destroyed,
    // hiding it is skipped.
    if (m_mergedFrom)
        m_mergedFrom->setVisible(false);
    m_mergedFrom = nullptr;

    QWidget* child = window ? window->widget() : nullptr;
    // A child without a QMenuBar named Mnu_Main, such as the statistics window, gets no merged
    // menus.
    auto* childMenus = child ? child->findChild<QMenuBar*>(QStringLiteral("Mnu_Main")) : nullptr;
    if (!childMenus)
        return;
    // The child's own bar stays hidden in the frame; its menus join ours.
    childMenus->setVisible(false);
    m_mergedFrom = childMenus;
    QAction* before = nullptr;
    // If no Mnu_MainQuery action exists, before stays null and insertActions appends the child's
    // menus at the end.
    for (QAction* action : bar->actions()) {
        if (action->objectName() == QLatin1String("Mnu_MainQuery"))
            before = action;
    }
    const QList<QAction*> menus = childMenus->actions();
    // The child's own QAction objects are put on the frame's bar. For example, [票据录入, 查询报表, …]
    // plus a child menu A becomes [票据录入, A, 查询报表, …].
    bar->insertActions(before, menus);
    for (QAction* action : menus)
        m_mergedMenus << action;
    m_mergedShortcuts->setMenus(menus);
}

void TFrm_MDI::InitData()
{
    // The base initialisation runs first. Only after it, with the data module present, is the main
    // database opened; without the module the KtError reaches the caller.
    framework::TFrm_BaseMDI::InitData();
    if (!framework::DMain)
        throw framework::KtError(QStringLiteral("数据模块尚未创建。"));
    OpenMainDatabase(*framework::DMain->Conn_Main);
}

bool TFrm_MDI::ViewBill(const QString& BillID)
{
    // Every call makes a new bill window and returns what ShowOneBill reports.
    return TFrm_Bill::ShowOneBill(*this, new TFrm_CBill(), BillID);
}

bool TFrm_MDI::ViewPayBill(const QString& BillID)
{
    return TFrm_Bill::ShowOneBill(*this, new TFrm_PayBill(), BillID);
}

void TFrm_MDI::Mnu_MainData_SaleBillClick()
{
    ShowMdiChild(new TFrm_CBill());
}

void TFrm_MDI::Mnu_MainData_HospitalBillClick()
{
    ShowMdiChild(new TFrm_PayBill());
}

void TFrm_MDI::openStatistics()
{
    // Children with unsaved work may stay open; the statistics open beside them.
    CloseSubForms(true);
    ShowMdiChild(new TFrm_SaleCount());
}

void TFrm_MDI::Mnu_MainQuery_SaleClick()
{
    openStatistics();
}

void TFrm_MDI::Mnu_MainQuery_PayClick()
{
    // Both query commands open the same statistics window, which starts with only the outpatient
    // box checked.
    openStatistics();
}

void TFrm_MDI::Mnu_MainBase_SectionClick()
{
    ShowModalForm(new masterdata::TFrm_Section());
}

void TFrm_MDI::Mnu_MainBase_EmployeeClick()
{
    ShowModalForm(new masterdata::TFrm_Employee());
}

void TFrm_MDI::Mnu_MainBase_FitTypeClick()
{
    ShowModalForm(new masterdata::TFrm_FitType());
}

void TFrm_MDI::Mnu_MainBase_FittingsClick()
{
    ShowModalForm(new masterdata::TFrm_Fittings());
}

void TFrm_MDI::Mnu_MainBase_ServItemClick()
{
    ShowModalForm(new masterdata::TFrm_ServItem());
}

void TFrm_MDI::Mnu_MainSys_InitClick()
{
    ShowModalForm(new masterdata::TFrm_SysClear());
}

void TFrm_MDI::Mnu_MainSys_ConfigClick()
{
    // The tool is looked for in sBasePath, and the launcher passed to the constructor starts it.
    framework::StartConfigTool(sBasePath, *m_launcher, QStringLiteral("系统设置"));
}

void TFrm_MDI::Mnu_MainHelp_AboutClick()
{
    ShowAbout(applicationTitle(), QStringLiteral("澄川门诊收费管理系统"), QStringLiteral("门诊、住院收费与业务统计（单机版）"));
}

void TFrm_MDI::Mnu_MainQuitClick()
{
    close();
}

bool TFrm_MDI::FormCloseQuery()
{
    // Declining the question stops the close before any child is asked.
    if (!AskToExit(applicationTitle()))
        return false;
    // Each open window closes through its own close query first, so a bill
    // with unsaved changes is saved, dropped or kept as its user says.
    return CloseSubForms(false) == 0;
}

// Both the quit command, through close(), and the window's own close button come here. Ignoring
// the event keeps the program running.
void TFrm_MDI::closeEvent(QCloseEvent* event)
{
    if (FormCloseQuery())
        event->accept();
    else
        event->ignore();
}

}  // namespace billwright
