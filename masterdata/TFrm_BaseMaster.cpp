/*
 * Base window for master-data tables, with an editor panel over Qry_Base, a vertical navigator and
 * a grid. DefineFromCatalogue fills BaseDefine (table, key field, prefix, caption), which the
 * insert, delete and post handlers reach through Key and KeyCondition. OpenBaseData keeps the
 * fields to show and an optional list dataset; ReadBaseData then opens the query, shows those
 * fields, draws the grid and opens or rereads the list. AddCategoryEditor and AddEnableAndComment
 * add the shared editors.
 */
#include "TFrm_BaseMaster.h"

#include "EditorPanel.h"
#include "MainQuery.h"
#include "MasterMessages.h"
#include "NewRecordKey.h"
#include "LeaveSession.h"
#include "RowSession.h"

#include "DataGrid.h"
#include "Dataset.h"
#include "DbLookupComboBox.h"
#include "DataNotOpened.h"
#include "DbNavigator.h"
#include "DevProcess.h"
#include "GridReport.h"
#include "Kt_DataFunction.h"
#include "Report.h"
#include "SelectCatalogue.h"
#include "TFrm_BaseMDI.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QToolButton>
#include <QVBoxLayout>

namespace masterdata {

TFrm_BaseMaster::TFrm_BaseMaster(const QString& baseQueryName, int keyWidth, const QString& recordNoun,
                                 QWidget* parent, const QList<CustomButton>& customButtons)
    : framework::TFrm_Base(framework::BaseVersion::V1, parent), m_keyWidth(keyWidth), m_recordNoun(recordNoun)
{
    sPopModule = QStringLiteral("Common");
    sPopUnit = QStringLiteral("ComBases");
    setEscapeCloses(true);
    resize(640, 480);

    // Qry_R is the scratch query over which BuildNewSID draws the next key.
    Qry_Base = NewMainQuery(baseQueryName, this);
    Qry_R = NewMainQuery(QStringLiteral("Qry_R"), this);
    // The beforePost lambda builds Key() anew on each post, so it follows whatever BaseDefine
    // holds at that time.
    Qry_Base->events().afterInsert = [this](platform::Dataset& ds) { pAfterInsert(ds); };
    Qry_Base->events().beforeDelete = [this](platform::Dataset& ds) { pBeforeDelete(ds); };
    Qry_Base->events().beforePost = [this](platform::Dataset& ds) { CheckKeyBeforePost(ds, Key()); };

    Pnl_Edit = new EditorPanel(Qry_Base, 2, this);
    Pnl_Edit->setObjectName(QStringLiteral("Pnl_Edit"));

    using platform::NavButton;
    DBNavigator_M = new platform::DbNavigator(this, Qt::Vertical);
    DBNavigator_M->setObjectName(QStringLiteral("DBNavigator_M"));
    DBNavigator_M->setVisibleButtons({NavButton::First, NavButton::Prior, NavButton::Next, NavButton::Last,
                                      NavButton::Insert, NavButton::Edit, NavButton::Post, NavButton::Cancel});
    const std::pair<NavButton, const char*> captions[] = {
        {NavButton::First, "首"},       {NavButton::Prior, "上"},   {NavButton::Next, "下"},
        {NavButton::Last, "末"},        {NavButton::Insert, "增加"}, {NavButton::Edit, "修改"},
        {NavButton::Post, "提交保存"}, {NavButton::Cancel, "撤销"},
    };
    for (const auto& [button, caption] : captions)
        DBNavigator_M->setCaption(button, QString::fromUtf8(caption));
    // Caller-supplied buttons are added before 打印 and 刷新.
    for (const CustomButton& b : customButtons)
        DBNavigator_M->addCustomButton(b.name, b.caption, b.handler)->setToolTip(b.hint);
    DBNavigator_M->addCustomButton(QStringLiteral("DBNavigator_MPrint"), QStringLiteral("打印"),
                                   [this] { DBNavigator_MPrintClick(); });
    // 刷新 stays hidden until a read fails; ReadBaseData shows it only while Qry_Base remains
    // closed.
    m_reread = DBNavigator_M->addCustomButton(QStringLiteral("DBNavigator_MReread"), QStringLiteral("刷新"),
                                              [this] { ReadBaseData(); });
    m_reread->hide();
    DBNavigator_M->setDataset(Qry_Base);

    DGrid_M = new platform::DataGrid(this);
    DGrid_M->setObjectName(QStringLiteral("DGrid_M"));
    DGrid_M->setDataset(Qry_Base);

    PrintDBGridEh_M = new platform::report::Report(this);
    PrintDBGridEh_M->setObjectName(QStringLiteral("PrintDBGridEh_M"));

    auto* top = new QHBoxLayout;
    top->addWidget(Pnl_Edit, 1);
    top->addWidget(DBNavigator_M);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(DGrid_M, 1);
}

TFrm_BaseMaster::~TFrm_BaseMaster() = default;

void TFrm_BaseMaster::SetsUseage(const QString& Value)
{
    DefineFromCatalogue(Value);
}

// A code DefineSelectBase does not know leaves BaseDefine and the inherited usage untouched and
// returns false.
bool TFrm_BaseMaster::DefineFromCatalogue(const QString& code)
{
    framework::_SelectBase define;
    if (!framework::DefineSelectBase(code, define))
        return false;
    BaseDefine = define;
    framework::TFrm_Base::SetsUseage(code);
    return true;
}

// Passed as the KeyRule condition, limiting the rows over which the next key is drawn.
QString TFrm_BaseMaster::KeyCondition() const
{
    return BaseDefine.sFilter;
}

void TFrm_BaseMaster::SetNewRecordDefaults(const QString&) {}

void TFrm_BaseMaster::pAfterInsert(platform::Dataset& DataSet)
{
    const QString failed = QStringLiteral("[pAfterInsert]初始化出错！");
    // When no key is obtained, StartNewRecordOrCancel shows `failed` and cancels the insert, so
    // the lines below only run with a key in hand.
    const QString key = StartNewRecordOrCancel(&DataSet, Qry_R,
                                               {BaseDefine.sTable, BaseDefine.sKeyField, BaseDefine.sIDPrefix,
                                                m_keyWidth, KeyCondition(), BaseDefine.sKeyType},
                                               failed, false);
    try {
        // With key 0003 and caption 类别, OutID becomes 0003 and sName 类别0003.
        framework::SetFieldValue(&DataSet, QStringLiteral("OutID"), key);
        framework::SetFieldValue(&DataSet, QStringLiteral("sName"), BaseDefine.sCaption + key);
        framework::SetFieldValue(&DataSet, QStringLiteral("lEnable"), true);
        SetNewRecordDefaults(key);
    } catch (const std::exception&) {
        // The row keeps its key and what was written so far.
        ShowMessage(failed);
    }
}

void TFrm_BaseMaster::pBeforeDelete(platform::Dataset& DataSet)
{
    // A used key aborts before the question; otherwise only a Yes lets the delete go on.
    if (!MayDelete(DataSet, Key()))
        platform::Dataset::abort();
    ConfirmDeleteOrAbort(QStringLiteral("删除不能恢复，请确认！"));
}

MasterKey TFrm_BaseMaster::Key() const
{
    // An empty catalogue key field means sID, the same default StartNewRecord uses.
    const QString field = BaseDefine.sKeyField.isEmpty() ? QStringLiteral("sID") : BaseDefine.sKeyField;
    return {BaseDefine.sTable, field, QStringLiteral("编号"), m_recordNoun};
}

QWidget* TFrm_BaseMaster::FirstControlArea()
{
    return Pnl_Edit;
}

void TFrm_BaseMaster::closeEvent(QCloseEvent* event)
{
    // When the row cannot be left (the user chose to stay), the close is ignored and the window
    // remains.
    RowSession row(Qry_Base);
    if (!framework::LeaveSession(row, QStringLiteral("数据"))) {
        event->ignore();
        return;
    }
    framework::TFrm_Base::closeEvent(event);
}

QString TFrm_BaseMaster::PrintTitle() const
{
    // Without an MDI main window the title is the caption alone.
    return (framework::Frm_MDI ? framework::Frm_MDI->sRegName : QString()) + BaseDefine.sCaption;
}

void TFrm_BaseMaster::PrintGrid()
{
    try {
        // Setup and preview failures both end in one error box prefixed 打印出错！.
        platform::report::GridReport::setUp(*PrintDBGridEh_M, PrintTitle(), *Qry_Base);
        PrintDBGridEh_M->showPreview(this);
    } catch (const std::exception& e) {
        ShowError(QStringLiteral("打印出错！\r"), e);
    }
}

void TFrm_BaseMaster::DBNavigator_MPrintClick()
{
    PrintGrid();
}

void TFrm_BaseMaster::OpenBaseData(const QList<FieldView>& shown, platform::Dataset* list)
{
    // Kept so that 刷新 can read again with the same fields and list.
    m_shown = shown;
    m_list = list;
    ReadBaseData();
}

void TFrm_BaseMaster::ReadBaseData()
{
    try {
        // An already open query is not reread here; only its field views and grid are applied
        // again.
        if (!Qry_Base->isOpen())
            Qry_Base->open();
        ShowOnlyFields(Qry_Base, m_shown);
        DrawBaseGrid();
        if (m_list)
            OpenOrRequery(m_list);
        m_reread->hide();
    } catch (const std::exception& e) {
        // A window that read nothing never stays dead: 刷新 reads again.
        m_reread->setVisible(!Qry_Base->isOpen());
        framework::ReportDataNotOpened(e, QStringLiteral("打开数据库出错了！"),
                                       QStringLiteral("资料还没有读出，稍后点“刷新”即可重新读取。"));
    }
    // Navigator buttons are refreshed whether or not the read succeeded.
    DBNavigator_M->updateButtons();
}

void TFrm_BaseMaster::DrawBaseGrid()
{
    framework::DrawDataGrid(DGrid_M, Qry_Base, true, true, true);
}

platform::DbLookupComboBox* TFrm_BaseMaster::AddCategoryEditor(const QString& label)
{
    // The category query is made on the first call and reused by later category editors.
    if (!Qry_FitType)
        Qry_FitType = NewMainQuery(QStringLiteral("Qry_FitType"), this, QStringLiteral("Select * From [FitType]"));
    // The drop-down stores the category's sID in sType and shows its name and key.
    return Pnl_Edit->addLookup(QStringLiteral("cbx_sType"), label, QStringLiteral("sType"), Qry_FitType,
                               QStringLiteral("sID"), {QStringLiteral("sName"), QStringLiteral("sID")},
                               {QStringLiteral("类别"), QStringLiteral("编号")});
}

void TFrm_BaseMaster::AddEnableAndComment()
{
    Pnl_Edit->addCheck(QStringLiteral("chk_lEnable"), QStringLiteral("项目有效："), QStringLiteral("lEnable"));
    Pnl_Edit->addLine(QStringLiteral("txt_sComment"), QStringLiteral("备注信息："), QStringLiteral("sComment"));
}

QList<FieldView> TFrm_BaseMaster::StandardGridFields()
{
    // Each entry takes FieldView's defaults: width 10 and visible.
    return {
        {QStringLiteral("sID"), QStringLiteral("编号")},
        {QStringLiteral("OutID"), QStringLiteral("自定义号")},
        {QStringLiteral("sName"), QStringLiteral("名称")},
        {QStringLiteral("sShort"), QStringLiteral("简码")},
        {QStringLiteral("lEnable"), QStringLiteral("有效否")},
        {QStringLiteral("sComment"), QStringLiteral("备注")},
    };
}

}  // namespace masterdata
