/*
 * Lists outpatient and inpatient bills for a chosen date range, business kind and bill maker. The
 * filter panel's state goes through currentFilter to BuildSaleCountSql, whose SQL and parameters
 * fill the read-only Qry_Main. The grid then shows Qry_Main with count and sum footers. The maker
 * is picked from employees: the editor keeps the picked key in vUserValue1 and the name in its
 * text, and only a non-empty key turns the maker filter on. Printing loads a report template over
 * the same query and answers its variables from the panel. Viewing a row asks the main window to
 * open that bill.
 */
#include "TFrm_SaleCount.h"

#include "BusyGrid.h"
#include "ButtonEdit.h"
#include "CommandBars.h"
#include "DataGrid.h"
#include "DesignOffer.h"
#include "Dataset.h"
#include "DbDateEdit.h"
#include "DevProcess.h"
#include "DialogService.h"
#include "GuardedCommand.h"
#include "KtCommDataFunction.h"
#include "KtError.h"
#include "Kt_DataFunction.h"
#include "PlainMessage.h"
#include "Report.h"
#include "ReportError.h"
#include "TDMain.h"
#include "TFrm_BaseMDI.h"
#include "Variants.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolBar>
#include <QVBoxLayout>

namespace billwright {

namespace {

// The one format used by the date editors and the date variables of the report, so the printed
// dates match the ones on screen.
const QString kDateFormat = QStringLiteral("yyyy-MM-dd");
/// What Rpt_MainGetValue answers, for the designer's field list.
const QStringList kReportVariables = {QStringLiteral("单位名称"), QStringLiteral("开始日期"),
                                      QStringLiteral("结束日期"), QStringLiteral("统计期间"),
                                      QStringLiteral("制单人"),   QStringLiteral("业务类别")};

// One shown column: the field name, its caption, and its width as passed to SetFieldProperty.
struct ColumnLabel {
    const char* field;
    const char* label;
    int width;
};

// The columns the list shows, in order; sUseage stays hidden.
const ColumnLabel kColumns[] = {
    {"sID", "编号", 19},          {"dDate", "日期", 19},        {"nAllMoney", "业务金额", 10},
    {"sCustID", "住院号", 8},     {"sCustName", "客户名", 8},   {"nMoney", "收款金额", 8},
    {"nListCount", "业务数量", 8}, {"nListMoney", "业务金额", 8}, {"nListMedicinMoney", "药品金额", 8},
    {"nListCheckMoney", "诊疗金额", 8},
};

QString errorText(const std::exception& e)
{
    // A report error carries its own message and is shown as is. Any other exception goes through
    // the framework's ErrorText.
    if (const auto* report = dynamic_cast<const platform::report::ReportError*>(&e))
        return report->message();
    return framework::ErrorText(e);
}

platform::DbDateEdit* makeDateEditor(QWidget* parent, const char* name, const QDate& date)
{
    auto* editor = new platform::DbDateEdit(parent);
    editor->setObjectName(QString::fromLatin1(name));
    editor->setDisplayFormat(kDateFormat);
    editor->setCalendarPopup(true);
    // The time is set to midnight, so only the date part of the value matters.
    editor->setDateTime(QDateTime(date, QTime(0, 0)));
    return editor;
}

QCheckBox* makeCheckBox(QWidget* parent, const char* name, const QString& caption, bool checked)
{
    auto* box = new QCheckBox(caption, parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setChecked(checked);
    return box;
}

using platform::Glyph;

// The order matters: buildToolBar takes the four actions back by position 0 to 3.
const framework::MenuItem kTools[] = {
    {.name = "cmd_Refresh", .caption = "&R刷新", .command = &TFrm_SaleCount::cmd_RefreshClick, .hint = "刷新统计",
     .glyph = Glyph::Refresh},
    {.name = "cmd_View", .caption = "&L调阅单据", .command = &TFrm_SaleCount::cmd_ViewClick, .glyph = Glyph::Find},
    {.name = "cmd_Print",
     .caption = "&P打印",
     .command = &TFrm_SaleCount::cmd_PrintClick,
     .separatorBefore = true,
     .glyph = Glyph::Print},
    {.name = "cmd_Quit",
     .caption = "&Q返回上级",
     .command = &TFrm_SaleCount::cmd_QuitClick,
     .separatorBefore = true,
     .glyph = Glyph::Quit},
};

}  // namespace

TFrm_SaleCount::TFrm_SaleCount(QWidget* parent) : framework::TFrm_Base(framework::BaseVersion::V1, parent)
{
    setObjectName(QStringLiteral("Frm_SaleCount"));
    setWindowTitle(QStringLiteral("业务统计表"));

    Qry_Main = new platform::Dataset(this);
    Qry_Main->setObjectName(QStringLiteral("Qry_Main"));
    // Both the query and the grid are read-only, so the list can never write back to the bills.
    Qry_Main->setReadOnly(true);
    // Without the data module, the query has no connection until one is set later, and running it
    // fails inside runQuery's catch.
    if (framework::DMain)
        Qry_Main->setConnection(framework::DMain->Conn_Main);

    GridView = new platform::DataGrid(this);
    GridView->setObjectName(QStringLiteral("Grd_Main"));
    GridView->setDataset(Qry_Main);
    GridView->setReadOnly(true);
    GridView->setFooterVisible(true);
    if (framework::DMain) {
        const framework::TDMain& dm = *framework::DMain;
        GridView->applyStyle(platform::GridStyleRole::Background, dm.style(QStringLiteral("MoneyGreen")));
        GridView->applyStyle(platform::GridStyleRole::Content, dm.style(QStringLiteral("Summer")));
        GridView->applyStyle(platform::GridStyleRole::Footer, dm.style(QStringLiteral("Dark")));
        GridView->applyStyle(platform::GridStyleRole::Header, dm.style(QStringLiteral("Golden")));
    }

    Rpt_Main = new platform::report::Report(this);
    Rpt_Main->setObjectName(QStringLiteral("Rpt_Main"));
    // The template reaches the query through the dataset name RDD_Main.
    Rpt_Main->setDataset(QStringLiteral("RDD_Main"), Qry_Main);
    Rpt_Main->setVariableHandler([this](const QString& name) { return Rpt_MainGetValue(name); });
    // The designer is offered the same variable names that Rpt_MainGetValue answers.
    platform::report::OfferDesign(*Rpt_Main, [] { return kReportVariables; });

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // The tool bar goes on top, the grid takes all the stretch, and the filter panel sits at the
    // bottom.
    layout->addWidget(buildToolBar());
    layout->addWidget(GridView, 1);
    layout->addWidget(buildFilterPanel());

    // FormCreate comes after buildFilterPanel, since it sets up txt_FUser and the grid, which must
    // exist by then.
    FormCreate();
}

TFrm_SaleCount::~TFrm_SaleCount() = default;

QString TFrm_SaleCount::templateName()
{
    return QStringLiteral("业务统计表.rmf");
}

QWidget* TFrm_SaleCount::buildToolBar()
{
    auto* bar = new QToolBar(this);
    bar->setObjectName(QStringLiteral("ToolBar1"));
    bar->setMovable(false);
    const QList<QAction*> tools = framework::AddWindowTools(*this, bar, kTools);
    // These indices follow the order of kTools.
    cmd_Refresh = tools.at(0);
    cmd_View = tools.at(1);
    cmd_Print = tools.at(2);
    cmd_Quit = tools.at(3);
    return bar;
}

QWidget* TFrm_SaleCount::buildFilterPanel()
{
    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("Panel_Bottom"));
    auto* row = new QHBoxLayout(panel);

