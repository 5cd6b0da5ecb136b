#pragma once
// The engine of every connection Qt SQL opens: SQL Server through QODBC
// (FreeTDS), or an SQLite file through QSQLITE when CLINIC_SQL_ENGINE=qt.
// Column types, keys and identity columns come from the dialect's query of
// the table's columns, since drivers describe a result's columns unevenly.
#include "DbError.h"
#include "Dialect.h"
#include "SqlEngine.h"

#include <QHash>
#include <QSqlDatabase>

#include <memory>
#include <optional>
#include <unordered_map>

class QSqlError;
class QSqlQuery;

namespace platform {

class QtSqlStatement;

/// The text of a driver error, with any password in it masked.
QString sqlErrorText(const QSqlError& error);
/// The error of a failed statement of a query: its class's sentence, the
/// engine's text and the statement (EngineFailure).
DbError statementError(const QSqlQuery& query, const QString& sql);

class QtSqlEngine final : public SqlEngine {
public:
    /// One column of a table as the database declares it.
    struct TableColumn {
        QString name;
        QString declaredType;
        bool notNull = false;
        bool primaryKey = false;
        bool identity = false;
    };

    QtSqlEngine(const QSqlDatabase& db, Dialect dialect);
    ~QtSqlEngine() override;

    const QSqlDatabase& database() const { return m_db; }
    /// The columns of a table, in order; empty when the table is unknown.
    QList<TableColumn> tableColumns(const QString& table);

    std::unique_ptr<SqlStatement> prepare(const QString& sql) override;
    SqlStatement& prepareKept(const QString& sql) override;
    /// The id the last executed statement's driver reported (QSQLITE does,
    /// at no cost), taken once; else what the dialect's query reads.
    qint64 lastInsertId() override;
    /// Called by a statement after it ran: notes the id its driver reports.
    void noteExecuted(const QSqlQuery& query);
    void execScript(const QString& script) override;
    void beginTransaction() override;
    void commit() override;
    void rollback() override;

private:
    QSqlDatabase m_db;
    Dialect m_dialect;
    std::unordered_map<QString, std::unique_ptr<QtSqlStatement>> m_kept;
    std::unique_ptr<QSqlQuery> m_lastInsertId;  // prepared at its first use
    std::optional<qint64> m_reportedId;         // noted by the last statement run, not read yet
    bool m_driverReportsIds = false;
};

}  // namespace platform
