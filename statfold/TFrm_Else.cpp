/*
 * Prints one report type's summary over a date range. The type button runs the picker, which
 * stores the type key in sSelectedType and resets the title. Printing first checks, in order, the
 * type, the three dates, that the type has a summary function, and that the range is not reversed.
 * It then builds the dialect's period query for that function and binds dBegin, dEnd and sUseage.
 * Next it loads the type's template from Reports under the base path, binds the rows as
 * RMDBDataSet1 and answers the report's variables through RepGetValue.
 */
#include "TFrm_Else.h"

#include "OptionalDateEdit.h"
#include "ReportTypePicker.h"

#include "ButtonEdit.h"
#include "ChildWindowHost.h"
#include "Connection.h"
#include "Dataset.h"
#include "DesignOffer.h"
#include "GuardedCommand.h"
#include "PlainMessage.h"
#include "StatDialect.h"
#include "DialogService.h"
#include "MainQuery.h"
#include "Report.h"
#include "TFrm_BaseMDI.h"

#include <QDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace statfold {

namespace {

/// What RepGetValue answers, for the designer's field list.
const QStringList kReportVariables = {QStringLiteral("date"),     QStringLiteral("nDay"),
                                      QStringLiteral("title"),    QStringLiteral("起止日期"),
                                      QStringLiteral("单位名称"), QStringLiteral("制表人")};

}  // namespace

// Only year and month are shown, so a range from the 15th of January to the 31st of March of one
// year prints as that year's 01月至03月.
QString PeriodText(const QDate& begin, const QDate& end)
{
    const QString format = QStringLiteral("yyyy年MM月");
    return begin.toString(format) + QStringLiteral("至") + end.toString(format);
}

QString ReversedRangeText(const QDate& begin, const QDate& end)
{
    // Equal dates count as a sound range; an empty return is what Btn_PrintClick takes as "no
    // error".
    if (begin <= end)
        return QString();
    const QString format = QStringLiteral("yyyy年MM月dd日");
    return QStringLiteral("起始日期%1晚于结束日期%2，请改正日期范围。").arg(begin.toString(format), end.toString(format));
}

// Only types 00001 and 00002 have a summary function; any other key gives an empty string, which
// Btn_PrintClick reports as "no summary report".
QString SummaryFunction(const QString& type)
{
    if (type == QLatin1String("00001"))
        return QStringLiteral("ListSumZhuYuan");
    if (type == QLatin1String("00002"))
        return QStringLiteral("ListSum");
    return QString();
}

// Keys match SummaryFunction's; the file name is appended to the base path's Reports/ folder when
// printing.
QString SummaryTemplate(const QString& type)
{
    if (type == QLatin1String("00001"))
        return QStringLiteral("住院工作统计表其他.rmf");
    if (type == QLatin1String("00002"))
        return QStringLiteral("门诊工作统计表其他.rmf");
    return QString();
}

TFrm_Else::TFrm_Else(QWidget* parent) : framework::TFrm_Base(framework::BaseVersion::V2, parent)
{
    setObjectName(QStringLiteral("Frm_Else"));
    setWindowTitle(QStringLiteral("其他报表打印"));
    resize(420, 300);

    // Both helpers parent the new editor to the dialog and set the object name from a Latin-1
    // literal.
    auto dateEditor = [this](const char* name, const QDate& date) {
        auto* editor = new OptionalDateEdit(this);
        editor->setObjectName(QString::fromLatin1(name));
        editor->setDate(date);
        return editor;
    };
    auto lineEditor = [this](const char* name, const QString& text) {
        auto* editor = new QLineEdit(text, this);
        editor->setObjectName(QString::fromLatin1(name));
        return editor;
    };
    const QDate today = QDate::currentDate();
    const QString regName = framework::Frm_MDI ? framework::Frm_MDI->sRegName : QString();
    // By default the range runs from 90 days before today up to today.
    Dat_Begin = dateEditor("Dat_Begin", today.addDays(-90));
    Dat_End = dateEditor("Dat_End", today);
    Dat_date = dateEditor("Dat_date", today);
    Cbx_Type = new platform::ButtonEdit(this);
    Cbx_Type->setObjectName(QStringLiteral("Cbx_Type"));
    Cbx_Type->setReadOnly(true);  // only the picker fills it
    // The picker runs inside RunCommand, so a failure while picking is shown rather than escaping
    // the button handler.
    Cbx_Type->setButtonHandler(
        [this](platform::ButtonEdit&, int) { framework::RunCommand([this] { Cbx_TypePropertiesButtonClick(); }); });
    Txt_Company = lineEditor("Txt_Company", regName);
    Txt_sName = lineEditor("Txt_sName", framework::Frm_MDI ? framework::Frm_MDI->sUserName : QString());
    // This default title is replaced by the company name plus the report name once a type is
    // picked.
    Txt_Title = lineEditor("Txt_Title", regName + QStringLiteral("统计报表"));

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("日期从"), Dat_Begin);
    form->addRow(QStringLiteral("至"), Dat_End);
    form->addRow(QStringLiteral("报表日期"), Dat_date);
    form->addRow(QStringLiteral("报表名称"), Cbx_Type);
    form->addRow(QStringLiteral("单位名称"), Txt_Company);
    form->addRow(QStringLiteral("制表人"), Txt_sName);
    form->addRow(QStringLiteral("报表标题"), Txt_Title);

    auto* print = new QPushButton(QStringLiteral("&P打印"), this);
    print->setObjectName(QStringLiteral("Btn_Print"));
    print->setDefault(true);
    framework::ConnectCommand(print, &QPushButton::clicked, this, &TFrm_Else::Btn_PrintClick);
    auto* cancel = new QPushButton(QStringLiteral("&C取消"), this);
    cancel->setObjectName(QStringLiteral("Rbtn_Cancel"));
    framework::ConnectCommand(cancel, &QPushButton::clicked, this, [this] { close(); });
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(print);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);

    Qry_QList = masterdata::NewMainQuery(QStringLiteral("Qry_QList"), this);
    Qry_QList->setReadOnly(true);
    Rep = new platform::report::Report(this);
    Rep->setObjectName(QStringLiteral("Rep"));
    // The designer is offered the same variable names that RepGetValue answers.
    platform::report::OfferDesign(*Rep, [] { return kReportVariables; });
}

