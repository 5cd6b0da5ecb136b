/*
 * Gives the text of each statement that differs by dialect; any dialect but SQLite gets the SQL
 * Server form.
 */
#include "StatDialect.h"

#include "DbError.h"

#include <QRegularExpression>

namespace statfold::dialect {

using platform::Dialect;

QString delQListRec(Dialect d)
{
    if (d == Dialect::SQLite)
        return QStringLiteral("Delete From QList Where sID=:sID");
    return QStringLiteral("Exec DelQListRec :sID");
}

QString periodSummary(Dialect d, const QString& function)
{
    // The function name is pasted into the statement rather than bound, so it is checked first:
    // "ListSum" passes, "ListSum;" throws.
    static const QRegularExpression plainName(QStringLiteral("^[A-Za-z0-9_]+$"));
    if (!plainName.match(function).hasMatch())
        throw platform::DbError(QStringLiteral("表函数名称无效：%1").arg(function));
    if (d == Dialect::SQLite)
        return QStringLiteral("Select * From %1(:dBegin, :dEnd, :sUseage)").arg(function);
    return QStringLiteral("Select * From dbo.%1(:dBegin, :dEnd, :sUseage)").arg(function);
}

}  // namespace statfold::dialect
