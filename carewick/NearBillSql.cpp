/*
 * Builds the select that looks up the neighbouring bill number. It first checks the operator, then
 * builds the where clause from the usage code, an optional LIKE prefix, an optional comparison
 * with the current number and the caller's extra condition. It orders by number and lets the
 * dialect keep only the first row.
 */
#include "NearBillSql.h"

#include "Dialect.h"
#include "KtError.h"
#include "LikePattern.h"
#include "SqlParams.h"

#include <QStringList>

namespace carewick {

QString FindNearBillIDSql(platform::Dialect Dialect, const QString& BillTable, const QString& ListTable,
                          const QString& Operator, bool HasCurrent, bool UsePrefix, const QString& ExtraCondition,
                          bool JoinList)
{
    static const QStringList operators = {QStringLiteral("<"),  QStringLiteral(">"), QStringLiteral("<="),
                                          QStringLiteral(">="), QStringLiteral("="), QStringLiteral("<>")};
    const QString op = Operator.trimmed();
    // With no current number there is nothing to compare against, so the operator is neither
    // checked nor used in the where clause.
    const bool compare = !op.isEmpty() && HasCurrent;
    if (compare && !operators.contains(op))
        throw framework::KtError(QStringLiteral("比较符“%1”不合法。").arg(Operator));
    QString condition = QStringLiteral("Bill.sUseage=:useage");
    if (UsePrefix)
        condition += QStringLiteral(" And Bill.sID Like :prefix") + platform::likeEscapeClause() + u' ';
    if (compare)
        condition += QStringLiteral(" And Bill.sID") + op + QStringLiteral(":current ");
    QString sql = QStringLiteral("Select Bill.sID From ") + platform::safeIdentifier(BillTable, QStringLiteral("表名"))
                  + QStringLiteral(" As Bill ");
    if (JoinList)
        sql += QStringLiteral("Inner Join ") + platform::safeIdentifier(ListTable, QStringLiteral("表名"))
               + QStringLiteral(" As List on Bill.sID=List.sID ");
    sql += QStringLiteral(" Where 1=1  And ") + condition;
    if (!ExtraCondition.isEmpty())
        sql += QStringLiteral(" And (") + ExtraCondition + u')';
    sql += QStringLiteral(" Order By Bill.sID ");
    // Any operator holding '<' ('<', '<=', '<>') sorts descending, so the first row is the nearest
    // lower number. This is tested on the operator alone, even when no current number was given.
    if (op.contains(u'<'))
        sql += QStringLiteral(" Desc ");
    return platform::dialect::firstRowOnly(Dialect, sql);
}

}  // namespace carewick
