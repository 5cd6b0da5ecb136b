#pragma once
// One database file opened read-only for the checks after a run: rows of a
// query (values bound as parameters), the tables and their columns. A
// file that cannot be opened or read gives its error instead.
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

struct sqlite3;

namespace monkey {

class SqliteFile {
public:
    explicit SqliteFile(const QString& file);
    ~SqliteFile();
    SqliteFile(const SqliteFile&) = delete;
    SqliteFile& operator=(const SqliteFile&) = delete;

    const QString& file() const { return m_file; }
    /// The last error; empty while there is none.
    const QString& error() const { return m_error; }

    /// The rows of a statement; empty (and error() set) when it fails.
    QList<QVariantList> rows(const QString& sql, const QVariantList& parameters = {});
    bool hasTable(const QString& table);
    QStringList columns(const QString& table);

private:
    QString m_file;
    QString m_error;
    sqlite3* m_db = nullptr;
};

}  // namespace monkey
