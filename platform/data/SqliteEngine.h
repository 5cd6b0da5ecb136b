#pragma once
// The engine of SQLite files: the SQLite C API on the handle Qt's QSQLITE
// driver opened. Statements run again and again are prepared once and kept
// until the connection closes, which keeps bulk posting close to
// hand-written prepared inserts.
#include "SqlEngine.h"

#include <QSqlDatabase>

#include <unordered_map>

struct sqlite3;

namespace platform {

class SqliteStatement;

class SqliteEngine final : public SqlEngine {
public:
    explicit SqliteEngine(sqlite3* db);
    ~SqliteEngine() override;

    /// The handle under an open QSQLITE database, nullptr for other drivers.
    static sqlite3* handleOf(const QSqlDatabase& db);

    std::unique_ptr<SqlStatement> prepare(const QString& sql) override;
    SqlStatement& prepareKept(const QString& sql) override;
    qint64 lastInsertId() override;
    void execScript(const QString& script) override;
    void beginTransaction() override;
    void commit() override;
    void rollback() override;

private:
    void run(const char* sql, const QString& failure);

    sqlite3* m_db;
    std::unordered_map<QString, std::unique_ptr<SqliteStatement>> m_kept;
};

}  // namespace platform
