#include "TFrm_Bill.h"

#include "BillCodes.h"
#include "BillMoney.h"
#include "BillNumber.h"
#include "Connection.h"
#include "DataGrid.h"
#include "Dataset.h"
#include "DatasetModel.h"
#include "DbButtonEdit.h"
#include "DbDateEdit.h"
#include "DbError.h"
#include "DbLineEdit.h"
#include "DbMemo.h"
#include "DbNavigator.h"
#include "DevProcess.h"
#include "DialogService.h"
#include "FieldLink.h"
#include "FieldText.h"
#include "GridColumn.h"
#include "ImageList.h"
#include "KtCommDataFunction.h"
#include "KtError.h"
#include "Kt_DataFunction.h"
#include "PlainMessage.h"
#include "Report.h"
#include "SqlParams.h"
#include "TDMain.h"
#include "TFrm_BaseMDI.h"
#include "Variants.h"

#include <QAction>
#include <QCloseEvent>
#include <QDateTime>
#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QSizePolicy>
#include <QSplitter>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <exception>

namespace billwright {

using platform::DatasetState;
using platform::var::toText;

namespace {

const QString kFieldID = QStringLiteral("sID");

/// The window's own failure box: the text, the application's title, OK.
void info(const QString& text)
{
    framework::ShowPlainMessage(text, QGuiApplication::applicationDisplayName());
}

/// Shows "sentence\r" + the error's text unless the error was shown already.
void report(const QString& sentence, const std::exception& e)
{
    if (const auto* kt = dynamic_cast<const framework::KtError*>(&e); kt && kt->reported())
        return;
    info(sentence + framework::ErrorText(e));
}

QIcon image(int index)
{
    if (!framework::DMain || !framework::DMain->ImgLst_Main)
        return QIcon();
    return framework::DMain->ImgLst_Main->icon(index);
}

QFont headerFont()
{
    QFont font(QStringLiteral("宋体"));
    font.setPixelSize(15);
    return font;
}

/// Names our own code splices into SQL; anything else is refused.
const QString& sqlName(const QString& name)
{
    if (!platform::isSafeIdentifier(name))
        throw framework::KtError(QStringLiteral("名称“%1”无效：只允许字母、数字和下划线").arg(name));
    return name;
}

/// Runs a step whose failure must not hide the error being reported.
template <typename Step>
void quietly(Step step)
{
    try {
        step();
    } catch (...) {
    }
}

// The fields of a line, in the order SetListLabels describes them.
struct LineLabel {
    const char* field;
    const char* label;
    bool visible;
};

const LineLabel kLineLabels[] = {
    {"sID", "编号", true},       {"sSection", "科室", true}, {"sItemID", "项目号", true},
    {"sName", "项目名称", true}, {"sModel", "规格", true},   {"sUnit", "单位", true},
    {"sStand", "标准", true},    {"nPrice", "单价", true},   {"nCount", "数量", true},
    {"nRate", "折扣率", true},   {"nMoney", "金额", true},   {"sComment", "备注", true},
    {"dCreate", "创建日", false}, {"nID", "随机号", false},
};

}  // namespace

// --- construction ------------------------------------------------------------------

TFrm_Bill::TFrm_Bill(const BillKind& kind, QWidget* parent)
    : framework::TFrm_Base(framework::BaseVersion::V1, parent), m_kind(kind)
{
    setObjectName(kind.objectName);
    setWindowTitle(kind.caption);
    setToolTip(kind.hintLines.join(u'\n'));
    sBillTable = kBillTable;
    sListTable = kListTable;
    SetsUseage(kind.sUseage);
    sDesignReport = QStringLiteral("门诊票据.rmf");
    const QString machineID = framework::Frm_MDI ? framework::Frm_MDI->sMachineID : QString();
    sIDPrefix = kind.numberLetters + machineID + u'_';
    nIDWidth = kBillNumberWidth;
    buildDatasets();
}

TFrm_Bill::~TFrm_Bill()
{
    // The datasets go with the window's children; nothing of theirs may call
    // back into a window that is half gone.
    for (platform::Dataset* ds : {Qry_Bill, Qry_List}) {
        ds->events() = {};
        ds->disconnect(this);
    }
}

void TFrm_Bill::buildDatasets()
{
    platform::Connection* conn = framework::DMain ? framework::DMain->Conn_Main : nullptr;
    const auto make = [this, conn](const char* name) {
        auto* ds = new platform::Dataset(conn, this);
        ds->setObjectName(QString::fromLatin1(name));
        return ds;
    };
    Qry_Bill = make("Qry_Bill");
    Qry_List = make("Qry_List");
    Qry_R = make("Qry_R");
    Qry_ListSum = make("Qry_ListSum");

    Qry_Bill->events().afterInsert = [this](platform::Dataset&) { Qry_BillAfterInsert(); };
    Qry_Bill->events().beforePost = [this](platform::Dataset&) { Qry_BillBeforePost(); };
    Qry_Bill->events().afterPost = [this](platform::Dataset&) { m_redrawnFrom.clear(); };
    Qry_List->events().beforeInsert = [this](platform::Dataset&) { Qry_ListBeforeInsert(); };
    Qry_List->events().afterInsert = [this](platform::Dataset&) { Qry_ListAfterInsert(); };
    Qry_List->events().beforePost = [this](platform::Dataset&) { Qry_ListBeforePost(); };
    Qry_List->events().afterPost = [this](platform::Dataset& ds) { linesChanged(ds); };
    Qry_List->events().afterDelete = [this](platform::Dataset& ds) { linesChanged(ds); };
    // The lines on screen follow the current bill, whatever moved it. A new
    // bill takes its lines once its number is drawn (Qry_BillAfterInsert).
    connect(Qry_Bill, &platform::Dataset::currentChanged, this, [this] {
        if (Qry_Bill->state() != DatasetState::Insert)
            followCurrentBill();
    });

    Rpt_Main = new platform::report::Report(this);
    Rpt_Main->setObjectName(QStringLiteral("Rpt_Main"));
    Rpt_Main->setDataset(QStringLiteral("RDD_Main"), Qry_List);
    Rpt_Main->setDataset(QStringLiteral("RDD_ListSum"), Qry_ListSum);
    Rpt_Main->setVariableHandler([this](const QString& name) { return Rpt_MainGetValue(name); });
}

void TFrm_Bill::FormCreate()
{
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);

