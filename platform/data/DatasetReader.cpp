#include "DatasetReader.h"

#include "Dataset.h"
#include "DbError.h"
#include "SqlParams.h"
#include "SqliteStatementCache.h"
#include "Variants.h"

#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>

#include <sqlite3.h>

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

FieldKind kindForMetaType(const QSqlField& f)
{
    if (f.isAutoValue())
        return FieldKind::AutoInc;
    switch (f.metaType().id()) {
    case QMetaType::QString: return f.length() > 4000 || f.length() < 0 ? FieldKind::Memo : FieldKind::String;
    case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong: case QMetaType::ULongLong:
    case QMetaType::Short: case QMetaType::UShort: return FieldKind::Integer;
    case QMetaType::Double: case QMetaType::Float: return f.precision() == 4 ? FieldKind::Currency : FieldKind::Float;
    case QMetaType::Bool: return FieldKind::Boolean;
    case QMetaType::QDateTime: return FieldKind::DateTime;
    case QMetaType::QDate: return FieldKind::Date;
    case QMetaType::QTime: return FieldKind::Time;
    case QMetaType::QByteArray: return FieldKind::Blob;
    default: return fieldKindFor(QString(), f.name());
    }
}

}  // namespace

void DatasetReader::fetch(Dataset& ds)
{
    Connection* conn = ds.connection();
    if (!conn)
        throw DbError(QStringLiteral("数据集没有指定数据库连接。"));
    if (!conn->isOpen())
        conn->open();
    if (conn->sqliteHandle())
        fetchSqlite(ds);
    else
        fetchQt(ds);
}

void DatasetReader::fetchSqlite(Dataset& ds)
{
    sqlite3* db = ds.connection()->sqliteHandle();
    SqliteStatement stmt(db, ds.sql());
    stmt.bindNamed(ds.m_params);
    sqlite3_stmt* h = stmt.handle();

    const int columns = sqlite3_column_count(h);
    std::vector<Field> fields(columns);
    for (int c = 0; c < columns; ++c) {
        Field& f = fields[c];
        f.name = QString::fromUtf8(sqlite3_column_name(h, c));
        const char* decl = sqlite3_column_decltype(h, c);
        const char* table = sqlite3_column_table_name(h, c);
        const char* origin = sqlite3_column_origin_name(h, c);
        f.kind = fieldKindFor(decl ? QString::fromUtf8(decl) : QString(), f.name);
        if (table && origin) {
            f.baseTable = QString::fromUtf8(table);
            f.baseColumn = QString::fromUtf8(origin);
            int notNull = 0, primaryKey = 0, autoInc = 0;
            const char* type = nullptr;
            const char* collation = nullptr;
            if (sqlite3_table_column_metadata(db, sqlite3_column_database_name(h, c), table, origin, &type,
                                              &collation, &notNull, &primaryKey, &autoInc) == SQLITE_OK) {
                f.isKey = primaryKey != 0;
                f.required = notNull != 0;
                // An INTEGER PRIMARY KEY is the row id: the database fills it.
                if (autoInc || (primaryKey && type && qstricmp(type, "INTEGER") == 0))
                    f.kind = FieldKind::AutoInc;
            }
        } else {
            f.readOnly = true;  // an expression: nothing to write it back to
        }
        f.displayLabel = f.name;
        f.displayWidth = defaultWidth(f.kind);
    }

    RowStore& store = ds.m_store;
    store.reset(columns);
    while (stmt.step()) {
        const int row = store.addRow();
        for (int c = 0; c < columns; ++c) {
            switch (sqlite3_column_type(h, c)) {
            case SQLITE_INTEGER:
                store.setInteger(row, c, sqlite3_column_int64(h, c));
                break;
            case SQLITE_FLOAT:
                store.setReal(row, c, sqlite3_column_double(h, c));
                break;
            case SQLITE_TEXT: {
                const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(h, c));
                store.setText(row, c, text, sqlite3_column_bytes(h, c));
                break;
            }
            case SQLITE_BLOB: {
                const void* blob = sqlite3_column_blob(h, c);
                store.setBlob(row, c, blob, sqlite3_column_bytes(h, c));
                break;
            }
            default:
                break;  // Null
            }
        }
    }
    ds.m_fields = std::move(fields);
    ds.m_order.resize(std::size_t(store.rowCount()));
    for (int i = 0; i < store.rowCount(); ++i)
        ds.m_order[std::size_t(i)] = i;
}

void DatasetReader::fetchQt(Dataset& ds)
{
    const ParsedSql parsed = parseNamedParams(ds.sql());
    QSqlQuery query(ds.connection()->database());
    query.setForwardOnly(true);
    if (!query.prepare(parsed.positional))
        throw DbError(query.lastError().text() + QStringLiteral("\r") + ds.sql());
    for (const QString& name : parsed.occurrences)
        query.addBindValue(ds.m_params.value(name.toLower(), var::null()));
    if (!query.exec())
        throw DbError(query.lastError().text() + QStringLiteral("\r") + ds.sql());

    const QSqlRecord record = query.record();
    std::vector<Field> fields(record.count());
    for (int c = 0; c < record.count(); ++c) {
        const QSqlField qf = record.field(c);
        Field& f = fields[c];
        f.name = qf.name();
        f.kind = kindForMetaType(qf);
        f.baseTable = qf.tableName();
        f.baseColumn = qf.name();
        f.required = qf.requiredStatus() == QSqlField::Required;
        f.displayLabel = f.name;
        f.displayWidth = defaultWidth(f.kind);
    }
    RowStore& store = ds.m_store;
    store.reset(int(fields.size()));
    while (query.next()) {
        const int row = store.addRow();
        for (int c = 0; c < int(fields.size()); ++c)
            store.set(row, c, query.value(c));
    }
    ds.m_fields = std::move(fields);
    ds.m_order.resize(std::size_t(store.rowCount()));
    for (int i = 0; i < store.rowCount(); ++i)
        ds.m_order[std::size_t(i)] = i;
}

}  // namespace platform
