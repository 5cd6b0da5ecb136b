#pragma once
// One statement of the SQLite engine, prepared once and finalized when it
// goes; reset after every run so a kept statement holds no lock between runs.
#include "SqlEngine.h"

struct sqlite3;
struct sqlite3_stmt;

namespace platform {

class SqliteStatement final : public SqlStatement {
public:
    /// persistent: the statement will be run many times (kept by the engine).
    SqliteStatement(sqlite3* db, const QString& sql, bool persistent);  ///< throws DbError
    ~SqliteStatement() override;

    void bind(int position, const QVariant& sqlValue) override;
    void bind(int position, const RowStore& store, const RowStore::Cell& cell, FieldKind kind) override;
    qint64 execute() override;
    std::vector<Field> query(RowStore& store) override;
    void appendRows(RowStore& store) override;
    bool firstBlob(const std::function<void(QByteArrayView)>& use) override;

private:
    std::vector<Field> describe() const;
    /// Steps every row into the store, after the rows it holds.
    void stepRows(RowStore& store);
    void check(int rc) const;
    [[noreturn]] void fail(int rc) const;

    sqlite3* m_db;
    sqlite3_stmt* m_stmt = nullptr;
};

}  // namespace platform