    // The window opens with only outpatient bills ticked and a range from 30 days before today to
    // today.
    chk_Sale = makeCheckBox(panel, "chk_Sale", QStringLiteral("门诊业务："), true);
    chk_Pay = makeCheckBox(panel, "chk_Pay", QStringLiteral("住院业务："), false);
    txt_FUser = new platform::ButtonEdit(panel);
    txt_FUser->setObjectName(QStringLiteral("txt_FUser"));
    txt_FUser->setReadOnly(true);
    // The choice can be undone: Delete empties the field, and an empty
    // field lists the bills of every maker.
    txt_FUser->setClearable(true);
    txt_FUser->setToolTip(QStringLiteral("按 Delete 键清除制单人"));
    // Emptying the text also drops the key, and an empty key means no maker filter. Text set by
    // picking is non-empty and leaves the key alone.
    framework::ConnectCommand(txt_FUser, &QLineEdit::textChanged, this, [this](const QString& text) {
        if (text.isEmpty())
            txt_FUser->values().vUserValue1 = QString();
    });
    chk_Clip = makeCheckBox(panel, "chk_Clip", QStringLiteral("脚本监视"), false);
    const QDate today = QDate::currentDate();
    dtp_Begin = makeDateEditor(panel, "dtp_Begin", today.addDays(-30));
    dtp_End = makeDateEditor(panel, "dtp_End", today);