    Mnu_Main = new QMenuBar(this);
    Mnu_Main->setObjectName(QStringLiteral("Mnu_Main"));
    Mnu_Main->setNativeMenuBar(false);
    root->setMenuBar(Mnu_Main);
    buildMenu(Mnu_Main);

    auto* toolBar = new QToolBar(this);
    toolBar->setObjectName(QStringLiteral("ToolBar1"));
    toolBar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    buildToolBar(toolBar);
    root->addWidget(toolBar);

    auto* splitter = new QSplitter(Qt::Vertical, this);
    splitter->setObjectName(QStringLiteral("Splitter1"));
    Panel_Bill = new QWidget(splitter);
    Panel_Bill->setObjectName(QStringLiteral("Panel_Bill"));
    Panel_Bill->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    auto* header = new QGridLayout(Panel_Bill);
    BuildHeader(header);
    for (int column = 1; column < header->columnCount(); column += 2)
        header->setColumnStretch(column, 1);
    txt_sID = Panel_Bill->findChild<QLineEdit*>(QStringLiteral("txt_sID"));
    if (txt_sID)  // the whole number stays readable
        txt_sID->setMinimumWidth(txt_sID->fontMetrics().horizontalAdvance(sIDPrefix + QString(nIDWidth, u'0')) + 12);

    auto* lines = new QWidget(splitter);
    lines->setObjectName(QStringLiteral("Grd_List"));
    buildGrid(lines);
    splitter->addWidget(Panel_Bill);
    splitter->addWidget(lines);
    splitter->setStretchFactor(0, 0);
    splitter->setStretchFactor(1, 1);
    root->addWidget(splitter);
}

QAction* TFrm_Bill::addMenuItem(QMenu* menu, const char* name, const QString& caption, const QKeySequence& key,
                                int image, void (TFrm_Bill::*handler)())
{
    QAction* action = menu->addAction(caption);
    action->setObjectName(QString::fromLatin1(name));
    action->setShortcut(key);
    action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    if (image >= 0)
        action->setIcon(::billwright::image(image));
    if (handler)
        connect(action, &QAction::triggered, this, handler);
    addAction(action);  // the key works wherever the focus is in the window
    return action;
}

QAction* TFrm_Bill::AddCheckItem(QMenu* menu, const char* name, const QString& caption, bool checked)
{
    QAction* action = menu->addAction(caption);
    action->setObjectName(QString::fromLatin1(name));
    action->setCheckable(true);
    action->setChecked(checked);
    return action;
}

void TFrm_Bill::buildMenu(QMenuBar* bar)
{
    Mnu_CBill = bar->addMenu(m_kind.menuCaption);
    Mnu_CBill->setObjectName(QStringLiteral("Mnu_CBill"));
    QMenu* m = Mnu_CBill;
    addMenuItem(m, "Mnu_CBill_SaveBill", QStringLiteral("保存单据"), Qt::Key_F2, 28, &TFrm_Bill::cmd_SaveClick);
    addMenuItem(m, "Mnu_CBill_Print", QStringLiteral("打印单据"), Qt::Key_F11, 22, &TFrm_Bill::cmd_PrintClick);
    addMenuItem(m, "Mnu_CBill_EditBill", QStringLiteral("修改单据"), Qt::CTRL | Qt::Key_E, 72,
                &TFrm_Bill::Mnu_CBill_EditBillClick);
    addMenuItem(m, "Mnu_CBill_DelBill", QStringLiteral("删除单据"), Qt::CTRL | Qt::Key_D, 4,
                &TFrm_Bill::Mnu_CBill_DelBillClick);
    m->addSeparator();
    addMenuItem(m, "Mnu_CBill_AddItem", QStringLiteral("添加药品"), Qt::CTRL | Qt::Key_Insert, -1,
                &TFrm_Bill::Mnu_CBill_AddItemClick);
    addMenuItem(m, "Mnu_CBill_DelItem", QStringLiteral("删除药品"), Qt::CTRL | Qt::Key_Delete, -1, nullptr)
        ->setVisible(false);
    addMenuItem(m, "Mnu_CBill_AddPay", QStringLiteral("添加项目"), Qt::SHIFT | Qt::Key_Insert, -1,
                &TFrm_Bill::Mnu_CBill_AddPayClick);
    addMenuItem(m, "Mnu_CBill_DelPay", QStringLiteral("删除项目"), Qt::SHIFT | Qt::Key_Delete, -1, nullptr)
        ->setVisible(false);
    m->addSeparator();
    addMenuItem(m, "Mnu_CBill_Calc", QStringLiteral("计 算 器"), Qt::Key_F12, -1, &TFrm_Bill::Mnu_CBill_CalcClick);
    addMenuItem(m, "N2", QStringLiteral("报表设计"), QKeySequence(), 79, &TFrm_Bill::N2Click);
    m->addSeparator();
    Mnu_CBill_AutoAdd = AddCheckItem(m, "Mnu_CBill_AutoAdd", QStringLiteral("保存后新增"), false);
    Mnu_CBill_AutoPrint = AddCheckItem(m, "Mnu_CBill_AutoPrint", QStringLiteral("保存后打印"), true);
    AddMenuOptions(m);

    PM_Print = new QMenu(this);
    PM_Print->setObjectName(QStringLiteral("PM_Print"));
    addMenuItem(PM_Print, "PM_Print_List", QStringLiteral("明细打印"), QKeySequence(), 71,
                &TFrm_Bill::PM_Print_ListClick);
    addMenuItem(PM_Print, "Pm_Print_Sum", QStringLiteral("合并打印"), QKeySequence(), 19, &TFrm_Bill::cmd_PrintClick);
    AddPrintOptions(PM_Print);
}

