/*
 * Builds the program's main window from fixed tables. Menus, tool buttons and status panels are
 * described as data and handed to framework builders, which bind each entry's command to a
 * TFrm_MDI member. Every command that opens a program window goes through openModal. openModal
 * creates the window with the main window as owner and runs it inside RunCommand. The About box
 * alone is run directly as a local object. InitData runs the base setup before the two
 * configuration reads.
 */
#include "TFrm_MDI.h"

#include "TFrm_About.h"
#include "TFrm_BaseInfo.h"
#include "TFrm_CheckLevel.h"
#include "TFrm_CheckList.h"
#include "TFrm_DiShi.h"
#include "TFrm_Patient.h"
#include "TFrm_QryCanJi.h"
#include "TFrm_ServList.h"
#include "TFrm_StateLevel.h"
#include "TFrm_XianQu.h"

#include "CommandBars.h"
#include "DialogService.h"
#include "GuardedCommand.h"
#include "iPublic.h"

#include <QMenuBar>
#include <QStatusBar>
#include <QToolBar>

namespace carewick {

namespace {

using framework::Menu;
using framework::MenuItem;
using platform::Glyph;

// Each item is its component name, its caption and the member it runs. The two entries with extra
// values (用药指导 and 地市资料) set two more fields to true.
const MenuItem kFileItems[] = {
    {"mnu_File_Quit", "退出", &TFrm_MDI::mnu_File_QuitClick},
};
const MenuItem kWorkItems[] = {
    {"mnu_Work_Patient", "病例登记", &TFrm_MDI::mnu_Work_PatientClick},
    {"mnu_Work_ServList", "用药指导", &TFrm_MDI::mnu_Work_ServListClick, nullptr, true, true},
    {"mnu_Work_CheckList", "查治记录", &TFrm_MDI::mnu_Work_CheckListClick},
};
const MenuItem kQueryItems[] = {
    {"mnu_Qry_CanJi", "评残报表", &TFrm_MDI::mnu_Qry_CanJiClick},
};
const MenuItem kBaseItems[] = {
    {"mnu_Base_ILL", "病症类型", &TFrm_MDI::mnu_Base_ILLClick},
    {"mnu_Base_CheckLevel", "鉴定级别", &TFrm_MDI::mnu_Base_CheckLevelClick},
    {"mnu_Base_StateLevel", "病情表现", &TFrm_MDI::mnu_Base_StateLevelClick},
    {"mnu_Base_DiShi", "地市资料", &TFrm_MDI::mnu_Base_DiShiClick, nullptr, true, true},
    {"mnu_Base_XianQu", "县区资料", &TFrm_MDI::mnu_Base_XianQuClick},
};
// Its command is null, so the item is built but runs nothing.
const MenuItem kSysItems[] = {
    {"mnu_Sys_Config", "系统设置", nullptr},
};
const MenuItem kHelpItems[] = {
    {"mnu_Help_About", "关于", &TFrm_MDI::mnu_Help_AboutClick},
};
// Each menu opens with Alt and its letter as well as from F10 or Alt alone.
const Menu kMenus[] = {
    {"mnu_File_Main", "文件(&F)", kFileItems},   {"mnu_Work_Main", "日常业务(&W)", kWorkItems},
    {"mnu_Qry_Main", "查询报表(&Q)", kQueryItems}, {"mnu_Base_Main", "基础资料(&B)", kBaseItems},
    {"mnu_Sys_Main", "系统辅助(&S)", kSysItems},   {"mnu_Help_Main", "帮助(&H)", kHelpItems},
};

// Tool buttons with their captions; each runs the handler of its menu item.
const MenuItem kToolButtons[] = {
    {.name = "cmd_Patient", .caption = "病例登记", .command = &TFrm_MDI::mnu_Work_PatientClick, .glyph = Glyph::New},
    {.name = "cmd_ServList", .caption = "用药指导", .command = &TFrm_MDI::mnu_Work_ServListClick, .glyph = Glyph::Edit},
    {.name = "cmd_CheckList", .caption = "查治记录", .command = &TFrm_MDI::mnu_Work_CheckListClick, .glyph = Glyph::Post},
    {.name = "cmd_QryCanJi", .caption = "评残报表", .command = &TFrm_MDI::mnu_Qry_CanJiClick, .glyph = Glyph::Find},
    {.name = "ToolButton4"},  // a separator
    {.name = "cmd_About", .caption = "关于", .command = &TFrm_MDI::mnu_Help_AboutClick, .glyph = Glyph::Help},
    {.name = "cmd_Quit", .caption = "退出", .command = &TFrm_MDI::mnu_File_QuitClick, .glyph = Glyph::Quit},
};
// All tool buttons get 24-pixel glyphs and are at least 59×36, so the captions under the glyphs
// have room.
const framework::WindowToolLook kToolLook = {.glyphSize = 24, .minimumButtonSize = QSize(59, 36)};

// 50 as designed; the panel is widened to its text where the font needs more.
const framework::StatusPanel kStatusPanels[] = {{50, "澄川软件"}};

}  // namespace

// The base is built as a version-2 main window. It is given the program folder the caller passes,
// which is empty by default.
TFrm_MDI::TFrm_MDI(QWidget* parent, const QString& programFolder)
    : framework::TFrm_BaseMDI(framework::BaseVersion::V2, parent, programFolder)
{
    setObjectName(QStringLiteral("Frm_MDI"));
    setWindowTitle(applicationTitle());
    resize(609, 430);
    // The menu bar is named after it is built from kMenus. Lookups by the name mnu_Main then find
    // the bar that holds the six menus.
    framework::BuildMenuBar(*this, kMenus);
    menuBar()->setObjectName(QStringLiteral("mnu_Main"));
    buildToolBar();
    framework::BuildStatusBar(*this, kStatusPanels);
}

QString TFrm_MDI::applicationTitle()
{
    return QStringLiteral("残疾军人病例管理系统");
}

void TFrm_MDI::buildToolBar()
{
    // The tool bar's title and object name are both ToolBar1. It is fixed in place, so the buttons
    // always stay under the menu.
    QToolBar* tools = addToolBar(QStringLiteral("ToolBar1"));
    tools->setObjectName(QStringLiteral("ToolBar1"));
    tools->setMovable(false);
    framework::AddWindowTools(*this, tools, kToolButtons, kToolLook);
}

// The base setup runs before the two reads, and their order matters. The second read takes the
// user and unit name from the database the first read has just connected to.
void TFrm_MDI::InitData()
{
    framework::TFrm_BaseMDI::InitData();
    // The local rows first (and the main connection pointed at the case-record
    // database), then the user and the unit name from that database.
    framework::ReadConfigs(true, false, true);
    framework::ReadConfigs(false, true, false);
}

// create is captured by reference. This holds because RunCommand runs the lambda before openModal
// returns. Any failure in create() or in ShowModalForm is caught there, not in the menu handler.
void TFrm_MDI::openModal(const std::function<QWidget*()>& create)
{
    // A window that cannot be made says why; the main window stays.
    framework::RunCommand([this, &create] { ShowModalForm(create()); });
}

// close() on the main window ends the program. No confirmation is asked.
void TFrm_MDI::mnu_File_QuitClick()
{
    close();
}

void TFrm_MDI::mnu_Work_PatientClick()
{
    openModal([this] { return new TFrm_Patient(this); });
}

void TFrm_MDI::mnu_Work_ServListClick()
{
    openModal([this] { return new TFrm_ServList(this); });
}

void TFrm_MDI::mnu_Work_CheckListClick()
{
    openModal([this] { return new TFrm_CheckList(this); });
}

void TFrm_MDI::mnu_Qry_CanJiClick()
{
    openModal([this] { return new TFrm_QryCanJi(this); });
}

void TFrm_MDI::mnu_Base_ILLClick()
{
    openModal([this] { return new TFrm_BaseInfo(this); });
}

void TFrm_MDI::mnu_Base_CheckLevelClick()
{
    openModal([this] { return new TFrm_CheckLevel(this); });
}

void TFrm_MDI::mnu_Base_StateLevelClick()
{
    openModal([this] { return new TFrm_StateLevel(this); });
}

void TFrm_MDI::mnu_Base_DiShiClick()
{
    openModal([this] { return new TFrm_DiShi(this); });
}

void TFrm_MDI::mnu_Base_XianQuClick()
{
    openModal([this] { return new TFrm_XianQu(this); });
}

// The About box lives on the stack, so it is destroyed when execModal returns. It does not pass
// through RunCommand, unlike the other windows.
void TFrm_MDI::mnu_Help_AboutClick()
{
    TFrm_About about(this);
    platform::dialogs().execModal(about);
}

}  // namespace carewick
