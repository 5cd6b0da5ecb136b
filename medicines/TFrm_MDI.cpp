/*
 * The medicine register's main window. The constructor calls FormCreate, which builds the menu
 * bar, tool bar, picture band, navigation panel, status bar and workspace picture from the fixed
 * tables below. Tool buttons and navigation items carry the menu items' names, so each entry point
 * reaches the same menu handlers. BindImages sets the navigation pictures once DMain's image lists
 * exist. InitData opens the main database only when a connection string is known. Query lists open
 * as MDI children, base-data forms as modal dialogs, each through its global QPointer.
 */
#include "TFrm_MDI.h"

#include "CommandBars.h"
#include "ImageList.h"
#include "KtError.h"
#include "NavigationBar.h"
#include "TDMain.h"
#include "TFrm_Employee.h"
#include "TFrm_FindMedical.h"
#include "TFrm_FitType.h"
#include "TFrm_Fittings.h"
#include "TFrm_MDTypeCount.h"
#include "TFrm_Section.h"
#include "WorkspacePicture.h"

#include <QCloseEvent>
#include <QPainter>
#include <QSplitter>
#include <QToolButton>
#include <QVBoxLayout>

#include <iterator>

namespace medicines {

// Each window is reached through its QPointer, which turns null once that window is destroyed.
QPointer<masterdata::TFrm_Section> Frm_Section;
QPointer<masterdata::TFrm_Employee> Frm_Employee;
QPointer<masterdata::TFrm_FitType> Frm_FitType;
QPointer<masterdata::TFrm_Fittings> Frm_Fittings;

namespace {

using framework::Menu;
using framework::MenuItem;

// The program's short name: the first navigation group's caption, the About box's edition.
const char kShortName[] = "医保药品";

const MenuItem kQueryItems[] = {
    {"Mnu_MainQuery_Search", "药品查询", &TFrm_MDI::Mnu_MainQuery_SearchClick},
    {"Mnu_MainQuery_Type", "分类统计", &TFrm_MDI::Mnu_MainQuery_TypeClick},
};
const MenuItem kBaseItems[] = {
    {"Mnu_MainBase_Section", "科室部门", &TFrm_MDI::Mnu_MainBase_SectionClick},
    {"Mnu_MainBase_Employee", "员工资料", &TFrm_MDI::Mnu_MainBase_EmployeeClick},
    {"Mnu_MainBase_FitType", "药品类别", &TFrm_MDI::Mnu_MainBase_FitTypeClick, nullptr, true, true},
    {"Mnu_MainBase_Fittings", "药品资料", &TFrm_MDI::Mnu_MainBase_FittingsClick},
};
// Both items do nothing in this program.
const MenuItem kSysItems[] = {
    {"Mnu_MainSys_Config", "系统设置", nullptr},
    {"Mnu_MainSys_Init", "系统清理", nullptr, nullptr, true, true},
};
const MenuItem kHelpItems[] = {
    {"Mnu_MainHelp_About", "关于系统", &TFrm_MDI::Mnu_MainHelp_AboutClick},
};
// The menus appear in this order, with the childless quit item passed separately.
const Menu kMenus[] = {
    {"Mnu_MainQuery", "查询统计", kQueryItems},
    {"Mnu_MainBase", "基础资料", kBaseItems},
    {"Mnu_MainSys", "系统辅助", kSysItems},
    {"Mnu_MainHelp", "帮助信息", kHelpItems},
};
// A top-level item without children acts itself.
const MenuItem kQuitItem = {"Mnu_MainQuit", "退出系统", &TFrm_MDI::Mnu_MainQuitClick};

// Each button's last field is one of the menu items' names; cmd_Exit gives none.
const framework::ToolCommand kToolCommands[] = {
    {"cmd_SaleOut", "票据录入", platform::Glyph::Edit, "Mnu_MainBase_Fittings"},
    {"cmd_SaleCount", "业务统计", platform::Glyph::Find, "Mnu_MainQuery_Search"},
    {"cmd_AboutKT", "关于澄川", platform::Glyph::Help, "Mnu_MainHelp_About"},
    {"cmd_Exit", "退出系统", platform::Glyph::Quit, nullptr},
};
// The same look sizes both the tool bar and the picture band.
const framework::ToolBarLook kToolBarLook = {.glyphSize = 20, .buttonWidth = 56, .buttonHeight = 25, .barHeight = 33};

// The leading number of each kNavItems entry is an index into this array.
const framework::NavigationGroup kNavGroups[] = {{kShortName, "Bar_MainGroup1"}, {"统计报表", "Bar_MainGroup2"}};
const framework::NavigationItem kNavItems[] = {
    {0, "Bar_MainItem1", "药品档案", "Mnu_MainBase_Fittings"},
    {0, "Bar_MainItem2", "药品查询", "Mnu_MainQuery_Search"},
    {1, "Bar_MainItem3", "分类统计", "Mnu_MainQuery_Type"},
};
// Pictures of the groups in DMain's small image list and of the items (in
// kNavItems' order) in its large one.
const int kNavGroupImages[] = {35, 34};
// These are indexed in parallel with kNavGroups and kNavItems by BindImages; the static_asserts
// keep the lengths equal so the indexing stays in bounds.
const int kNavItemImages[] = {72, 37, 40};
static_assert(std::size(kNavGroupImages) == std::size(kNavGroups));
static_assert(std::size(kNavItemImages) == std::size(kNavItems));

// Six status panels, each with its width and starting text; the last one is empty.
const framework::StatusPanel kStatusPanels[] = {
    {390, "提示信息"}, {60, "开机状态"}, {182, "柘原澄川软件 版权所有"},
    {130, "会计期间信息"}, {95, "2003-10-07 2:54"}, {30, ""},
};

// kPanelWidth is the navigation panel's starting width, and kSizeBar is the width of the splitter
// handle.
constexpr int kPanelWidth = 122;
constexpr int kSizeBar = 4;
const QSize kPictureSize(33, 25);

/// The small picture of the second tool-bar band: a two-coloured capsule.
QPixmap capsulePicture()
{
    // The picture starts transparent, so only the capsule shows on the band.
    QPixmap picture(kPictureSize);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF body(3, 7, 27, 11);
    painter.setPen(QPen(QColor(0x2E, 0x7D, 0x32), 1));
    painter.setBrush(QColor(0xE8, 0xF5, 0xE9));
    painter.drawRoundedRect(body, 5.5, 5.5);
    painter.setBrush(QColor(0x43, 0xA0, 0x47));
    // The outline is drawn whole in the light colour, then drawn again clipped to its left half in
    // the darker colour. The 27-wide body splits at 13.5.
    painter.setClipRect(QRectF(body.left(), body.top(), body.width() / 2, body.height()));
    painter.drawRoundedRect(body, 5.5, 5.5);
    return picture;
}

}  // namespace

TFrm_MDI::TFrm_MDI(QWidget* parent, const QString& programFolder)
    : framework::TFrm_BaseMDI(framework::BaseVersion::V1, parent, programFolder)
{
    setObjectName(QStringLiteral("Frm_MDI"));
    setWindowTitle(applicationTitle());
    // The window is built during construction; only the images wait for BindImages.
    FormCreate();
}

TFrm_MDI::~TFrm_MDI() = default;

QString TFrm_MDI::applicationTitle()
{
    return QStringLiteral("医保药品目录管理系统");
}

QString TFrm_MDI::shortName()
{
    return QString::fromUtf8(kShortName);
}

QString TFrm_MDI::productFamily()
{
    return QStringLiteral("澄川医院管理系列软件");
}

void TFrm_MDI::InitData()
{
    framework::TFrm_BaseMDI::InitData();
    // Without SysData.MDB the program starts silently and each list reports
    // its own query error.
    if (sNetConnectionString.isEmpty())
        return;
    // With a connection string but no data module, InitData fails with this error instead of
    // opening.
    if (!framework::DMain)
        throw framework::KtError(QStringLiteral("数据模块尚未创建。"));
    OpenMainDatabase(*framework::DMain->Conn_Main);
}

void TFrm_MDI::FormCreate()
{
    resize(623, 460);
    framework::BuildMenuBar(*this, kMenus, kQuitItem);
    framework::BuildToolBar(*this, kToolCommands, kToolBarLook);
    framework::BuildPictureBand(*this, capsulePicture(), kToolBarLook);
    buildNavigationBar();
    framework::BuildStatusBar(*this, kStatusPanels);
    new WorkspacePicture(mdiArea());
}

void TFrm_MDI::buildNavigationBar()
{
    // The side panel and the workspace share the client area; the size bar
    // between them can be dragged, and collapses the panel when pulled shut.
    QWidget* workspace = takeCentralWidget();
    auto* splitter = new QSplitter(Qt::Horizontal, this);
    splitter->setHandleWidth(kSizeBar);
    auto* panel = new QWidget(splitter);
    panel->setObjectName(QStringLiteral("Panel_Main"));
    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    Bar_Main = framework::BuildNavigationBar(*this, panel, kNavGroups, kNavItems);
    layout->addWidget(Bar_Main);
    splitter->addWidget(panel);
    splitter->addWidget(workspace);
    // Only the navigation panel can be collapsed; with stretch factor 1 the workspace takes all
    // extra width.
    splitter->setCollapsible(0, true);
    splitter->setCollapsible(1, false);
    splitter->setStretchFactor(1, 1);
    // FormCreate has already resized the window, so at 623 wide the panes start at 122 and 501.
    splitter->setSizes({kPanelWidth, width() - kPanelWidth});
    setCentralWidget(splitter);
}

void TFrm_MDI::BindImages()
{
    // Without DMain or either image list, the navigation bar stays without pictures.
    if (!framework::DMain || !framework::DMain->ImgLst_Main || !framework::DMain->ImgLst_Large)
        return;
    for (int group = 0; group < int(std::size(kNavGroups)); ++group)
        Bar_Main->setItemIcon(group, framework::DMain->ImgLst_Main->icon(kNavGroupImages[group]));
    for (int item = 0; item < int(std::size(kNavItems)); ++item) {
        // Buttons are found by objectName, and an item without a button is skipped.
        if (auto* button = Bar_Main->findChild<QToolButton*>(QString::fromLatin1(kNavItems[item].name)))
            button->setIcon(framework::DMain->ImgLst_Large->icon(kNavItemImages[item]));
    }
}

void TFrm_MDI::Mnu_MainQuery_SearchClick()
{
    // The query lists open as MDI children.
    openChild(Frm_FindMedical);
}

void TFrm_MDI::Mnu_MainQuery_TypeClick()
{
    openChild(Frm_MDTypeCount);
}

void TFrm_MDI::Mnu_MainBase_SectionClick()
{
    // The base-data forms open as modal dialogs.
    openModal(Frm_Section);
}

void TFrm_MDI::Mnu_MainBase_EmployeeClick()
{
    openModal(Frm_Employee);
}

void TFrm_MDI::Mnu_MainBase_FitTypeClick()
{
    openModal(Frm_FitType);
}

void TFrm_MDI::Mnu_MainBase_FittingsClick()
{
    openModal(Frm_Fittings);
}

void TFrm_MDI::Mnu_MainHelp_AboutClick()
{
    ShowAbout(applicationTitle(), productFamily(), shortName());
}

void TFrm_MDI::Mnu_MainQuitClick()
{
    close();
}

bool TFrm_MDI::FormCloseQuery()
{
    return AskToExit(applicationTitle());
}

void TFrm_MDI::closeEvent(QCloseEvent* event)
{
    // A refused exit question leaves the main window and its children open.
    if (!FormCloseQuery()) {
        event->ignore();
        return;
    }
    framework::TFrm_BaseMDI::closeEvent(event);
}

}  // namespace medicines
