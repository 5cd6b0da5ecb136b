/*
 * Builds the bill window for one bill kind and binds its header editors and line grid to the
 * datasets of a BillSession. The session owns the bill, line and scratch datasets and does every
 * start, save, move and delete. Each command first makes sure the data is open, reopening it after
 * a failed first open, then calls the session and turns any exception into a message box. The
 * pickers fill header fields or line rows from a selection dialog. Printing loads a template and a
 * summary view for the number in the number box, and closing asks whether to save or drop unsaved
 * changes.
 */
#include "TFrm_Bill.h"

#include "GridRoom.h"
#include "ProgramTitle.h"
#include "BillCodes.h"
#include "BillFields.h"
#include "BillMoney.h"
#include "BillSession.h"
#include "CaseInsensitivePath.h"
#include "ChildWindowHost.h"
#include "CommandBars.h"
#include "CommandKeys.h"
#include "Connection.h"
#include "DataGrid.h"
#include "DataNotOpened.h"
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
#include "EditorStyle.h"
#include "FieldLink.h"
#include "FieldText.h"
#include "GridColumn.h"
#include "GuardedCommand.h"
#include "KtCommDataFunction.h"
#include "KtError.h"
#include "ReportedError.h"
#include "Kt_DataFunction.h"
#include "PlainMessage.h"
#include "Report.h"
#include "DesignOffer.h"
#include "ReportError.h"
#include "ScreenFont.h"
#include "SqlParams.h"
#include "TDMain.h"
#include "TFrm_BaseMDI.h"
#include "Variants.h"

#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QProcess>
#include <QSizePolicy>
#include <QSplitter>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <exception>

#include <algorithm>