QToolButton* TFrm_Bill::addToolButton(QToolBar* bar, const char* name, const QString& caption, int imageIndex,
                                      void (TFrm_Bill::*handler)())
{
    auto* button = new QToolButton(bar);
    button->setObjectName(QString::fromLatin1(name));
    button->setText(caption);
    button->setIcon(image(imageIndex));
    button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    button->setAutoRaise(true);
    connect(button, &QToolButton::clicked, this, handler);
    bar->addWidget(button);
    return button;
}

void TFrm_Bill::buildToolBar(QToolBar* bar)
{
    addToolButton(bar, "cmd_Add", QStringLiteral("&N新增票据"), 2, &TFrm_Bill::cmd_AddClick);
    addToolButton(bar, "cmd_Save", QStringLiteral("&S保存单据"), 28, &TFrm_Bill::cmd_SaveClick);
    addToolButton(bar, "cmd_Delete", QStringLiteral("&D删除单据"), 4, &TFrm_Bill::cmd_DeleteClick);
    bar->actions().constLast()->setVisible(false);  // the menu entry "删除单据" does the same
    bar->addSeparator();
    addToolButton(bar, "cmd_Up", QStringLiteral("&<,上一份"), 29, &TFrm_Bill::cmd_UpClick);
    addToolButton(bar, "cmd_Down", QStringLiteral("下一份&.>"), 10, &TFrm_Bill::cmd_DownClick);
    bar->addSeparator();
    QToolButton* print = addToolButton(bar, "cmd_Print", QStringLiteral("&P打印输出"), 22, &TFrm_Bill::cmd_PrintClick);
    print->setMenu(PM_Print);
    print->setPopupMode(QToolButton::MenuButtonPopup);
    addToolButton(bar, "cmd_Quit", QStringLiteral("&Q返回上级"), 73, &TFrm_Bill::cmd_QuitClick);
}

platform::GridColumn TFrm_Bill::ListColumn(const char* name, const char* field)
{
    platform::GridColumn column;
    column.name = QStringLiteral("Grd_ListDBTableView1") + QString::fromLatin1(name);
    column.fieldName = QString::fromLatin1(field);
    return column;
}

void TFrm_Bill::buildGrid(QWidget* host)
{
    auto* layout = new QVBoxLayout(host);
    layout->setContentsMargins(0, 0, 0, 0);
    m_lineNavigator = new platform::DbNavigator(host);
    m_lineNavigator->setObjectName(QStringLiteral("Grd_ListNavigator"));
    using platform::NavButton;
    m_lineNavigator->setVisibleButtons({NavButton::First, NavButton::Prior, NavButton::Next, NavButton::Last,
                                        NavButton::Delete, NavButton::Edit, NavButton::Post, NavButton::Cancel,
                                        NavButton::Refresh});
    // The line goes at once; the bill's total follows (linesChanged).
    m_lineNavigator->setDeleteHook([](platform::Dataset& ds) { ds.remove(); });
    m_lineNavigator->setDataset(Qry_List);
    layout->addWidget(m_lineNavigator);

    GridView = new platform::DataGrid(host);
    GridView->setObjectName(QStringLiteral("Grd_ListDBTableView1"));
    GridView->setDataset(Qry_List);
    GridView->setColumns(ListColumns());
    GridView->setDeleteAllowed(false);  // Ctrl+Del does nothing here
    if (framework::DMain) {
        GridView->applyStyle(platform::GridStyleRole::Background, framework::DMain->style(QStringLiteral("MoneyGreen")));
        GridView->applyStyle(platform::GridStyleRole::Footer, framework::DMain->style(QStringLiteral("Autumn")));
        GridView->applyStyle(platform::GridStyleRole::Header, framework::DMain->style(QStringLiteral("Golden")));
    }
    for (const char* field : {"sName", "sUnit", "sStand"}) {
        GridView->setColumnButtonHandler(QString::fromLatin1(field),
                                         [this](platform::ButtonEdit&, int) { pListButtonClick(); });
    }
    connect(GridView, &platform::DataGrid::editorOpening, this, &TFrm_Bill::Grd_ListDBTableView1Editing);
    layout->addWidget(GridView);
}

QLineEdit* TFrm_Bill::MakeLineEdit(const char* name, const QString& field, bool readOnly)
{
    QLineEdit* editor = nullptr;
    if (readOnly) {
        // Shows the field and never writes it.
        editor = new QLineEdit(Panel_Bill);
        editor->setReadOnly(true);
        auto* link = new platform::FieldLink(editor);
        link->bind(Qry_Bill, field);
        connect(link, &platform::FieldLink::refreshNeeded, editor, [editor, link] {
            const platform::Field* f = link->field();
            editor->setText(f ? platform::fieldtext::display(*f, link->value()) : QString());
        });
    } else {
        auto* bound = new platform::DbLineEdit(Panel_Bill);
        bound->bind(Qry_Bill, field);
        editor = bound;
    }
    editor->setObjectName(QString::fromLatin1(name));
    editor->setFont(headerFont());
    return editor;
}

platform::DbDateEdit* TFrm_Bill::MakeDateEdit(const char* name, const QString& field, bool timeKept)
{
    auto* editor = new platform::DbDateEdit(Panel_Bill);
    editor->setObjectName(QString::fromLatin1(name));
    editor->setTimeKept(timeKept);
    editor->setDisplayFormat(timeKept ? QStringLiteral("yyyy-MM-dd HH:mm:ss") : QStringLiteral("yyyy-MM-dd"));
    editor->bind(Qry_Bill, field);
    editor->setFont(headerFont());
    return editor;
}

platform::DbButtonEdit* TFrm_Bill::MakePickEdit(const char* name, const QString& field, const QString& table,
                                                platform::ButtonEdit::ButtonHandler handler)
{
    auto* editor = new platform::DbButtonEdit(Panel_Bill);
    editor->setObjectName(QString::fromLatin1(name));
    editor->bind(Qry_Bill, field);
    editor->setFont(headerFont());
    editor->setUserValue(2, table);
    editor->setUserValue(3, QString());
    if (!handler)
        handler = [this](platform::ButtonEdit& e, int) { SelectClick(e); };
    editor->setButtonHandler(std::move(handler));
    return editor;
}