    row->addWidget(chk_Sale);
    row->addWidget(chk_Pay);
    row->addWidget(new QLabel(QStringLiteral("制单人:"), panel));
    row->addWidget(txt_FUser);
    row->addWidget(chk_Clip);
    row->addWidget(new QLabel(QStringLiteral("业务日期>="), panel));
    row->addWidget(dtp_Begin);
    row->addWidget(new QLabel(QStringLiteral("<="), panel));
    row->addWidget(dtp_End);
    row->addStretch(1);
    return panel;
}

void TFrm_SaleCount::FormCreate()
{
    // The bill maker is picked from the employees; the key chosen goes to
    // vUserValue1, the name (what bills store) into the text.
    txt_FUser->clear();
    // The handler is set only once, so running FormCreate again keeps the existing handler instead
    // of adding or replacing it.
    if (!txt_FUser->hasButtonHandler())
        txt_FUser->setButtonHandler([this](platform::ButtonEdit& editor, int) { SelectClick(editor); });
    txt_FUser->values().vUserValue1 = QString();
    // vUserValue2 is the table SelectClick lists, and vUserValue3 its filter, here empty.
    txt_FUser->values().vUserValue2 = QStringLiteral("Employee");
    txt_FUser->values().vUserValue3 = QString();
    // The grid has no columns until the first refresh draws them from the query.
    GridView->setColumns({});
}

SaleCountFilter TFrm_SaleCount::currentFilter() const
{
    SaleCountFilter filter;
    // An empty date editor leaves that bound unset, so the range is open on that side.
    if (!dtp_Begin->isEmpty())
        filter.dBegin = dtp_Begin->date();
    if (!dtp_End->isEmpty())
        filter.dEnd = dtp_End->date();
    // The filter test uses the key, but the value passed is the name text, which is what bills
    // store.
    if (!platform::var::toText(txt_FUser->values().vUserValue1).isEmpty())
        filter.sUser = txt_FUser->text();
    filter.lSale = chk_Sale->isChecked();
    filter.lPay = chk_Pay->isChecked();
    return filter;
}

void TFrm_SaleCount::cmd_RefreshClick()
{
    runQuery();
}

bool TFrm_SaleCount::runQuery()
{
    // The busy state lasts for this whole call, including the error path.
    platform::BusyGrid busy(GridView);
    try {
        // The query is closed before new SQL and parameters are set. Every parameter the builder
        // returns is copied over.
        Qry_Main->close();
        const SaleCountSql query = BuildSaleCountSql(currentFilter());
        Qry_Main->setSql(query.sql);
        for (auto it = query.params.cbegin(); it != query.params.cend(); ++it)
            Qry_Main->setParam(it.key(), it.value());
        // The description is copied before the open, so the SQL of a failing query is still on the
        // clipboard.
        if (chk_Clip->isChecked())
            QApplication::clipboard()->setText(DescribeSaleCountSql(query));
        Qry_Main->open();
        // Labels are set after the open, because the query's fields only exist then.
        SetCountLabels(Qry_Main);
        framework::DrawDataGrid(GridView, Qry_Main, true, true, true);
        // The footers count the bill numbers and sum the received and total amounts.
        framework::SetColumnSummary(GridView, QStringLiteral("sID"), int(platform::SummaryKind::Count), QString());
        framework::SetColumnSummary(GridView, QStringLiteral("nMoney"), int(platform::SummaryKind::Sum), QString());
        framework::SetColumnSummary(GridView, QStringLiteral("nAllMoney"), int(platform::SummaryKind::Sum),
                                    QString());
        return true;
    } catch (const std::exception& e) {
        // On any error the query is left closed, so the grid does not keep showing the previous
        // result. The false result is ignored by cmd_RefreshClick.
        Qry_Main->close();
        // Where the start said there is no database to read, once was enough.
        if (!framework::Frm_MDI || !framework::Frm_MDI->MainDatabaseUnavailable())
            framework::ShowPlainMessage(QStringLiteral("[runQuery]统计出错！\r") + errorText(e));
        return false;
    }
}

void TFrm_SaleCount::SetCountLabels(platform::Dataset* query)
{
    // Every field is first reset with an empty caption. Only the fields in kColumns then get a
    // caption and width, so sUseage and any other field keep only the reset.
    for (const platform::Field& field : query->fields())
        framework::SetFieldProperty(query, field.name, QString(), -1, false, true);
    for (const ColumnLabel& column : kColumns) {
        framework::SetFieldProperty(query, QString::fromLatin1(column.field), QString::fromUtf8(column.label),
                                    column.width, true, false);
    }
}

void TFrm_SaleCount::SelectClick(platform::ButtonEdit& sender)
{
    try {
        // The main window supplies the picker's environment, so without it the picker is not shown
        // and the error is reported.
        if (!framework::Frm_MDI)
            throw framework::KtError(QStringLiteral("主窗口不存在。"));
        framework::_SelectBase request{};
        request.Env = framework::Frm_MDI->AppEnvironment;
        request.sTable = platform::var::toText(sender.values().vUserValue2);
        request.sFilter = platform::var::toText(sender.values().vUserValue3);
        platform::Connection* connection = Qry_Main->connection();
        // A picker that returns false clears both the name and the key, so cancelling removes the
        // maker filter.
        if (!framework::SelectBase(&connection, QString(), &request, 0, -1, false)) {
            // Cancelling the picker takes the filter off.
            sender.clear();
            sender.values().vUserValue1 = QString();
            return;
        }
        // The text is set before the key. Its textChanged handler sees a non-empty name and does
        // not wipe the key that follows.
        sender.setText(platform::var::toText(request.vName));
        sender.values().vUserValue1 = request.vKey;
    } catch (const std::exception& e) {
        framework::ShowPlainMessage(QStringLiteral("[SelectClick]选择资料出错！\r") + errorText(e));
    }
}

void TFrm_SaleCount::cmd_ViewClick()
{
    // Nothing opens when there is no row or no main window to show the bill in.
    if (!Qry_Main->isOpen() || Qry_Main->isEmpty() || !framework::Frm_MDI)
        return;
    bool ok = false;
    // sUseage is trimmed before the number is read. A row whose kind equals the outpatient code
    // opens as an outpatient bill; any other value, even one that is not a number, opens as a
    // discharge bill.
    const int kind = platform::var::toText(Qry_Main->value(QStringLiteral("sUseage"))).trimmed().toInt(&ok);
    const QString billID = platform::var::toText(Qry_Main->value(QStringLiteral("sID")));
    if (ok && kind == kOutpatientBill.toInt())
        framework::Frm_MDI->ViewBill(billID);
    else
        framework::Frm_MDI->ViewPayBill(billID);
}

void TFrm_SaleCount::cmd_PrintClick()
{
    if (!framework::Frm_MDI)
        return;
    // The check looks at whether the query is open, not at whether it has rows, so an empty result
    // still goes on to the template.
    if (!Qry_Main->isOpen()) {
        // Before the first refresh there is no list the template could draw.
        platform::dialogs().information(QStringLiteral("还没有统计数据可以打印，请先按“刷新”统计。"),
                                        windowTitle());
        return;
    }
    try {
        // A missing or broken template is said so; the list is never printed blank.
        Rpt_Main->loadFromFile(framework::Frm_MDI->PrintFile(templateName()));
        Rpt_Main->showPreview(this);
    } catch (const std::exception& e) {
        framework::ShowPlainMessage(QStringLiteral("[cmd_PrintClick]打印出错！\r") + errorText(e));
    }
}

void TFrm_SaleCount::cmd_QuitClick()
{
    close();
}

// Each variable is built from the panel's current state, not from the filter of the last refresh.
// Unknown names get nullopt.
std::optional<QVariant> TFrm_SaleCount::Rpt_MainGetValue(const QString& name) const
{
    if (name == QStringLiteral("单位名称"))
        return framework::Frm_MDI ? QVariant(framework::Frm_MDI->sRegName) : QVariant(QString());
    if (name == QStringLiteral("开始日期"))
        return dtp_Begin->isEmpty() ? QString() : dtp_Begin->date().toString(kDateFormat);
    if (name == QStringLiteral("结束日期"))
        return dtp_End->isEmpty() ? QString() : dtp_End->date().toString(kDateFormat);
    // For example, a start date with an empty end gives "begin 起", an end alone gives "至 end", and
    // neither gives "不限".
    if (name == QStringLiteral("统计期间")) {
        const QString begin = dtp_Begin->isEmpty() ? QString() : dtp_Begin->date().toString(kDateFormat);
        const QString end = dtp_End->isEmpty() ? QString() : dtp_End->date().toString(kDateFormat);
        if (begin.isEmpty() && end.isEmpty())
            return QStringLiteral("不限");
        if (end.isEmpty())
            return QStringLiteral("%1 起").arg(begin);
        if (begin.isEmpty())
            return QStringLiteral("至 %1").arg(end);
        return QStringLiteral("%1 至 %2").arg(begin, end);
    }
    // As in currentFilter, the key decides: an empty key prints "全部" whatever text is shown.
    if (name == QStringLiteral("制单人"))
        return platform::var::toText(txt_FUser->values().vUserValue1).isEmpty() ? QStringLiteral("全部")
                                                                                 : txt_FUser->text();
    if (name == QStringLiteral("业务类别")) {
        if (chk_Sale->isChecked() && chk_Pay->isChecked())
            return QStringLiteral("门诊、住院");
        if (chk_Sale->isChecked())
            return QStringLiteral("门诊");
        if (chk_Pay->isChecked())
            return QStringLiteral("住院");
        // Ticking neither kind prints "全部".
        return QStringLiteral("全部");
    }
    return std::nullopt;
}

}  // namespace billwright
