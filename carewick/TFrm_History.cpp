/*
 * Shows the stored rows of one patient from ServList or CheckList in a read-only grid. LoadHistory
 * picks the select and the column captions by table name and opens Qry_Main for the key.
 * sHistoryTable keeps the table, so a patient picked later and printing both use it. A
 * double-click and 调阅档案 open the patient file for the key in ed_sID, and export writes what
 * Qry_Main holds.
 */
#include "TFrm_History.h"

#include "CaseBatch.h"
#include "GridFit.h"
#include "TFrm_Patient.h"

#include "ButtonEdit.h"
#include "DataGrid.h"
#include "Dataset.h"
#include "DevProcess.h"
#include "Glyph.h"
#include "GuardedCommand.h"
#include "Kt_DataFunction.h"
#include "PlainMessage.h"
#include "TFrm_BaseMDI.h"
#include "Variants.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolBar>
#include <QVBoxLayout>

namespace carewick {

namespace {

using platform::Glyph;

// ToolBar1.
const framework::MenuItem kTools[] = {
    {.name = "cmp_History", .caption = "调阅档案", .command = &TFrm_History::cmp_HistoryClick, .glyph = Glyph::Find},
    {.name = "cmp_Export", .caption = "导出excel", .command = &TFrm_History::cmp_ExportClick, .glyph = Glyph::Save},
    {.name = "cmp_Print", .caption = "打印", .command = &TFrm_History::cmp_PrintClick, .glyph = Glyph::Print},
    {.name = "cmp_Quit", .caption = "&Q退出", .command = &TFrm_History::cmp_QuitClick, .glyph = Glyph::Quit},
};

}  // namespace

// ed_sID is read-only and disabled, and be_sName is read-only, so the patient can only change
// through the picker.
TFrm_History::TFrm_History(QWidget* parent) : TFrm_BaseWork(parent)
{
    setObjectName(QStringLiteral("Frm_History"));
    setWindowTitle(QStringLiteral("历史记录"));
    auto* tools = new QToolBar(this);
    tools->setObjectName(QStringLiteral("ToolBar1"));
    addTools(tools, kTools);

    ed_sID = new QLineEdit(this);
    ed_sID->setObjectName(QStringLiteral("ed_sID"));
    ed_sID->setReadOnly(true);
    ed_sID->setEnabled(false);
    be_sName = new platform::ButtonEdit(this);
    be_sName->setObjectName(QStringLiteral("be_sName"));
    be_sName->setReadOnly(true);
    // The rows, 编号 and the printout follow the patient picked (handler set before the binding).
    be_sName->setButtonHandler(
        [this](platform::ButtonEdit&, int) { framework::RunCommand([this] { be_sNamePropertiesButtonClick(); }); });
    SetLookupEdit(be_sName, QStringLiteral("Patient"), QString());
    auto* header = new QHBoxLayout;
    header->addWidget(new QLabel(QStringLiteral("编号："), this));
    header->addWidget(ed_sID);
    header->addWidget(new QLabel(QStringLiteral("姓名："), this));
    header->addWidget(be_sName);
    header->addStretch(1);

    Grd_Main = new platform::DataGrid(this);
    Grd_Main->setObjectName(QStringLiteral("Grd_Main"));
    Grd_Main->setDataset(Qry_Main);
    Grd_Main->setReadOnly(true);
    framework::ConnectCommand(Grd_Main, &QAbstractItemView::doubleClicked, this, [this] { Grd_MainDblClick(); });

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(tools);
    layout->addLayout(header);
    layout->addWidget(Grd_Main, 1);
    resize(720, 480);
}

// sHistoryTable is set before the name is checked. An unknown table therefore leaves the query
// closed and the grid empty, yet is kept for the next pick. Names match in any case: "SERVLIST"
// selects ServList rows, ordered by nID. A failure while opening shows "[GridView]加载数据出错!" and
// nothing more.
void TFrm_History::LoadHistory(const QString& key, const QString& table)
{
    sHistoryTable = table;
    try {
        BatchKind kind = BatchKind::ServList;
        Qry_Main->close();
        if (table.compare(QLatin1String("servList"), Qt::CaseInsensitive) == 0) {
            Qry_Main->setSql(QStringLiteral(
                "select sName,nCount,sUnit,sUse,scomment,sDoctor,dCreate from ServList where sid=:sid order by nID"));
            kind = BatchKind::ServList;
        } else if (table.compare(QLatin1String("CheckList"), Qt::CaseInsensitive) == 0) {
            Qry_Main->setSql(
                QStringLiteral("select scomment,sDoctor,dCreate from checklist where sid=:sid order by nID"));
            kind = BatchKind::CheckList;
        } else {
            return;
        }
        Qry_Main->setParam(QStringLiteral("sid"), key);
        Qry_Main->open();
        // The captions follow the kind, so the same grid shows guidance columns or check columns.
        CaseBatch::CaptionColumns(*Qry_Main, kind);
        DrawFittedColumns(*Grd_Main);
        WidenToColumns(*this, *Grd_Main);
    } catch (const std::exception&) {
        framework::ShowPlainMessage(QStringLiteral("[GridView]加载数据出错!"));
    }
}

void TFrm_History::showEvent(QShowEvent* event)
{
    TFrm_BaseWork::showEvent(event);
    WidenToColumns(*this, *Grd_Main);
}

// An empty key (nothing picked) or the patient already shown changes nothing. Any other key
// reloads the same table for the new patient.
void TFrm_History::be_sNamePropertiesButtonClick()
{
    if (framework::Frm_MDI)
        framework::Frm_MDI->ShowLookupDialog(be_sName, 0);
    const QString key = platform::var::toText(be_sName->values().vUserValue1);
    if (key.isEmpty() || key == ed_sID->text())
        return;
    ed_sID->setText(key);
    LoadHistory(key, sHistoryTable);
}

void TFrm_History::cmp_HistoryClick()
{
    TFrm_Patient::ShowFor(this, ed_sID->text());
}

void TFrm_History::Grd_MainDblClick()
{
    cmp_HistoryClick();
}

// The template follows the table in any case. Any other table prints nothing.
void TFrm_History::cmp_PrintClick()
{
    if (sHistoryTable.compare(QLatin1String("Servlist"), Qt::CaseInsensitive) == 0)
        PrintReport(true, QStringLiteral("用药指导"));
    else if (sHistoryTable.compare(QLatin1String("CheckList"), Qt::CaseInsensitive) == 0)
        PrintReport(true, QStringLiteral("查治记录"));
}

QStringList TFrm_History::ReportVariableNames() const
{
    return {QStringLiteral("sID"), QStringLiteral("sName")};
}

// Names match in any case, so "SID" or "sname" also get a value; other names get none from here.
std::optional<QVariant> TFrm_History::Rpt_MainGetValue(const QString& Name)
{
    if (Name.compare(QLatin1String("sID"), Qt::CaseInsensitive) == 0)
        return ed_sID->text();
    if (Name.compare(QLatin1String("sName"), Qt::CaseInsensitive) == 0)
        return be_sName->text();
    return std::nullopt;
}

void TFrm_History::cmp_ExportClick()
{
    exportMainQuery();
}

void TFrm_History::cmp_QuitClick()
{
    close();
}

}  // namespace carewick