platform::DbMemo* TFrm_Bill::MakeMemo(const char* name, const QString& field)
{
    auto* editor = new platform::DbMemo(Panel_Bill);
    editor->setObjectName(QString::fromLatin1(name));
    editor->bind(Qry_Bill, field);
    editor->setFont(headerFont());
    editor->setMaximumHeight(editor->fontMetrics().lineSpacing() * 3 + 12);
    return editor;
}

void TFrm_Bill::PlaceEditor(QGridLayout* layout, int row, int pair, const QString& label, QWidget* editor,
                            int pairs)
{
    auto* caption = new QLabel(label, Panel_Bill);
    caption->setFont(headerFont());
    caption->setBuddy(editor);
    layout->addWidget(caption, row, pair * 2, Qt::AlignRight | Qt::AlignTop);
    layout->addWidget(editor, row, pair * 2 + 1, 1, pairs * 2 - 1);
}

void TFrm_Bill::ShowAsChild(framework::TFrm_BaseMDI& owner, TFrm_Bill* window)
{
    owner.ShowMdiChild(window);
}

bool TFrm_Bill::ShowOneBill(framework::TFrm_BaseMDI& owner, TFrm_Bill* window, const QString& billNumber)
{
    window->SetBillOnly(billNumber);
    owner.ShowModalForm(window);
    return true;
}

platform::Connection* TFrm_Bill::MainConnection() const
{
    platform::Connection* conn = Qry_Bill->connection();
    if (!conn)
        throw framework::KtError(QStringLiteral("没有数据库连接。"));
    return conn;
}

void TFrm_Bill::SetBillOnly(const QString& billNumber)
{
    m_billOnly = billNumber;
}

// --- first activation and the lines of a bill ---------------------------------------

void TFrm_Bill::InitData()
{
    QString sql = QStringLiteral("Select * From %1 Where sUseage=:sUseage").arg(sqlName(sBillTable));
    if (!sBillFilter.trimmed().isEmpty())
        sql += QStringLiteral(" And ") + sBillFilter;
    if (!m_billOnly.isEmpty())
        sql += QStringLiteral(" And sID=:sBillOnly");
    sql += QStringLiteral(" Order By sID");
    Qry_Bill->setSql(sql);
    Qry_Bill->setParam(QStringLiteral("sUseage"), sUseage());
    if (!m_billOnly.isEmpty())
        Qry_Bill->setParam(QStringLiteral("sBillOnly"), m_billOnly);

    try {
        Qry_List->close();
        Qry_List->setSql(QStringLiteral("Select * From %1 Where sID=:sID Order By nID").arg(sqlName(sListTable)));
        Qry_List->setParam(kFieldID, m_sBillID);
        Qry_List->open();
        if (!Qry_Bill->isOpen())
            Qry_Bill->open();
        Qry_Bill->last();
        followCurrentBill();
        SetListLabels(Qry_List);
        for (const char* field : {"nCount", "nMoney"})
            framework::SetColumnSummary(GridView, QString::fromLatin1(field), 1, QString());
        OpenExtraData();
    } catch (const std::exception& e) {
        report(QStringLiteral("初始化数据出错！\r"), e);
    }
}

void TFrm_Bill::SetBillID(const QString& value)
{
    try {
        // A line still being typed belongs to the bill shown until now.
        Qry_List->checkBrowseMode();
    } catch (const std::exception& e) {
        report(QStringLiteral("[SetBillID]设置单号刷新数据出错！\r"), e);
        quietly([this] { Qry_List->cancel(); });
    }
    m_sBillID = value;
    if (!value.isEmpty())
        m_shownBills.insert(value);
    try {
        Qry_List->setParam(kFieldID, value);
        if (Qry_List->isOpen())
            Qry_List->requery();
        else if (!Qry_List->sql().isEmpty())
            Qry_List->open();
        if (Qry_List->isOpen())
            SetListLabels(Qry_List);
    } catch (const std::exception& e) {
        report(QStringLiteral("[SetBillID]设置单号刷新数据出错！\r"), e);
    }
}

void TFrm_Bill::followCurrentBill()
{
    const QString number = Qry_Bill->isOpen() && Qry_Bill->hasCurrent() ? toText(Qry_Bill->value(kFieldID)) : QString();
    if (number != m_sBillID)
        SetBillID(number);
}

void TFrm_Bill::SetListLabels(platform::Dataset* query)
{
    if (!query || !query->isOpen())
        return;
    for (int i = 0; i < query->fieldCount(); ++i)
        query->field(i).displayWidth = 10;
    for (const LineLabel& l : kLineLabels) {
        framework::SetFieldProperty(query, QString::fromLatin1(l.field), QString::fromUtf8(l.label), 10, l.visible,
                                    false);
    }
    if (query != Qry_List || !GridView)
        return;
    for (const platform::Field& field : query->fields())
        GridView->setColumnCaption(field.name, field.displayLabel);
}

// --- money ----------------------------------------------------------------------------

QVariant TFrm_Bill::GetCellValue(int row, const QString& field) const
{
    try {
        const int column = GridView->columnOfField(field);
        if (column < 0)
            return QVariant();
        const int index = GridView->datasetModel()->fieldIndexOf(column);
        if (index < 0)
            return QVariant();
        if (row < 0 || row >= Qry_List->recordCount())
            throw platform::DbError(QStringLiteral("第 %1 行不存在。").arg(row + 1));
        return Qry_List->valueAt(row, index);
    } catch (const std::exception& e) {
        throw framework::KtError(QStringLiteral("[GetCellValue]取节点值出错！\r") + framework::ErrorText(e));
    }
}

