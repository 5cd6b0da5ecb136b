/*
 * Builds the statistics program's main window from static tables: menus, one hidden action, the
 * tool bar, the navigation dock and the status panels, each naming a TFrm_MDI member as its
 * command. Tool buttons and navigation items refer to menu actions by object name, so the three
 * summary entries of the navigation bar all reach Nav_Main_SeasonClick through the single
 * Mnu_Main_Season action. Window commands go through openAsChild or openModally, which first call
 * closeChildrenFirst. InitData reads the configuration and then names the database in status panel
 * 2; closing asks the user, then the children, and proceeds only if none stays.
 */
#include "TFrm_MDI.h"

#include "TFrm_CreateDataBase.h"
#include "TFrm_Dept.h"
#include "TFrm_Else.h"
#include "TFrm_Hospital.h"
#include "TFrm_LookUp.h"
#include "v2/TFrm_Section.h"

#include "Backdrop.h"
#include "CommandBars.h"
#include "ConfigTool.h"
#include "DialogService.h"
#include "GuardedCommand.h"
#include "KtCommDataFunction.h"
#include "NavigationBar.h"
#include "ProgramLauncher.h"
#include "iPublic.h"
#include "Connection.h"
#include "ConnectionString.h"
#include "TDMain.h"

#include <QCloseEvent>
#include <QFileInfo>
#include <QLabel>
#include <QMdiArea>
#include <QMenu>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>

