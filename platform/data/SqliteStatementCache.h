#pragma once
// Prepared SQLite statements for the write-back of datasets and for reads:
// a statement prepared once is reset and rebound for each row, which keeps
// bulk posting close to hand-written prepared inserts.
#include <QHash>
#include <QString>
#include <QVariant>

struct sqlite3;
struct sqlite3_stmt;

namespace platform {

/// One statement; finalized when it goes (unless it belongs to a cache).
class SqliteStatement {
public:
    SqliteStatement(sqlite3* db, const QString& sql);  ///< throws DbError
    SqliteStatement(sqlite3* db, sqlite3_stmt* stmt, bool owned);
    ~SqliteStatement();
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;

    sqlite3_stmt* handle() const { return m_stmt; }
    /// Binds by position (1-based).
    void bind(int position, const QVariant& value);
    /// Binds every ":name" parameter from the map (keys compared ignoring case); missing ones are Null.
    void bindNamed(const QVariantMap& params);
    /// Steps once: true while a row is ready. Throws DbError on failure.
    bool step();
    int columnCount() const;
    QVariant column(int index) const;
    QString sql() const;

private:
    [[noreturn]] void fail(int rc) const;

    sqlite3* m_db = nullptr;
    sqlite3_stmt* m_stmt = nullptr;
    bool m_owned = true;
};

class SqliteStatementCache {
public:
    explicit SqliteStatementCache(sqlite3* db);
    ~SqliteStatementCache();
    SqliteStatementCache(const SqliteStatementCache&) = delete;
    SqliteStatementCache& operator=(const SqliteStatementCache&) = delete;

    /// A statement for this SQL, reset; callers bind every parameter. The cache keeps it.
    sqlite3_stmt* get(const QString& sql);
    void clear();
    sqlite3* db() const { return m_db; }
    /// Differs for every cache ever made, so a statement remembered elsewhere
    /// can be checked to still belong to the live cache.
    quint64 generation() const { return m_generation; }

private:
    sqlite3* m_db;
    quint64 m_generation = 0;
    QHash<QString, sqlite3_stmt*> m_statements;
};

}  // namespace platform