double TFrm_Bill::lineMoneySum(bool refreshEditedLine)
{
    try {
        const auto money = [this](int row) {
            return LineMoney(GetCellValue(row, QStringLiteral("nCount")), GetCellValue(row, QStringLiteral("nRate")),
                             GetCellValue(row, QStringLiteral("nPrice")));
        };
        if (refreshEditedLine && Qry_List->isEditing() && Qry_List->hasCurrent()) {
            const double edited = money(Qry_List->recNo());
            const QVariant stored = Qry_List->value(QStringLiteral("nMoney"));
            if (platform::var::isNullOrEmpty(stored) || RoundMoney(platform::var::toDouble(stored)) != edited)
                Qry_List->setValue(QStringLiteral("nMoney"), edited);
        }
        double sum = 0;
        for (int row = 0; row < Qry_List->recordCount(); ++row)
            sum += money(row);
        return RoundMoney(sum);
    } catch (const std::exception& e) {
        throw framework::KtError(QStringLiteral("[CalcListMoney]计算子表金额出错！\r") + framework::ErrorText(e));
    }
}

double TFrm_Bill::CalcListMoney()
{
    try {
        return lineMoneySum(true);
    } catch (const std::exception& e) {
        info(framework::ErrorText(e));
        return 0;
    }
}

double TFrm_Bill::CalcAllMoney()
{
    try {
        QVariantList header;
        for (const char* field : {"nMoney1", "nMoney2", "nMoney3", "nMoney4"})
            header << (Qry_Bill->hasCurrent() ? Qry_Bill->value(QString::fromLatin1(field)) : QVariant());
        return BillTotal(lineMoneySum(true), header);
    } catch (const std::exception& e) {
        throw framework::KtError(QStringLiteral("[CalcAllMoney]计算总金额出错！\r") + framework::ErrorText(e));
    }
}

void TFrm_Bill::Grd_ListDBTableView1Editing()
{
    CalcListMoney();
}

// --- dataset events ---------------------------------------------------------------------

void TFrm_Bill::Qry_BillAfterInsert()
{
    QString number;
    try {
        framework::ClearRecord(Qry_Bill, {QStringLiteral("nID")});
        number = BillNumber::Draw(Qry_R, sBillTable, sListTable, sIDPrefix, nIDWidth);
        Qry_Bill->setValue(kFieldID, number);
        Qry_Bill->setValue(QStringLiteral("OutID"), number);
        Qry_Bill->setValue(QStringLiteral("sUseage"), sUseage());
        Qry_Bill->setValue(QStringLiteral("sUser"), framework::Frm_MDI ? framework::Frm_MDI->sUserName : QString());
        const QDateTime now = QDateTime::currentDateTime();
        Qry_Bill->setValue(QStringLiteral("dDate"), now);
        for (const char* field : {"dDate1", "dDate2", "dBegin", "dEnd"})
            Qry_Bill->setValue(QString::fromLatin1(field), now.date());
        Qry_Bill->setValue(QStringLiteral("dCreate"), now);
    } catch (const std::exception& e) {
        // A bill without its number must never be saved: the new row goes.
        const QString text = QStringLiteral("新增后初始化出错！请手工初始化！\r") + framework::ErrorText(e);
        report(QStringLiteral("新增后初始化出错！请手工初始化！\r"), e);
        throw framework::KtError(text, true);
    }
    m_redrawnFrom.clear();
    SetBillID(number);
}

void TFrm_Bill::Qry_BillBeforePost()
{
    try {
        if (Qry_Bill->state() == DatasetState::Insert) {
            const QString number = toText(Qry_Bill->value(kFieldID));
            if (BillNumber::IsTaken(*MainConnection(), sBillTable, number)) {
                // Saved meanwhile by another window or workstation: this bill
                // takes the next free number and its lines move along.
                const QString fresh = BillNumber::Draw(Qry_R, sBillTable, sListTable, sIDPrefix, nIDWidth);
                if (m_sBillID == number) {
                    const QString move = QStringLiteral("Update %1 Set sID=:fresh Where nID=:nID And sID=:old")
                                             .arg(sqlName(sListTable));
                    for (int row = 0; row < Qry_List->recordCount(); ++row) {
                        MainConnection()->exec(move, {{QStringLiteral("fresh"), fresh},
                                                      {QStringLiteral("nID"), Qry_List->valueAt(row, Qry_List->fieldIndex(QStringLiteral("nID")))},
                                                      {QStringLiteral("old"), number}});
                    }
                }
                Qry_Bill->setValue(kFieldID, fresh);
                Qry_Bill->setValue(QStringLiteral("OutID"), fresh);
                m_redrawnFrom = number;
            }
        }
        Qry_Bill->setValue(QStringLiteral("nMoney"), CalcAllMoney());
    } catch (const std::exception& e) {
        throw framework::KtError(QStringLiteral("[Qry_BillBeforePost]提交前处理出错！\r") + framework::ErrorText(e));
    }
}

void TFrm_Bill::Qry_ListBeforeInsert()
{
    if (m_sBillID.isEmpty()) {
        info(QStringLiteral("没有单据！请先新增！"));
        platform::Dataset::abort();
    }
}

void TFrm_Bill::Qry_ListAfterInsert()
{
    try {
        framework::ClearRecord(Qry_List, {QStringLiteral("nID")});
        Qry_List->setValue(kFieldID, m_sBillID);
        Qry_List->setValue(QStringLiteral("sItemID"), QString(QLatin1String("")));
        Qry_List->setValue(QStringLiteral("nRate"), 1);
    } catch (const std::exception& e) {
        const QString text = QStringLiteral("增加后初始化出错！请手工初始化。\r") + framework::ErrorText(e);
        info(text);
        throw framework::KtError(text, true);
    }
}

void TFrm_Bill::Qry_ListBeforePost()
{
    lineMoneySum(true);
}

void TFrm_Bill::linesChanged(platform::Dataset&)
{
    // The lines on screen belong to the current bill only while sBillID
    // names it; a line posted on the way to another bill is that bill's.
    if (!Qry_Bill->isOpen() || !Qry_Bill->hasCurrent() || toText(Qry_Bill->value(kFieldID)) != m_sBillID)
        return;
    if (Qry_Bill->isEditing())
        Qry_Bill->setValue(QStringLiteral("nMoney"), CalcAllMoney());
    else
        updateStoredTotal();
}

