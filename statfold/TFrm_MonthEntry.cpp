#include "TFrm_MonthEntry.h"

#include "ReportLines.h"
#include "StatFormulas.h"
#include "StatMessages.h"
#include "StatToolBar.h"

#include "ChildWindowHost.h"
#include "Connection.h"
#include "Dataset.h"
#include "DbDateEdit.h"
#include "DbError.h"
#include "DbLineEdit.h"
#include "DbLookupComboBox.h"
#include "DialogService.h"
#include "EditorPanel.h"
#include "Glyph.h"
#include "KtCommDataFunction.h"
#include "Kt_Class.h"
#include "Kt_DataFunction.h"
#include "MainQuery.h"
#include "NewRecordKey.h"
#include "Report.h"
#include "TDMain.h"
#include "TFrm_BaseMDI.h"
#include "TextGrid.h"

#include <QAction>
#include <QCloseEvent>
#include <QDialog>
#include <QDate>
#include <QMenu>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace statfold {

namespace {

using platform::DialogButton;
using platform::DialogIcon;

const QString kSaveFirst = QStringLiteral("先保存数据！");

platform::Connection& mainConnection()
{
    if (!framework::DMain || !framework::DMain->Conn_Main)
        throw platform::DbError(QStringLiteral("数据库没有连接。"));
    return *framework::DMain->Conn_Main;
}

}  // namespace

TFrm_MonthEntry::TFrm_MonthEntry(const EntryLayout& layout, platform::Dataset* querys, QWidget* parent)
    : framework::TFrm_Base(framework::BaseVersion::V2, parent), m_layout(layout), m_querys(querys)
{
    setObjectName(QString::fromLatin1(layout.objectName));
    setWindowTitle(QString::fromUtf8(layout.caption));
    resize(1000, 640);

    Qry_Qbill = masterdata::NewMainQuery(QStringLiteral("Qry_Qbill"), this,
                                         QStringLiteral("select * from QBill where sUseage=:sUseage order by sID"));
    Qry_Qbill->setParam(QStringLiteral("sUseage"), QString::fromLatin1(layout.reportType));
    Qry_Qbill->events().afterInsert = [this](platform::Dataset& ds) { Qry_QbillAfterInsert(ds); };
    Qry_Qlist = masterdata::NewMainQuery(QStringLiteral("Qry_Qlist"), this, QStringLiteral("select * from QList"));
    Qry_Section =
        masterdata::NewMainQuery(QStringLiteral("Qry_Section"), this, QStringLiteral("select * from Section order by sID"));
    Qry_W = masterdata::NewMainQuery(QStringLiteral("Qry_W"), this);
    Rep_Q = new platform::report::Report(this);
    Rep_Q->setObjectName(QStringLiteral("Rep_Q"));

    buildToolBar();
    auto* layoutBox = new QVBoxLayout(this);
    layoutBox->setContentsMargins(2, 2, 2, 2);
    layoutBox->addWidget(ToolBar1);
    buildHeader(this);

    Adv = new platform::TextGrid(layout.columns, layout.firstDataRow, this);
    Adv->setObjectName(QStringLiteral("Adv"));
    for (int c = 0; c < layout.columns; ++c)
        Adv->setColumnWidth(c, layout.widths[std::size_t(c)]);
    Adv->setFixedColumnLook(0, QColor(QString::fromLatin1(layout.fixedColumnColour)));
    if (!layout.centreAll) {
        for (int c = 0; c < layout.columns; ++c)
            Adv->setColumnAlignment(c, c >= 20 ? Qt::AlignLeft : Qt::AlignHCenter);
    }
    layoutBox->addWidget(Adv, 1);
}

TFrm_MonthEntry::~TFrm_MonthEntry() = default;

QAction* TFrm_MonthEntry::addTool(const QString& name, const QString& caption, int glyph,
                                  void (TFrm_MonthEntry::*handler)())
{
    std::function<void()> run;
    if (handler)
        run = [this, handler] { (this->*handler)(); };
    return m_tools->add(name, caption, platform::Glyph(glyph), std::move(run));
}

