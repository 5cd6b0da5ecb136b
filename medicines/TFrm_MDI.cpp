#include "TFrm_MDI.h"

#include "DialogService.h"
#include "ImageList.h"
#include "KtCommDataFunction.h"
#include "NavigationBar.h"
#include "TDMain.h"
#include "TFrm_Employee.h"
#include "TFrm_FindMedical.h"
#include "TFrm_FitType.h"
#include "TFrm_Fittings.h"
#include "TFrm_MDTypeCount.h"
#include "TFrm_Section.h"
#include "WorkspacePicture.h"

#include <QAction>
#include <QCloseEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QSplitter>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <span>

namespace medicines {

QPointer<masterdata::TFrm_Section> Frm_Section;
QPointer<masterdata::TFrm_Employee> Frm_Employee;
QPointer<masterdata::TFrm_FitType> Frm_FitType;
QPointer<masterdata::TFrm_Fittings> Frm_Fittings;

namespace {

using Command = void (TFrm_MDI::*)();

struct MenuItem {
    const char* name;
    const char* caption;
    Command command;  ///< null: the item does nothing
    bool separatorBefore = false;
};

struct Menu {
    const char* name;
    const char* caption;
    std::span<const MenuItem> items;
};

const MenuItem kQueryItems[] = {
    {"Mnu_MainQuery_Search", "药品查询", &TFrm_MDI::Mnu_MainQuery_SearchClick},
    {"Mnu_MainQuery_Type", "分类统计", &TFrm_MDI::Mnu_MainQuery_TypeClick},
};
const MenuItem kBaseItems[] = {
    {"Mnu_MainBase_Section", "科室部门", &TFrm_MDI::Mnu_MainBase_SectionClick},
    {"Mnu_MainBase_Employee", "员工资料", &TFrm_MDI::Mnu_MainBase_EmployeeClick},
    {"Mnu_MainBase_FitType", "药品类别", &TFrm_MDI::Mnu_MainBase_FitTypeClick, true},
    {"Mnu_MainBase_Fittings", "药品资料", &TFrm_MDI::Mnu_MainBase_FittingsClick},
};
const MenuItem kSysItems[] = {
    {"Mnu_MainSys_Config", "系统设置", nullptr},
    {"Mnu_MainSys_Init", "系统清理", nullptr, true},
};
const MenuItem kHelpItems[] = {
    {"Mnu_MainHelp_About", "关于系统", &TFrm_MDI::Mnu_MainHelp_AboutClick},
};
const Menu kMenus[] = {
    {"Mnu_MainQuery", "查询统计", kQueryItems},
    {"Mnu_MainBase", "基础资料", kBaseItems},
    {"Mnu_MainSys", "系统辅助", kSysItems},
    {"Mnu_MainHelp", "帮助信息", kHelpItems},
};
// A top-level item without children acts itself.
const MenuItem kQuitItem = {"Mnu_MainQuit", "退出系统", &TFrm_MDI::Mnu_MainQuitClick};

struct ToolButton {
    const char* name;
    const char* hint;
    platform::Glyph glyph;
    Command command;
};

const ToolButton kToolButtons[] = {
    {"cmd_SaleOut", "票据录入", platform::Glyph::Edit, &TFrm_MDI::cmd_SaleOutClick},
    {"cmd_SaleCount", "业务统计", platform::Glyph::Find, &TFrm_MDI::cmd_SaleCountClick},
    {"cmd_AboutKT", "关于澄川", platform::Glyph::Help, &TFrm_MDI::cmd_AboutKTClick},
    {"cmd_Exit", "退出系统", platform::Glyph::Quit, &TFrm_MDI::cmd_ExitClick},
};

struct NavGroup {
    const char* name;
    int smallImage;
};

struct NavItem {
    int group;
    const char* name;
    const char* caption;
    int largeImage;
    Command command;
};

// The first group is captioned with the program's short name.
const NavGroup kNavGroups[] = {{"Bar_MainGroup1", 35}, {"Bar_MainGroup2", 34}};
const char* const kReportGroupCaption = "统计报表";
const NavItem kNavItems[] = {
    {0, "Bar_MainItem1", "药品档案", 72, &TFrm_MDI::Bar_MainItem1Click},
    {0, "Bar_MainItem2", "药品查询", 37, &TFrm_MDI::Bar_MainItem2Click},
    {1, "Bar_MainItem3", "分类统计", 40, &TFrm_MDI::Bar_MainItem3Click},
};

struct StatusPanel {
    int width;
    const char* text;
};

const StatusPanel kStatusPanels[] = {
    {390, "提示信息"}, {60, "开机状态"}, {182, "柘原澄川软件 版权所有"},
    {130, "会计期间信息"}, {95, "2003-10-07 2:54"}, {30, ""},
};

constexpr int kToolButtonWidth = 56;
constexpr int kToolButtonHeight = 25;
constexpr int kCoolBarHeight = 33;
constexpr int kPanelWidth = 122;
constexpr int kSizeBar = 4;
const QSize kPictureSize(33, 25);

/// The small picture of the second tool-bar band: a two-coloured capsule.
QPixmap capsulePicture()
{
    QPixmap picture(kPictureSize);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF body(3, 7, 27, 11);
    painter.setPen(QPen(QColor(0x2E, 0x7D, 0x32), 1));
    painter.setBrush(QColor(0xE8, 0xF5, 0xE9));
    painter.drawRoundedRect(body, 5.5, 5.5);
    painter.setBrush(QColor(0x43, 0xA0, 0x47));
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
    FormCreate();
}

TFrm_MDI::~TFrm_MDI() = default;

QString TFrm_MDI::applicationTitle()
{
    return QStringLiteral("医保药品目录管理系统");
}

QString TFrm_MDI::shortName()
{
    return QStringLiteral("医保药品");
}

QString TFrm_MDI::productFamily()
{
    return QStringLiteral("澄川医院管理系列软件");
}

void TFrm_MDI::FormCreate()
{
    resize(623, 460);
    buildMenus();
    buildToolBars();
    buildNavigationBar();
    buildStatusBar();
    new WorkspacePicture(mdiArea());
}

void TFrm_MDI::buildMenus()
{
    QMenuBar* bar = menuBar();
    bar->setObjectName(QStringLiteral("Mnu_Main"));
    auto addItem = [this](QWidget* container, const MenuItem& item) {
        auto* action = new QAction(QString::fromUtf8(item.caption), this);
        action->setObjectName(QString::fromLatin1(item.name));
        if (item.command)
            connect(action, &QAction::triggered, this, item.command);
        container->addAction(action);
    };
    for (const Menu& menu : kMenus) {
        QMenu* submenu = bar->addMenu(QString::fromUtf8(menu.caption));
        submenu->setObjectName(QString::fromLatin1(menu.name));
        for (const MenuItem& item : menu.items) {
            if (item.separatorBefore)
                submenu->addSeparator();
            addItem(submenu, item);
        }
    }
    addItem(bar, kQuitItem);
}

void TFrm_MDI::buildToolBars()
{
    auto* tools = addToolBar(QStringLiteral("ToolBar1"));
    tools->setObjectName(QStringLiteral("ToolBar1"));
    tools->setMovable(false);
    tools->setFixedHeight(kCoolBarHeight);
    for (const ToolButton& entry : kToolButtons) {
        auto* button = new QToolButton(tools);
        button->setObjectName(QString::fromLatin1(entry.name));
        button->setToolTip(QString::fromUtf8(entry.hint));
        button->setIcon(platform::ImageList::glyphIcon(entry.glyph, 20));
        button->setAutoRaise(true);
        button->setFixedSize(kToolButtonWidth, kToolButtonHeight);
        connect(button, &QToolButton::clicked, this, entry.command);
        tools->addWidget(button);
    }

    auto* band = addToolBar(QStringLiteral("ToolBar2"));
    band->setObjectName(QStringLiteral("ToolBar2"));
    band->setMovable(false);
    band->setFixedHeight(kCoolBarHeight);
    auto* picture = new QLabel(band);
    picture->setObjectName(QStringLiteral("gif_Main"));
    picture->setFixedSize(kPictureSize);
    picture->setAlignment(Qt::AlignCenter);
    picture->setPixmap(capsulePicture());
    band->addWidget(picture);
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
    Bar_Main = new platform::NavigationBar(panel);
    Bar_Main->setObjectName(QStringLiteral("Bar_Main"));
    layout->addWidget(Bar_Main);
    Bar_Main->addGroup(shortName(), QString::fromLatin1(kNavGroups[0].name));
    Bar_Main->addGroup(QString::fromUtf8(kReportGroupCaption), QString::fromLatin1(kNavGroups[1].name));
    for (const NavItem& item : kNavItems) {
        const Command command = item.command;
        Bar_Main->addItem(item.group, QString::fromLatin1(item.name), QString::fromUtf8(item.caption),
                          [this, command] { (this->*command)(); });
    }
    Bar_Main->setCurrentIndex(0);
    splitter->addWidget(panel);
    splitter->addWidget(workspace);
    splitter->setCollapsible(0, true);
    splitter->setCollapsible(1, false);
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({kPanelWidth, width() - kPanelWidth});
    setCentralWidget(splitter);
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

void TFrm_MDI::BindImages()
{
    if (!framework::DMain || !framework::DMain->ImgLst_Main || !framework::DMain->ImgLst_Large)
        return;
    for (int group = 0; group < int(std::size(kNavGroups)); ++group)
        Bar_Main->setItemIcon(group, framework::DMain->ImgLst_Main->icon(kNavGroups[group].smallImage));
    for (const NavItem& item : kNavItems) {
        if (auto* button = Bar_Main->findChild<QToolButton*>(QString::fromLatin1(item.name)))
            button->setIcon(framework::DMain->ImgLst_Large->icon(item.largeImage));
    }
}

QAction* TFrm_MDI::menuItem(const QString& name) const
{
    return findChild<QAction*>(name);
}

void TFrm_MDI::clickMenu(const char* name)
{
    if (QAction* action = menuItem(QString::fromLatin1(name)))
        action->trigger();
}

void TFrm_MDI::Mnu_MainQuery_SearchClick()
{
    openChild(Frm_FindMedical);
}

void TFrm_MDI::Mnu_MainQuery_TypeClick()
{
    openChild(Frm_MDTypeCount);
}

void TFrm_MDI::Mnu_MainBase_SectionClick()
{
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
    framework::AboutKtSystems(applicationTitle(), productFamily(), shortName(),
                              framework::VersionTextDotted(AppEnvironment), nullptr);
}

void TFrm_MDI::Mnu_MainQuitClick()
{
    close();
}

void TFrm_MDI::cmd_SaleOutClick()
{
    clickMenu("Mnu_MainBase_Fittings");
}

void TFrm_MDI::cmd_SaleCountClick()
{
    clickMenu("Mnu_MainQuery_Search");
}

void TFrm_MDI::cmd_AboutKTClick()
{
    clickMenu("Mnu_MainHelp_About");
}

void TFrm_MDI::cmd_ExitClick()
{
    close();
}

void TFrm_MDI::Bar_MainItem1Click()
{
    clickMenu("Mnu_MainBase_Fittings");
}

void TFrm_MDI::Bar_MainItem2Click()
{
    clickMenu("Mnu_MainQuery_Search");
}

void TFrm_MDI::Bar_MainItem3Click()
{
    clickMenu("Mnu_MainQuery_Type");
}

bool TFrm_MDI::FormCloseQuery()
{
    // The caption as set, not as shown: a maximised child adds its own to the title bar.
    const QString question = QStringLiteral("您正尝试退出《") + applicationTitle() + QStringLiteral("》，确定吗？");
    return platform::dialogs().message(question, QStringLiteral("确认"), platform::DialogIcon::Question,
                                       {platform::DialogButton::Yes, platform::DialogButton::No}) ==
           platform::DialogButton::Yes;
}

void TFrm_MDI::closeEvent(QCloseEvent* event)
{
    if (!FormCloseQuery()) {
        event->ignore();
        return;
    }
    framework::TFrm_BaseMDI::closeEvent(event);
}

}  // namespace medicines