void TFrm_Bill::updateStoredTotal()
{
    if (!Qry_Bill->hasCurrent() || Qry_Bill->isEditing() || toText(Qry_Bill->value(kFieldID)) != m_sBillID)
        return;
    const QVariant stored = Qry_Bill->value(QStringLiteral("nMoney"));
    if (!platform::var::isNullOrEmpty(stored) && RoundMoney(platform::var::toDouble(stored)) == CalcAllMoney())
        return;
    Qry_Bill->edit();
    try {
        Qry_Bill->post();  // the before-post handler writes the total
    } catch (...) {
        quietly([this] { Qry_Bill->cancel(); });
        throw;
    }
}

// --- saving, moving, deleting ---------------------------------------------------------------

void TFrm_Bill::finishEdits()
{
    Qry_List->checkBrowseMode();
    if (Qry_Bill->isEditing())
        postBill();
}

void TFrm_Bill::postBill()
{
    Qry_List->checkBrowseMode();
    followCurrentBill();
    platform::Connection* conn = MainConnection();
    std::exception_ptr failure;
    {
        platform::Transaction transaction(*conn);
        try {
            const int keep = Qry_List->recNo();
            const int money = Qry_List->fieldIndex(QStringLiteral("nMoney"));
            for (int row = 0; row < Qry_List->recordCount(); ++row) {
                Qry_List->setRecNo(row);
                const double x = LineMoney(Qry_List->value(QStringLiteral("nCount")),
                                           Qry_List->value(QStringLiteral("nRate")),
                                           Qry_List->value(QStringLiteral("nPrice")));
                const QVariant stored = Qry_List->value(money);
                if (platform::var::isNullOrEmpty(stored) || RoundMoney(platform::var::toDouble(stored)) != x) {
                    Qry_List->edit();
                    Qry_List->setValue(money, x);
                    Qry_List->post();
                }
            }
            if (keep >= 0)
                Qry_List->setRecNo(keep);
            Qry_Bill->post();
            transaction.commit();
        } catch (...) {
            failure = std::current_exception();
        }
    }
    if (!failure)
        return;
    // Rolled back: the bill keeps the number it had, and the lines on
    // screen are read again as the table holds them.
    if (!m_redrawnFrom.isEmpty() && Qry_Bill->state() == DatasetState::Insert) {
        quietly([this] {
            Qry_Bill->setValue(kFieldID, m_redrawnFrom);
            Qry_Bill->setValue(QStringLiteral("OutID"), m_redrawnFrom);
        });
    }
    m_redrawnFrom.clear();
    if (!Qry_Bill->isEditing())
        quietly([this] { Qry_Bill->requery(); });  // posted, but the commit failed
    quietly([this] { Qry_List->requery(); });
    std::rethrow_exception(failure);
}

void TFrm_Bill::cmd_AddClick()
{
    if (!Qry_Bill->isOpen())
        return;
    try {
        finishEdits();
        Qry_Bill->append();
    } catch (const std::exception& e) {
        report(QStringLiteral("增加出错！\r"), e);
        followCurrentBill();
    }
}

void TFrm_Bill::cmd_SaveClick()
{
    if (!Qry_Bill->isOpen())
        return;
    try {
        if (Qry_Bill->isEmpty())
            Qry_Bill->append();  // nothing to edit yet: a new bill, saved at once
        else if (!Qry_Bill->isEditing())
            Qry_Bill->edit();
        if (Qry_Bill->isEditing())
            postBill();
    } catch (const std::exception& e) {
        report(QStringLiteral("保存出错！\r"), e);
        return;
    }
    if (Mnu_CBill_AutoPrint->isChecked())
        cmd_PrintClick();
    if (Mnu_CBill_AutoAdd->isChecked())
        cmd_AddClick();
}

void TFrm_Bill::Mnu_CBill_EditBillClick()
{
    if (!Qry_Bill->isOpen() || Qry_Bill->isEmpty() || Qry_Bill->state() != DatasetState::Browse)
        return;
    try {
        Qry_Bill->edit();
        followCurrentBill();
    } catch (const std::exception& e) {
        report(QStringLiteral("修改出错！\r"), e);
    }
}

void TFrm_Bill::showBillRow(int step)
{
    if (!Qry_Bill->isOpen() || Qry_Bill->isEmpty()) {
        SetBillID(QString());
        return;
    }
    try {
        finishEdits();
        if (step < 0)
            Qry_Bill->prior();
        else
            Qry_Bill->next();
        // Even at either end the bill's lines are read again.
        SetBillID(toText(Qry_Bill->value(kFieldID)));
    } catch (const std::exception& e) {
        report(QStringLiteral("移动出错！\r"), e);
    }
}

void TFrm_Bill::cmd_UpClick()
{
    showBillRow(-1);
}

void TFrm_Bill::cmd_DownClick()
{
    showBillRow(1);
}

void TFrm_Bill::deleteOrphanLines(const QString& number)
{
    MainConnection()->exec(QStringLiteral("Delete From %1 Where sID=:sID And Not Exists (Select 1 From %2 Where sID=:sID)")
                               .arg(sqlName(sListTable), sqlName(sBillTable)),
                           {{kFieldID, number}});
}

