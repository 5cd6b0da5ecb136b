/*
 * A data-entry window for the Section table. One query over "select * from section" feeds both the
 * labelled editors and a read-only grid. A second query, Qry_W, is handed to key generation. The
 * tool buttons act only through that dataset: an insert fires Qry_SectionAfterInsert, which
 * assigns the key and sets lEnable; a post fires Qry_SectionBeforePost, which can refuse the row;
 * a delete passes MayDelete and a question before remove. InitData opens the query and builds the
 * grid columns. Closing with a row in edit asks first and then cancels that row.
 */
#include "v2/TFrm_Section.h"

#include "EditorPanel.h"
#include "FramedGrid.h"
#include "GuardedCommand.h"
#include "KeyChecks.h"
#include "MainQuery.h"
#include "MasterMessages.h"
#include "NewRecordKey.h"

#include "CommandBars.h"
#include "DataGrid.h"
#include "Dataset.h"
#include "DialogService.h"
#include "DbError.h"
#include "DbLineEdit.h"
#include "DevProcess.h"
#include "Glyph.h"
#include "Kt_DataFunction.h"
#include "KtError.h"
#include "iPublic.h"

#include <QCloseEvent>
#include <QHeaderView>
#include <QToolBar>
#include <QVBoxLayout>

namespace masterdata::v2 {

namespace {

// The same key description serves both the save check and the delete check, so both work on table
// Section with key field sID.
const MasterKey kSectionKey{QStringLiteral("Section"), QStringLiteral("sID"), QStringLiteral("科室编号"),
                            QStringLiteral("科室")};

using platform::Glyph;

// "&N新建" is Alt+N wherever the focus is in the window, editors included.
const framework::MenuItem kTools[] = {
    {.name = "Tbtn_New", .caption = "&N新建", .command = &TFrm_Section::Tbtn_NewClick, .glyph = Glyph::New},
    {.name = "Tbtn_Save", .caption = "&S保存", .command = &TFrm_Section::Tbtn_SaveClick, .glyph = Glyph::Save},
    {.name = "ToolButton5", .caption = "删除", .command = &TFrm_Section::ToolButton5Click, .glyph = Glyph::Delete},
    {.name = "ToolButton1",
     .caption = "后退",
     .command = &TFrm_Section::ToolButton1Click,
     .separatorBefore = true,
     .glyph = Glyph::Prior},
    {.name = "ToolButton3", .caption = "前进", .command = &TFrm_Section::ToolButton3Click, .glyph = Glyph::Next},
    {.name = "Tbtn_Quit",
     .caption = "&Q返回",
     .command = &TFrm_Section::Tbtn_QuitClick,
     .separatorBefore = true,
     .glyph = Glyph::Quit},
};

}  // namespace

TFrm_Section::TFrm_Section(QWidget* parent) : framework::TFrm_Base(framework::BaseVersion::V2, parent)
{
    setObjectName(QStringLiteral("Frm_Section"));
    setWindowTitle(QStringLiteral("科室信息录入"));
    resize(720, 520);

    Qry_Section = NewMainQuery(QStringLiteral("Qry_Section"), this, QStringLiteral("select * from section"));
    // Every insert on Qry_Section, whatever starts it, runs Qry_SectionAfterInsert, and every post
    // runs Qry_SectionBeforePost, so the rules hold beyond the tool buttons.
    Qry_Section->events().afterInsert = [this](platform::Dataset& ds) { Qry_SectionAfterInsert(ds); };
    Qry_Section->events().beforePost = [this](platform::Dataset& ds) { Qry_SectionBeforePost(ds); };
    // Qry_W gets no SQL here; in this file its only use is as the working query given to
    // StartNewRecord.
    Qry_W = NewMainQuery(QStringLiteral("Qry_W"), this);

    auto* coolBar = new QWidget(this);
    coolBar->setObjectName(QStringLiteral("CoolBar1"));
    ToolBar1 = new QToolBar(coolBar);
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    auto* coolLayout = new QVBoxLayout(coolBar);
    coolLayout->setContentsMargins(0, 0, 0, 0);
    coolLayout->addWidget(ToolBar1);
    framework::AddWindowTools(*this, ToolBar1, kTools);

    auto* panel = new EditorPanel(Qry_Section, 2, this);
    panel->setObjectName(QStringLiteral("Panel1"));
    Txt_sID = panel->addLine(QStringLiteral("Txt_sID"), QStringLiteral("科室编号"), QStringLiteral("sID"));
    // The key is filled by Qry_SectionAfterInsert, so its editor only shows it.
    Txt_sID->setEnabled(false);
    panel->addLine(QStringLiteral("Txt_sName"), QStringLiteral("科室名称"), QStringLiteral("sName"));
    panel->addLine(QStringLiteral("Txt_sShort"), QStringLiteral("简码"), QStringLiteral("sShort"));
    panel->addLine(QStringLiteral("Txt_sMan"), QStringLiteral("科室负责人"), QStringLiteral("sMan"));
    panel->addLine(QStringLiteral("Txt_sPhone"), QStringLiteral("联系电话"), QStringLiteral("sPhone"));
    panel->addLine(QStringLiteral("Txt_sPalace"), QStringLiteral("科室地址"), QStringLiteral("sPalace"));
    panel->addLine(QStringLiteral("Txt_nBed"), QStringLiteral("科室床位"), QStringLiteral("nBed"), false,
                   QStringLiteral("（张）"));
    panel->addMemo(QStringLiteral("Mem_sComment"), QStringLiteral("备注"), QStringLiteral("sComment"));

    const FramedGrid cxGrid = NewFramedGrid(QStringLiteral("cxGrid"), QStringLiteral("Cx_SectionView"), this,
                                            {{platform::GridStyleRole::Background, "Spring"},
                                             {platform::GridStyleRole::Header, "Golden"}});
    Cx_SectionView = cxGrid.view;
    // Rows can be removed only through ToolButton5Click, which runs the in-use check and the
    // confirmation first.
    Cx_SectionView->setDeleteAllowed(false);
    // The grid and the editors share Qry_Section, so both show the same current row.
    Cx_SectionView->setDataset(Qry_Section);

    // The grid fills what the tool bar and the editors leave.
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(coolBar);
    layout->addWidget(panel);
    // Stretch 1 gives all extra height to the grid; the tool bar and the editors keep their own
    // heights.
    layout->addWidget(cxGrid.frame, 1);
}

void TFrm_Section::InitData()
{
    framework::TFrm_Base::InitData();
    // The base InitData runs first; then the query is opened or requeried before any field is
    // looked up below.
    OpenOrRequery(Qry_Section);
    framework::SetAFieldView(Qry_Section);
    // A message about the bed count names it as its editor does, not as nBed.
    if (const int beds = Qry_Section->fieldIndex(QStringLiteral("nBed")); beds >= 0)
        Qry_Section->field(beds).displayLabel = QStringLiteral("科室床位");
    // Columns follow this list's order rather than the table's, so nBed comes fourth. A name the
    // query lacks is skipped, so the list can be shorter than eight.
    QList<platform::GridColumn> columns;
    for (const char* name : {"sID", "sName", "sShort", "nBed", "sMan", "sPhone", "sPalace", "sComment"}) {
        const int index = Qry_Section->fieldIndex(QString::fromLatin1(name));
        if (index < 0)
            continue;
        platform::GridColumn column = platform::GridColumn::fromField(Qry_Section->field(index), false);
        column.visible = true;
        // The match ignores case, so a field reported as NBED still gets the short caption.
        if (column.fieldName.compare(QLatin1String("nBed"), Qt::CaseInsensitive) == 0)
            column.caption = QStringLiteral("床位数");
        columns << column;
    }
    Cx_SectionView->setColumns(columns);
    // Read-only is set after the columns exist, so it covers the columns just built.
    framework::SetGridReadOnly(Cx_SectionView);
    // Section i matches columns[i]. With all eight fields present, sections 0 to 7 each become 100
    // wide.
    for (int i = 0; i < columns.size(); ++i)
        Cx_SectionView->horizontalHeader()->resizeSection(i, 100);
}

// Nothing happens until InitData has opened the query. An AbortSignal ends the command quietly.
// Any other exception, including one from StartNewRecord in the after-insert hook, is shown with
// the "数据插入出错" prefix.
void TFrm_Section::Tbtn_NewClick()
{
    try {
        if (Qry_Section->isOpen())
            Qry_Section->insert();
    } catch (const platform::AbortSignal&) {
    } catch (const std::exception& e) {
        ShowError(QStringLiteral("数据插入出错！\r"), e);
    }
}

void TFrm_Section::Qry_SectionAfterInsert(platform::Dataset& DataSet)
{
    // A failure reaches "新建", which reports it; the new row is discarded.
    KeyRule rule;
    // StartNewRecord reads the table and key column through Qry_W, with width 5 for the key.
    rule.table = QStringLiteral("Section");
    rule.keyField = QStringLiteral("sID");
    rule.width = 5;
    StartNewRecord(&DataSet, Qry_W, rule);
    // lEnable is set after the key, so each new section starts enabled.
    framework::SetFieldValue(&DataSet, QStringLiteral("lEnable"), true);
}

// An exception thrown here stops the post, so the row is not stored.
void TFrm_Section::Qry_SectionBeforePost(platform::Dataset& DataSet)
{
    // A refused key or name arrives at "保存" as its error.
    CheckKeyBeforePost(DataSet, kSectionKey);
    // A section without a name would be a blank row of every report it is in.
    if (DataSet.value(QStringLiteral("sName")).toString().trimmed().isEmpty())
        throw framework::KtError(QStringLiteral("科室名称不能为空！"));
}

// Without a row in insert or edit this does nothing. A refused post, such as a blank name, is
// reported with the "保存数据出错" prefix.
void TFrm_Section::Tbtn_SaveClick()
{
    try {
        if (Qry_Section->isEditing())
            Qry_Section->post();
    } catch (const std::exception& e) {
        ShowError(QStringLiteral("保存数据出错！\r"), e);
    }
}

void TFrm_Section::ToolButton5Click()
{
    try {
        // The in-use check comes before the question, so the user is never asked about a section
        // that cannot be deleted.
        if (!Qry_Section->isOpen() || !MayDelete(*Qry_Section, kSectionKey))
            return;
        if (!platform::dialogs().confirmDelete(QStringLiteral("是要删除吗？"), QStringLiteral("确认删除")))
            return;
        // This is reached only when the query is open, MayDelete allows the delete and the user
        // confirms.
        Qry_Section->remove();
    } catch (const platform::AbortSignal&) {
    } catch (const std::exception& e) {
        // A delete that failed must not look done.
        ShowError(QStringLiteral("删除数据出错！\r"), e);
    }
}

void TFrm_Section::ToolButton1Click()
{
    try {
        // On the first row the button does nothing, and it does nothing before the query is open.
        if (Qry_Section->isOpen() && !Qry_Section->bof())
            Qry_Section->prior();
    } catch (const std::exception&) {
        // A move that cannot be made changes nothing.
    }
}

void TFrm_Section::ToolButton3Click()
{
    try {
        // On the last row, or before the query is open, the button does nothing.
        if (Qry_Section->isOpen() && !Qry_Section->eof())
            Qry_Section->next();
    } catch (const std::exception&) {
        // A move that cannot be made changes nothing.
    }
}

void TFrm_Section::Tbtn_QuitClick()
{
    close();
}

void TFrm_Section::closeEvent(QCloseEvent* event)
{
    // With no row in insert or edit the window closes without asking.
    if (Qry_Section->isEditing()) {
        if (!AskYesNo(QStringLiteral("数据未保存，是要退出吗？"), QStringLiteral("确认退出"))) {
            // Ignoring the event keeps the window open with the unsaved row still in edit.
            event->ignore();
            return;
        }
        // The row is cancelled before the base close runs, so the pending edit is dropped and not
        // posted.
        Qry_Section->cancel();
    }
    framework::TFrm_Base::closeEvent(event);
}

}  // namespace masterdata::v2
