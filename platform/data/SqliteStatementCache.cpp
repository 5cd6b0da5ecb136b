/*
 * Wraps SQLite prepared statements. The free prepare helper compiles UTF-8 SQL or throws DbError
 * carrying the engine message and the SQL. SqliteStatement binds QVariant values by position or by
 * name, steps rows and reads columns back as QVariants. SqliteStatementCache keeps one prepared
 * handle per SQL text for reuse. A SqliteStatement built around a cached handle with owned false
 * only resets it on destruction, so the cache stays the one place that finalizes it, in clear() or
 * its own destructor.
 */
#include "SqliteStatementCache.h"

#include "DbError.h"
#include "Variants.h"

#include <QDateTime>

#include <atomic>

#include <sqlite3.h>

namespace platform {

namespace {

// The length is passed in UTF-8 bytes, so no terminator is needed; with a null tail pointer only
// the first statement in sql is compiled.
sqlite3_stmt* prepare(sqlite3* db, const QString& sql, unsigned flags)
{
    const QByteArray utf8 = sql.toUtf8();
    sqlite3_stmt* stmt = nullptr;
    const int rc = sqlite3_prepare_v3(db, utf8.constData(), int(utf8.size()), flags, &stmt, nullptr);
    if (rc != SQLITE_OK) {
        // On failure stmt may still be null, which sqlite3_finalize accepts. The error text puts
        // the failing SQL after a carriage return, the same layout fail() uses.
        sqlite3_finalize(stmt);
        throw DbError(QString::fromUtf8(sqlite3_errmsg(db)) + QStringLiteral("\r") + sql);
    }
    return stmt;
}

}  // namespace

// Owns its handle: it is prepared without the persistent hint for one-off use and finalized by the
// destructor.
SqliteStatement::SqliteStatement(sqlite3* db, const QString& sql)
    : m_db(db), m_stmt(prepare(db, sql, 0)), m_owned(true)
{
}

// Wraps a handle prepared elsewhere; owned decides whether the destructor finalizes it or only
// resets it, so a cache handle passed with owned false stays usable.
SqliteStatement::SqliteStatement(sqlite3* db, sqlite3_stmt* stmt, bool owned)
    : m_db(db), m_stmt(stmt), m_owned(owned)
{
}

SqliteStatement::~SqliteStatement()
{
    // Resetting a borrowed handle ends any row walk still in progress before the cache hands the
    // handle out again.
    if (m_owned)
        sqlite3_finalize(m_stmt);
    else
        sqlite3_reset(m_stmt);
}

void SqliteStatement::bind(int position, const QVariant& value)
{
    int rc = SQLITE_OK;
    // Null and Empty both bind SQL NULL, so an unassigned value never reaches a column as text.
    if (var::isNullOrEmpty(value)) {
        rc = sqlite3_bind_null(m_stmt, position);
    } else {
        switch (value.metaType().id()) {
        case QMetaType::Bool:
            rc = sqlite3_bind_int(m_stmt, position, value.toBool() ? 1 : 0);
            break;
        case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong: case QMetaType::ULongLong:
        case QMetaType::Short: case QMetaType::UShort: case QMetaType::Long: case QMetaType::ULong:
            // Every integer width is bound through the 64-bit call.
            rc = sqlite3_bind_int64(m_stmt, position, value.toLongLong());
            break;
        case QMetaType::Double: case QMetaType::Float:
            rc = sqlite3_bind_double(m_stmt, position, value.toDouble());
            break;
        case QMetaType::QByteArray: {
            const QByteArray bytes = value.toByteArray();
            // SQLITE_TRANSIENT makes SQLite copy the bytes, which is needed because the local
            // array dies at the end of this case.
            rc = sqlite3_bind_blob64(m_stmt, position, bytes.constData(), sqlite3_uint64(bytes.size()),
                                     SQLITE_TRANSIENT);
            break;
        }
        case QMetaType::QDateTime:
            // The formatted QString is a temporary, so the bind must copy it; -1 makes SQLite read
            // up to the terminator. The layout keeps seconds but no milliseconds or zone.
            rc = sqlite3_bind_text16(m_stmt, position,
                                     value.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).utf16(),
                                     -1, SQLITE_TRANSIENT);
            break;
        case QMetaType::QDate:
            rc = sqlite3_bind_text16(m_stmt, position, value.toDate().toString(Qt::ISODate).utf16(), -1,
                                     SQLITE_TRANSIENT);
            break;
        default: {
            const QString text = value.toString();
            // The length is given in bytes, two per UTF-16 unit: a 5-character text passes 10.
            rc = sqlite3_bind_text16(m_stmt, position, text.utf16(), int(text.size() * 2), SQLITE_TRANSIENT);
            break;
        }
        }
    }
    if (rc != SQLITE_OK)
        fail(rc);
}