void TFrm_MonthEntry::buildToolBar()
{
    using platform::Glyph;
    m_tools = std::make_unique<StatToolBar>(this, QStringLiteral("ToolBar1"));
    ToolBar1 = m_tools->bar();
    const bool acc = m_layout.accelerators;

    auto withMenu = [this](QAction* action, QMenu* menu, QToolButton::ToolButtonPopupMode mode) {
        action->setMenu(menu);
        if (auto* button = qobject_cast<QToolButton*>(ToolBar1->widgetForAction(action)))
            button->setPopupMode(mode);
    };
    auto menuItem = [this](QMenu* menu, const QString& name, const QString& caption,
                           void (TFrm_MonthEntry::*handler)()) {
        QAction* item = menu->addAction(caption);
        item->setObjectName(name);
        connect(item, &QAction::triggered, this, handler);
    };

    QAction* tNew = addTool(QStringLiteral("Tbtn_New"), acc ? QStringLiteral("&N新建") : QStringLiteral("新建"),
                            int(Glyph::New), &TFrm_MonthEntry::Tbtn_NewClick);
    PP_Add = new QMenu(this);
    PP_Add->setObjectName(QStringLiteral("PP_Add"));
    menuItem(PP_Add, QStringLiteral("N1"), QStringLiteral("新增报表"), &TFrm_MonthEntry::Tbtn_NewClick);
    menuItem(PP_Add, QStringLiteral("N2"), QStringLiteral("增加子条目"), &TFrm_MonthEntry::AddSubItem);
    withMenu(tNew, PP_Add, QToolButton::MenuButtonPopup);
    addTool(QStringLiteral("Tbtn_Save"), acc ? QStringLiteral("&S保存") : QStringLiteral("保存"), int(Glyph::Save),
            &TFrm_MonthEntry::Tbtn_SaveClick);
    ToolBar1->addSeparator();
    addTool(QStringLiteral("Tbtn_Prior"), QStringLiteral("后退"), int(Glyph::Prior), &TFrm_MonthEntry::Tbtn_PriorClick);
    addTool(QStringLiteral("Tbtn_Next"), QStringLiteral("前进"), int(Glyph::Next), &TFrm_MonthEntry::Tbtn_NextClick);
    QAction* tDelete = addTool(QStringLiteral("Tbtn_Delete"), QStringLiteral("删除"), int(Glyph::Delete),
                               &TFrm_MonthEntry::Tbtn_DeleteClick);
    PP_Delete = new QMenu(this);
    PP_Delete->setObjectName(QStringLiteral("PP_Delete"));
    menuItem(PP_Delete, QStringLiteral("N3"), QStringLiteral("删除报表"), &TFrm_MonthEntry::Tbtn_DeleteClick);
    menuItem(PP_Delete, QStringLiteral("N4"), QStringLiteral("删除报表子项目"), &TFrm_MonthEntry::DeleteSubItem);
    withMenu(tDelete, PP_Delete, QToolButton::MenuButtonPopup);
    ToolBar1->addSeparator();
    addTool(QStringLiteral("Tbtn_Calculate"), QStringLiteral("计算"), int(Glyph::Refresh),
            &TFrm_MonthEntry::Tbtn_CalculateClick);
    addTool(QStringLiteral("Tbtn_Print"), acc ? QStringLiteral("&P打印") : QStringLiteral("打印"), int(Glyph::Print),
            &TFrm_MonthEntry::Tbtn_PrintClick);
    QAction* bind = addTool(QStringLiteral("cmd_Bind"), QStringLiteral("&B辅助功能"), int(Glyph::Settings), nullptr);
    PP_Bind = new QMenu(this);
    PP_Bind->setObjectName(QStringLiteral("PP_Bind"));
    menuItem(PP_Bind, QStringLiteral("N5"), QStringLiteral("编号查找"), &TFrm_MonthEntry::N5Click);
    withMenu(bind, PP_Bind, QToolButton::InstantPopup);
    ToolBar1->addSeparator();
    m_tools->add(QStringLiteral("Tbtn_Quit"), QStringLiteral("&Q返回上级"), Glyph::Quit, [this] { close(); });
}

