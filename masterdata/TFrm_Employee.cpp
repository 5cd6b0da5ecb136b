/*
 * Sets up the employee window directly on TFrm_Base rather than on the common master window, so it
 * builds its own editors, navigator, find button and read-only grid over Qry_Base. The key rule
 * fields (sTableName, sKeyField, sIDPrefix, nIDWidth) are set last in the constructor and read
 * again at each insert, when Qry_BaseAfterInsert draws a key through Qry_R and fills the new row's
 * defaults. Every post first passes the key check against kEmployeeKey. A delete must pass both
 * MayDelete and the confirmation. InitData opens or requeries the rows and the section list on
 * each activation, then sets the captions and redraws the grid.
 */
#include "TFrm_Employee.h"

#include "BaseRecordFinder.h"
#include "EditorPanel.h"
#include "FieldViews.h"
#include "FramedGrid.h"
#include "GuardedCommand.h"
#include "KeyChecks.h"
#include "MainQuery.h"
#include "MasterMessages.h"
#include "NewRecordKey.h"
#include "LeaveSession.h"
#include "RowSession.h"

#include "DataGrid.h"
#include "Dataset.h"
#include "DbLineEdit.h"
#include "DbNavigator.h"
#include "DevProcess.h"
#include "Kt_DataFunction.h"
#include "Mnemonics.h"
#include "TFrm_BaseMDI.h"

#include <QCloseEvent>
#include <QDate>
#include <QHBoxLayout>
#include <QToolButton>
#include <QVBoxLayout>

namespace masterdata {

namespace {

// The key description that both the before-post check and the before-delete check are given: table
// Employee, key field sID, and the two labels those checks use.
const MasterKey kEmployeeKey{QStringLiteral("Employee"), QStringLiteral("sID"), QStringLiteral("系统编号"),
                             QStringLiteral("职员")};

}  // namespace

TFrm_Employee::TFrm_Employee(QWidget* parent) : framework::TFrm_Base(framework::BaseVersion::V1, parent)
{
    setEscapeCloses(true);
    setObjectName(QStringLiteral("Frm_Employee"));
    setWindowTitle(QStringLiteral("职员资料"));
    resize(720, 520);

    // The three handlers bound below run for every insert, delete and post on this query, from
    // whichever control they start.
    Qry_Base = NewMainQuery(QStringLiteral("Qry_Base"), this, QStringLiteral("Select * From Employee"));
    Qry_Base->events().afterInsert = [this](platform::Dataset& ds) { Qry_BaseAfterInsert(ds); };
    Qry_Base->events().beforeDelete = [this](platform::Dataset& ds) { Qry_BaseBeforeDelete(ds); };
    // No post reaches the table unless its key passes CheckKeyBeforePost against kEmployeeKey.
    Qry_Base->events().beforePost = [](platform::Dataset& ds) { CheckKeyBeforePost(ds, kEmployeeKey); };
    // The list behind the section look-up editor; InitData opens it only when it is closed, so it
    // is read once per window.
    Qry_Section = NewMainQuery(QStringLiteral("Qry_Section"), this, QStringLiteral("Select * From [Section]"));
    // A scratch query that StartNewRecordOrCancel uses to draw the next key.
    Qry_R = NewMainQuery(QStringLiteral("Qry_R"), this);

    Pnl_Edit = new EditorPanel(Qry_Base, 2, this);
    Pnl_Edit->setObjectName(QStringLiteral("Pnl_Edit"));
    Pnl_Edit->addLines({{"sID", "系统编号："}, {"sName", "人员姓名："}, {"sShort", "查询简码："}});
    Pnl_Edit->addCheck(QStringLiteral("chk_lSex"), QStringLiteral("性别[男]："), QStringLiteral("lSex"));
    Pnl_Edit->addCheck(QStringLiteral("chk_lLocked"), QStringLiteral("账号冻结："), QStringLiteral("lLocked"));
    Pnl_Edit->addDate(QStringLiteral("dtp_dBorn"), QStringLiteral("出生日期："), QStringLiteral("dBorn"));
    Pnl_Edit->addDate(QStringLiteral("dtp_dWork"), QStringLiteral("工作日期："), QStringLiteral("dWork"));
    Pnl_Edit->addLines({{"sCert", "身份证号："}, {"sMobile", "联系电话："}, {"sPalace", "联系地址："},
                        {"sComment", "备注信息："}});
    // The editor stores Section.sID into sSection and shows Section.sName under the column caption
    // "部门".
    Pnl_Edit->addLookup(QStringLiteral("cbx_sSection"), QStringLiteral("部门班组："), QStringLiteral("sSection"),
                        Qry_Section, QStringLiteral("sID"), {QStringLiteral("sName")}, {QStringLiteral("部门")});

    cmd_Find = new QToolButton(this);
    cmd_Find->setObjectName(QStringLiteral("cmd_Find"));
    cmd_Find->setText(QStringLiteral("&F查找"));
    cmd_Find->setAutoRaise(true);
    framework::ConnectCommand(cmd_Find, &QToolButton::clicked, this, &TFrm_Employee::cmd_FindClick);
    // The "&F" in the button text becomes the Alt+F shortcut.
    platform::BindMnemonic(*cmd_Find, *this);

    using platform::NavButton;
    DBNav_Main = new platform::DbNavigator(this);
    DBNav_Main->setObjectName(QStringLiteral("DBNav_Main"));
    // Unlike the common master window, this navigator shows Delete, and it has no print button.
    DBNav_Main->setVisibleButtons({NavButton::First, NavButton::Prior, NavButton::Next, NavButton::Last,
                                   NavButton::Insert, NavButton::Delete, NavButton::Edit, NavButton::Post,
                                   NavButton::Cancel});
    // The question is the dataset's own before-delete event.
    DBNav_Main->setDeleteHook([](platform::Dataset& ds) { ds.remove(); });
    DBNav_Main->setDataset(Qry_Base);

    const FramedGrid grid = NewFramedGrid(QStringLiteral("Grd_Main"), QStringLiteral("Grd_MainDBTableView1"), this,
                                          {{platform::GridStyleRole::Background, "Spring"},
                                           {platform::GridStyleRole::Content, "Summer"},
                                           {platform::GridStyleRole::Header, "Golden"}});
    GridView = grid.view;
    // The grid cannot edit, insert or delete, so every change goes through the editors and the
    // navigator.
    GridView->setReadOnly(true);
    GridView->setInsertAllowed(false);
    GridView->setDeleteAllowed(false);
    GridView->setDataset(Qry_Base);
    // Starts with no columns; InitData builds them from the query's fields once the query is open.
    GridView->setColumns({});

    auto* bar = new QHBoxLayout;
    bar->addWidget(DBNav_Main, 1);
    bar->addWidget(cmd_Find);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Pnl_Edit);
    layout->addLayout(bar);
    layout->addWidget(grid.frame, 1);

