/*
 * Wraps one prepared SQLite statement, turning 0-based bind positions into SQLite's 1-based
 * indexes. Every run (execute, query, appendRows, firstBlob) steps the statement and resets it on
 * the way out through ResetOnExit, leaving a kept statement ready for its next binds. Query
 * results are read straight into a RowStore cell by cell, and columns are described from SQLite's
 * column metadata. Every failure goes through fail(), which builds a DbError from the connection's
 * error and the statement's SQL.
 */
#include "SqliteStatement.h"

#include "BusyWait.h"
#include "DbError.h"
#include "EngineFailure.h"
#include "SqlValue.h"
#include "Variants.h"

#include <sqlite3.h>

namespace platform {

namespace {

/// Resets a statement when a run ends, however it ends. Cells lent for a
/// run stay bound after it but are never read again: every run of a kept
/// statement binds each of its parameters first.
class ResetOnExit {
public:
    explicit ResetOnExit(sqlite3_stmt* stmt) : m_stmt(stmt) {}
    ~ResetOnExit() { sqlite3_reset(m_stmt); }
    ResetOnExit(const ResetOnExit&) = delete;
    ResetOnExit& operator=(const ResetOnExit&) = delete;

private:
    sqlite3_stmt* m_stmt;
};

}  // namespace

SqliteStatement::SqliteStatement(sqlite3* db, const QString& sql, bool persistent) : m_db(db)
{
    const QByteArray utf8 = sql.toUtf8();
    const unsigned flags = persistent ? SQLITE_PREPARE_PERSISTENT : 0;
    // A prepare failure finalizes whatever handle SQLite left, then throws with the SQL text.
    // Persistent statements are flagged so SQLite expects them to live long.
    if (sqlite3_prepare_v3(db, utf8.constData(), static_cast<int>(utf8.size()), flags, &m_stmt, nullptr) != SQLITE_OK) {
        const QString message = QString::fromUtf8(sqlite3_errmsg(db));
        const int code = sqlite3_extended_errcode(db);
        sqlite3_finalize(m_stmt);
        const EngineFailure failure = sqliteFailure(code, message);
        throw DbError(statementFailureText(failure, message, sql), failure);
    }
}

SqliteStatement::~SqliteStatement()
{
    sqlite3_finalize(m_stmt);
}

void SqliteStatement::bind(int position, const QVariant& sqlValue)
{
    const int index = position + 1;
    if (var::isNullOrEmpty(sqlValue)) {
        check(sqlite3_bind_null(m_stmt, index));
        return;
    }
    switch (sqlValue.metaType().id()) {
    case QMetaType::LongLong:
        check(sqlite3_bind_int64(m_stmt, index, sqlValue.toLongLong()));
        return;
    case QMetaType::Double:
        check(sqlite3_bind_double(m_stmt, index, sqlValue.toDouble()));
        return;
    case QMetaType::QByteArray: {
        const QByteArray bytes = sqlValue.toByteArray();
        // SQLITE_TRANSIENT makes SQLite copy the bytes, which is needed because the local copy
        // dies when this case returns.
        check(sqlite3_bind_blob64(m_stmt, index, bytes.constData(), sqlite3_uint64(bytes.size()), SQLITE_TRANSIENT));
        return;
    }
    case QMetaType::QString: {
        const QString text = sqlValue.toString();
        // The length is in bytes, two per UTF-16 code unit, so 'abc' passes 6.
        check(sqlite3_bind_text16(m_stmt, index, text.utf16(), static_cast<int>(text.size() * 2), SQLITE_TRANSIENT));
        return;
    }
    default:
        // toSqlValue turns any other type into a qlonglong, double, QByteArray or QString, so this
        // recursion ends at the next level.
        bind(position, toSqlValue(sqlValue));
        return;
    }
}

void SqliteStatement::bind(int position, const RowStore& store, const RowStore::Cell& cell, FieldKind kind)
{
    // Posting binds straight from the stored cells, with no QVariant between;
    // texts and blobs are lent, not copied: the store keeps them in place
    // until the run ends, which lets go of them.
    const int index = position + 1;
    switch (cell.type()) {
    case RowStore::Cell::Type::Integer:
        if (kind == FieldKind::Boolean)
            check(sqlite3_bind_int64(m_stmt, index, cell.integer() != 0 ? 1 : 0));
        else
            check(sqlite3_bind_int64(m_stmt, index, cell.integer()));
        return;
    case RowStore::Cell::Type::Real:
        if (kind == FieldKind::Boolean)
            check(sqlite3_bind_int64(m_stmt, index, cell.real() != 0.0 ? 1 : 0));
        else
            check(sqlite3_bind_double(m_stmt, index, cell.real()));
        return;
    case RowStore::Cell::Type::Text: {
        const QByteArrayView text = cell.bytes();
        // SQLITE_STATIC lends the store's bytes with no copy, passed to bind_text as UTF-8 with an
        // explicit length.
        check(sqlite3_bind_text(m_stmt, index, text.data(), static_cast<int>(text.size()), SQLITE_STATIC));
        return;
    }
    case RowStore::Cell::Type::Blob: {
        const QByteArrayView blob = cell.bytes();
        check(sqlite3_bind_blob64(m_stmt, index, blob.data(), sqlite3_uint64(blob.size()), SQLITE_STATIC));
        return;
    }
    case RowStore::Cell::Type::Null:
        check(sqlite3_bind_null(m_stmt, index));
        return;
    case RowStore::Cell::Type::Variant:
        break;
    }
    // Variant cells leave the fast path: the stored value goes through toSqlValue and the QVariant
    // bind, which copies it.
    bind(position, toSqlValue(store.get(cell), kind));
}

qint64 SqliteStatement::execute()
{
    // The reset also runs when a step throws, so the statement is never left mid-run.
    const ResetOnExit reset(m_stmt);
    const int rc = sqlite3_step(m_stmt);
    BusyWait::settle();
    // SQLITE_ROW counts as success: a statement that yields rows is stepped once, and its
    // remaining rows are dropped by the reset.
    if (rc != SQLITE_DONE && rc != SQLITE_ROW)
        fail(rc);
    // Counts the rows changed by the latest INSERT, UPDATE or DELETE on the connection, not by
    // this statement alone.
    return sqlite3_changes64(m_db);
}

std::vector<Field> SqliteStatement::query(RowStore& store)
{
    const ResetOnExit reset(m_stmt);
    // Columns are described before the first step.
    std::vector<Field> fields = describe();
    store.reset(static_cast<int>(fields.size()));
    stepRows(store);
    return fields;
}

void SqliteStatement::appendRows(RowStore& store)
{
    const ResetOnExit reset(m_stmt);
    // Pages must match the first read: a differing column count throws before any row is stepped.
    if (sqlite3_column_count(m_stmt) != store.columns())
        throw DbError(QStringLiteral("查询的列数与已读的行不一致。"));
    stepRows(store);
}

void SqliteStatement::stepRows(RowStore& store)
{
    const int columns = store.columns();
    int rc = sqlite3_step(m_stmt);
    BusyWait::settle();  // a lock is waited for before the first row only
    for (; rc == SQLITE_ROW; rc = sqlite3_step(m_stmt)) {
        // Each row is added first and then filled; a Null column leaves its cell as addRow made
        // it.
        const int row = store.addRow();
        for (int c = 0; c < columns; ++c) {
            switch (sqlite3_column_type(m_stmt, c)) {
            case SQLITE_INTEGER:
                store.setInteger(row, c, sqlite3_column_int64(m_stmt, c));
                break;
            case SQLITE_FLOAT:
                store.setReal(row, c, sqlite3_column_double(m_stmt, c));
                break;
            case SQLITE_TEXT: {
                const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(m_stmt, c));
                // The byte count is read after the text pointer, so it measures the UTF-8 form
                // that pointer holds.
                store.setText(row, c, text, sqlite3_column_bytes(m_stmt, c));
                break;
            }
            case SQLITE_BLOB: {
                const void* blob = sqlite3_column_blob(m_stmt, c);
                store.setBlob(row, c, blob, sqlite3_column_bytes(m_stmt, c));
                break;
            }
            default:
                break;  // Null
            }
        }
    }
    // A step error throws after the rows already read have been added, and the store keeps them.
    if (rc != SQLITE_DONE)
        fail(rc);
}