void TFrm_MonthEntry::buildHeader(QWidget* panelParent)
{
    auto* panel = new masterdata::EditorPanel(Qry_Qbill, 4, panelParent);
    panel->setObjectName(QStringLiteral("Panel1"));
    panel->addLine(QStringLiteral("Txt_sID"), QStringLiteral("报表编号"), QStringLiteral("sID"))->setEnabled(false);
    panel->addDate(QStringLiteral("Dat_Date"), QStringLiteral("报表日期"), QStringLiteral("dDate"));
    if (m_layout.hasDayCount)
        Txt_nDay = panel->addLine(QStringLiteral("Txt_nDay"), QStringLiteral("当月天数"), QStringLiteral("nDay"));
    auto* type = panel->addLookup(QStringLiteral("Lbx_sUseage"), QStringLiteral("报表名称"), QStringLiteral("sUseage"),
                                  m_querys, QStringLiteral("sID"), {QStringLiteral("sName")}, {});
    type->setEnabled(false);
    panel->addLine(QStringLiteral("Txt_Title"), QStringLiteral("报表标题"), QStringLiteral("sTitle"));
    panel->addLine(QStringLiteral("Txt_sName"), QStringLiteral("使用单位"), QStringLiteral("sCompany"));
    panel->addLine(QStringLiteral("Txt_sUser"), QStringLiteral("制表人"), QStringLiteral("sInputer"));
    panel->addLine(QStringLiteral("Txt_sComment"), QStringLiteral("备注"), QStringLiteral("sComment"));
    static_cast<QVBoxLayout*>(layout())->addWidget(panel);
}

void TFrm_MonthEntry::writeGridCaptions()
{
    for (int c = 1; c < m_layout.columns; ++c)
        Adv->setCell(c, 0, QString::fromUtf8(m_layout.captions[std::size_t(c - 1)]));
    if (m_layout.firstDataRow == 2) {
        for (int c = 2; c < m_layout.columns; ++c)
            Adv->setCell(c, 1, QString::number(c - 2));
    }
    Adv->resizeRowToContents(0);
}

void TFrm_MonthEntry::InitData()
{
    framework::TFrm_Base::InitData();
    writeGridCaptions();
    if (m_layout.centreAll)
        Adv->centreAllCells();
    if (auto* frame = qobject_cast<QDialog*>(platform::ChildWindowHost::frameOf(this)))
        frame->setWindowState(frame->windowState() | Qt::WindowMaximized);
    masterdata::OpenOrRequery(Qry_Qbill);
    masterdata::OpenOrRequery(Qry_Section);
    showCurrentReport();
}

QString TFrm_MonthEntry::currentID() const
{
    if (!Qry_Qbill->isOpen() || !Qry_Qbill->hasCurrent())
        return QString();
    return Qry_Qbill->value(QStringLiteral("sID")).toString();
}

QString TFrm_MonthEntry::reportTypeValue(const QString& field) const
{
    if (!m_querys || !m_querys->isOpen() || !m_querys->hasCurrent())
        return QString();
    return m_querys->value(field).toString();
}

void TFrm_MonthEntry::clearDataRows()
{
    Adv->setRowCount(m_layout.firstDataRow);
    Adv->setModified(false);
}

QList<QStringList> TFrm_MonthEntry::dataRows() const
{
    QList<QStringList> rows;
    for (int r = m_layout.firstDataRow; r < Adv->rowCount(); ++r)
        rows << Adv->rowTexts(r);
    return rows;
}

bool TFrm_MonthEntry::hasUnsavedEdits() const
{
    return Qry_Qbill->isEditing() || Adv->isModified();
}

bool TFrm_MonthEntry::LoadReportLines(const QString& sID)
{
    clearDataRows();
    m_linesLoaded = true;
    if (sID.isEmpty())
        return true;
    try {
        const QList<QStringList> rows = ReportLines::Load(mainConnection(), sID, m_layout.columns);
        Adv->setRowCount(m_layout.firstDataRow + int(rows.size()));
        for (int i = 0; i < rows.size(); ++i)
            Adv->setRowTexts(m_layout.firstDataRow + i, rows[i]);
        Adv->setModified(false);
        return true;
    } catch (const std::exception& e) {
        // The grid is empty now: saving it would wipe the report's rows.
        m_linesLoaded = false;
        ShowStatError(QStringLiteral("读取报表明细出错！\r"), e);
        return false;
    }
}

void TFrm_MonthEntry::showCurrentReport()
{
    const QString sID = currentID();
    if (sID.isEmpty()) {
        clearDataRows();
        m_linesLoaded = true;
    } else {
        LoadReportLines(sID);
    }
}

