#pragma once
// One named database connection opened from an ADO-style connection string
// (see ConnectionTarget for the mapping). Every value reaches SQL as a bound
// parameter: statements take ":name" placeholders and a map of values.
// Opening picks the engine that runs datasets' statements (see SqlEngine).
#include "ConnectionTarget.h"
#include "Dialect.h"
#include "SqlEngine.h"

#include <QObject>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QVariantMap>

#include <functional>
#include <memory>

struct sqlite3;

namespace platform {

class BusyWait;

class Connection : public QObject {
    Q_OBJECT
public:
    explicit Connection(QObject* parent = nullptr);
    ~Connection() override;

    /// The installation folder; the embedded engine's databases lie in its SysData/.
    void setBasePath(const QString& path) { m_basePath = path; }
    const QString& basePath() const { return m_basePath; }

    /// Setting a new string closes an open connection.
    void setConnectionString(const QString& text);
    const QString& connectionString() const { return m_connectionString; }
    /// The connection string with its passwords masked, for messages.
    QString maskedConnectionString() const;

    /// Which engine an SQLite file opens with: Automatic is the SQLite C API
    /// unless CLINIC_SQL_ENGINE=qt; QtSql always runs it through Qt SQL.
    /// SQL Server always runs through Qt SQL. Takes effect at the next open.
    enum class EngineChoice { Automatic, QtSql };
    void setEngineChoice(EngineChoice choice) { m_engineChoice = choice; }
    EngineChoice engineChoice() const { return m_engineChoice; }

    /// Opens the database. A missing SQLite file is an error (never created
    /// here: the installation builder creates databases). Throws DbError.
    /// Then runs the opened hook, if one is set.
    void open();

    /// Runs after every successful open of any connection of the process:
    /// the programs check each database they open this way, whoever opens
    /// it. A hook reports its own failures; it must not throw. (Functions a
    /// program adds to SQLite itself go in earlier: SqliteOpenHooks.h.)
    using OpenedHook = std::function<void(Connection&)>;
    static void setOpenedHook(OpenedHook hook);
    /// How long a statement on an SQLite file waits for another program's
    /// lock before it fails as busy: 5 s, as a clerk can bear. Set for the
    /// whole process (tests shorten it); takes effect at the next open.
    /// The wait is shown to the user after half a second (BusyWait).
    static void setBusyTimeout(int milliseconds);
    static int busyTimeout();
    /// False: this connection's opens skip the hook (a file opened only to
    /// be looked at, such as a template about to be copied).
    void setRunsOpenedHook(bool runs) { m_runsOpenedHook = runs; }
    /// Set when the user was told at start that this connection's database
    /// cannot be used as it is (damaged, empty, or not configured because
    /// the configuration database is): a read or an open that fails on it
    /// then throws its error marked as shown already (alreadyReported), so
    /// every window opened afterwards does not say it again. A new
    /// connection string clears it.
    void setFailureReported(bool reported) { m_failureReported = reported; }
    bool failureReported() const { return m_failureReported; }
    void close();
    bool isOpen() const;
    Dialect dialect() const { return m_target.dialect; }
    const ConnectionTarget& target() const { return m_target; }

    /// Runs one statement with named parameters; throws DbError.
    QSqlQuery exec(const QString& sql, const QVariantMap& params = {});
    /// The first column of the first row, Null when there is no row.
    QVariant scalar(const QString& sql, const QVariantMap& params = {});
    /// Hands `use` the bytes of the first column of the first row (empty for
    /// Null); false, without calling it, when there is no row. On SQLite's own
    /// engine the view points into the database's buffer, valid during the
    /// call only: large pictures are read without a copy. Throws DbError.
    bool withBlob(const QString& sql, const QVariantMap& params, const std::function<void(QByteArrayView)>& use);
    /// Runs a script of statements separated by ";" at line ends (schema files).
    void execScript(const QString& script);

    bool inTransaction() const { return m_inTransaction; }
    /// Begins a write transaction: on SQLite it takes the write lock at once
    /// (BEGIN IMMEDIATE), waiting for another program's lock like any
    /// statement, so work that reads before it writes never fails halfway
    /// on a lock it could have waited for.
    void beginTransaction();
    void commit();
    void rollback();

    QSqlDatabase database() const;
    /// The engine of the open connection; throws DbError when it is closed.
    SqlEngine& engine() const;
    /// True when the connection is open on an SQLite file (whichever engine
    /// runs it), which backUpTo() can copy.
    bool canBackUp() const { return m_sqlite != nullptr; }
    /// Copies the open SQLite database into the file `target` with SQLite's
    /// online backup, through this connection, so the copy is consistent
    /// while the program works on it. Throws DbError naming the target, also
    /// when canBackUp() is false.
    void backUpTo(const QString& target) const;

signals:
    void aboutToClose();

private:
    void openEngine();

    QString m_name;
    QString m_basePath;
    QString m_connectionString;
    ConnectionTarget m_target;
    bool m_inTransaction = false;
    EngineChoice m_engineChoice = EngineChoice::Automatic;
    bool m_runsOpenedHook = true;
    bool m_failureReported = false;
    sqlite3* m_sqlite = nullptr;
    std::unique_ptr<BusyWait> m_busyWait;  // on m_sqlite
    std::unique_ptr<SqlEngine> m_engine;
};

/// RAII transaction: begins one unless the connection is already inside a
/// transaction (then it joins it and leaves commit and rollback to its owner),
/// and rolls back what it began unless commit() was called.
class Transaction {
public:
    explicit Transaction(Connection& connection);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    void commit();
    bool ownsTransaction() const { return m_owns; }

private:
    Connection& m_connection;
    bool m_owns = false;
    bool m_done = false;
};

}  // namespace platform