void TFrm_Bill::cmd_DeleteClick()
{
    if (!Qry_Bill->isOpen() || !Qry_Bill->hasCurrent())
        return;
    if (platform::dialogs().message(QStringLiteral("删除不能恢复，同时将删除子项目，确认吗？"), QStringLiteral("确认"),
                                    platform::DialogIcon::Question,
                                    {platform::DialogButton::Yes, platform::DialogButton::No})
        != platform::DialogButton::Yes)
        return;
    try {
        Qry_List->cancel();
        const bool fresh = Qry_Bill->state() == DatasetState::Insert;
        const QString number = toText(Qry_Bill->value(kFieldID));
        platform::Connection* conn = MainConnection();
        std::exception_ptr failure;
        bool removed = false;
        {
            platform::Transaction transaction(*conn);
            try {
                if (fresh) {
                    // Never saved: only lines no stored bill owns go with it.
                    deleteOrphanLines(number);
                } else {
                    conn->exec(QStringLiteral("Delete From %1 Where sID=:sID").arg(sqlName(sListTable)),
                               {{kFieldID, number}});
                }
                Qry_Bill->remove();
                removed = true;
                transaction.commit();
            } catch (...) {
                failure = std::current_exception();
            }
        }
        if (failure) {
            if (removed && !fresh)
                quietly([this] { Qry_Bill->requery(); });
            quietly([this] { Qry_List->requery(); });
            std::rethrow_exception(failure);
        }
        m_shownBills.remove(number);
        if (Qry_Bill->hasCurrent())
            Qry_Bill->prior();
        SetBillID(Qry_Bill->hasCurrent() ? toText(Qry_Bill->value(kFieldID)) : QString());
    } catch (const std::exception& e) {
        report(QStringLiteral("保存出错！\r"), e);
    }
}

// --- pickers -----------------------------------------------------------------------------------

bool TFrm_Bill::SelectClick(platform::ButtonEdit& editor)
{
    try {
        auto* bound = qobject_cast<platform::DbButtonEdit*>(&editor);
        if (!bound)
            return false;
        if (!Qry_Bill->isOpen() || !Qry_Bill->hasCurrent() || !Qry_Bill->isEditing()) {
            info(QStringLiteral("请先进入单据状态！"));
            return false;
        }
        framework::_SelectBase request;
        if (framework::Frm_MDI)
            request.Env = framework::Frm_MDI->AppEnvironment;
        // The table may be written as the database quotes it ("[Section]").
        request.sTable = toText(editor.userValue(2)).remove(u'[').remove(u']');
        request.sFilter = toText(editor.userValue(3));
        platform::Connection* conn = Qry_Bill->connection();
        if (!framework::SelectBase(&conn, QString(), &request, 0, -1, false))
            return false;
        framework::SetFieldValue(Qry_Bill, bound->link()->fieldName(), request.vName);
        editor.setUserValue(1, request.vKey);
        return true;
    } catch (const std::exception& e) {
        report(m_kind.headerPickErrorText, e);
        return false;
    }
}

bool TFrm_Bill::EditSaleList(bool insertNew)
{
    return EditList(true, insertNew);
}

bool TFrm_Bill::EditPayList(bool insertNew)
{
    return EditList(false, insertNew);
}

bool TFrm_Bill::EditList(bool drug, bool insertNew)
{
    const QString errorText = drug ? QStringLiteral("[EditSaleList]执行子表选取出错！\r")
                                   : QStringLiteral("[EditPayList]执行子表选取出错！\r");
    try {
        if (!Qry_List->isOpen() || (Qry_List->isEmpty() && !insertNew) || !Qry_Bill->isOpen()
            || !Qry_Bill->isEditing()) {
            info(QStringLiteral("请在修改、新增单据状态修改此数据！"));
            return false;
        }
        framework::_SelectBase request;
        if (framework::Frm_MDI)
            request.Env = framework::Frm_MDI->AppEnvironment;
        request.sTable = drug ? QStringLiteral("Fittings") : QStringLiteral("ServItem");
        const char* extras[] = {"sUnit", "sStand", "nPrice", "sModel"};
        for (int i = 0; i < 4; ++i)
            request.sExtraField[i] = QString::fromLatin1(extras[i]);
        platform::Connection* conn = Qry_List->connection();
        if (!framework::SelectBase(&conn, QString(), &request, 0, -1, false))
            return false;

        QString section;
        if (m_kind.pickKeepsSection && !Qry_List->isEmpty())
            section = toText(Qry_List->value(QStringLiteral("sSection")));
        if (insertNew) {
            Qry_List->append();
            if (Qry_List->state() != DatasetState::Insert)
                throw framework::KtError(QStringLiteral("没有单据！请先新增！"));
        } else if (!Qry_List->isEditing()) {
            Qry_List->edit();
        }
        const QVariant price = request.vExtraValue[2];
        Qry_List->setValue(kFieldID, m_sBillID);
        if (m_kind.pickKeepsSection)
            Qry_List->setValue(QStringLiteral("sSection"), section);
        Qry_List->setValue(QStringLiteral("sItemID"), request.vKey);
        Qry_List->setValue(QStringLiteral("sName"), request.vName);
        Qry_List->setValue(QStringLiteral("sUnit"), request.vExtraValue[0]);
        Qry_List->setValue(QStringLiteral("sStand"), request.vExtraValue[1]);
        Qry_List->setValue(QStringLiteral("nPrice"), price);
        Qry_List->setValue(QStringLiteral("sModel"), request.vExtraValue[3]);
        Qry_List->setValue(QStringLiteral("nCount"), 1);
        Qry_List->setValue(QStringLiteral("nRate"), 1);
        Qry_List->setValue(QStringLiteral("nMoney"), LineMoney(1, 1, price));
        Qry_List->setValue(QStringLiteral("sUseage"), drug ? kDrugLine : kServiceLine);

        GridView->setFocus();
        const int column = GridView->columnOfField(m_kind.pickFocusField);
        if (column >= 0 && Qry_List->recNo() >= 0)
            GridView->setCurrentIndex(GridView->model()->index(Qry_List->recNo(), column));
        return true;
    } catch (const std::exception& e) {
        info(errorText + framework::ErrorText(e));
        return false;
    }
}

void TFrm_Bill::pListButtonClick()
{
    if (!Qry_List->isOpen() || Qry_List->isEmpty())
        return;
    try {
        // A line of no kind yet counts as a service line.
        QString kind = toText(Qry_List->value(QStringLiteral("sUseage"))).trimmed();
        if (kind.isEmpty())
            kind = QStringLiteral("0");
        bool ok = false;
        const int code = kind.toInt(&ok);
        if (!ok)
            throw framework::KtError(QStringLiteral("“%1”不是有效的整数").arg(kind));
        if (code == kDrugLine.toInt())
            EditSaleList(false);
        else
            EditPayList(false);
    } catch (const std::exception& e) {
        info(QStringLiteral("[pListButtonClick]选取资料出错！\r") + framework::ErrorText(e));
    }
}