void TFrm_MonthEntry::Tbtn_NewClick()
{
    if (hasUnsavedEdits()) {
        ShowStatMessage(kSaveFirst);
        return;
    }
    if (!Qry_Qbill->isOpen())
        return;
    try {
        Qry_Section->close();
        Qry_Section->setSql(QStringLiteral("select * from Section where sID in (select sSectionID from DeptSection "
                                           "where sDeptID=:sDeptID) order by sID"));
        Qry_Section->setParam(QStringLiteral("sDeptID"), QString::fromLatin1(m_layout.deptID));
        Qry_Section->open();
    } catch (const std::exception& e) {
        ShowStatError(QString::fromUtf8(m_layout.sectionFailure) + u'\r', e);
        return;
    }
    try {
        clearDataRows();
        Adv->setRowCount(m_layout.firstDataRow + Qry_Section->recordCount());
        int row = m_layout.firstDataRow;
        for (Qry_Section->first(); !Qry_Section->eof(); Qry_Section->next(), ++row) {
            Adv->setCell(0, row, Qry_Section->value(QStringLiteral("sID")).toString());
            Adv->setCell(1, row, Qry_Section->value(QStringLiteral("sName")).toString());
            if (m_layout.fillsBeds) {
                const QVariant beds = Qry_Section->value(QStringLiteral("nBed"));
                const QString text = beds.isNull() ? QStringLiteral("0") : formulas::formatNumber(beds.toDouble());
                Adv->setCell(2, row, text);
                Adv->setCell(3, row, text);
            }
        }
        m_linesLoaded = true;
        Qry_Qbill->insert();
    } catch (const platform::AbortSignal&) {
    } catch (const std::exception& e) {
        ShowStatError(QStringLiteral("新建报表出错！\r"), e);
    }
}

void TFrm_MonthEntry::Qry_QbillAfterInsert(platform::Dataset& DataSet)
{
    masterdata::StartNewRecordOrCancel(&DataSet, Qry_W, {QStringLiteral("QBill"), QStringLiteral("sID"), QString(), 8, QString(), QStringLiteral("S")},
                                       QStringLiteral("新建报表出错！\r"), true);
    const QString regName = framework::Frm_MDI ? framework::Frm_MDI->sRegName : QString();
    DataSet.setValue(QStringLiteral("dDate"), QDateTime(QDate::currentDate(), QTime(0, 0)));
    DataSet.setValue(QStringLiteral("sUseage"), reportTypeValue(QStringLiteral("sID")));
    DataSet.setValue(QStringLiteral("sTitle"), regName + QString::fromUtf8(m_layout.titleSuffix));
    DataSet.setValue(QStringLiteral("sCompany"), regName);
    DataSet.setValue(QStringLiteral("sInputer"), framework::Frm_MDI ? framework::Frm_MDI->sUserName : QString());
}

bool TFrm_MonthEntry::calculate()
{
    const QString day = Txt_nDay ? Txt_nDay->text() : QString();
    if (m_layout.hasDayCount && formulas::toInt(day) == 0) {
        ShowStatMessage(QStringLiteral("先确定天数！"));
        return false;
    }
    for (int r = m_layout.firstDataRow; r < Adv->rowCount(); ++r) {
        QStringList row = Adv->rowTexts(r);
        const QStringList before = row;
        if (m_layout.hasDayCount)
            formulas::calculateWardRow(row, day);
        else
            formulas::calculateOutpatientRow(row);
        if (row != before) {
            Adv->setRowTexts(r, row);
            Adv->setModified(true);
        }
    }
    return true;
}

void TFrm_MonthEntry::Tbtn_CalculateClick()
{
    calculate();
}

QString TFrm_MonthEntry::badFigureCell() const
{
    for (int r = m_layout.firstDataRow; r < Adv->rowCount(); ++r) {
        for (int c = 2; c < m_layout.columns; ++c) {
            const QString text = Adv->cell(c, r);
            if (!formulas::isNumberOrEmpty(text))
                return QStringLiteral("科室[%1]的“%2”不是数字：%3\r请改正后再保存。")
                    .arg(Adv->cell(1, r).isEmpty() ? Adv->cell(0, r) : Adv->cell(1, r),
                         QString::fromUtf8(m_layout.captions[std::size_t(c - 1)]), text);
        }
    }
    return QString();
}

