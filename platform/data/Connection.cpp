/*
 * Connection holds one named QSqlDatabase registration and opens it either on a local SQLite file
 * or on an ODBC source, choosing the engine that runs statements and, for SQLite, installing a
 * larger page cache, busy waiting and the open hooks. The connection counts as open while an
 * engine exists, and close tears the pieces down with the engine first. exec turns named
 * parameters into positional ones, runs them through QSqlQuery and ends any announced busy wait.
 * Transaction begins a transaction only when none is running, so scopes can nest and only the
 * outermost one commits or rolls back.
 */
#include "Connection.h"

#include "FailureText.h"
#include "BusyWait.h"
#include "DbError.h"
#include "QtSqlEngine.h"
#include "SqlParams.h"
#include "SqlValue.h"
#include "SqliteBackup.h"
#include "SqliteEngine.h"
#include "SqliteOpenHooks.h"
#include "Variants.h"

#include <QAtomicInt>
#include <QFileInfo>
#include <QSqlError>

#include <sqlite3.h>

namespace platform {

namespace {

// Gives each Connection its own registration name: fetchAndAddRelaxed returns the old value, so
// the first object is clinic-connection-0 and the next clinic-connection-1.
QAtomicInt g_counter;

/// Sets how many pages a connection keeps between statements: 16 MiB instead
/// of SQLite's 2 MiB. A list over rows that carry pictures (the photo desk's
/// journal: 2,000 rows spread over ~8 MB of pages) no longer fits in the
/// default, so every reopening read all of it from the file again.
///
/// Runs before any waiting is installed, so it never waits: the pragma reads
/// the schema, and a database another program holds, or an empty or damaged
/// one, is for the start-up check to wait for and report. Then, or on any
/// other failure, the connection keeps SQLite's default cache.
void keepMorePagesCached(sqlite3* db)
{
    sqlite3_busy_handler(db, nullptr, nullptr);
    // A negative cache_size is counted in KiB: 16384 KiB is 16 MiB; the result is ignored, so a
    // failure leaves the default cache.
    sqlite3_exec(db, "PRAGMA cache_size = -16384", nullptr, nullptr, nullptr);
}

}  // namespace

Connection::Connection(QObject* parent)
    : QObject(parent), m_name(QStringLiteral("clinic-connection-%1").arg(g_counter.fetchAndAddRelaxed(1)))
{
}

Connection::~Connection()
{
    close();
}

void Connection::setConnectionString(const QString& text)
{
    // The same text keeps an open connection as it is; a new text closes it and clears
    // m_failureReported, so the next failure is thrown as a first one.
    if (text == m_connectionString)
        return;
    close();
    m_connectionString = text;
    m_failureReported = false;
}

QString Connection::maskedConnectionString() const
{
    return ConnectionString::maskPasswords(m_connectionString);
}

namespace {

Connection::OpenedHook& openedHook()
{
    static Connection::OpenedHook hook;
    return hook;
}

int& busyTimeoutSetting()
{
    // Read only when a connection opens, so changing it affects connections opened afterwards.
    static int milliseconds = 5000;
    return milliseconds;
}

}  // namespace

void Connection::setOpenedHook(OpenedHook hook)
{
    openedHook() = std::move(hook);
}

void Connection::setBusyTimeout(int milliseconds)
{
    busyTimeoutSetting() = milliseconds;
}

int Connection::busyTimeout()
{
    return busyTimeoutSetting();
}

void Connection::open()
{
    if (isOpen())
        return;
    try {
        openEngine();
    } catch (const DbError& e) {
        // When m_failureReported is set, the asReported form of the error is thrown in place of
        // the original.
        if (m_failureReported)
            throw e.asReported();
        throw;
    }
    // The process-wide hook runs only after the engine is open and only for connections with
    // m_runsOpenedHook set.
    if (m_runsOpenedHook && openedHook())
        openedHook()(*this);
}

void Connection::openEngine()
{
    m_target = ConnectionTarget::fromConnectionString(m_connectionString, m_basePath);

    if (m_target.kind == ConnectionTarget::Kind::SqliteFile) {
        // Never let the driver create an empty database in place of a missing one.
        if (!QFileInfo(m_target.filePath).isFile())
            throw DbError(QStringLiteral("数据库文件“%1”不存在。").arg(m_target.filePath));
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
        db.setDatabaseName(m_target.filePath);
        db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(busyTimeout()));
        if (!db.open()) {
            const QString why = sqlErrorText(db.lastError());
            // The local handle is dropped before removeDatabase, because Qt keeps a registration
            // alive while copies of it are still in use.
            db = QSqlDatabase();
            QSqlDatabase::removeDatabase(m_name);
            throw DbError(withDetails(QStringLiteral("无法打开数据库“%1”。").arg(m_target.description), why));
        }
        m_sqlite = SqliteEngine::handleOf(db);
        if (m_sqlite) {
            keepMorePagesCached(m_sqlite);
            m_busyWait = std::make_unique<BusyWait>(m_sqlite, busyTimeout());
            try {
                RunSqliteOpenHooks(m_sqlite);
            } catch (...) {
                m_sqlite = nullptr;
                db.close();
                m_busyWait.reset();
                db = QSqlDatabase();
                QSqlDatabase::removeDatabase(m_name);
                throw;
            }
        }
        if (m_sqlite && m_engineChoice == EngineChoice::Automatic && !qtEngineRequested())
            m_engine = std::make_unique<SqliteEngine>(m_sqlite);
        else
            m_engine = std::make_unique<QtSqlEngine>(db, m_target.dialect);
        // Goes through exec, which needs isOpen(), so it can only run after m_engine has been set
        // on the line above.
        exec(QStringLiteral("PRAGMA foreign_keys = ON"));
    } else {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QODBC"), m_name);
        db.setDatabaseName(m_target.odbcString);
        if (!db.open()) {
            const QSqlError error = db.lastError();
            const EngineFailure failure = qtSqlFailure(error, false);
            const QString why = sqlErrorText(error);
            db = QSqlDatabase();
            QSqlDatabase::removeDatabase(m_name);
            // qtSqlFailure classifies the driver error, which picks the sentence shown; the
            // details are the target's description and the driver's text, separated by a carriage
            // return.
            throw DbError(withDetails(serverConnectionSentence(failure), m_target.description + u'\r' + why), failure);
        }
        m_engine = std::make_unique<QtSqlEngine>(db, m_target.dialect);
    }
}

