#pragma once
// The few statements that differ between the embedded engine (SQLite) and
// SQL Server (T-SQL) are built here; everything else is written once in SQL
// both accept.
#include <QString>
#include <QStringList>

namespace platform {

enum class Dialect { SQLite, TSql };

namespace dialect {

/// Wraps a complete SELECT so only its first row comes back.
/// SQLite appends "Limit 1"; T-SQL inserts "Top 1" after the leading "Select".
QString firstRowOnly(Dialect d, const QString& select);
/// The first n characters of a text expression.
QString left(Dialect d, const QString& expr, int n);
/// The length of a text expression.
QString length(Dialect d, const QString& expr);
/// The expression without surrounding blanks.
QString trim(Dialect d, const QString& expr);
/// "lhs = rhs" compared without regard to letter case, as the key columns
/// compare. SQLite functions such as substr() drop the column's NOCASE
/// collation, so the comparison names it; SQL Server's collation already
/// ignores case.
QString equalsIgnoringCase(Dialect d, const QString& lhs, const QString& rhs);
/// A date expression moved by a number of days (the number may be an expression).
QString addDays(Dialect d, const QString& dateExpr, const QString& days);
/// Query that lists the databases (embedded engine: none; answered from files).
QString listDatabases(Dialect d);
/// Query that gives the key of the row just inserted on this connection.
QString lastInsertId(Dialect d);
/// Query of one table's columns (its one "?" parameter is the table name):
/// name, declared type, not-null flag, primary-key flag, identity flag.
QString tableColumns(Dialect d);
/// The statements of a script, one at a time: SQLite statements end at a
/// ";" that completes them (a trigger's body keeps its own); T-SQL batches
/// end at lines holding only "GO".
QStringList splitScript(Dialect d, const QString& script);
/// Whole years between two date expressions, counted as year boundaries
/// crossed (31 Dec 1950 to 1 Jun 2008 is 58): T-SQL datediff(year, ...),
/// SQLite the difference of the two calendar years.
QString yearsBetween(Dialect d, const QString& fromDate, const QString& toDate);
/// A condition: the text expression is not empty and holds digits only.
QString isAllDigits(Dialect d, const QString& expr);

// --- server objects of the main database --------------------------------------
// On SQL Server they are procedures of data/sqlserver/main; the embedded
// engine runs plain SQL. A program's own objects are in its own dialect
// module.

/// Statements that empty the working tables of a newly created main database,
/// run in order on it (T-SQL: the procedure InitializeDataBase).
QStringList initializeDataBase(Dialect d);
/// The tables initializeDataBase empties on the embedded engine, in order.
/// The T-SQL procedure empties the same ones.
QStringList initializedTables();

}  // namespace dialect
}  // namespace platform
