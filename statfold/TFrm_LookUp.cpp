/*
 * Lists saved report headers from QBill, narrowed by the conditions the query dialog writes into
 * QueryFilter, and reprints the current one. BuildReportListQuery turns the filter into SQL text
 * plus named parameters. Tbtn_SaveClick binds Qry_bill to them, reopens it and rebuilds the grid
 * columns from the reopened fields. Tbtn_PrintClick reads the current sID, reopens Qry_Qbill,
 * Qry_Qlist and Qry_W for that report and its type, and hands them to PreviewMonthReport.
 * Qry_Querys supplies the type names shown in the sUseage column.
 */
#include "TFrm_LookUp.h"
#include "MonthReportPrint.h"

#include "StatFormulas.h"
#include "TFrm_PreLookUp.h"

#include "CommandBars.h"
#include "DataGrid.h"
#include "Dataset.h"
#include "DevProcess.h"
#include "FramedGrid.h"
#include "GuardedCommand.h"
#include "LikePattern.h"
#include "MainQuery.h"
#include "PlainMessage.h"
#include "Report.h"
#include "iPublic.h"

#include <QHeaderView>
#include <QToolBar>
#include <QVBoxLayout>

#include <algorithm>

namespace statfold {

ReportListQuery BuildReportListQuery(const framework::_QmFilter& filter)
{
    ReportListQuery q;
    // The always-true Like on sID gives a WHERE clause that each later condition can join with a
    // leading " and ", whichever of them are present.
    QStringList lines{QStringLiteral("Select * from QBill where sID Like '%'")};
    // Only the date part is bound, at midnight, so the begin day counts from its start.
    if (filter.dBegin.isValid()) {
        lines << QStringLiteral(" and dDate>=:Begin");
        q.params.insert(QStringLiteral("Begin"), QDateTime(filter.dBegin.date(), QTime(0, 0)));
    }
    if (filter.dEnd.isValid()) {
        // Every report of the end day counts, whatever its time.
        lines << QStringLiteral(" and dDate<:End");
        // Example: an end date of the 31st binds the 1st of the next month at 00:00, and the
        // strict less-than keeps a row of the 31st at 23:59.
        q.params.insert(QStringLiteral("End"), QDateTime(filter.dEnd.date().addDays(1), QTime(0, 0)));
    }
    if (!filter.sTypeID.isEmpty()) {
        // The type id is matched as a prefix and bound as a parameter, with the clause likePrefix
        // gives appended after the placeholder.
        const platform::LikePattern like = platform::likePrefix(filter.sTypeID);
        lines << QStringLiteral(" and sUseage like :sUseage") + like.escapeClause;
        q.params.insert(QStringLiteral("sUseage"), like.value);
    }
    // Month, year and day share one rule: an empty text adds nothing, otherwise the field name is
    // both column and parameter, e.g. sMonth "3" adds " and nMonth=:nMonth" bound to toInt("3").
    const std::pair<const QString*, const char*> numbers[] = {
        {&filter.sMonth, "nMonth"}, {&filter.sYear, "nYear"}, {&filter.sDay, "nDay"}};
    for (const auto& [text, name] : numbers) {
        if (text->isEmpty())
            continue;
        const QString field = QString::fromLatin1(name);
        lines << QStringLiteral(" and %1=:%1").arg(field);
        q.params.insert(field, formulas::toInt(*text));
    }
    lines << QStringLiteral(" order by sID");
    // Joined with no separator, since each added piece starts with its own space.
    q.sql = lines.join(QString());
    return q;
}

namespace {

using platform::Glyph;

const framework::MenuItem kTools[] = {
    {.name = "Tbtn_New", .caption = "设置", .command = &TFrm_LookUp::Tbtn_NewClick, .glyph = Glyph::Settings},
    {.name = "Tbtn_Save", .caption = "刷新", .command = &TFrm_LookUp::Tbtn_SaveClick, .glyph = Glyph::Refresh},
    {.name = "Tbtn_Print", .caption = "打印", .command = &TFrm_LookUp::Tbtn_PrintClick, .glyph = Glyph::Print},
    {.name = "Tbtn_Quit", .caption = "返回上级", .command = &QWidget::close, .glyph = Glyph::Quit},
};

}  // namespace

TFrm_LookUp::TFrm_LookUp(QWidget* parent) : framework::TFrm_Base(framework::BaseVersion::V2, parent)
{
    setObjectName(QStringLiteral("Frm_LookUp"));
    setWindowTitle(QStringLiteral("报表查询"));
    // Qry_bill first lists every report header; a refresh later replaces its SQL with the filtered
    // one.
    Qry_bill = masterdata::NewMainQuery(QStringLiteral("Qry_bill"), this, QStringLiteral("select * from QBill order by sID"));
    Qry_bill->setReadOnly(true);
    Qry_Querys = masterdata::NewMainQuery(QStringLiteral("Qry_Querys"), this, QStringLiteral("select * from Querys"));
    Qry_Qbill = masterdata::NewMainQuery(QStringLiteral("Qry_Qbill"), this);
    Qry_Qlist = masterdata::NewMainQuery(QStringLiteral("Qry_Qlist"), this);
    Qry_W = masterdata::NewMainQuery(QStringLiteral("Qry_W"), this);
    Rep = new platform::report::Report(this);
    Rep->setObjectName(QStringLiteral("Rep"));

    auto* tools = new QToolBar(this);
    tools->setObjectName(QStringLiteral("ToolBar1"));
    framework::AddWindowTools(*this, tools, kTools);

    const masterdata::FramedGrid grid =
        masterdata::NewFramedGrid(QStringLiteral("cxGrid1"), QStringLiteral("Cx_QbillView"), this, {});
    Cx_QbillView = grid.view;
    Cx_QbillView->setDataset(Qry_bill);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tools);
    layout->addWidget(grid.frame, 1);
    // The filter starts from InitQmFilter's defaults, but lFilterSet is still false, so the first
    // refresh shows the dialog.
    framework::InitQmFilter(QueryFilter);
}

