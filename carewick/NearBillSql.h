#pragma once
// The statement that finds the bill number next to a given one within a
// usage code, for stepping through bills in a work window.
#include <QString>

namespace platform {
enum class Dialect;
}

namespace carewick {

/// The select with its parameters :useage, :prefix (a LIKE prefix, escaped)
/// and :current; the first row only. Without a current number the operator
/// is left out; an operator holding "<" orders downwards. The extra
/// condition is the window's own SQL. Throws for a table name that is not
/// [A-Za-z0-9_] or an operator other than <, >, <=, >=, =, <>.
QString FindNearBillIDSql(platform::Dialect Dialect, const QString& BillTable, const QString& ListTable,
                          const QString& Operator, bool HasCurrent, bool UsePrefix, const QString& ExtraCondition,
                          bool JoinList);

}  // namespace carewick
