#include "DatasetReader.h"

#include "Connection.h"
#include "SqlParams.h"
#include "SqlValue.h"
#include "Variants.h"

namespace platform {

namespace {

int defaultWidth(FieldKind kind)
{
    switch (kind) {
    case FieldKind::Boolean: return 5;
    case FieldKind::Integer: case FieldKind::AutoInc: return 10;
    case FieldKind::Float: case FieldKind::Currency: return 12;
    case FieldKind::Date: return 10;
    case FieldKind::DateTime: return 19;
    case FieldKind::Memo: return 30;
    default: return 20;
    }
}

std::unique_ptr<SqlStatement> prepareBound(Connection& connection, const QString& sql, const QVariantMap& params)
{
    if (!connection.isOpen())
        connection.open();
    const ParsedSql parsed = parseNamedParams(sql);
    std::unique_ptr<SqlStatement> statement = connection.engine().prepare(parsed.positional);
    for (int i = 0; i < parsed.occurrences.size(); ++i)
        statement->bind(i, toSqlValue(params.value(parsed.occurrences[i].toLower(), var::null())));
    return statement;
}

}  // namespace

std::vector<Field> DatasetReader::fetch(Connection& connection, const QString& sql, const QVariantMap& params,
                                        RowStore& store)
{
    std::vector<Field> fields = prepareBound(connection, sql, params)->query(store);
    for (Field& f : fields) {
        f.displayLabel = f.name;
        f.displayWidth = defaultWidth(f.kind);
    }
    return fields;
}

void DatasetReader::append(Connection& connection, const QString& sql, const QVariantMap& params, RowStore& store)
{
    prepareBound(connection, sql, params)->appendRows(store);
}

}  // namespace platform
