#include "TFrm_MDI.h"

#include "Backdrop.h"
#include "Connection.h"
#include "DialogService.h"
#include "ImageList.h"
#include "KtCommDataFunction.h"
#include "KtError.h"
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
#include <QDockWidget>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>

#include <span>

namespace billwright {

namespace {

using Handler = void (TFrm_MDI::*)();

struct MenuItem {
    const char* name;
    const char* caption;
    Handler handler;
    const char* hint = nullptr;
    bool visible = true;
    bool separatorBefore = false;
};

struct MenuGroup {
    const char* name;
    const char* caption;
    std::span<const MenuItem> items;
};

const MenuItem kDataItems[] = {
    {"Mnu_MainData_SaleBill", "门诊收费", &TFrm_MDI::Mnu_MainData_SaleBillClick},
    {"Mnu_MainData_HospitalBill", "出院收费", &TFrm_MDI::Mnu_MainData_HospitalBillClick},
};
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
const MenuGroup kMenus[] = {
    {"Mnu_MainData", "票据录入", kDataItems},   {"Mnu_MainQuery", "查询报表", kQueryItems},
    {"Mnu_MainBase", "基础资料", kBaseItems},   {"Mnu_MainSys", "系统辅助", kSysItems},
    {"Mnu_MainHelp", "帮助信息", kHelpItems},
};
const MenuItem kQuitItem = {"Mnu_MainQuit", "退出系统", &TFrm_MDI::Mnu_MainQuitClick};

struct NavItem {
    int group;
    const char* name;
    const char* caption;
    const char* menu;
    platform::Glyph glyph;
};

const char* const kNavGroups[] = {"票据业务", "基础资料"};
const NavItem kNavItems[] = {
    {0, "Bar_MainItem1", "门诊收据", "Mnu_MainData_SaleBill", platform::Glyph::New},
    {0, "Bar_MainItem6", "出院收费", "Mnu_MainData_HospitalBill", platform::Glyph::New},
    {0, "Bar_MainItem2", "业务查询", "Mnu_MainQuery_Sale", platform::Glyph::Find},
    {1, "Bar_MainItem3", "科室资料", "Mnu_MainBase_Section", platform::Glyph::Edit},
    {1, "Bar_MainItem4", "人员资料", "Mnu_MainBase_Employee", platform::Glyph::Edit},
    {1, "Bar_MainItem5", "药品资料", "Mnu_MainBase_Fittings", platform::Glyph::Edit},
    {1, "Bar_MainItem7", "服务项目", "Mnu_MainBase_ServItem", platform::Glyph::Edit},
};

struct ToolItem {
    const char* name;
    const char* hint;
    const char* menu;  ///< the menu item clicked; nullptr: close the main window
    platform::Glyph glyph;
};

const ToolItem kToolItems[] = {
    {"cmd_SaleOut", "票据录入", "Mnu_MainData_SaleBill", platform::Glyph::New},
    {"cmd_SaleCount", "业务统计", "Mnu_MainQuery_Sale", platform::Glyph::Find},
    {"cmd_AboutKT", "关于澄川", "Mnu_MainHelp_About", platform::Glyph::Help},
    {"cmd_Exit", "退出系统", nullptr, platform::Glyph::Quit},
};

struct StatusPanel {
    int width;
    const char* text;
};

const StatusPanel kStatusPanels[] = {
    {330, "提示信息"}, {60, "开机状态"}, {182, "单机版"}, {130, "会计期间信息"}, {95, "2003-10-07 2:54"}, {30, ""},
};

constexpr int kToolButtonWidth = 56;
constexpr int kPanelWidth = 131;
constexpr int kSizeBar = 4;

/// The tool bar's small picture: a green cross in a circle, drawn here so no
/// picture file ships with the program.
QPixmap toolBarPicture()
{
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

void showMessage(const QString& text, const QString& caption, platform::DialogIcon icon)
{
    platform::dialogs().message(text, caption, icon, {platform::DialogButton::Ok});
}

}  // namespace

TFrm_MDI::TFrm_MDI(QWidget* parent, const QString& programFolder, ProgramLauncher* launcher)
    : framework::TFrm_BaseMDI(framework::BaseVersion::V1, parent, programFolder),
      m_launcher(launcher ? launcher : &ProgramLauncher::system())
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
    return {QStringLiteral("linkset"), QStringLiteral("数据访问配置")};
}

void TFrm_MDI::FormCreate()
{
    buildMenus();
    buildToolBars();
    buildNavigationBar();
    buildStatusBar();
    // The workspace picture fills the client area behind the children.
    mdiArea()->setBackground(platform::Backdrop::workspaceBrush());
    connect(mdiArea(), &QMdiArea::subWindowActivated, this, &TFrm_MDI::mergeChildMenu);
    // In this program the main database is the local one.
    sNetConnectionString = sLocalConnectionString;
}

void TFrm_MDI::buildMenus()
{
    QMenuBar* bar = menuBar();
    bar->setObjectName(QStringLiteral("Mnu_Main"));
    auto addItem = [this](QWidget* container, const MenuItem& item) {
        auto* action = new QAction(QString::fromUtf8(item.caption), this);
        action->setObjectName(QString::fromLatin1(item.name));
        if (item.hint)
            action->setStatusTip(QString::fromUtf8(item.hint));
        action->setVisible(item.visible);
        connect(action, &QAction::triggered, this, item.handler);
        container->addAction(action);
    };
    for (const MenuGroup& group : kMenus) {
        QMenu* menu = bar->addMenu(QString::fromUtf8(group.caption));
        menu->setObjectName(QString::fromLatin1(group.name));
        menu->menuAction()->setObjectName(QString::fromLatin1(group.name));
        for (const MenuItem& item : group.items) {
            if (item.separatorBefore)
                menu->addSeparator();
            addItem(menu, item);
        }
    }
    addItem(bar, kQuitItem);
}

void TFrm_MDI::buildToolBars()
{
    auto* tools = addToolBar(QStringLiteral("ToolBar1"));
    tools->setObjectName(QStringLiteral("ToolBar1"));
    tools->setMovable(false);
    for (const ToolItem& item : kToolItems) {
        auto* button = new QToolButton(tools);
        button->setObjectName(QString::fromLatin1(item.name));
        button->setToolTip(QString::fromUtf8(item.hint));
        button->setIcon(platform::ImageList::glyphIcon(item.glyph, 24));
        button->setIconSize(QSize(24, 24));
        button->setToolButtonStyle(Qt::ToolButtonIconOnly);
        button->setAutoRaise(true);
        button->setFixedWidth(kToolButtonWidth);
        const char* menu = item.menu;
        connect(button, &QToolButton::clicked, this, [this, menu] {
            if (menu)
                clickMenu(menu);
            else
                close();
        });
        tools->addWidget(button);
    }

    auto* band = addToolBar(QStringLiteral("ToolBar2"));
    band->setObjectName(QStringLiteral("ToolBar2"));
    band->setMovable(false);
    auto* picture = new QLabel(band);
    picture->setObjectName(QStringLiteral("gif_Main"));
    picture->setPixmap(toolBarPicture());
    picture->setAlignment(Qt::AlignCenter);
    band->addWidget(picture);
}

void TFrm_MDI::buildNavigationBar()
{
    auto* panel = new QDockWidget(this);
    panel->setObjectName(QStringLiteral("Panel_Main"));
    panel->setFeatures(QDockWidget::NoDockWidgetFeatures);
    panel->setTitleBarWidget(new QWidget(panel));
    Bar_Main = new platform::NavigationBar(panel);
    Bar_Main->setObjectName(QStringLiteral("Bar_Main"));
    for (const char* group : kNavGroups)
        Bar_Main->addGroup(QString::fromUtf8(group));
    for (const NavItem& item : kNavItems) {
        const char* menu = item.menu;
        Bar_Main->addItem(item.group, QString::fromLatin1(item.name), QString::fromUtf8(item.caption),
                          [this, menu] { clickMenu(menu); }, platform::ImageList::glyphIcon(item.glyph, 24));
    }
    Bar_Main->setCurrentIndex(0);
    panel->setWidget(Bar_Main);
    addDockWidget(Qt::LeftDockWidgetArea, panel);
    resizeDocks({panel}, {kPanelWidth}, Qt::Horizontal);
    setStyleSheet(QStringLiteral("QMainWindow::separator { width: %1px; }").arg(kSizeBar));
}

void TFrm_MDI::buildStatusBar()
{
    QStatusBar* status = statusBar();
    status->setObjectName(QStringLiteral("StatusBar1"));
    for (const StatusPanel& panel : kStatusPanels) {
        auto* label = new QLabel(QString::fromUtf8(panel.text), status);
        label->setFixedWidth(panel.width);
        label->setFrameShape(QFrame::Panel);
        label->setFrameShadow(QFrame::Sunken);
        status->addWidget(label);
    }
}

QAction* TFrm_MDI::menuAction(const QString& name) const
{
    for (QAction* action : findChildren<QAction*>(name)) {
        if (!action->menu())
            return action;
    }
    return nullptr;
}

void TFrm_MDI::clickMenu(const char* name)
{
    if (QAction* action = menuAction(QString::fromLatin1(name)))
        action->trigger();
}

void TFrm_MDI::mergeChildMenu(QMdiSubWindow* window)
{
    QMenuBar* bar = menuBar();
    for (QAction* action : std::as_const(m_mergedMenus)) {
        if (action)
            bar->removeAction(action);
    }
    m_mergedMenus.clear();
    if (m_mergedFrom)
        m_mergedFrom->setVisible(false);
    m_mergedFrom = nullptr;

    QWidget* child = window ? window->widget() : nullptr;
    auto* childMenus = child ? child->findChild<QMenuBar*>(QStringLiteral("Mnu_Main")) : nullptr;
    if (!childMenus)
        return;
    // The child's own bar stays hidden in the frame; its menus join ours.
    childMenus->setVisible(false);
    m_mergedFrom = childMenus;
    QAction* before = nullptr;
    for (QAction* action : bar->actions()) {
        if (action->objectName() == QLatin1String("Mnu_MainQuery"))
            before = action;
    }
    const QList<QAction*> menus = childMenus->actions();
    bar->insertActions(before, menus);
    for (QAction* action : menus)
        m_mergedMenus << action;
}

void TFrm_MDI::InitData()
{
    framework::TFrm_BaseMDI::InitData();
    if (!framework::DMain)
        throw framework::KtError(QStringLiteral("数据模块尚未创建。"));
    platform::Connection* conn = framework::DMain->Conn_Main;
    conn->close();
    conn->setConnectionString(sNetConnectionString);
    conn->open();
}

bool TFrm_MDI::ViewBill(const QString& BillID)
{
    TFrm_CBill::ViewBill(*this, BillID);
    return true;
}

bool TFrm_MDI::ViewPayBill(const QString& BillID)
{
    TFrm_PayBill::ViewPayBill(*this, BillID);
    return true;
}

void TFrm_MDI::Mnu_MainData_SaleBillClick()
{
    TFrm_CBill::ShowNew(*this);
}

void TFrm_MDI::Mnu_MainData_HospitalBillClick()
{
    TFrm_PayBill::ShowNew(*this);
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
    const QString caption = QStringLiteral("系统设置");
    QString program;
    for (const QString& name : configToolNames()) {
        program = framework::FindFileInFolder(sBasePath, name);
        if (!program.isEmpty())
            break;
    }
    if (program.isEmpty()) {
        showMessage(QStringLiteral("找不到数据访问配置工具“%1”，请检查安装文件夹：\r%2")
                        .arg(configToolNames().constFirst(), sBasePath),
                    caption, platform::DialogIcon::Warning);
        return;
    }
    if (!m_launcher->startDetached(program))
        showMessage(QStringLiteral("数据访问配置工具启动失败：\r") + program, caption, platform::DialogIcon::Warning);
}

void TFrm_MDI::Mnu_MainHelp_AboutClick()
{
    const framework::_AppEnvironment environment = AppEnvironment;
    framework::AboutKtSystems(applicationTitle(), QStringLiteral("澄川门诊收费管理系统"),
                              QStringLiteral("门诊、住院收费与业务统计（单机版）"),
                              framework::VersionTextDotted(environment), nullptr);
}

void TFrm_MDI::Mnu_MainQuitClick()
{
    close();
}

bool TFrm_MDI::FormCloseQuery()
{
    // The caption as set, not as shown with a maximised child's name added.
    const platform::DialogButton answer = platform::dialogs().message(
        QStringLiteral("您正尝试退出《") + applicationTitle() + QStringLiteral("》，确定吗？"), QStringLiteral("确认"),
        platform::DialogIcon::Question, {platform::DialogButton::Yes, platform::DialogButton::No});
    if (answer != platform::DialogButton::Yes)
        return false;
    // Each open window closes through its own close query first, so a bill
    // with unsaved changes is saved, dropped or kept as its user says.
    return CloseSubForms(false) == 0;
}

void TFrm_MDI::closeEvent(QCloseEvent* event)
{
    if (FormCloseQuery())
        event->accept();
    else
        event->ignore();
}

}  // namespace billwright
