#pragma once
// The statements of the statistics program that differ between the embedded
// engine (SQLite) and SQL Server: on SQL Server the procedure DelQListRec
// and the table functions of data/sqlserver/main; on the embedded engine
// plain SQL and the table functions this program registers on every SQLite
// connection (PeriodSummary).
#include "Dialect.h"

#include <QString>

namespace statfold::dialect {

/// Deletes every QList row of one report; parameter :sID.
QString delQListRec(platform::Dialect d);
/// Select of a period summary's rows from the table function `function`
/// ("ListSumZhuYuan", "ListSum"); parameters :dBegin, :dEnd (dates) and
/// :sUseage. Throws platform::DbError unless the name is plain (letters,
/// digits, _).
QString periodSummary(platform::Dialect d, const QString& function);

}  // namespace statfold::dialect
