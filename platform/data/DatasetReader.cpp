/*
 * Prepares a SELECT with ":name" parameters on the connection's engine, binds values by name, and
 * runs it into a RowStore. prepare opens the connection if it is closed and turns the named
 * markers into positional ones, keeping each name in order. bind fills those positions from a map.
 * fetch chains the two and gives every field a default label and width.
 */
#include "DatasetReader.h"

#include "Connection.h"
#include "SqlParams.h"
#include "SqlValue.h"
#include "Variants.h"

namespace platform {

namespace {

int defaultWidth(FieldKind kind)
{
    // The default display width by field kind; any kind not listed gets 20.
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

}  // namespace

std::vector<Field> DatasetReader::fetch(Connection& connection, const QString& sql, const QVariantMap& params,
                                        RowStore& store)
{
    const Prepared prepared = prepare(connection, sql);
    bind(prepared, params);
    std::vector<Field> fields = prepared.statement->query(store);
    for (Field& f : fields) {
        f.displayLabel = f.name;
        f.displayWidth = defaultWidth(f.kind);
    }
    return fields;
}

DatasetReader::Prepared DatasetReader::prepare(Connection& connection, const QString& sql)
{
    if (!connection.isOpen())
        connection.open();
    const ParsedSql parsed = parseNamedParams(sql);
    return {connection.engine().prepare(parsed.positional), parsed.occurrences};
}

void DatasetReader::bind(const Prepared& prepared, const QVariantMap& params)
{
    for (int i = 0; i < prepared.occurrences.size(); ++i)
        prepared.statement->bind(i, toSqlValue(params.value(prepared.occurrences[i].toLower(), var::null())));
}

}  // namespace platform
