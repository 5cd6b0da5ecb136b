#pragma once
// How statements run on one open connection. Each connection picks its
// engine when it opens: the SQLite C API for SQLite files (fast, and it
// names every column's table and column), or Qt SQL for SQL Server over
// ODBC and for any other Qt driver. The dialect builds the SQL text that
// differs; the engine runs it; datasets know neither.
//
// Statements take "?" placeholders, bound by 0-based position with values
// already converted by toSqlValue().
#include "Field.h"
#include "RowStore.h"

#include <QByteArrayView>
#include <QString>
#include <QVariant>

#include <functional>
#include <memory>
#include <vector>

namespace platform {

class SqlStatement {
public:
    virtual ~SqlStatement() = default;
    SqlStatement() = default;
    SqlStatement(const SqlStatement&) = delete;
    SqlStatement& operator=(const SqlStatement&) = delete;

    /// Binds a value converted by toSqlValue().
    virtual void bind(int position, const QVariant& sqlValue) = 0;
    /// Binds one cell of a row store (a row's or a snapshot's), converted for
    /// the field kind; numbers and texts go straight in where the engine can.
    /// The store must hold the cell unchanged until the statement has run;
    /// the engine may keep pointing at it afterwards, so every run binds each
    /// parameter anew before it reads any.
    virtual void bind(int position, const RowStore& store, const RowStore::Cell& cell, FieldKind kind) = 0;
    /// Runs a statement that returns no rows; the number of rows it changed.
    virtual qint64 execute() = 0;
    /// Runs a query: describes its columns (name, kind, table and column of
    /// origin, key and required flags; expressions read-only where the engine
    /// can tell) and steps every row into the store, reset to that many columns.
    virtual std::vector<Field> query(RowStore& store) = 0;
    /// Runs a query whose columns are those the store was reset to and adds
    /// its rows after the ones the store holds (rows read in pages).
    virtual void appendRows(RowStore& store) = 0;
    /// Runs a query and hands `use` the bytes of the first column of its
    /// first row (empty for Null), read in place where the engine can: the
    /// view is good only during the call. False, without calling `use`, when
    /// there is no row.
    virtual bool firstBlob(const std::function<void(QByteArrayView)>& use) = 0;
};

class SqlEngine {
public:
    SqlEngine();
    virtual ~SqlEngine() = default;
    SqlEngine(const SqlEngine&) = delete;
    SqlEngine& operator=(const SqlEngine&) = delete;

    /// A statement for one run; throws DbError when the SQL does not prepare.
    virtual std::unique_ptr<SqlStatement> prepare(const QString& sql) = 0;
    /// A statement prepared once and kept for the life of the engine, for
    /// statements run again and again (posting rows). Callers bind every
    /// parameter before each run.
    virtual SqlStatement& prepareKept(const QString& sql) = 0;
    /// The key the database gave the row last inserted on this connection.
    virtual qint64 lastInsertId() = 0;
    /// Runs a script of several statements (schema files).
    virtual void execScript(const QString& script) = 0;

    virtual void beginTransaction() = 0;
    virtual void commit() = 0;
    virtual void rollback() = 0;

    /// Differs for every engine ever made, so a kept statement remembered
    /// elsewhere can be checked to still belong to the live engine.
    quint64 serial() const { return m_serial; }

private:
    quint64 m_serial;
};

/// Which engine embedded and file connections use: the SQLite C API unless
/// the environment variable CLINIC_SQL_ENGINE is "qt", which runs them
/// through Qt SQL (QSQLITE), the path SQL Server connections take.
bool qtEngineRequested();

}  // namespace platform