void SqliteStatement::bindNamed(const QVariantMap& params)
{
    // Parameters are numbered from 1; a positional '?' has no name and is skipped here, left for
    // bind().
    const int count = sqlite3_bind_parameter_count(m_stmt);
    for (int i = 1; i <= count; ++i) {
        const char* raw = sqlite3_bind_parameter_name(m_stmt, i);
        if (!raw)
            continue;
        // raw + 1 drops the prefix character before the name, and the name is lowered before
        // lookup, so ':ID' finds the map key 'id'.
        const QString name = QString::fromUtf8(raw + 1).toLower();
        bind(i, params.value(name, var::null()));
    }
}

bool SqliteStatement::step()
{
    const int rc = sqlite3_step(m_stmt);
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    fail(rc);
}

int SqliteStatement::columnCount() const
{
    return sqlite3_column_count(m_stmt);
}

QVariant SqliteStatement::column(int index) const
{
    // The QVariant type follows the storage class of this row's value, not the declared column
    // type, so one column can give different types from row to row.
    switch (sqlite3_column_type(m_stmt, index)) {
    case SQLITE_INTEGER:
        return QVariant(qlonglong(sqlite3_column_int64(m_stmt, index)));
    case SQLITE_FLOAT:
        return QVariant(sqlite3_column_double(m_stmt, index));
    case SQLITE_TEXT: {
        const auto* text = reinterpret_cast<const char16_t*>(sqlite3_column_text16(m_stmt, index));
        // The byte count is read after the text pointer, since the UTF-16 conversion happens on
        // that first call; halving it gives the QChar count.
        return QVariant(QString(reinterpret_cast<const QChar*>(text), sqlite3_column_bytes16(m_stmt, index) / 2));
    }
    case SQLITE_BLOB: {
        const void* blob = sqlite3_column_blob(m_stmt, index);
        return QVariant(QByteArray(static_cast<const char*>(blob), sqlite3_column_bytes(m_stmt, index)));
    }
    default:
        // SQL NULL comes back as Null, never as Empty.
        return var::null();
    }
}

QString SqliteStatement::sql() const
{
    return QString::fromUtf8(sqlite3_sql(m_stmt));
}

void SqliteStatement::fail(int rc) const
{
    // Prefers the connection's message and falls back to the generic text for rc when the
    // connection has none.
    QString message = QString::fromUtf8(sqlite3_errmsg(m_db));
    if (message.isEmpty())
        message = QString::fromUtf8(sqlite3_errstr(rc));
    throw DbError(message + QStringLiteral("\r") + sql());
}

SqliteStatementCache::~SqliteStatementCache()
{
    clear();
}

sqlite3_stmt* SqliteStatementCache::get(const QString& sql)
{
    auto it = m_statements.find(sql);
    if (it != m_statements.end()) {
        sqlite3_reset(it.value());  // callers bind every parameter again
        return it.value();
    }
    // A miss prepares with the persistent hint and keys the handle by its exact SQL text, so texts
    // that differ only in case or spacing get separate entries.
    sqlite3_stmt* stmt = prepare(m_db, sql, SQLITE_PREPARE_PERSISTENT);
    m_statements.insert(sql, stmt);
    return stmt;
}

SqliteStatementCache::SqliteStatementCache(sqlite3* db) : m_db(db)
{
    // The counter is atomic and shared by every cache in the process, so each cache gets a
    // distinct generation; the first one gets 1.
    static std::atomic<quint64> generations{0};
    m_generation = ++generations;
}

void SqliteStatementCache::clear()
{
    // Handles that get() returned earlier are invalid afterwards; a later get() for the same SQL
    // prepares the statement anew.
    for (sqlite3_stmt* stmt : std::as_const(m_statements))
        sqlite3_finalize(stmt);
    m_statements.clear();
}

}  // namespace platform