    sTableName = QStringLiteral("Employee");
    sKeyField.clear();
    // With no main window, or an empty machine id, the prefix is empty; machine id "00001" gives
    // the prefix "00001_", and with width 5 keys such as "00001_00001".
    const QString machine = framework::Frm_MDI ? framework::Frm_MDI->sMachineID : QString();
    sIDPrefix = machine.isEmpty() ? QString() : machine + u'_';
    nIDWidth = 5;
}

// Grid updates stay off while the data is read and are switched back on after the catch, so they
// return even when opening fails.
void TFrm_Employee::InitData()
{
    framework::TFrm_Base::InitData();
    GridView->setUpdatesEnabled(false);
    try {
        // Requeries an open query, so each activation shows the current rows; a closed query is
        // opened.
        OpenOrRequery(Qry_Base);
        if (!Qry_Section->isOpen())
            Qry_Section->open();
        // Captions and visibility must be set before DrawDataGrid, which builds the columns from
        // the fields as they stand.
        SetEmployeeLabels(Qry_Base);
        framework::DrawDataGrid(GridView, Qry_Base, true, true, true);
    } catch (const std::exception& e) {
        ShowError(QStringLiteral("打开数据库出错了！\r"), e);
    }
    GridView->setUpdatesEnabled(true);
}

