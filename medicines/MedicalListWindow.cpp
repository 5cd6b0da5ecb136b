/*
 * The base of read-only list windows. The constructor builds a tool bar, a read-only query on
 * DMain's main connection and a footer grid, then adds the Refresh button. Subclasses add their
 * own buttons with addTools and end the bar with addPrintAndQuit, so the buttons appear in call
 * order. cmd_RefreshClick reruns m_list.sql, labels the fields, rebuilds the columns, calls the
 * virtual ArrangeColumns and then sets m_list's footer summaries.
 */
#include "MedicalListWindow.h"

#include "BusyGrid.h"
#include "CommandBars.h"
#include "ConnectionString.h"
#include "DataGrid.h"
#include "Dataset.h"
#include "DevProcess.h"
#include "DialogService.h"
#include "GridFooter.h"
#include "GuardedCommand.h"
#include "KtError.h"
#include "TDMain.h"

#include <QAction>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace medicines {

namespace {

// The constructor adds this table first, so Refresh always stands leftmost.
const framework::MenuItem kRefreshTool[] = {
    {.name = "cmd_Refresh", .caption = "&R刷新", .command = &MedicalListWindow::cmd_RefreshClick, .hint = "刷新统计",
     .image = 0},
};
// "&P打印" has no action.
const framework::MenuItem kPrintAndQuitTools[] = {
    {.name = "cmd_Print", .caption = "&P打印", .separatorBefore = true, .image = 22},
    {.name = "cmd_Quit", .caption = "&Q返回上级", .command = &MedicalListWindow::cmd_QuitClick, .separatorBefore = true,
     .image = 73},
};

// Without DMain the style is skipped and the grid keeps its own look.
void applyNamedStyle(platform::DataGrid* grid, platform::GridStyleRole role, const char* name)
{
    if (framework::DMain)
        grid->applyStyle(role, framework::DMain->style(QString::fromLatin1(name)));
}

}  // namespace

MedicalListWindow::MedicalListWindow(const QString& name, const QString& caption, int width, int height,
                                     ListDefinition list, QWidget* parent)
    : framework::TFrm_Base(framework::BaseVersion::V1, parent), m_list(std::move(list))
{
    setObjectName(name);
    setWindowTitle(caption);
    resize(width, height);

    auto* coolBar = new QWidget(this);
    coolBar->setObjectName(QStringLiteral("CoolBar1"));
    auto* coolLayout = new QVBoxLayout(coolBar);
    coolLayout->setContentsMargins(0, 0, 0, 0);
    ToolBar1 = new QToolBar(coolBar);
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    coolLayout->addWidget(ToolBar1);

    // Read-only through and through: the grid offers no editing, inserting
    // or deleting, and the query refuses them too.
    Qry_Main = new platform::Dataset(framework::DMain ? framework::DMain->Conn_Main : nullptr, this);
    Qry_Main->setObjectName(QStringLiteral("Qry_Main"));
    Qry_Main->setReadOnly(true);
    Grd_Main = new platform::DataGrid(this);
    Grd_Main->setObjectName(QStringLiteral("Grd_Main"));
    Grd_Main->setDataset(Qry_Main);
    Grd_Main->setReadOnly(true);
    Grd_Main->setInsertAllowed(false);
    Grd_Main->setDeleteAllowed(false);
    Grd_Main->setFooterVisible(true);
    Grd_Main->setToolTip(QStringLiteral("点击“刷新”读取最新的数据"));
    applyNamedStyle(Grd_Main, platform::GridStyleRole::Content, "Summer");
    applyNamedStyle(Grd_Main, platform::GridStyleRole::Footer, "Dark");
    applyNamedStyle(Grd_Main, platform::GridStyleRole::Header, "Golden");

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(coolBar);
    layout->addWidget(Grd_Main, 1);

    // addTools returns the first button of the span, which here is the only one.
    cmd_Refresh = addTools(kRefreshTool);
}

MedicalListWindow::~MedicalListWindow() = default;

QToolButton* MedicalListWindow::addTools(std::span<const framework::MenuItem> tools)
{
    // Every button of these windows is 73 by 36. Pictures are attached only when DMain and its
    // ImgLst_Main exist; otherwise look.images stays unset.
    framework::WindowToolLook look{.buttonSize = QSize(73, 36)};
    if (framework::DMain && framework::DMain->ImgLst_Main)
        look.images = [images = framework::DMain->ImgLst_Main.get()](int index) { return images->icon(index); };
    const QList<QAction*> actions = framework::AddWindowTools(*this, ToolBar1, tools, look);
    // actions.value(0) is null for an empty span, so the result is then null.
    return qobject_cast<QToolButton*>(ToolBar1->widgetForAction(actions.value(0)));
}

void MedicalListWindow::setToolButtonVisible(QToolButton* button, bool visible)
{
    // A widget on a tool bar is shown and hidden through its action.
    for (QAction* action : ToolBar1->actions()) {
        // A button that is not on ToolBar1 matches no action and changes nothing.
        if (ToolBar1->widgetForAction(action) == button)
            action->setVisible(visible);
    }
}

void MedicalListWindow::addPrintAndQuit()
{
    cmd_Print = addTools(kPrintAndQuitTools);
    // cmd_Print is the first button of the span; cmd_Quit has no other handle here, so it is found
    // by its objectName.
    cmd_Quit = ToolBar1->findChild<QToolButton*>(QStringLiteral("cmd_Quit"));
}

void MedicalListWindow::cmd_RefreshClick()
{
    const platform::BusyGrid busy(Grd_Main);
    try {
        // Each listed footer field is first given an empty summary, so nothing is summed while the
        // query reopens and the columns are rebuilt.
        for (const FooterSummary& summary : m_list.summaries)
            Grd_Main->footer()->setSummary(summary.field, platform::ColumnSummary{});
        Qry_Main->close();
        Qry_Main->setSql(m_list.sql);
        Qry_Main->open();
        ApplyFieldLabels(Qry_Main, m_list.labels);
        // DrawDataGrid shows its own failure; the footer and arrangement
        // then find no columns and change nothing.
        framework::DrawDataGrid(Grd_Main, Qry_Main, true, true, true);
        // ArrangeColumns runs after the columns exist and before the summaries, so footers attach
        // to the columns in their final places.
        ArrangeColumns();
        for (const FooterSummary& summary : m_list.summaries)
            framework::SetColumnSummary(Grd_Main, summary.field, summary.kind, QString());
    } catch (const std::exception& e) {
        ShowQueryError(e);
    }
}

void MedicalListWindow::cmd_QuitClick()
{
    close();
}

// The base keeps the columns in field order.
void MedicalListWindow::ArrangeColumns() {}

void MedicalListWindow::ShowQueryError(const std::exception& e)
{
    platform::dialogs().failure(QStringLiteral("查询出错！\r") + framework::ErrorText(e), QString(),
                                platform::DialogIcon::None);
}

}  // namespace medicines
