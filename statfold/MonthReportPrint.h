#pragma once
// One month report printed with its type's template, the same from the entry
// window and from the query window: the report row as Rdb_QBill, its section
// rows as Rdb_QList, and the template variable nDay (the month's day count).
#include "Dataset.h"
#include "Report.h"

#include <QString>
#include <QVariant>
#include <QWidget>

#include <functional>

namespace statfold {

/// Opens the rows of report sID into `rows`, in section order.
void OpenReportRows(platform::Dataset* rows, const QVariant& sID);

/// Loads `templateFile` from Reports/ of the installation into `report`,
/// binds the report row and its rows, answers nDay with `dayCount` (not
/// answered when it is empty) and shows the preview over `parent`.
/// Throws when the template cannot be loaded or laid out; nothing is stored.
void PreviewMonthReport(platform::report::Report* report, const QString& templateFile, platform::Dataset* reportRow,
                        platform::Dataset* rows, const std::function<QVariant()>& dayCount, QWidget* parent);

}  // namespace statfold