bool SqliteStatement::firstBlob(const std::function<void(QByteArrayView)>& use)
{
    const ResetOnExit reset(m_stmt);
    const int rc = sqlite3_step(m_stmt);
    BusyWait::settle();
    if (rc == SQLITE_DONE)
        return false;
    if (rc != SQLITE_ROW)
        fail(rc);
    // The bytes stay SQLite's until the statement steps or resets: no copy.
    const auto* bytes = static_cast<const char*>(sqlite3_column_blob(m_stmt, 0));
    const int size = sqlite3_column_bytes(m_stmt, 0);
    // Column 0 is read as a blob whatever its type. SQLite gives a null pointer for Null and for
    // zero bytes, and either becomes an empty view.
    use(bytes ? QByteArrayView(bytes, size) : QByteArrayView());
    return true;
}

std::vector<Field> SqliteStatement::describe() const
{
    const int columns = sqlite3_column_count(m_stmt);
    std::vector<Field> fields(static_cast<std::size_t>(columns));
    for (int c = 0; c < columns; ++c) {
        Field& f = fields[static_cast<std::size_t>(c)];
        f.name = QString::fromUtf8(sqlite3_column_name(m_stmt, c));
        const char* decl = sqlite3_column_decltype(m_stmt, c);
        const char* table = sqlite3_column_table_name(m_stmt, c);
        const char* origin = sqlite3_column_origin_name(m_stmt, c);
        f.kind = fieldKindFor(decl ? QString::fromUtf8(decl) : QString(), f.name);
        // SQLite names no table or origin column for an expression such as 'count(*)'.
        if (!table || !origin) {
            f.readOnly = true;  // an expression: nothing to write it back to
            continue;
        }
        f.baseTable = QString::fromUtf8(table);
        f.baseColumn = QString::fromUtf8(origin);
        int notNull = 0;
        int primaryKey = 0;
        int autoInc = 0;
        const char* type = nullptr;
        const char* collation = nullptr;
        // When the column's metadata cannot be read, the key, required and AutoInc settings keep
        // their defaults.
        if (sqlite3_table_column_metadata(m_db, sqlite3_column_database_name(m_stmt, c), table, origin, &type,
                                          &collation, &notNull, &primaryKey, &autoInc) == SQLITE_OK) {
            // A column declared 'id INTEGER PRIMARY KEY' becomes AutoInc even without the
            // AUTOINCREMENT keyword.
            f.isKey = primaryKey != 0;
            f.required = notNull != 0;
            // An INTEGER PRIMARY KEY is the row id: the database fills it.
            if (autoInc || (primaryKey && type && qstricmp(type, "INTEGER") == 0))
                f.kind = FieldKind::AutoInc;
        }
    }
    return fields;
}

void SqliteStatement::check(int rc) const
{
    if (rc != SQLITE_OK)
        fail(rc);
}

void SqliteStatement::fail(int rc) const
{
    QString message = QString::fromUtf8(sqlite3_errmsg(m_db));
    int code = sqlite3_extended_errcode(m_db);
    // When the connection holds no error or no message, the text and code of rc itself are used
    // instead.
    if (message.isEmpty() || sqlite3_errcode(m_db) == SQLITE_OK) {
        message = QString::fromUtf8(sqlite3_errstr(rc));
        code = rc;
    }
    const EngineFailure failure = sqliteFailure(code, message);
    throw DbError(statementFailureText(failure, message, QString::fromUtf8(sqlite3_sql(m_stmt))), failure);
}

}  // namespace platform