void TFrm_Else::Cbx_TypePropertiesButtonClick()
{
    // A cancelled picker leaves the type, its key and the title as they were.
    if (const auto picked = PickReportType()) {
        Cbx_Type->setText(picked->name);
        sSelectedType = picked->key;
        const QString regName = framework::Frm_MDI ? framework::Frm_MDI->sRegName : QString();
        Txt_Title->setText(regName + picked->name);
    }
}

void TFrm_Else::Btn_PrintClick()
{
    if (sSelectedType.isEmpty()) {
        platform::dialogs().message(QStringLiteral("请选择报表名称！"), QStringLiteral("报表"), platform::DialogIcon::None,
                                    {platform::DialogButton::Ok});
        return;
    }
    // The first empty date box, in the order of the form, is named in the message and given the
    // focus.
    for (const auto& [editor, label] : {std::pair{Dat_Begin, "日期从"}, std::pair{Dat_End, "至"},
                                        std::pair{Dat_date, "报表日期"}}) {
        if (!editor->hasDate()) {
            framework::ShowPlainMessage(QStringLiteral("请输入“%1”的日期。").arg(QString::fromUtf8(label)));
            editor->setFocus();
            return;
        }
    }
    const QString function = SummaryFunction(sSelectedType);
    if (function.isEmpty()) {
        framework::ShowPlainMessage(QStringLiteral("报表“%1”没有汇总报表。").arg(Cbx_Type->text()));
        return;
    }
    // Else the sheet would come out empty without a word.
    if (const QString reversed = ReversedRangeText(Dat_Begin->date(), Dat_End->date()); !reversed.isEmpty()) {
        framework::ShowPlainMessage(reversed);
        return;
    }
    // Closing first lets the new SQL and parameters take effect on open; a failed query returns
    // false here, so no preview is built from stale rows.
    if (!framework::RunCommand([&] {
        Qry_QList->close();
        platform::Connection* conn = Qry_QList->connection();
        // Without a connection the SQLite form of the query is used.
        Qry_QList->setSql(dialect::periodSummary(conn ? conn->dialect() : platform::Dialect::SQLite, function));
        // Both bounds are passed as midnight at the start of their day.
        Qry_QList->setParam(QStringLiteral("dBegin"), QDateTime(Dat_Begin->date(), QTime(0, 0)));
        Qry_QList->setParam(QStringLiteral("dEnd"), QDateTime(Dat_End->date(), QTime(0, 0)));
        // sUseage carries the picked type key, such as 00001.
        Qry_QList->setParam(QStringLiteral("sUseage"), sSelectedType);
        Qry_QList->open();
    }, QStringLiteral("listsum查询出错！")))
        return;
    framework::RunCommand([&] {
        const QString base = framework::Frm_MDI ? framework::Frm_MDI->sBasePath : QString();
        // The path is the base path plus "Reports/" plus the type's template, with no separator
        // added between base and "Reports/".
        Rep->loadFromFile(base + QStringLiteral("Reports/") + SummaryTemplate(sSelectedType));
        // Old data is cleared before the fresh Qry_QList rows are bound under the name the
        // template expects.
        Rep->clearData();
        Rep->setDataset(QStringLiteral("RMDBDataSet1"), Qry_QList);
        Rep->setVariableHandler([this](const QString& name) { return RepGetValue(name); });
        Rep->showPreview(this);
    }, QStringLiteral("打印出错！"));
}

// The English names match in any case, the Chinese ones only exactly; nDay comes from the current
// row of the last query and is null when it is closed or has no row; any other name gives nullopt.
std::optional<QVariant> TFrm_Else::RepGetValue(const QString& name) const
{
    if (name.compare(QLatin1String("date"), Qt::CaseInsensitive) == 0)
        return QVariant(QDateTime(Dat_date->date(), QTime(0, 0)));
    if (name.compare(QLatin1String("nDay"), Qt::CaseInsensitive) == 0)
        return Qry_QList->isOpen() && Qry_QList->hasCurrent() ? Qry_QList->value(QStringLiteral("nDay")) : QVariant();
    if (name.compare(QLatin1String("title"), Qt::CaseInsensitive) == 0)
        return QVariant(Txt_Title->text());
    if (name == QStringLiteral("起止日期"))
        return QVariant(PeriodText(Dat_Begin->date(), Dat_End->date()));
    if (name == QStringLiteral("单位名称"))
        return QVariant(Txt_Company->text());
    if (name == QStringLiteral("制表人"))
        return QVariant(Txt_sName->text());
    return std::nullopt;
}

}  // namespace statfold