bool TFrm_MonthEntry::save()
{
    if (currentID().isEmpty()) {
        ShowStatMessage(QStringLiteral("没有当前报表，不能保存！"));
        return false;
    }
    if (!m_linesLoaded) {
        ShowStatMessage(QStringLiteral("报表明细没有读出，不能保存！\r请重新打开该报表后再修改。"));
        return false;
    }
    if (const QString bad = badFigureCell(); !bad.isEmpty()) {
        ShowStatMessage(bad);
        return false;
    }
    calculate();  // a missing day count is said, and the grid is saved as it stands
    try {
        platform::Connection& conn = mainConnection();
        if (Qry_Qbill->state() == platform::DatasetState::Insert) {
            // Another station may have taken the number since New: draw it again.
            const QVariant taken = conn.scalar(QStringLiteral("Select Count(*) From QBill Where sID=:sID"),
                                               {{QStringLiteral("sID"), currentID()}});
            if (taken.toInt() > 0)
                Qry_Qbill->setValue(QStringLiteral("sID"),
                                    framework::BuildNewSID(Qry_W, QStringLiteral("QBill"), QStringLiteral("sID"),
                                                           QString(), 8, QString(), QStringLiteral("S"),
                                                           QStringLiteral("0")));
        }
        ReportLines::Save(conn, currentID(), dataRows(), m_layout.columns, [this] {
            if (Qry_Qbill->isEditing())
                Qry_Qbill->post();
        });
        Adv->setModified(false);
        return true;
    } catch (const std::exception& e) {
        ShowStatError(QStringLiteral("写入QList数据出错！\r"), e);
        return false;
    }
}

void TFrm_MonthEntry::Tbtn_SaveClick()
{
    save();
}

bool TFrm_MonthEntry::settleUnsavedEdits()
{
    if (!hasUnsavedEdits())
        return true;
    const DialogButton answer =
        platform::dialogs().message(QStringLiteral("报表已修改，要保存吗？"), QStringLiteral("确认"), DialogIcon::Question,
                                    {DialogButton::Yes, DialogButton::No, DialogButton::Cancel});
    if (answer == DialogButton::Yes)
        return save();
    if (answer == DialogButton::No) {
        discardEdits();
        return true;
    }
    return false;
}

void TFrm_MonthEntry::discardEdits()
{
    if (Qry_Qbill->isEditing())
        Qry_Qbill->cancel();
    Adv->setModified(false);
}

void TFrm_MonthEntry::Tbtn_PriorClick()
{
    if (!Qry_Qbill->isOpen() || Qry_Qbill->isEmpty() || !settleUnsavedEdits())
        return;
    try {
        if (!Qry_Qbill->bof())
            Qry_Qbill->prior();
        showCurrentReport();
    } catch (const std::exception& e) {
        ShowStatError(QStringLiteral("移动报表出错！\r"), e);
    }
}

void TFrm_MonthEntry::Tbtn_NextClick()
{
    if (!Qry_Qbill->isOpen() || Qry_Qbill->isEmpty() || !settleUnsavedEdits())
        return;
    try {
        if (!Qry_Qbill->eof())
            Qry_Qbill->next();
        showCurrentReport();
    } catch (const std::exception& e) {
        ShowStatError(QStringLiteral("移动报表出错！\r"), e);
    }
}

void TFrm_MonthEntry::N5Click()
{
    if (!Qry_Qbill->isOpen() || Qry_Qbill->isEmpty())
        return;
    const std::optional<QString> input =
        platform::dialogs().inputText(QStringLiteral("请输入要查找的编号："), QStringLiteral("系统将查找您输入的编号"), QString());
    if (!input || input->isEmpty())
        return;
    if (!settleUnsavedEdits())
        return;
    const QString number = framework::PadLeft(*input, 8, QStringLiteral("0"));
    try {
        if (Qry_Qbill->locate(QStringLiteral("sID"), number)) {
            showCurrentReport();
        } else {
            platform::dialogs().message(QStringLiteral("找不到编号[%1]").arg(number), QStringLiteral("找不到"),
                                        DialogIcon::Question, {DialogButton::Ok});
        }
    } catch (const std::exception& e) {
        ShowStatError(QStringLiteral("查找编号出错！\r"), e);
    }
}