// --- closing ---------------------------------------------------------------------------------------

bool TFrm_Bill::hasUnsavedChanges() const
{
    const bool line = Qry_List->isOpen() && Qry_List->isEditing() && Qry_List->isModified();
    const DatasetState bill = Qry_Bill->state();
    return line || bill == DatasetState::Insert || (bill == DatasetState::Edit && Qry_Bill->isModified());
}

void TFrm_Bill::discardChanges()
{
    Qry_List->cancel();
    if (Qry_Bill->state() == DatasetState::Insert) {
        const QString number = toText(Qry_Bill->value(kFieldID));
        Qry_Bill->cancel();
        deleteOrphanLines(number);
        m_shownBills.remove(number);
    } else if (Qry_Bill->state() == DatasetState::Edit) {
        Qry_Bill->cancel();
        // Lines written while the bill was open stay; its total follows them.
        updateStoredTotal();
    }
}

bool TFrm_Bill::FormCloseQuery()
{
    if (hasUnsavedChanges()) {
        const platform::DialogButton answer = platform::dialogs().message(
            QStringLiteral("单据“%1”还没有保存，要保存吗？\r是：保存后关闭；否：放弃修改后关闭；取消：不关闭。")
                .arg(toText(Qry_Bill->hasCurrent() ? Qry_Bill->value(kFieldID) : QVariant(m_sBillID))),
            QStringLiteral("确认"), platform::DialogIcon::Question,
            {platform::DialogButton::Yes, platform::DialogButton::No, platform::DialogButton::Cancel});
        if (answer == platform::DialogButton::Yes) {
            try {
                finishEdits();
            } catch (const std::exception& e) {
                report(QStringLiteral("保存出错！\r"), e);
                return false;
            }
        } else if (answer == platform::DialogButton::No) {
            try {
                discardChanges();
            } catch (const std::exception& e) {
                report(QStringLiteral("保存出错！\r"), e);
                return false;
            }
        } else {
            return false;
        }
    } else {
        quietly([this] {
            Qry_List->cancel();
            Qry_Bill->cancel();
        });
    }
    purgeEmptyLines();
    return true;
}

void TFrm_Bill::purgeEmptyLines()
{
    // Only lines with nothing in them, and only of the bills this window showed.
    quietly([this] {
        const QString sql = QStringLiteral(
            "Delete From %1 Where sID=:sID And Coalesce(sItemID,'')='' And Coalesce(sName,'')='' "
            "And Coalesce(sModel,'')='' And Coalesce(sUnit,'')='' And Coalesce(sStand,'')='' "
            "And Coalesce(sSection,'')='' And Coalesce(sComment,'')='' And Coalesce(nPrice,0)=0 "
            "And Coalesce(nCount,0)=0 And Coalesce(nMoney,0)=0").arg(sqlName(sListTable));
        platform::Connection* conn = MainConnection();
        for (const QString& number : std::as_const(m_shownBills))
            quietly([&] { conn->exec(sql, {{kFieldID, number}}); });
    });
}

void TFrm_Bill::closeEvent(QCloseEvent* event)
{
    if (FormCloseQuery())
        event->accept();
    else
        event->ignore();
}

void TFrm_Bill::cmd_QuitClick()
{
    close();
}

// --- printing and tools ----------------------------------------------------------------------

QString TFrm_Bill::shownNumber() const
{
    return txt_sID ? txt_sID->text().trimmed() : QString();
}

bool TFrm_Bill::PreparePrint(const QString&)
{
    return true;
}

void TFrm_Bill::readSummary(const QString& number)
{
    Qry_ListSum->close();
    Qry_ListSum->setSql(QStringLiteral("Select * From %1 \nWhere sID=:sID ").arg(sqlName(m_kind.summaryView)));
    Qry_ListSum->setParam(kFieldID, number);
    Qry_ListSum->open();
}

void TFrm_Bill::printBill(const QString& templateName, bool merged)
{
    const QString number = shownNumber();
    if (number.isEmpty())
        return;
    if (merged && !PreparePrint(number))
        return;
    try {
        if (!framework::Frm_MDI)
            throw framework::KtError(QStringLiteral("没有主窗口，找不到报表文件夹。"));
        Rpt_Main->loadFromFile(framework::Frm_MDI->PrintFile(templateName));
        if (!merged && !PreparePrint(number))
            return;
        readSummary(number);
        if (PreviewFirst()) {
            Rpt_Main->showPreview(this);
        } else {
            Rpt_Main->setShowPrintDialog(PrintDialogFirst());
            Rpt_Main->print(this);
        }
    } catch (const std::exception& e) {
        report(QStringLiteral("打印出错！\r"), e);
    }
}

void TFrm_Bill::cmd_PrintClick()
{
    printBill(m_kind.mergedTemplate, true);
}

void TFrm_Bill::PM_Print_ListClick()
{
    printBill(m_kind.detailTemplate, false);
}

BillReportVariables::Sources TFrm_Bill::VariableSources()
{
    BillReportVariables::Sources sources;
    sources.lineSum = [this] { return CalcListMoney(); };
    sources.lines = Qry_List;
    sources.scratch = Qry_R;
    return sources;
}

std::optional<QVariant> TFrm_Bill::Rpt_MainGetValue(const QString& name)
{
    return BillReportVariables(VariableSources()).answer(name);
}

void TFrm_Bill::N2Click()
{
    info(QStringLiteral("本系统没有报表设计器，不能设计“%1”。\r报表模板请由系统维护人员修改。").arg(sDesignReport));
}

void TFrm_Bill::Mnu_CBill_CalcClick()
{
    // The desktop's calculator, not waited for.
    for (const char* program : {"gnome-calculator", "kcalc", "galculator", "mate-calc", "xcalc"}) {
        if (QProcess::startDetached(QString::fromLatin1(program), {}))
            return;
    }
    info(QStringLiteral("找不到计算器程序。"));
}

}  // namespace billwright
