#include "KeyReferences.h"

#include "Connection.h"

#include <QSqlDatabase>
#include <QStringList>

namespace masterdata {

namespace {

/// One kind of row that holds a key of `table` in `column`; `condition`
/// (our own SQL, may be empty) narrows it to the rows that mean that table.
struct KeyUse {
    const char* table;
    const char* usingTable;
    const char* column;
    const char* condition;
    const char* counted;  ///< the measure word and noun after the count
};

const KeyUse kKeyUses[] = {
    {"FitType", "Fittings", "sType", "", "个药品"},
    {"FitType", "ServItem", "sType", "", "个服务项目"},
    {"Fittings", "CList", "sItemID", "IFNULL(sUseage, '') <> '1201043'", "条单据明细"},
    {"ServItem", "CList", "sItemID", "sUseage = '1201043'", "条单据明细"},
    {"Section", "CList", "sSection", "", "条单据明细"},
    {"Section", "Employee", "sSection", "", "名职员"},
    {"Section", "DeptSection", "sSectionID", "", "个部门"},
    {"Section", "QList", "sV1", "", "条统计报表记录"},
};

bool holdsTable(const QStringList& tables, const QString& name)
{
    return tables.contains(name, Qt::CaseInsensitive);
}

}  // namespace

QString DescribeKeyUses(platform::Connection* connection, const QString& table, const QString& key)
{
    if (!connection || key.trimmed().isEmpty())
        return QString();
    const QStringList tables = connection->database().tables();
    QStringList uses;
    for (const KeyUse& use : kKeyUses) {
        const QString usingTable = QString::fromLatin1(use.usingTable);
        if (table.compare(QLatin1String(use.table), Qt::CaseInsensitive) != 0 || !holdsTable(tables, usingTable))
            continue;
        QString sql = QStringLiteral("Select Count(*) From %1 Where %2 = :key").arg(usingTable, QLatin1String(use.column));
        if (*use.condition)
            sql += QStringLiteral(" And (%1)").arg(QLatin1String(use.condition));
        const int count = connection->scalar(sql, {{QStringLiteral("key"), key}}).toInt();
        if (count > 0)
            uses << QString::number(count) + u' ' + QString::fromUtf8(use.counted);
    }
    return uses.join(QStringLiteral("、"));
}

}  // namespace masterdata
