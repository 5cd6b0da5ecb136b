#include "WorkLookups.h"

#include "Dataset.h"
#include "DbComboBox.h"
#include "SqlParams.h"
#include "Variants.h"

namespace carewick {

namespace {

using platform::var::toText;

QString tableName(const QString& table)
{
    return platform::safeIdentifier(table, QStringLiteral("表名"));
}

}  // namespace

QVariant CurrentFieldValue(const platform::Dataset* query, const QString& field)
{
    if (!query || !query->isOpen() || !query->hasCurrent())
        return platform::var::null();
    const int index = query->fieldIndex(field);
    return index < 0 ? platform::var::null() : query->value(index);
}

bool HasNoRows(const platform::Dataset* query)
{
    return !query || !query->isOpen() || query->isEmpty();
}

QVariant LookUpName(platform::Dataset& query, const QString& table, const QString& keyField, const QVariant& key)
{
    const QString keyName = keyField.isEmpty() ? QStringLiteral("sID") : keyField;
    query.close();
    query.setSql(QStringLiteral("Select sName From ") + tableName(table) + QStringLiteral(" Where ")
                 + platform::safeIdentifier(keyName, QStringLiteral("字段名")) + QStringLiteral("=:vKey"));
    query.setParam(QStringLiteral("vKey"), toText(key));
    query.open();
    return query.isEmpty() ? platform::var::null() : query.value(0);
}

std::optional<QVariant> NameOfKey(platform::Dataset& query, const QString& table, const QVariant& key)
{
    query.close();
    query.setSql(QStringLiteral("Select * From ") + tableName(table) + QStringLiteral(" Where sID=:vKey"));
    query.setParam(QStringLiteral("vKey"), key);
    query.open();
    if (query.isEmpty())
        return std::nullopt;
    return CurrentFieldValue(&query, QStringLiteral("sName"));
}

std::optional<LookupRow> DefaultLookupRow(platform::Dataset& query, const QString& table, const QString& filter)
{
    QString sql = QStringLiteral("Select * From ") + tableName(table);
    if (!filter.isEmpty())
        sql += QStringLiteral("\nWhere ") + filter;
    query.close();
    query.setSql(sql);
    query.open();
    if (query.isEmpty())
        return std::nullopt;
    return LookupRow{CurrentFieldValue(&query, QStringLiteral("sID")), CurrentFieldValue(&query, QStringLiteral("sName"))};
}

void FillValueItems(platform::Dataset& query, platform::DbComboBox& combo, const QString& sql,
                    const QVariantMap& params)
{
    query.close();
    query.setSql(sql);
    for (auto it = params.begin(); it != params.end(); ++it)
        query.setParam(it.key(), it.value());
    query.open();
    const int id = query.fieldIndex(QStringLiteral("sID"));
    const int name = query.fieldIndex(QStringLiteral("sName"));
    for (int row = 0; row < query.recordCount(); ++row)
        combo.addValueItem(toText(query.valueAt(row, name)), query.valueAt(row, id));
    query.close();
}

void FillBaseInfoItems(platform::Dataset& query, platform::DbComboBox& combo, const QString& kind)
{
    FillValueItems(query, combo, QStringLiteral("select distinct * from BaseInfo where sUseage=:kind order by sID"),
                   {{QStringLiteral("kind"), kind}});
}

void FillCountyItems(platform::Dataset& query, platform::DbComboBox& combo)
{
    FillValueItems(query, combo, QStringLiteral("select distinct * from XianQu order by sID"));
}

}  // namespace carewick
