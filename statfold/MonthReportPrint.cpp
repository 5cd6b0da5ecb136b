/*
 * Two helpers shared by the entry and query windows. One reopens a dataset on a report's section
 * rows in sV1 order. The other loads a template, binds the header and rows datasets, offers design
 * with the day-count variable, answers that variable and shows the preview.
 */
#include "MonthReportPrint.h"

#include "Dataset.h"
#include "DesignOffer.h"
#include "Report.h"
#include "TFrm_BaseMDI.h"

#include <optional>

namespace statfold {

void OpenReportRows(platform::Dataset* rows, const QVariant& sID)
{
    // Closing first makes the new SQL and parameter apply to a fresh open.
    rows->close();
    rows->setSql(QStringLiteral("select * from QList where sID=:sID order by sV1"));
    rows->setParam(QStringLiteral("sID"), sID);
    rows->open();
}

void PreviewMonthReport(platform::report::Report* report, const QString& templateFile, platform::Dataset* reportRow,
                        platform::Dataset* rows, const std::function<QVariant()>& dayCount, QWidget* parent)
{
    const QString base = framework::Frm_MDI ? framework::Frm_MDI->sBasePath : QString();
    report->loadFromFile(base + QStringLiteral("Reports/") + templateFile);
    // Data is cleared before the two datasets are bound, so no binding left over from an earlier
    // preview remains.
    report->clearData();
    report->setDataset(QStringLiteral("Rdb_QBill"), reportRow);
    report->setDataset(QStringLiteral("Rdb_QList"), rows);
    // 设计 in the preview: the day count is the one variable these reports ask.
    const QStringList variables = dayCount ? QStringList{QStringLiteral("nday")} : QStringList();
    platform::report::OfferDesign(*report, [variables] { return variables; });
    if (dayCount) {
        report->setVariableHandler([dayCount](const QString& name) -> std::optional<QVariant> {
            // The name comparison ignores case, so "nDay" and "NDAY" are both answered. Any other
            // name returns nullopt and is left to the report.
            if (name.compare(QLatin1String("nday"), Qt::CaseInsensitive) != 0)
                return std::nullopt;
            return dayCount();
        });
    }
    report->showPreview(parent);
}

}  // namespace statfold