void Connection::close()
{
    if (!QSqlDatabase::contains(m_name))
        return;
    // Listeners hear of the close while the database is still usable; the engine is reset next so
    // its statements are finalised before the database closes.
    emit aboutToClose();
    m_engine.reset();  // its statements go before their database
    m_sqlite = nullptr;
    m_inTransaction = false;
    {
        // The inner block releases this copy before removeDatabase, for the same reason as in
        // openEngine.
        QSqlDatabase db = QSqlDatabase::database(m_name, false);
        db.close();
    }
    m_busyWait.reset();
    QSqlDatabase::removeDatabase(m_name);
}

bool Connection::isOpen() const
{
    return m_engine != nullptr;
}

SqlEngine& Connection::engine() const
{
    if (!m_engine)
        throw DbError(QStringLiteral("数据库没有连接。"));
    return *m_engine;
}

QSqlDatabase Connection::database() const
{
    return QSqlDatabase::database(m_name, false);
}

namespace {

/// The values of the parameters in the order they occur; names match in any case.
QVariantList positionalValues(const ParsedSql& parsed, const QVariantMap& params)
{
    QVariantMap lowered;
    // Keys are lowercased, so :ID in the SQL takes the value passed as "id"; a name with no value
    // gets toSqlValue of an empty QVariant.
    for (auto it = params.begin(); it != params.end(); ++it)
        lowered.insert(it.key().toLower(), it.value());
    QVariantList values;
    values.reserve(parsed.occurrences.size());
    for (const QString& name : parsed.occurrences)
        values << toSqlValue(lowered.value(name.toLower()));
    return values;
}

}  // namespace

QSqlQuery Connection::exec(const QString& sql, const QVariantMap& params)
{
    if (!isOpen())
        throw DbError(QStringLiteral("数据库没有连接。"));
    const ParsedSql parsed = parseNamedParams(sql);
    QSqlQuery query(database());
    query.setForwardOnly(true);
    if (!query.prepare(parsed.positional))
        throw statementError(query, sql);
    // Values follow the order of occurrence, so a name used twice, such as :id in addCategory, is
    // bound twice.
    for (const QVariant& value : positionalValues(parsed, params))
        query.addBindValue(value);
    const bool ran = query.exec();
    // Settling comes before the result is checked, so the ended hook runs whether the statement
    // succeeded or gave up as busy.
    BusyWait::settle();
    if (!ran)
        throw statementError(query, sql);
    return query;
}

QVariant Connection::scalar(const QString& sql, const QVariantMap& params)
{
    QSqlQuery q = exec(sql, params);
    if (q.next())
        return q.value(0);
    // No row gives var::null(), the same value a test compares against for an empty result.
    return var::null();
}

bool Connection::withBlob(const QString& sql, const QVariantMap& params,
                          const std::function<void(QByteArrayView)>& use)
{
    const ParsedSql parsed = parseNamedParams(sql);
    // Runs on the engine's own statement rather than QSqlQuery, binding values by zero-based
    // position.
    const std::unique_ptr<SqlStatement> statement = engine().prepare(parsed.positional);
    const QVariantList values = positionalValues(parsed, params);
    for (int i = 0; i < values.size(); ++i)
        statement->bind(i, values[i]);
    return statement->firstBlob(use);
}

void Connection::backUpTo(const QString& target) const
{
    if (!m_sqlite)
        throw DbError(QStringLiteral("无法备份数据库到“%1”：没有打开的本地数据库。").arg(target));
    SqliteBackup::copy(m_sqlite, target);
}

void Connection::execScript(const QString& script)
{
    engine().execScript(script);
}

void Connection::beginTransaction()
{
    if (m_inTransaction)
        throw DbError(QStringLiteral("事务已经开始。"));
    // The flag is set only after the engine has begun, so a failed begin leaves no transaction
    // marked as open.
    engine().beginTransaction();
    m_inTransaction = true;
}

void Connection::commit()
{
    if (!m_inTransaction)
        return;
    engine().commit();
    // A commit that throws leaves m_inTransaction set, so a later rollback still reaches the
    // engine.
    m_inTransaction = false;
}

void Connection::rollback()
{
    if (!m_inTransaction)
        return;
    // The flag is cleared before the engine call, so even a failing rollback leaves the connection
    // out of the transaction.
    m_inTransaction = false;
    if (m_engine)
        m_engine->rollback();
}

Transaction::Transaction(Connection& connection) : m_connection(connection)
{
    // An inner Transaction joins the one already running and owns nothing: its commit only marks
    // it done, and the outer scope decides.
    if (!m_connection.inTransaction()) {
        m_connection.beginTransaction();
        m_owns = true;
    }
}

Transaction::~Transaction()
{
    // An owning scope left without commit, including through an exception, rolls back.
    if (m_owns && !m_done)
        m_connection.rollback();
}

void Transaction::commit()
{
    if (m_owns && !m_done)
        m_connection.commit();
    m_done = true;
}

}  // namespace platform
