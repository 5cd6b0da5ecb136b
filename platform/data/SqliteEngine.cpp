/*
 * Runs statements through the SQLite C API on a raw handle that the engine neither opens nor
 * closes. One-off statements are prepared fresh each time, while kept statements are cached by
 * their exact SQL text and finalized when the engine goes. Scripts and transaction control run
 * through sqlite3_exec, and failures become DbError with the extended error code classified.
 */
#include "SqliteEngine.h"

#include "FailureText.h"
#include "BusyWait.h"
#include "DbError.h"
#include "EngineFailure.h"
#include "SqliteStatement.h"

#include <QSqlDriver>

#include <sqlite3.h>

namespace platform {

SqliteEngine::SqliteEngine(sqlite3* db) : m_db(db) {}

SqliteEngine::~SqliteEngine() = default;

sqlite3* SqliteEngine::handleOf(const QSqlDatabase& db)
{
    const QVariant handle = db.driver() ? db.driver()->handle() : QVariant();
    // The driver's handle is a QVariant; only one whose type name is 'sqlite3*' is read as a
    // SQLite handle.
    if (handle.isValid() && qstrcmp(handle.typeName(), "sqlite3*") == 0)
        return *static_cast<sqlite3* const*>(handle.constData());
    return nullptr;
}

std::unique_ptr<SqlStatement> SqliteEngine::prepare(const QString& sql)
{
    return std::make_unique<SqliteStatement>(m_db, sql, false);
}

SqlStatement& SqliteEngine::prepareKept(const QString& sql)
{
    // Texts differing only in spacing or case make separate kept statements. A found statement is
    // returned as it is, with its earlier bindings still in place.
    auto found = m_kept.find(sql);
    if (found == m_kept.end())
        found = m_kept.emplace(sql, std::make_unique<SqliteStatement>(m_db, sql, true)).first;
    return *found->second;
}

qint64 SqliteEngine::lastInsertId()
{
    return sqlite3_last_insert_rowid(m_db);
}

void SqliteEngine::execScript(const QString& script)
{
    char* message = nullptr;
    const QByteArray utf8 = script.toUtf8();
    const int rc = sqlite3_exec(m_db, utf8.constData(), nullptr, nullptr, &message);
    BusyWait::settle();
    if (rc != SQLITE_OK) {
        // SQLite's own message is preferred; without one, the connection's latest error text is
        // used.
        const QString text = QString::fromUtf8(message ? message : sqlite3_errmsg(m_db));
        sqlite3_free(message);
        const EngineFailure failure = sqliteFailure(sqlite3_extended_errcode(m_db), text);
        throw DbError(statementFailureText(failure, text, QString()), failure);
    }
}

void SqliteEngine::run(const char* sql, const QString& failure)
{
    char* message = nullptr;
    const int rc = sqlite3_exec(m_db, sql, nullptr, nullptr, &message);
    BusyWait::settle();
    if (rc != SQLITE_OK) {
        const QString text = QString::fromUtf8(message ? message : sqlite3_errmsg(m_db));
        sqlite3_free(message);
        const EngineFailure kind = sqliteFailure(sqlite3_extended_errcode(m_db), text);
        throw DbError(withDetails(failureSentence(kind), failure + text), kind);
    }
}

void SqliteEngine::beginTransaction()
{
    // The write lock is taken now: a deferred BEGIN would take it at the
    // first write, and SQLite fails that upgrade at once rather than wait.
    run("BEGIN IMMEDIATE", QStringLiteral("无法开始事务："));
}

void SqliteEngine::commit()
{
    run("COMMIT", QStringLiteral("无法提交事务："));
}

// Its result is ignored, so rollback never throws.
void SqliteEngine::rollback()
{
    // A failed statement may have ended the transaction already; nothing is left to undo then.
    sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
}

}  // namespace platform