namespace statfold {

namespace {

using framework::Menu;
using framework::MenuItem;

const MenuItem kCollectItems[] = {
    {"Mnu_Main_Get", "信息录入", &TFrm_MDI::Mnu_Main_GetClick},
};
const MenuItem kBaseItems[] = {
    {"Mnu_Main_Depart", "科室资料", &TFrm_MDI::Mnu_Main_DepartClick},
    {"Mnu_Main_Type", "部门科室", &TFrm_MDI::Mnu_Main_TypeClick},
};
const MenuItem kQueryItems[] = {
    {"Mnu_Mian_LooklUp", "月报表查询", &TFrm_MDI::Mnu_Mian_LooklUpClick},
};
const MenuItem kSetItems[] = {
    {"Mnu_MainSys_Conn", "数据访问", &TFrm_MDI::Mnu_MainSys_ConnClick},
    {"Mnu_MainSys_Create", "创建帐套", &TFrm_MDI::Mnu_MainSys_CreateClick, nullptr, true, true},
};
const MenuItem kAboutItems[] = {
    {"Mnu_Main_Help", "在线帮助", &TFrm_MDI::Mnu_Main_HelpClick},
    {"Mnu_Main_Chengchuan", "关于澄川", &TFrm_MDI::Mnu_Main_ChengchuanClick},
};
// Menus appear in this order, each with its item table.
const Menu kMenus[] = {
    {"Mnu_Main_Collect", "信息采集", kCollectItems}, {"Mnu_Main_Base", "基础资料", kBaseItems},
    {"Mnu_Main_Qry", "报表查询", kQueryItems},       {"Mnu_Main_Set", "系统设置", kSetItems},
    {"Mnu_Main_About", "关于系统", kAboutItems},
};
const MenuItem kQuitItem = {"Mnu_Main_Quit", "退出系统", &TFrm_MDI::Mnu_Main_QuitClick};
// The three summaries share one hidden item, so the navigation bar clicks a menu item as elsewhere.
const MenuItem kHiddenItems[] = {
    {"Mnu_Main_Season", "季报表", &TFrm_MDI::Nav_Main_SeasonClick, nullptr, false},
};

// kNavItems refers to these groups by position: 0 is the collection group, 3 the about group.
const framework::NavigationGroup kNavGroups[] = {
    {"信息采集", "Nav_Main_Collect"}, {"基础资料", "Nav_Main_Base"},
    {"报表查询 ", "Nav_Main_Query"},  {"关于系统", "Nav_Main_About"},
};
// The first number indexes kNavGroups; the fourth field names the menu action the item clicks,
// which is why all three summaries name Mnu_Main_Season.
const framework::NavigationItem kNavItems[] = {
    {0, "Nav_Main_Get", "信息录入", "Mnu_Main_Get", platform::Glyph::New},
    {1, "Nav_Main_Depart", "科室信息", "Mnu_Main_Depart", platform::Glyph::Edit},
    {1, "Nav_Main_Type", "部门科室", "Mnu_Main_Type", platform::Glyph::Edit},
    {2, "Nav_Main_Season", "季报表", "Mnu_Main_Season", platform::Glyph::Print},
    {2, "Nav_main_HalfYear", "半年报表", "Mnu_Main_Season", platform::Glyph::Print},
    {2, "Nav_Main_Year", "年报表", "Mnu_Main_Season", platform::Glyph::Print},
    {3, "Nav_Main_Help", "帮助", "Mnu_Main_Help", platform::Glyph::Help},
    {3, "Nav_Main_Chengchuan", "关于澄川", "Mnu_Main_Chengchuan", platform::Glyph::Help},
};

const framework::ToolCommand kToolCommands[] = {
    {"ToolButton1", "录入", platform::Glyph::New, "Mnu_Main_Get"},
    {"ToolButton2", "查询", platform::Glyph::Find, "Mnu_Mian_LooklUp"},
    {"ToolButton3", "关于", platform::Glyph::Help, "Mnu_Main_Chengchuan"},
    {"cmd_Quit", "退出系统", platform::Glyph::Quit, nullptr},
};
const framework::ToolBarLook kToolBarLook = {.glyphSize = 24, .iconSize = 24};

// SetStatusText and ShowDatabaseInUse address these by position, 1 and 2, among the status bar's
// direct QLabel children.
const framework::StatusPanel kStatusPanels[] = {
    {210, "澄川软件"}, {300, "提示信息"}, {120, "登录信息"}, {105, "期间信息"}, {110, "时间信息"},
};

constexpr int kPanelWidth = 130;

}  // namespace

TFrm_MDI::TFrm_MDI(QWidget* parent, const QString& programFolder, platform::ProgramLauncher* launcher)
    : framework::TFrm_BaseMDI(framework::BaseVersion::V2, parent, programFolder),
      m_launcher(launcher ? launcher : &platform::ProgramLauncher::system())
{
    setObjectName(QStringLiteral("Frm_MDI"));
    setWindowTitle(applicationTitle());
    resize(1024, 720);
    // FormCreate runs in the constructor, so menus and bars exist before InitData.
    FormCreate();
}

TFrm_MDI::~TFrm_MDI() = default;

QString TFrm_MDI::applicationTitle()
{
    return QStringLiteral("医院统计报表系统");
}

QString TFrm_MDI::defaultUserName()
{
    return QStringLiteral("统计员");
}

void TFrm_MDI::FormCreate()
{
    framework::BuildMenuBar(*this, kMenus, kQuitItem);
    // The hidden item carries the summaries' command for the navigation bar.
    auto* hidden = new QMenu(this);
    hidden->setObjectName(QStringLiteral("Mnu_Main_Hidden"));
    for (const MenuItem& item : kHiddenItems) {
        QAction* action = hidden->addAction(QString::fromUtf8(item.caption));
        action->setObjectName(QString::fromLatin1(item.name));
        const framework::WindowCommand command = item.command;
        // The command is captured by value, so the action doesn't refer back to the table entry.
        framework::ConnectCommand(action, &QAction::triggered, this, [this, command] { command(*this); });
        addAction(action);
    }
    QToolBar* tools = framework::BuildToolBar(*this, kToolCommands, kToolBarLook);
    // Buttons are found after BuildToolBar made them; each takes its tooltip as text and shows it
    // beside its icon.
    for (QToolButton* button : tools->findChildren<QToolButton*>()) {
        button->setText(button->toolTip());
        button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    }

    Bar_Main = framework::AddNavigationDock(*this, "SPanel_Main", kPanelWidth, kNavGroups, kNavItems);

    framework::BuildStatusBar(*this, kStatusPanels);
    statusBar()->setObjectName(QStringLiteral("StatusBar_Main"));
    mdiArea()->setBackground(platform::Backdrop::workspaceBrush());

    // sAppTitle is the name the exit question in FormCloseQuery quotes.
    sAppTitle = applicationTitle();
    sRegName = QStringLiteral("澄川软件系统");
    sUserName = defaultUserName();
}

void TFrm_MDI::InitData()
{
    framework::TFrm_BaseMDI::InitData();
    // ReadConfigs shows its own message; the program keeps running either way.
    if (framework::ReadConfigs(true, false, true))
        framework::ReadConfigs(false, true, false);
    // Runs even when the reads fail; with no main connection the panel keeps its default caption.
    ShowDatabaseInUse();
}

QString TFrm_MDI::databaseInUse()
{
    // No main data module or connection gives an empty name.
    if (!framework::DMain || !framework::DMain->Conn_Main)
        return QString();
    const platform::ConnectionString cs = platform::ConnectionString::parse(framework::DMain->Conn_Main->connectionString());
    // Either keyword names the catalogue, e.g. "Database=stat" gives "stat"; without one, a file
    // source such as "Data Source=data/stat.mdb" gives "stat" through completeBaseName.
    const QString catalog = cs.valueOf({"Initial Catalog", "Database"});
    // A quote opened in the wrong place can carry a password into the name.
    return platform::ConnectionString::maskPasswords(
        catalog.isEmpty() ? QFileInfo(cs.value(QStringLiteral("Data Source"))).completeBaseName() : catalog);
}

void TFrm_MDI::ShowDatabaseInUse()
{
    const QList<QLabel*> panels = statusBar()->findChildren<QLabel*>(Qt::FindDirectChildrenOnly);
    // With fewer than three panels there is no panel 2 to write.
    if (panels.size() < 3)
        return;
    const QString name = databaseInUse();
    QLabel* panel = panels[2];
    panel->setText(name.isEmpty() ? QStringLiteral("登录信息") : QStringLiteral("数据库：") + name);
    panel->setToolTip(panel->text());
    // The width only grows, so a long name is shown whole and a later shorter one keeps the space.
    panel->setFixedWidth(std::max(panel->width(), panel->sizeHint().width()));
}

void TFrm_MDI::SetStatusText(const QString& Text)
{
    const QList<QLabel*> panels = statusBar()->findChildren<QLabel*>(Qt::FindDirectChildrenOnly);
    // Without panel 1 the text is dropped, and statusText gives an empty string.
    if (panels.size() > 1)
        panels[1]->setText(Text);
}

QString TFrm_MDI::statusText() const
{
    const QList<QLabel*> panels = statusBar()->findChildren<QLabel*>(Qt::FindDirectChildrenOnly);
    return panels.size() > 1 ? panels[1]->text() : QString();
}

void TFrm_MDI::closeChildrenFirst()
{
    FormActivate();  // the configuration is read before any window opens
    CloseSubForms(true);
}

template <typename Window>
void TFrm_MDI::openAsChild()
{
    closeChildrenFirst();
    ShowMdiChild(new Window);
}

template <typename Window>
void TFrm_MDI::openModally()
{
    closeChildrenFirst();
    ShowModalForm(new Window);
}

void TFrm_MDI::Mnu_Main_GetClick()
{
    openModally<TFrm_Hospital>();
}

void TFrm_MDI::Mnu_Main_DepartClick()
{
    openAsChild<masterdata::v2::TFrm_Section>();
}

void TFrm_MDI::Mnu_Main_TypeClick()
{
    openAsChild<TFrm_Dept>();
}

void TFrm_MDI::Mnu_Mian_LooklUpClick()
{
    openAsChild<TFrm_LookUp>();
}

void TFrm_MDI::Nav_Main_SeasonClick()
{
    openModally<TFrm_Else>();
}

void TFrm_MDI::Mnu_MainSys_ConnClick()
{
    framework::StartConfigTool(sBasePath, *m_launcher, QStringLiteral("数据访问"));
}

void TFrm_MDI::Mnu_MainSys_CreateClick()
{
    // Unlike the other window commands, open children are not asked to close before this dialog.
    FormActivate();  // the configuration is read before any window opens
    ShowModalForm(new TFrm_CreateDataBase);
}

void TFrm_MDI::Mnu_Main_HelpClick()
{
    platform::dialogs().message(QStringLiteral("该模块已经合并"), QString(), platform::DialogIcon::None,
                                {platform::DialogButton::Ok});
}

void TFrm_MDI::Mnu_Main_ChengchuanClick()
{
    framework::_OemInfo oem;
    // Only the first OEM text line is set; the rest keep _OemInfo's defaults.
    oem.sOemText[0] = QStringLiteral("澄川软件 版权所有");
    framework::AboutKtSystems(windowTitle(), QStringLiteral("澄川医院统计报表系统"), QString(),
                              framework::VersionTextSpaced(AppEnvironment), &oem);
}

void TFrm_MDI::Mnu_Main_QuitClick()
{
    close();
}

bool TFrm_MDI::FormCloseQuery()
{
    // Only an explicit Yes lets the window close; No or any other result keeps it open.
    return platform::dialogs().message(QStringLiteral("您正尝试退出《%1》，确认吗？").arg(sAppTitle),
                                       QStringLiteral("确认退出"), platform::DialogIcon::Question,
                                       {platform::DialogButton::Yes, platform::DialogButton::No}) ==
           platform::DialogButton::Yes;
}

void TFrm_MDI::closeEvent(QCloseEvent* event)
{
    // The exit question comes first, so a refusal leaves every child untouched.
    if (!FormCloseQuery()) {
        event->ignore();
        return;
    }
    // Children with unsaved edits ask their own question and may stay.
    if (CloseSubForms(false) > 0) {
        event->ignore();
        return;
    }
    // The base class handles the close only when no child stayed.
    framework::TFrm_BaseMDI::closeEvent(event);
}

}  // namespace statfold