void TFrm_MonthEntry::Tbtn_DeleteClick()
{
    if (!Qry_Qbill->isOpen() || Qry_Qbill->isEmpty() || !settleUnsavedEdits())
        return;
    if (Qry_Qbill->isEmpty())
        return;
    const bool yes = platform::dialogs().message(QStringLiteral("该纪录将被永久删除！"), QStringLiteral("确定码？"),
                                                 DialogIcon::Question, {DialogButton::Yes, DialogButton::No}) ==
                     DialogButton::Yes;
    if (yes) {
        try {
            ReportLines::Delete(mainConnection(), currentID(), [this] { Qry_Qbill->remove(); });
        } catch (const std::exception& e) {
            ShowStatError(QStringLiteral("删除报表出错！\r"), e);
            return;
        }
    }
    showCurrentReport();
}

void TFrm_MonthEntry::Tbtn_PrintClick()
{
    if (!Qry_Qbill->isOpen() || Qry_Qbill->isEmpty())
        return;
    if (hasUnsavedEdits()) {
        ShowStatMessage(kSaveFirst);
        return;
    }
    try {
        Qry_Qlist->close();
        Qry_Qlist->setSql(QStringLiteral("Select * from QList where sID=:sID order by sV1"));
        Qry_Qlist->setParam(QStringLiteral("sID"), currentID());
        Qry_Qlist->open();
        const QString base = framework::Frm_MDI ? framework::Frm_MDI->sBasePath : QString();
        Rep_Q->loadFromFile(base + QStringLiteral("Reports/") + reportTypeValue(QStringLiteral("sReportFile")));
        Rep_Q->clearData();
        Rep_Q->setDataset(QStringLiteral("Rdb_QBill"), Qry_Qbill);
        Rep_Q->setDataset(QStringLiteral("Rdb_QList"), Qry_Qlist);
        if (m_layout.hasDayCount) {
            Rep_Q->setVariableHandler([this](const QString& name) -> std::optional<QVariant> {
                if (name.compare(QLatin1String("nday"), Qt::CaseInsensitive) != 0)
                    return std::nullopt;
                return QVariant(formulas::toInt(Txt_nDay->text()));
            });
        }
        Rep_Q->showPreview(this);
    } catch (const std::exception& e) {
        ShowStatError(QStringLiteral("打印出错！\r"), e);
    }
}

void TFrm_MonthEntry::AddSubItem()
{
    if (!Qry_Qbill->isOpen() || Qry_Qbill->isEmpty())
        return;
    framework::_SelectBase request;
    if (framework::Frm_MDI)
        request.Env = framework::Frm_MDI->AppEnvironment;
    request.sTable = QStringLiteral("Section");
    request.sCaption = QStringLiteral("选择要增加的科室");
    request.sExtraField[0] = QStringLiteral("nBed");
    platform::Connection* conn = Qry_Qbill->connection();
    if (!framework::SelectBase(&conn, QString(), &request, 0, -1, false))
        return;
    const int row = Adv->appendRow();
    Adv->setCell(0, row, request.vKey.toString());
    Adv->setCell(1, row, request.vName.toString());
    Adv->setModified(true);
    if (!m_layout.fillsBeds)
        return;
    bool ok = false;
    const QVariant beds = request.vExtraValue[0];
    const long long count = beds.isNull() ? 0 : beds.toString().trimmed().toLongLong(&ok);
    if (!beds.isNull() && !ok) {
        ShowStatMessage(QStringLiteral("[AddSubItem]增加子项目出错！\r床位数“%1”不是整数。").arg(beds.toString()));
        return;
    }
    Adv->setCell(2, row, QString::number(count));
    Adv->setCell(3, row, QString::number(count));
}

void TFrm_MonthEntry::DeleteSubItem()
{
    const int row = Adv->currentRow();
    if (row < m_layout.firstDataRow || row >= Adv->rowCount())
        return;
    if (platform::dialogs().message(QStringLiteral("将删除您选中的行，删除不能恢复，确认删除吗？"), QStringLiteral("确认"),
                                    DialogIcon::Question, {DialogButton::Yes, DialogButton::No}) != DialogButton::Yes)
        return;
    Adv->removeRow(row);
    Adv->setModified(true);
}

void TFrm_MonthEntry::closeEvent(QCloseEvent* event)
{
    if (!settleUnsavedEdits()) {
        event->ignore();
        return;
    }
    framework::TFrm_Base::closeEvent(event);
}

}  // namespace statfold