namespace billwright {

using platform::DatasetState;
using platform::var::toText;

namespace {

/// The window's own failure box: the text, the application's title, OK.
void info(const QString& text)
{
    // Every failure box of the window goes through here, titled with the program's title.
    framework::ShowPlainMessage(text, platform::ProgramTitle());
}

/// Shows "sentence\r" + the error's text unless the error was shown already.
void report(const QString& sentence, const std::exception& e)
{
    // An error marked as already shown gives no second box.
    if (platform::alreadyReported(e))
        return;
    info(sentence + framework::ErrorText(e));
}

/// Why the bills did not open, and that any command opens them again.
void reportNotOpened(const std::exception& e)
{
    framework::ReportDataNotOpened(e, QStringLiteral("初始化数据出错！"),
                                  QStringLiteral("单据还没有打开，稍后点“新增票据”等任一命令即可重新打开。"));
}

QFont headerFont()
{
    // Header captions and editors all use this font, so labels and boxes line up.
    return platform::ScreenFont(QStringLiteral("宋体"), 15);
}


// The fields of a line, in the order SetListLabels describes them.
struct LineLabel {
    const char* field;
    const char* label;
    bool visible;
};

// SetListLabels walks this table after it has set every field's width to 10. Each entry sets one
// field's caption and visibility, so dCreate and nID stay in the dataset but are hidden.
const LineLabel kLineLabels[] = {
    {"sID", "编号", true},       {"sSection", "科室", true}, {"sItemID", "项目号", true},
    {"sName", "项目名称", true}, {"sModel", "规格", true},   {"sUnit", "单位", true},
    {"sStand", "标准", true},    {"nPrice", "单价", true},   {"nCount", "数量", true},
    {"nRate", "折扣率", true},   {"nMoney", "金额", true},   {"sComment", "备注", true},
    {"dCreate", "创建日", false}, {"nID", "随机号", false},
};

using framework::Menu;
using framework::MenuItem;

// The window's menu "门诊票据" / "出院收款"; its check items follow (buildMenu).
const MenuItem kBillItems[] = {
    {"Mnu_CBill_SaveBill", "保存单据", &TFrm_Bill::cmd_SaveClick, nullptr, true, false, "F2", 28},
    {"Mnu_CBill_Print", "打印单据", &TFrm_Bill::cmd_PrintClick, nullptr, true, false, "F11", 22},
    {"Mnu_CBill_EditBill", "修改单据", &TFrm_Bill::Mnu_CBill_EditBillClick, nullptr, true, false, "Ctrl+E", 72},
    {"Mnu_CBill_DelBill", "删除单据", &TFrm_Bill::Mnu_CBill_DelBillClick, nullptr, true, false, "Ctrl+D", 4},
    {"Mnu_CBill_AddItem", "添加药品", &TFrm_Bill::Mnu_CBill_AddItemClick, nullptr, true, true, "Ctrl+Ins"},
    // Ctrl+Del removes the focused line of either kind, asking first.
    {"Mnu_CBill_DelItem", "删除药品", &TFrm_Bill::Mnu_CBill_DelItemClick, nullptr, true, false, "Ctrl+Del"},
    {"Mnu_CBill_AddPay", "添加项目", &TFrm_Bill::Mnu_CBill_AddPayClick, nullptr, true, false, "Shift+Ins"},
    // Listed with its key, not offered: Shift+Del does nothing in the window.
    {"Mnu_CBill_DelPay", "删除项目", nullptr, nullptr, false, false, "Shift+Del"},
    {"Mnu_CBill_Calc", "计 算 器", &TFrm_Bill::Mnu_CBill_CalcClick, nullptr, true, true, "F12"},
    {"N2", "报表设计", &TFrm_Bill::N2Click, nullptr, true, false, nullptr, 79},
};

// The print drop-down of cmd_Print; the outpatient window adds check items.
const MenuItem kPrintItems[] = {
    {"PM_Print_List", "明细打印", &TFrm_Bill::PM_Print_ListClick, nullptr, true, false, nullptr, 71},
    {"Pm_Print_Sum", "合并打印", &TFrm_Bill::cmd_PrintClick, nullptr, true, false, nullptr, 19},
};

// ToolBar1; "删除单据" is offered by the menu only.
const MenuItem kToolButtons[] = {
    {"cmd_Add", "&N新增票据", &TFrm_Bill::cmd_AddClick, nullptr, true, false, nullptr, 2},
    {"cmd_Save", "&S保存单据", &TFrm_Bill::cmd_SaveClick, nullptr, true, false, nullptr, 28},
    {"cmd_Delete", "&D删除单据", &TFrm_Bill::cmd_DeleteClick, nullptr, false, false, nullptr, 4},
    {"cmd_Up", "&<,上一份", &TFrm_Bill::cmd_UpClick, nullptr, true, true, nullptr, 29},
    {"cmd_Down", "下一份&.>", &TFrm_Bill::cmd_DownClick, nullptr, true, false, nullptr, 10},
    {"cmd_Print", "&P打印输出", &TFrm_Bill::cmd_PrintClick, nullptr, true, true, nullptr, 22},
    {"cmd_Quit", "&Q返回上级", &TFrm_Bill::cmd_QuitClick, nullptr, true, false, nullptr, 73},
};

}  // namespace

// --- construction ------------------------------------------------------------------

TFrm_Bill::TFrm_Bill(const BillKind& kind, BillContext context, QWidget* parent)
    : framework::TFrm_Base(framework::BaseVersion::V1, parent), m_kind(kind), m_context(std::move(context))
{
    // Object name, title and tooltip come from the kind; the tooltip joins its hint lines with
    // newlines.
    setObjectName(kind.objectName);
    setWindowTitle(kind.caption);
    setToolTip(kind.hintLines.join(u'\n'));
    sBillTable = kBillTable;
    sListTable = kListTable;
    SetsUseage(kind.sUseage);
    sDesignReport = QStringLiteral("门诊票据.rmf");
    // The number prefix is the kind's letters, the machine id and an underscore, as in XS_00001_.
    // The session receives it with nIDWidth as the width.
    sIDPrefix = kind.numberLetters + m_context.machineID + u'_';
    nIDWidth = kBillNumberWidth;

    // The braces fill BillSetup in field order: kind, prefix, width, maker, bill table, line
    // table, total caption and stay flag. The session is a child of the window, and the three
    // datasets taken below are its own.
    m_session = new BillSession(m_context.connection,
                                {sUseage(), sIDPrefix, nIDWidth, m_context.userName, sBillTable, sListTable,
                                 kind.totalCaption, kind.recordsStay},
                                this);
    m_session->setNotice(&info);
    Qry_Bill = m_session->bills();
    Qry_List = m_session->lines();
    Qry_R = m_session->scratch();
    // Captions and widths are applied again every time the session reads a bill's lines.
    framework::ConnectCommand(m_session, &BillSession::linesShown, this, [this] { SetListLabels(Qry_List); });
    // Qry_ListSum belongs to the window alone. Only readSummary reads it, and the report sees it
    // as RDD_ListSum.
    Qry_ListSum = new platform::Dataset(m_context.connection, this);
    Qry_ListSum->setObjectName(QStringLiteral("Qry_ListSum"));
    buildReport();
}

TFrm_Bill::~TFrm_Bill() = default;

const QString& TFrm_Bill::sBillID() const
{
    return m_session->billID();
}

void TFrm_Bill::buildReport()
{
    Rpt_Main = new platform::report::Report(this);
    Rpt_Main->setObjectName(QStringLiteral("Rpt_Main"));
    // The report sees the lines shown and the summary rows under these two dataset names. Its
    // variables are answered by Rpt_MainGetValue.
    Rpt_Main->setDataset(QStringLiteral("RDD_Main"), Qry_List);
    Rpt_Main->setDataset(QStringLiteral("RDD_ListSum"), Qry_ListSum);
    Rpt_Main->setVariableHandler([this](const QString& name) { return Rpt_MainGetValue(name); });
    // The preview's 设计 opens the template it shows.
    platform::report::OfferDesign(*Rpt_Main, [this] { return ReportVariableNames(); });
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
    framework::AddWindowTools(*this, toolBar, kToolButtons, {.images = m_context.image});
    // The button's face runs cmd_Print and its arrow opens PM_Print. PM_Print exists because
    // buildMenu ran above.
    if (auto* print = toolBar->findChild<QToolButton*>(QStringLiteral("cmd_Print"))) {
        print->setMenu(PM_Print);
        print->setPopupMode(QToolButton::MenuButtonPopup);
    }
    root->addWidget(toolBar);

    auto* splitter = new QSplitter(Qt::Vertical, this);
    splitter->setObjectName(QStringLiteral("Splitter1"));
    Panel_Bill = new QWidget(splitter);
    Panel_Bill->setObjectName(QStringLiteral("Panel_Bill"));
    Panel_Bill->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    auto* header = new QGridLayout(Panel_Bill);
    BuildHeader(header);
    // PlaceEditor puts captions in even columns and editors in odd ones, so only the editor
    // columns stretch.
    for (int column = 1; column < header->columnCount(); column += 2)
        header->setColumnStretch(column, 1);
    styleHeaderEditors();
    txt_sID = Panel_Bill->findChild<QLineEdit*>(QStringLiteral("txt_sID"));
    if (txt_sID)  // the whole number stays readable
        txt_sID->setMinimumWidth(txt_sID->fontMetrics().horizontalAdvance(sIDPrefix + QString(nIDWidth, u'0')) + 12);

    auto* lines = new QWidget(splitter);
    lines->setObjectName(QStringLiteral("Grd_List"));
    buildGrid(lines);
    splitter->addWidget(Panel_Bill);
    splitter->addWidget(lines);
    // The header keeps its own height, and the grid takes any room the window gains.
    splitter->setStretchFactor(0, 0);
    splitter->setStretchFactor(1, 1);
    root->addWidget(splitter);
    // The menu keys win over the editors' own (Shift+Ins never pastes here).
    framework::CommandKeys::of(*this);
}

void TFrm_Bill::styleHeaderEditors()
{
    // Without a data module no style is applied.
    if (!framework::DMain)
        return;
    // The data module's editor style controller dresses every header editor.
    QList<QWidget*> editors;
    // Only line edits, spin boxes, combo boxes and plain text edits are styled; labels and other
    // widgets are skipped.
    for (QWidget* w : Panel_Bill->findChildren<QWidget*>()) {
        if (qobject_cast<QLineEdit*>(w) || qobject_cast<QAbstractSpinBox*>(w) || qobject_cast<QComboBox*>(w)
            || qobject_cast<QPlainTextEdit*>(w))
            editors << w;
    }
    platform::ApplyEditorStyle(framework::DMain->StyleController, editors);
}

QAction* TFrm_Bill::AddCheckItem(QMenu* menu, const char* name, const QString& caption, bool checked,
                                  bool separatorBefore)
{
    // The separator goes before the item, so the first check item is set apart from the command
    // items above it.
    if (separatorBefore)
        menu->addSeparator();
    QAction* action = menu->addAction(caption);
    action->setObjectName(QString::fromLatin1(name));
    action->setCheckable(true);
    action->setChecked(checked);
    return action;
}

void TFrm_Bill::buildMenu(QMenuBar* bar)
{
    const QByteArray caption = m_kind.menuCaption.toUtf8();
    Mnu_CBill = framework::BuildWindowMenu(*this, bar, Menu{"Mnu_CBill", caption.constData(), kBillItems},
                                           m_context.image);
    // Auto-add starts unticked and auto-print ticked. cmd_SaveClick reads both after each save
    // that succeeds.
    Mnu_CBill_AutoAdd = AddCheckItem(Mnu_CBill, "Mnu_CBill_AutoAdd", QStringLiteral("保存后新增"), false, true);
    Mnu_CBill_AutoPrint = AddCheckItem(Mnu_CBill, "Mnu_CBill_AutoPrint", QStringLiteral("保存后打印"), true);
    AddMenuOptions(Mnu_CBill);

    PM_Print = new QMenu(this);
    PM_Print->setObjectName(QStringLiteral("PM_Print"));
    framework::AddWindowMenuItems(*this, PM_Print, kPrintItems, m_context.image);
    AddPrintOptions(PM_Print);
}

platform::GridColumn TFrm_Bill::ListColumn(const char* name, const char* field)
{
    platform::GridColumn column;
    // A column's name is the grid's name followed by the given name: ListColumn("sName", …) gives
    // Grd_ListDBTableView1sName.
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
    // Delete is one of the buttons shown. Its hook below removes the line through the session
    // without asking, unlike Mnu_CBill_DelItemClick, which asks first.
    m_lineNavigator->setVisibleButtons({NavButton::First, NavButton::Prior, NavButton::Next, NavButton::Last,
                                        NavButton::Delete, NavButton::Edit, NavButton::Post, NavButton::Cancel,
                                        NavButton::Refresh});
    // The line goes at once, without a question; a stored bill's total with it.
    m_lineNavigator->setDeleteHook([this](platform::Dataset&) { m_session->removeLine(); });
    m_lineNavigator->setDataset(Qry_List);
    layout->addWidget(m_lineNavigator);

    GridView = new platform::DataGrid(host);
    GridView->setObjectName(QStringLiteral("Grd_ListDBTableView1"));
    GridView->setDataset(Qry_List);
    GridView->setColumns(ListColumns());
    GridView->setDeleteAllowed(false);  // Ctrl+Del is the window's 删除药品, which asks
    if (m_context.style) {
        GridView->applyStyle(platform::GridStyleRole::Background, m_context.style(QStringLiteral("MoneyGreen")));
        GridView->applyStyle(platform::GridStyleRole::Footer, m_context.style(QStringLiteral("Autumn")));
        GridView->applyStyle(platform::GridStyleRole::Header, m_context.style(QStringLiteral("Golden")));
    }
    // The button in the name, unit and standard cells reopens the picker that matches the focused
    // line's kind.
    for (const QString& field : {fields::sName, fields::sUnit, fields::sStand}) {
        GridView->setColumnButtonHandler(field,
                                         [this](platform::ButtonEdit&, int) { pListButtonClick(); });
    }
    // Opening a cell editor and committing a cell both refresh the money of the line being edited.
    framework::ConnectCommand(GridView, &platform::DataGrid::editorOpening, this, &TFrm_Bill::Grd_ListDBTableView1Editing);
    // A committed cell shows its line's money and the sums at once.
    framework::ConnectCommand(GridView, &platform::DataGrid::cellCommitted, this, &TFrm_Bill::Grd_ListDBTableView1Editing);
    layout->addWidget(GridView);
}

QLineEdit* TFrm_Bill::MakeLineEdit(const char* name, const QString& field, bool readOnly)
{
    QLineEdit* editor = nullptr;
    // A read-only box gets a FieldLink and never a data editor, so typing in it cannot reach the
    // bill row.
    if (readOnly) {
        // Shows the field and never writes it.
        editor = new QLineEdit(Panel_Bill);
        editor->setReadOnly(true);
        auto* link = new platform::FieldLink(editor);
        link->bind(Qry_Bill, field);
        // The text is set by hand on each refresh; when the link has no field, the box is empty.
        framework::ConnectCommand(link, &platform::FieldLink::refreshNeeded, editor, [editor, link] {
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
    // A date that keeps its time shows hours, minutes and seconds; a date alone shows only the
    // day.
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
    // User value 2 holds the table that SelectClick lists from and value 3 its filter, empty here.
    // SelectClick stores the chosen key in value 1.
    editor->setUserValue(2, table);
    editor->setUserValue(3, QString());
    // With no handler given, the button runs SelectClick on this editor.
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
    // The memo is at most three text lines tall, plus 12 pixels of frame.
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
    // An editor spans pairs*2-1 columns. With pairs 2 at pair 0, the caption sits in column 0 and
    // the editor covers columns 1 to 3, the next pair's caption column included.
    layout->addWidget(editor, row, pair * 2 + 1, 1, pairs * 2 - 1);
}

bool TFrm_Bill::ShowOneBill(framework::TFrm_BaseMDI& owner, TFrm_Bill* window, const QString& billNumber)
{
    // The number is stored before the modal show, so openData limits the list to it and fits the
    // window to it whenever the bills are opened. The result is always true.
    window->SetBillOnly(billNumber);
    owner.ShowModalForm(window);
    return true;
}

void TFrm_Bill::SetBillOnly(const QString& billNumber)
{
    m_billOnly = billNumber;
}

// --- first activation and the lines of a bill ---------------------------------------

void TFrm_Bill::InitData()
{
    try {
        // A failed open is reported and not passed on; dataOpened tries again on the next command.
        openData();
    } catch (const std::exception& e) {
        reportNotOpened(e);
    }
    // The window's keys (F2, Ctrl+Ins …) work once the focus is inside it.
    if (!isAncestorOf(QApplication::focusWidget()))
        GridView->setFocus(Qt::OtherFocusReason);
}

void TFrm_Bill::openData()
{
    m_session->open(sBillFilter, m_billOnly);
    // The grid footers sum the count and money columns, with no format text.
    for (const QString& field : {fields::nCount, fields::nMoney})
        framework::SetColumnSummary(GridView, field, 1, QString());
    OpenExtraData();
    if (!m_billOnly.isEmpty())
        showBillWhole();
}

void TFrm_Bill::showBillWhole()
{
    // One bill looked up from a list: the window opens as large as its lines
    // need (within the screen), every name whole before any empty space.
    GridView->fitColumnsToContents();
    // At least one row of room is asked for, so a bill without lines still gets a grid one row
    // high.
    const int lines = std::max(1, Qry_List->recordCount());
    platform::GrowToShow(*this, *GridView,
                         QSize(platform::WidthForColumns(*GridView), platform::HeightForRows(*GridView, lines)));
}

bool TFrm_Bill::dataOpened()
{
    // An open bill dataset means the data is open. Otherwise the whole open runs again, and its
    // failure is reported and answered with false.
    if (Qry_Bill->isOpen())
        return true;
    try {
        openData();
        return true;
    } catch (const std::exception& e) {
        reportNotOpened(e);
        return false;
    }
}

void TFrm_Bill::SetBillID(const QString& value)
{
    try {
        // Per showLines, a line still being typed is posted to the old bill first. Any error is
        // shown here and not passed on.
        m_session->showLines(value);
    } catch (const std::exception& e) {
        report(QStringLiteral("[SetBillID]设置单号刷新数据出错！\r"), e);
    }
}

void TFrm_Bill::SetListLabels(platform::Dataset* query)
{
    if (!query || !query->isOpen())
        return;
    // Every field gets width 10 before the table labels the known ones. Fields that are not in
    // kLineLabels keep their own caption at that width.
    for (int i = 0; i < query->fieldCount(); ++i)
        query->field(i).displayWidth = 10;
    for (const LineLabel& l : kLineLabels) {
        framework::SetFieldProperty(query, QString::fromLatin1(l.field), QString::fromUtf8(l.label), 10, l.visible,
                                    false);
    }
    // Grid captions change only for the grid's own dataset; any other dataset just gets its field
    // properties.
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
        // Grid columns and dataset fields need not share positions, so the model maps the column
        // to a field index. A field without a column, or a column without a field, gives a null
        // QVariant.
        const int index = GridView->datasetModel()->fieldIndexOf(column);
        if (index < 0)
            return QVariant();
        // Rows count from 0 and the message counts from 1: row 5 of a five-line bill is reported
        // as 第 6 行.
        if (row < 0 || row >= Qry_List->recordCount())
            throw platform::DbError(QStringLiteral("第 %1 行不存在。").arg(row + 1));
        return Qry_List->valueAt(row, index);
    } catch (const std::exception& e) {
        // Every failure, the range error included, leaves as a KtError carrying the [GetCellValue]
        // prefix.
        throw framework::KtError(QStringLiteral("[GetCellValue]取节点值出错！\r") + framework::ErrorText(e));
    }
}

double TFrm_Bill::CalcListMoney()
{
    try {
        // A failure is shown in a box and the sum counts as 0. CalcAllMoney, by contrast, passes
        // its error on.
        return m_session->lineSum();
    } catch (const std::exception& e) {
        info(framework::ErrorText(e));
        return 0;
    }
}

double TFrm_Bill::CalcAllMoney()
{
    return m_session->total();
}

void TFrm_Bill::Grd_ListDBTableView1Editing()
{
    // The line being typed shows its money; the sum waits for its post.
    try {
        // This runs from grid signals, so an error stops here as a message instead of going back
        // to the grid.
        m_session->refreshEditedLineMoney();
    } catch (const std::exception& e) {
        info(framework::ErrorText(e));
    }
}

// --- commands ---------------------------------------------------------------------------------

void TFrm_Bill::cmd_AddClick()
{
    if (!dataOpened())
        return;
    try {
        // startNew first ends the edit of the bill shown. A failure leaves the window on whatever
        // bill is current.
        m_session->startNew();
    } catch (const std::exception& e) {
        report(QStringLiteral("增加出错！\r"), e);
        // The lines are read again for the current bill's number, or for none when there is no
        // bill, so the header and the grid agree.
        SetBillID(Qry_Bill->hasCurrent() ? toText(Qry_Bill->value(fields::sID)) : QString());
        return;
    }
    // The new bill is typed from its first box, not from the box used last.
    platform::ChildWindowHost::focusFirstInput(Panel_Bill);
}

void TFrm_Bill::cmd_SaveClick()
{
    if (!dataOpened())
        return;
    try {
        m_session->save();
    } catch (const std::exception& e) {
        report(QStringLiteral("保存出错！\r"), e);
        return;
    }
    // Printing runs before auto-add because printBill takes the number in the number box, which
    // after cmd_AddClick would be the new bill's. A failed save skips both.
    if (Mnu_CBill_AutoPrint->isChecked())
        cmd_PrintClick();
    if (Mnu_CBill_AutoAdd->isChecked())
        cmd_AddClick();
}

void TFrm_Bill::Mnu_CBill_EditBillClick()
{
    // Only a bill that is being browsed is put into edit; a new bill, or one already in edit, is
    // left as it is.
    if (!dataOpened() || Qry_Bill->isEmpty() || Qry_Bill->state() != DatasetState::Browse)
        return;
    try {
        Qry_Bill->edit();
        // Once the bill is in edit, the lines shown are brought in line with the current bill if
        // they belonged to another one.
        m_session->followCurrentBill();
    } catch (const std::exception& e) {
        report(QStringLiteral("修改出错！\r"), e);
    }
}

void TFrm_Bill::showBillRow(int step)
{
    if (!dataOpened())
        return;
    try {
        m_session->move(step);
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

void TFrm_Bill::cmd_DeleteClick()
{
    if (!dataOpened() || !Qry_Bill->hasCurrent())
        return;
    // Nothing is deleted unless the user confirms. The session then deletes the bill and its lines
    // together and shows the bill before it.
    if (!platform::dialogs().confirmDelete(QStringLiteral("删除不能恢复，同时将删除子项目，确认吗？"), QStringLiteral("确认")))
        return;
    try {
        m_session->remove();
    } catch (const std::exception& e) {
        report(QStringLiteral("保存出错！\r"), e);
    }
}

void TFrm_Bill::Mnu_CBill_DelItemClick()
{
    if (!dataOpened() || !Qry_List->isOpen() || !Qry_List->hasCurrent())
        return;
    // A cell being typed belongs to the line shown: it goes in first, or
    // its refusal stands and nothing is removed.
    if (!GridView->commitOpenEditor())
        return;
    const QString name = toText(Qry_List->value(fields::sName)).trimmed();
    // recNo counts from 0, so the first line is asked about as 第1行. The line's name is trimmed.
    const QString question = QStringLiteral("删除不能恢复，确认删除第%1行“%2”吗？").arg(Qry_List->recNo() + 1).arg(name);
    if (!platform::dialogs().confirmDelete(question, QStringLiteral("确认")))
        return;
    try {
        m_session->removeLine();
    } catch (const std::exception& e) {
        report(QStringLiteral("保存出错！\r"), e);
    }
    // Focus goes back to the grid whether or not the removal worked.
    GridView->setFocus(Qt::OtherFocusReason);
}

// --- pickers -----------------------------------------------------------------------------------

bool TFrm_Bill::SelectClick(platform::ButtonEdit& editor)
{
    try {
        auto* bound = qobject_cast<platform::DbButtonEdit*>(&editor);
        // Only a bound button edit can write a field. A plain ButtonEdit, or data that cannot be
        // opened, gives false.
        if (!bound || !dataOpened())
            return false;
        // The pick writes into the bill row, so the row has to be in edit or insert.
        if (!Qry_Bill->isOpen() || !Qry_Bill->hasCurrent() || !Qry_Bill->isEditing()) {
            info(QStringLiteral("请先进入单据状态！"));
            return false;
        }
        framework::_SelectBase request;
        request.Env = m_context.environment;
        // The table may be written as the database quotes it ("[Section]").
        request.sTable = toText(editor.userValue(2)).remove(u'[').remove(u']');
        request.sFilter = toText(editor.userValue(3));
        platform::Connection* conn = Qry_Bill->connection();
        // When SelectBase answers false, nothing is written.
        if (!framework::SelectBase(&conn, QString(), &request, 0, -1, false))
            return false;
        // The chosen name goes into the editor's bound field. The key is kept only in user value
        // 1.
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
    if (!dataOpened())
        return false;
    try {
        // Lines can be picked only while the bill is being edited or typed. Replacing the focused
        // line needs a line to exist, while insertNew also accepts an empty list.
        if (!Qry_List->isOpen() || (Qry_List->isEmpty() && !insertNew) || !Qry_Bill->isOpen()
            || !Qry_Bill->isEditing()) {
            info(QStringLiteral("请在修改、新增单据状态修改此数据！"));
            return false;
        }
        framework::_SelectBase request;
        request.Env = m_context.environment;
        request.sTable = drug ? QStringLiteral("Fittings") : QStringLiteral("ServItem");
        // The picker returns these four extra fields in this order, read back below as
        // vExtraValue[0] to [3], with the price at index 2.
        const char* extras[] = {"sUnit", "sStand", "nPrice", "sModel"};
        for (int i = 0; i < 4; ++i)
            request.sExtraField[i] = QString::fromLatin1(extras[i]);
        platform::Connection* conn = Qry_List->connection();
        if (!framework::SelectBase(&conn, QString(), &request, 0, -1, false))
            return false;

        // The focused line's section; none stays none (Null).
        QVariant section = platform::var::null();
        // The section is read before append moves the cursor to a new row; a blank section stays
        // Null.
        if (m_kind.pickKeepsSection && !Qry_List->isEmpty()) {
            const QString focused = toText(Qry_List->value(fields::sSection));
            if (!focused.trimmed().isEmpty())
                section = focused;
        }
        if (insertNew) {
            Qry_List->append();
            // If append leaves the dataset in any state other than Insert, no line could be
            // started, and the message says there is no bill.
            if (Qry_List->state() != DatasetState::Insert)
                throw framework::KtError(QStringLiteral("没有单据！请先新增！"));
        } else if (!Qry_List->isEditing()) {
            Qry_List->edit();
        }
        const QVariant price = request.vExtraValue[2];
        // The line takes the number of the bill whose lines are shown.
        Qry_List->setValue(fields::sID, sBillID());
        if (m_kind.pickKeepsSection)
            Qry_List->setValue(fields::sSection, section);
        Qry_List->setValue(fields::sItemID, request.vKey);
        Qry_List->setValue(fields::sName, request.vName);
        Qry_List->setValue(fields::sUnit, request.vExtraValue[0]);
        Qry_List->setValue(fields::sStand, request.vExtraValue[1]);
        Qry_List->setValue(fields::nPrice, price);
        Qry_List->setValue(fields::sModel, request.vExtraValue[3]);
        // A picked line starts at count 1 and rate 1, so its money is the price itself: a price of
        // 12.5 gives 12.5.
        Qry_List->setValue(fields::nCount, 1);
        Qry_List->setValue(fields::nRate, 1);
        Qry_List->setValue(fields::nMoney, LineMoney(1, 1, price));
        Qry_List->setValue(fields::sUseage, drug ? kDrugLine : kServiceLine);

        GridView->setFocus();
        // The cursor goes to the kind's pickFocusField cell in the focused row, when the grid
        // shows that field.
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
    if (!dataOpened() || !Qry_List->isOpen() || Qry_List->isEmpty())
        return;
    try {
        // A line of no kind yet counts as a service line.
        QString kind = toText(Qry_List->value(fields::sUseage)).trimmed();
        if (kind.isEmpty())
            kind = QStringLiteral("0");
        bool ok = false;
        const int code = kind.toInt(&ok);
        // A kind that is not a whole number, such as "a", stops here with a message and opens no
        // picker.
        if (!ok)
            throw framework::KtError(QStringLiteral("“%1”不是有效的整数").arg(kind));
        // The kind and the drug code are compared as integers. Any other value opens the service
        // picker.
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
    return m_session->hasUnsavedChanges();
}

bool TFrm_Bill::FormCloseQuery()
{
    if (hasUnsavedChanges()) {
        // The question names the bill row's number, or the number of the lines shown when there is
        // no bill row.
        const QString number = Qry_Bill->hasCurrent() ? toText(Qry_Bill->value(fields::sID)) : sBillID();
        const platform::LeaveAnswer answer = platform::dialogs().askToLeave(QStringLiteral("单据“%1”").arg(number));
        // Stay keeps the window open. Save posts the open edits, and any other answer drops them;
        // a save or drop that throws also keeps the window open.
        if (answer == platform::LeaveAnswer::Stay)
            return false;
        try {
            if (answer == platform::LeaveAnswer::Save)
                m_session->finishEdits();
            else
                m_session->discardChanges();
        } catch (const std::exception& e) {
            report(QStringLiteral("保存出错！\r"), e);
            return false;
        }
    } else {
        // Nothing typed: an edit begun is simply ended.
        Qry_List->cancel();
        Qry_Bill->cancel();
    }
    // Empty lines are cleared on every close that goes ahead, whichever branch ran.
    m_session->purgeEmptyLines();
    return true;
}

void TFrm_Bill::closeEvent(QCloseEvent* event)
{
    // The close goes ahead only when FormCloseQuery agrees.
    if (FormCloseQuery())
        event->accept();
    else
        event->ignore();
}

void TFrm_Bill::cmd_QuitClick()
{
    // close() goes through closeEvent, so the quit command asks the same question as closing the
    // window.
    close();
}

// --- printing and tools ----------------------------------------------------------------------

QString TFrm_Bill::shownNumber() const
{
    // The number to print is the trimmed text of the number box, not the session's billID.
    return txt_sID ? txt_sID->text().trimmed() : QString();
}

bool TFrm_Bill::PreparePrint(const QString&)
{
    // Here every number may be printed. printBill asks before loading for merged prints and after
    // loading for detail prints.
    return true;
}

void TFrm_Bill::readSummary(const QString& number)
{
    Qry_ListSum->close();
    // The view name goes into SQL text, so it passes safeIdentifier first; the number is bound as
    // a parameter.
    Qry_ListSum->setSql(QStringLiteral("Select * From %1 \nWhere sID=:sID ").arg(platform::safeIdentifier(m_kind.summaryView)));
    Qry_ListSum->setParam(fields::sID, number);
    Qry_ListSum->open();
}

void TFrm_Bill::printBill(const QString& templateName, bool merged)
{
    if (!dataOpened())
        return;
    const QString number = shownNumber();
    // An empty number box prints nothing.
    if (number.isEmpty())
        return;
    if (merged && !PreparePrint(number))
        return;
    try {
        // Template paths come from the context's printFile; without it the print stops with a
        // message.
        if (!m_context.printFile)
            throw framework::KtError(QStringLiteral("没有主窗口，找不到报表文件夹。"));
        Rpt_Main->loadFromFile(m_context.printFile(templateName));
        if (!merged && !PreparePrint(number))
            return;
        // The summary is read after the template loads and before the preview or print, so
        // RDD_ListSum holds this bill's rows.
        readSummary(number);
        // PreviewFirst picks the preview. Otherwise the report prints at once, showing the print
        // dialog when PrintDialogFirst says so.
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
    // The report's line sum goes through CalcListMoney, so a failure shows its message and the
    // report gets 0.
    sources.lineSum = [this] { return CalcListMoney(); };
    sources.lines = Qry_List;
    sources.scratch = Qry_R;
    return sources;
}

std::optional<QVariant> TFrm_Bill::Rpt_MainGetValue(const QString& name)
{
    // A new BillReportVariables answers each name from the current lines and the scratch query. An
    // unknown name gives an empty optional.
    return BillReportVariables(VariableSources()).answer(name);
}

void TFrm_Bill::N2Click()
{
    if (!m_context.printFile) {
        info(QStringLiteral("没有主窗口，找不到报表文件夹。"));
        return;
    }
    const QString path = m_context.printFile(sDesignReport);
    // The file is looked up without regard to case. A file that is found is loaded, and one the
    // reader refuses is left out so that the designer reports it.
    const QString found = platform::report::CaseInsensitivePath::resolve(path);
    // The report holds the template being designed, as when it prints; one
    // it cannot read stays out, and the designer gives the reader's message.
    if (!found.isEmpty()) {
        try {
            Rpt_Main->loadFromFile(found);
        } catch (const platform::report::ReportError&) {
        }
    }
    // The designer gets the path that was found, or the built path when nothing was found.
    platform::report::DesignTemplate(*Rpt_Main, [this] { return ReportVariableNames(); },
                                     found.isEmpty() ? path : found, this);
}

QStringList TFrm_Bill::ReportVariableNames()
{
    return BillReportVariables(VariableSources()).names();
}

void TFrm_Bill::Mnu_CBill_CalcClick()
{
    // The desktop's calculator, not waited for.
    for (const char* program : {"gnome-calculator", "kcalc", "galculator", "mate-calc", "xcalc"}) {
        // The first calculator that starts is used, and nothing waits for it. When none of the
        // programs starts, a message says so.
        if (QProcess::startDetached(QString::fromLatin1(program), {}))
            return;
    }
    info(QStringLiteral("找不到计算器程序。"));
}

}  // namespace billwright