// The listed fields get these captions; only they are meant to show in the grid.
void TFrm_Employee::SetEmployeeLabels(platform::Dataset* Query)
{
    ShowOnlyFields(Query, {
                              {QStringLiteral("sID"), QStringLiteral("编号")},
                              {QStringLiteral("OutID"), QStringLiteral("自定义号")},
                              {QStringLiteral("sName"), QStringLiteral("姓名")},
                              {QStringLiteral("sShort"), QStringLiteral("简码")},
                              {QStringLiteral("lSex"), QStringLiteral("性别")},
                              {QStringLiteral("lLocked"), QStringLiteral("账号冻结")},
                              {QStringLiteral("dBorn"), QStringLiteral("生日")},
                              {QStringLiteral("dWork"), QStringLiteral("工作日期")},
                              {QStringLiteral("sCert"), QStringLiteral("身份证")},
                              {QStringLiteral("sMobile"), QStringLiteral("手机")},
                              {QStringLiteral("sPalace"), QStringLiteral("地址")},
                              {QStringLiteral("sComment"), QStringLiteral("备注")},
                              {QStringLiteral("sSection"), QStringLiteral("部门")},
                              {QStringLiteral("sPayType"), QStringLiteral("工资级别")},
                          });
}

// Builds a KeyRule from the window's fields and lets StartNewRecordOrCancel draw the key. The
// defaults are then written in their own try block, so a failure there leaves the row in insert
// mode with whatever was already set.
void TFrm_Employee::Qry_BaseAfterInsert(platform::Dataset& DataSet)
{
    const QString failed = QStringLiteral("初始化出错了！\r");
    KeyRule rule;
    rule.table = sTableName;
    rule.keyField = sKeyField;
    rule.prefix = sIDPrefix;
    rule.width = nIDWidth;
    const QString key = StartNewRecordOrCancel(&DataSet, Qry_R, rule, failed, true);
    try {
        // Both dates start as today at midnight; the time part is zeroed.
        const QDateTime today(QDate::currentDate(), QTime(0, 0));
        DataSet.setValue(QStringLiteral("dWork"), today);
        DataSet.setValue(QStringLiteral("dBorn"), today);
        DataSet.setValue(QStringLiteral("lSex"), true);
        // The drawn key doubles as OutID and names the employee: key "00001_00007" gives the name
        // "员工00001_00007".
        framework::SetFieldValue(&DataSet, QStringLiteral("OutID"), key);
        framework::SetFieldValue(&DataSet, QStringLiteral("lEnable"), true);
        framework::SetFieldValue(&DataSet, QStringLiteral("sSection"), QStringLiteral("00001"));
        framework::SetFieldValue(&DataSet, QStringLiteral("sType"), QStringLiteral("00001"));
        framework::SetFieldValue(&DataSet, QStringLiteral("sName"), QStringLiteral("员工") + key);
        // Focuses the key editor only when a DbLineEdit named txt_sID exists and is visible.
        if (auto* editor = findChild<platform::DbLineEdit*>(QStringLiteral("txt_sID")); editor && editor->isVisible())
            editor->setFocus();
    } catch (const std::exception& e) {
        // The row keeps its key and what was written so far.
        ShowError(failed, e);
    }
}

// A row that fails MayDelete is aborted before any question is asked; only the remaining rows
// reach the confirmation, whose answer decides the delete.
void TFrm_Employee::Qry_BaseBeforeDelete(platform::Dataset& DataSet)
{
    if (!MayDelete(DataSet, kEmployeeKey))
        platform::Dataset::abort();
    ConfirmDeleteOrAbort(QStringLiteral("删除不能恢复，确认吗？"));
}

void TFrm_Employee::cmd_FindClick()
{
    try {
        // The picker works over the table named in sTableName and moves Qry_Base to the row
        // picked.
        framework::FindBaseRecord(Qry_Base, sTableName);
    } catch (const std::exception& e) {
        ShowError(QStringLiteral("查找出错！\r"), e);
    }
}

QWidget* TFrm_Employee::FirstControlArea()
{
    return Pnl_Edit;
}

// A false answer from LeaveSession ignores the close, so the window stays open with the row still
// being edited.
void TFrm_Employee::closeEvent(QCloseEvent* event)
{
    RowSession row(Qry_Base);
    if (!framework::LeaveSession(row, QStringLiteral("数据"))) {
        event->ignore();
        return;
    }
    framework::TFrm_Base::closeEvent(event);
}

}  // namespace masterdata
