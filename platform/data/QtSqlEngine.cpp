/*
 * Runs statements on one QSqlDatabase connection in one SQL dialect. It creates QtSqlStatement
 * objects, either one-off or kept by their SQL text in m_kept, reads a table's columns through the
 * dialect's query, runs scripts that the dialect splits, and begins, commits and rolls back
 * transactions. Each failure becomes a DbError built from the classed EngineFailure, the driver's
 * message with passwords masked, and the statement. After each execute a statement calls
 * noteExecuted, so lastInsertId can hand out the driver's id once and otherwise fall back to a
 * prepared query it keeps.
 */
#include "QtSqlEngine.h"

#include "FailureText.h"
#include "BusyWait.h"
#include "ConnectionString.h"
#include "DbError.h"
#include "EngineFailure.h"
#include "QtSqlStatement.h"

#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>

#include <utility>

namespace platform {

QString sqlErrorText(const QSqlError& error)
{
    // When the driver's text is empty, the database's own text is used; either way the text is
    // masked before it can reach a message.
    QString text = error.text().trimmed();
    if (text.isEmpty())
        text = error.databaseText().trimmed();
    return ConnectionString::maskPasswords(text);
}

DbError statementError(const QSqlQuery& query, const QString& sql)
{
    const QSqlError error = query.lastError();
    // qtSqlFailure classes the error differently for SQLite; a query with no driver counts as not
    // SQLite.
    const bool sqlite = query.driver() && query.driver()->dbmsType() == QSqlDriver::SQLite;
    const EngineFailure failure = qtSqlFailure(error, sqlite);
    return DbError(statementFailureText(failure, sqlErrorText(error), sql), failure);
}

// Whether the driver reports insert ids is read once here. Without that feature noteExecuted
// records nothing, and every lastInsertId call runs the dialect's query.
QtSqlEngine::QtSqlEngine(const QSqlDatabase& db, Dialect dialect)
    : m_db(db), m_dialect(dialect), m_driverReportsIds(db.driver() && db.driver()->hasFeature(QSqlDriver::LastInsertId))
{
}

QtSqlEngine::~QtSqlEngine() = default;

QList<QtSqlEngine::TableColumn> QtSqlEngine::tableColumns(const QString& table)
{
    QSqlQuery query(m_db);
    query.setForwardOnly(true);
    const QString sql = dialect::tableColumns(m_dialect);
    if (!query.prepare(sql))
        throw statementError(query, sql);
    // The table name is bound as the query's only parameter, never spliced into the SQL.
    query.addBindValue(table);
    if (!query.exec())
        throw statementError(query, sql);
    QList<TableColumn> columns;
    while (query.next()) {
        TableColumn c;
        c.name = query.value(0).toString();
        c.declaredType = query.value(1).toString();
        // The flag columns are read as integers, so any nonzero value counts as true.
        c.notNull = query.value(2).toLongLong() != 0;
        c.primaryKey = query.value(3).toLongLong() != 0;
        c.identity = query.value(4).toLongLong() != 0;
        columns << c;
    }
    return columns;
}

std::unique_ptr<SqlStatement> QtSqlEngine::prepare(const QString& sql)
{
    return std::make_unique<QtSqlStatement>(*this, sql);
}

SqlStatement& QtSqlEngine::prepareKept(const QString& sql)
{
    // The first call with a given SQL text prepares and stores a statement; later calls with the
    // same text get that same object, which lives as long as the engine.
    auto found = m_kept.find(sql);
    if (found == m_kept.end())
        found = m_kept.emplace(sql, std::make_unique<QtSqlStatement>(*this, sql)).first;
    return *found->second;
}

void QtSqlEngine::noteExecuted(const QSqlQuery& query)
{
    // The previous id is cleared first, so an id is never carried over from an earlier statement
    // when this one reports none.
    m_reportedId.reset();
    if (!m_driverReportsIds)
        return;
    const QVariant id = query.lastInsertId();
    if (id.isValid())
        m_reportedId = id.toLongLong();
}

qint64 QtSqlEngine::lastInsertId()
{
    // The id the insert just run reported saves a statement per row.
    if (const std::optional<qint64> reported = std::exchange(m_reportedId, std::nullopt))
        return *reported;
    const QString sql = dialect::lastInsertId(m_dialect);
    // The fallback query is prepared only once; finish() after each read releases its result so
    // the next exec starts afresh.
    if (!m_lastInsertId) {
        auto query = std::make_unique<QSqlQuery>(m_db);
        query->setForwardOnly(true);
        if (!query->prepare(sql))
            throw statementError(*query, sql);
        m_lastInsertId = std::move(query);
    }
    if (!m_lastInsertId->exec() || !m_lastInsertId->next())
        throw statementError(*m_lastInsertId, sql);
    const qint64 id = m_lastInsertId->value(0).toLongLong();
    m_lastInsertId->finish();
    return id;
}

void QtSqlEngine::execScript(const QString& script)
{
    // Qt SQL runs one statement (or one T-SQL batch) at a time.
    for (const QString& statement : dialect::splitScript(m_dialect, script)) {
        QSqlQuery query(m_db);
        const bool ran = query.exec(statement);
        // settle() runs after every exec, success or not, before any throw; a failing statement
        // stops the script, and the statements before it stay run.
        BusyWait::settle();
        if (!ran)
            throw statementError(query, statement);
    }
}

namespace {

/// The failure of beginning or committing a transaction, classed like a
/// statement's so a busy database reads as busy.
DbError transactionError(const QSqlError& error, bool sqlite, const QString& what)
{
    const EngineFailure failure = qtSqlFailure(error, sqlite);
    return DbError(withDetails(failureSentence(failure), what + sqlErrorText(error)), failure);
}

}  // namespace

void QtSqlEngine::beginTransaction()
{
    if (m_dialect == Dialect::SQLite) {
        // The write lock is taken now: a deferred BEGIN would take it at the
        // first write, and SQLite fails that upgrade at once rather than wait.
        QSqlQuery begin(m_db);
        const bool began = begin.exec(QStringLiteral("BEGIN IMMEDIATE"));
        BusyWait::settle();
        if (!began)
            throw transactionError(begin.lastError(), true, QStringLiteral("无法开始事务："));
        return;
    }
    // Other dialects use the connection's own transaction call, and a failure there is classed as
    // not SQLite.
    if (!m_db.transaction())
        throw transactionError(m_db.lastError(), false, QStringLiteral("无法开始事务："));
}

void QtSqlEngine::commit()
{
    const bool committed = m_db.commit();
    BusyWait::settle();
    if (!committed)
        throw transactionError(m_db.lastError(), m_dialect == Dialect::SQLite, QStringLiteral("无法提交事务："));
}

void QtSqlEngine::rollback()
{
    // A failed statement may have ended the transaction already; nothing is left to undo then.
    m_db.rollback();
}

}  // namespace platform
