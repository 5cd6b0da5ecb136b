/*
 * Edits which sections belong to each department. Qry_Dept lists the departments read-only.
 * Qry_DeptSection is the detail query that Qry_Dept masters; its :sID parameter selects the
 * current department's links, and those links are written back to DeptSection by nID. Qry_Section
 * feeds the name lookup column. Links are added by a picker plus a direct insert, and removed or
 * posted through the dataset. Every post passes requireSection first. Closing commits any open
 * cell, then asks through LeaveSession before the window may go.
 */
#include "TFrm_Dept.h"

#include "ReportTypePicker.h"

#include "CommandBars.h"
#include "Connection.h"
#include "DataGrid.h"
#include "Dataset.h"
#include "DbError.h"
#include "DevProcess.h"
#include "DialogService.h"
#include "FramedGrid.h"
#include "GuardedCommand.h"
#include "KtError.h"
#include "LeaveSession.h"
#include "Kt_DataFunction.h"
#include "MainQuery.h"
#include "RowSession.h"
#include "iPublic.h"

#include <QCloseEvent>
#include <QHeaderView>
#include <QSplitter>
#include <QToolBar>
#include <QVBoxLayout>

namespace statfold {

namespace {

using platform::Glyph;

// Each entry pairs a button name and its accelerator caption with the member it runs; 返回 maps to
// QWidget::close, so it still passes through closeEvent's save question.
const framework::MenuItem kTools[] = {
    {.name = "Tbtn_New", .caption = "&N增加", .command = &TFrm_Dept::Tbtn_NewClick, .glyph = Glyph::New},
    {.name = "Tbtn_Save", .caption = "&S保存", .command = &TFrm_Dept::Tbtn_SaveClick, .glyph = Glyph::Save},
    {.name = "ToolButton5", .caption = "删除", .command = &TFrm_Dept::ToolButton5Click, .glyph = Glyph::Delete},
    {.name = "Tbtn_Quit", .caption = "&Q返回", .command = &QWidget::close, .glyph = Glyph::Quit},
};

}  // namespace

TFrm_Dept::TFrm_Dept(QWidget* parent) : framework::TFrm_Base(framework::BaseVersion::V2, parent)
{
    setObjectName(QStringLiteral("Frm_Dept"));
    setWindowTitle(QStringLiteral("部门科室录入"));
    resize(800, 500);

    // Departments are only chosen here, never edited, so the master grid cannot change Dept.
    Qry_Dept = masterdata::NewMainQuery(QStringLiteral("Qry_Dept"), this, QStringLiteral("select * from Dept order by sID"));
    Qry_Dept->setReadOnly(true);
    // The second column looks the section's name up in Qry_Section, so it
    // follows a key as it is typed.
    Qry_DeptSection = masterdata::NewMainQuery(
        QStringLiteral("Qry_DeptSection"), this,
        QStringLiteral("select nID, sDeptID, sSectionID from DeptSection where sDeptID=:sID order by sSectionID"));
    // Edits to a link are written to DeptSection, with nID as the key that finds the row to
    // update.
    Qry_DeptSection->setUpdateTable(QStringLiteral("DeptSection"));
    Qry_DeptSection->setKeyFields({QStringLiteral("nID")});
    Qry_DeptSection->setMaster(Qry_Dept);
    // A link to a section that does not exist would drop out of every new report.
    Qry_DeptSection->events().beforePost = [](platform::Dataset& links) { requireSection(links); };
    // Holds every section, so the name column of the link grid can show and pick any sID.
    Qry_Section = masterdata::NewMainQuery(QStringLiteral("Qry_Section"), this, QStringLiteral("select * from Section"));
    Qry_W = masterdata::NewMainQuery(QStringLiteral("Qry_W"), this);

    auto* tools = new QToolBar(this);
    tools->setObjectName(QStringLiteral("ToolBar1"));
    framework::AddWindowTools(*this, tools, kTools);

    const masterdata::FramedGrid left = masterdata::NewFramedGrid(QStringLiteral("cxGrid1"), QStringLiteral("Cx_DeptView"),
                                                                  this, {});
    Cx_DeptView = left.view;
    Cx_DeptView->setDataset(Qry_Dept);
    const masterdata::FramedGrid right = masterdata::NewFramedGrid(
        QStringLiteral("cxGrid2"), QStringLiteral("Cx_DeptSectionView"), this, {});
    Cx_DeptSectionView = right.view;
    // New links come only from Tbtn_NewClick, which checks the picker's choice and inserts through
    // the connection.
    Cx_DeptSectionView->setInsertAllowed(false);
    Cx_DeptSectionView->setDataset(Qry_DeptSection);

    auto* splitter = new QSplitter(this);
    splitter->setObjectName(QStringLiteral("Splitter1"));
    splitter->addWidget(left.frame);
    splitter->addWidget(right.frame);
    splitter->setStretchFactor(0, 1);
    splitter->setStretchFactor(1, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tools);
    layout->addWidget(splitter, 1);
}

void TFrm_Dept::InitData()
{
    framework::TFrm_Base::InitData();
    masterdata::OpenOrRequery(Qry_Dept);
    masterdata::OpenOrRequery(Qry_DeptSection);
    // Qry_Section is opened here so that the lookup bound in showSectionColumns already has rows
    // to show.
    masterdata::OpenOrRequery(Qry_Section);
    framework::SetAFieldView(Qry_Dept);
    framework::SetAFieldView(Qry_DeptSection);
    framework::SetFieldProperty(Qry_Section, QStringLiteral("sName"), QStringLiteral("科室名称"), 18, true, false);
    QList<platform::GridColumn> columns;
    // Columns are taken by name; a name missing from Dept is skipped, so the ones after it move
    // one place left.
    for (const char* name : {"sID", "sName", "sPhone", "sComment"}) {
        const int index = Qry_Dept->fieldIndex(QString::fromLatin1(name));
        if (index >= 0)
            columns << platform::GridColumn::fromField(Qry_Dept->field(index), false);
    }
    // The second column built is sName when both sID and sName exist in Dept.
    columns[1].caption = QStringLiteral("部门名称");
    Cx_DeptView->setColumns(columns);
    framework::SetGridReadOnly(Cx_DeptView);
    Cx_DeptView->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    showSectionColumns();
}

void TFrm_Dept::closeEvent(QCloseEvent* event)
{
    // A section picked in the grid is a change too, even while its cell is open.
    if (!Cx_DeptSectionView->commitOpenEditor()) {
        event->ignore();
        return;
    }
    // LeaveSession returns false to keep the window open, for example when the user cancels its
    // question or the save it runs fails; the three texts name the data, the action and the error.
    masterdata::RowSession link(Qry_DeptSection);
    if (!framework::LeaveSession(link, QStringLiteral("部门科室"), QStringLiteral("关闭"),
                                 QStringLiteral("保存部门科室出错！"))) {
        event->ignore();
        return;
    }
    framework::TFrm_Base::closeEvent(event);
}

// Counts the Section rows whose sID equals the link's sSectionID. For a typed key such as "999"
// with no such row the count is 0, and the KtError naming "999" leaves the post that raised
// beforePost, so the row is not written.
void TFrm_Dept::requireSection(platform::Dataset& links)
{
    const QVariant section = links.value(QStringLiteral("sSectionID"));
    const QVariant found = links.connection()->scalar(QStringLiteral("Select Count(*) From Section Where sID=:sID"),
                                                      {{QStringLiteral("sID"), section}});
    if (found.toInt() == 0)
        throw framework::KtError(
            QStringLiteral("科室编号“%1”不存在，请改为已有的科室（可用“增加”从科室中选择）。").arg(section.toString()));
}

void TFrm_Dept::showSectionColumns()
{
    QList<platform::GridColumn> columns;
    const int key = Qry_DeptSection->fieldIndex(QStringLiteral("sSectionID"));
    // Without an sSectionID field the link grid keeps whatever columns it had.
    if (key < 0)
        return;
    // Both columns are built from the same sSectionID field; the second gets its own name so the
    // lookup can be attached to it alone.
    columns << platform::GridColumn::fromField(Qry_DeptSection->field(key), true);
    platform::GridColumn nameColumn = platform::GridColumn::fromField(Qry_DeptSection->field(key), false);
    nameColumn.name = QStringLiteral("Cx_DeptSectionViewSectionName");
    // The name picks the link's section from the list of sections; the key
    // column beside it follows.
    nameColumn.caption = QStringLiteral("科室名称");
    nameColumn.editable = true;
    columns << nameColumn;
    Cx_DeptSectionView->setColumns(columns);
    // The name column shows Qry_Section's sName for the row whose sID matches the link's
    // sSectionID, and picking a name sets that key.
    Cx_DeptSectionView->setNamedColumnLookup(nameColumn.name, Qry_Section, QStringLiteral("sID"), QStringLiteral("sName"));
    Cx_DeptSectionView->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
}

void TFrm_Dept::Tbtn_NewClick()
{
    // With no current department there is no sDeptID to link to.
    if (!Qry_Dept->isOpen() || !Qry_Dept->hasCurrent())
        return;
    platform::Connection* conn = Qry_Dept->connection();
    // An empty result means the picker was cancelled, and nothing is inserted.
    const std::optional<PickedSection> section = PickSectionToAdd(conn, false);
    if (!section)
        return;
    // If the insert fails, for example because the section is already linked to this department,
    // RunCommand shows the message below, and the requery and locate are skipped.
    framework::RunCommand([&] {
        conn->exec(QStringLiteral(" insert into DeptSection(sDeptID,sSectionID) values(:sDeptID,:sSectionID )"),
                   {{QStringLiteral("sDeptID"), Qry_Dept->value(QStringLiteral("sID"))},
                    {QStringLiteral("sSectionID"), section->key}});
        // The insert went through the connection, not the dataset, so only a requery shows it; the
        // field view is applied again to the reloaded fields, and locate moves the cursor to the
        // new link.
        Qry_DeptSection->requery();
        framework::SetAFieldView(Qry_DeptSection);
        Qry_DeptSection->locate(QStringLiteral("sSectionID"), section->key);
    }, QStringLiteral("增加部门科室出错！该科室可能已在本部门中。"));
}

void TFrm_Dept::ToolButton5Click()
{
    // An empty or closed link list has no current row to delete.
    if (!Qry_DeptSection->isOpen() || Qry_DeptSection->isEmpty())
        return;
    if (!platform::dialogs().confirmDelete(QStringLiteral("该纪录将被永久删除！"), QStringLiteral("确定码？")))
        return;
    framework::RunCommand([&] {
        // Deletes the current link row of Qry_DeptSection.
        Qry_DeptSection->remove();
    }, QStringLiteral("删除部门科室出错！"));
}

void TFrm_Dept::Tbtn_SaveClick()
{
    framework::RunCommand([&] {
        // Posting runs requireSection, which may throw; the requery after it reloads the list in
        // sSectionID order.
        if (Qry_DeptSection->isEditing()) {
            Qry_DeptSection->post();
            Qry_DeptSection->requery();
        }
    }, QStringLiteral("保存部门科室出错！"));
}

}  // namespace statfold