void TFrm_LookUp::InitData()
{
    framework::TFrm_Base::InitData();
    masterdata::OpenOrRequery(Qry_bill);
    masterdata::OpenOrRequery(Qry_Querys);
    // Columns are built only after the open, because they come from the dataset's fields.
    showColumns();
}

void TFrm_LookUp::showColumns()
{
    framework::SetAFieldView(Qry_bill);
    QList<platform::GridColumn> columns;
    for (const char* name : {"sID", "dDate", "sUseage", "sInputer", "sTitle", "sCompany", "nYear", "nMonth", "nDay",
                             "sComment"}) {
        // A listed name the current SQL doesn't return is skipped, so the grid keeps the order of
        // this list minus absent fields.
        const int index = Qry_bill->fieldIndex(QString::fromLatin1(name));
        if (index >= 0)
            columns << platform::GridColumn::fromField(Qry_bill->field(index), false);
    }
    Cx_QbillView->setColumns(columns);
    Cx_QbillView->setColumnLookup(QStringLiteral("sUseage"), Qry_Querys, QStringLiteral("sID"), QStringLiteral("sName"));
    framework::SetGridReadOnly(Cx_QbillView);
    // The type column shows the type's name, not its five-digit key.
    Cx_QbillView->setColumnWidth(2, 150);
    Cx_QbillView->setColumnWidth(4, 220);
    // No caption is cut ("报表单位" is wider than its field's ten characters).
    for (int column = 0; column < columns.size(); ++column)
        Cx_QbillView->setColumnWidth(column, std::max(Cx_QbillView->columnWidth(column),
                                                      Cx_QbillView->horizontalHeader()->sectionSizeHint(column)));
}

void TFrm_LookUp::Tbtn_NewClick()
{
    // A cancelled dialog leaves lFilterSet as it was, so an earlier accepted filter stays in
    // force.
    if (ShowQueryFilter(QueryFilter))
        lFilterSet = true;
}

void TFrm_LookUp::Tbtn_SaveClick()
{
    // Until a filter has been accepted, refresh asks first; cancelling there leaves the list as it
    // is.
    if (!lFilterSet) {
        if (!ShowQueryFilter(QueryFilter))
            return;
        lFilterSet = true;
    }
    framework::RunCommand([&] {
        const ReportListQuery query = BuildReportListQuery(QueryFilter);
        // The dataset is closed before its SQL and parameters change, and the columns are rebuilt
        // after it reopens.
        Qry_bill->close();
        Qry_bill->setSql(query.sql);
        for (auto it = query.params.begin(); it != query.params.end(); ++it)
            Qry_bill->setParam(it.key(), it.value());
        Qry_bill->open();
        showColumns();
    }, QStringLiteral("查询报表出错！"));
}

void TFrm_LookUp::Tbtn_PrintClick()
{
    // No open list or no current row means there is nothing to print.
    if (!Qry_bill->isOpen() || !Qry_bill->hasCurrent())
        return;
    // The key is read before the command so every reopened dataset keys on the row selected at the
    // click.
    const QVariant sID = Qry_bill->value(QStringLiteral("sID"));
    framework::RunCommand([&] {
        auto reopen = [](platform::Dataset* ds, const QString& sql, const QVariant& key) {
            ds->close();
            ds->setSql(sql);
            ds->setParam(QStringLiteral("sID"), key);
            ds->open();
        };
        reopen(Qry_Qbill, QStringLiteral("select * from QBill where sID=:sID"), sID);
        OpenReportRows(Qry_Qlist, sID);
        // Qry_W is keyed by the report's type (sUseage), so it must be reopened after Qry_Qbill.
        reopen(Qry_W, QStringLiteral("select * from Querys where sID=:sID"), Qry_Qbill->value(QStringLiteral("sUseage")));
        // A header without rows and a type without a template each stop with their own message
        // before any preview.
        if (Qry_Qbill->isEmpty() || Qry_Qlist->isEmpty()) {
            framework::ShowPlainMessage(QStringLiteral("该报表没有明细数据，不能打印！"));
            return;
        }
        if (Qry_W->isEmpty()) {
            framework::ShowPlainMessage(QStringLiteral("找不到该报表类型的报表模板！"));
            return;
        }
        // The day-count callback reads nDay from the reopened stored header, not from the list
        // row.
        PreviewMonthReport(Rep, Qry_W->value(QStringLiteral("sReportFile")).toString(), Qry_Qbill, Qry_Qlist,
                           [this] { return Qry_Qbill->value(QStringLiteral("nDay")); }, this);
    }, QStringLiteral("打印报表出错！"));
}

}  // namespace statfold
