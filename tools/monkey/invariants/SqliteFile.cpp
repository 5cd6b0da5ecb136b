/*
 * Wraps one read-only SQLite connection. The first error is kept in m_error and stays: once it is
 * set, rows returns nothing, so hasTable and columns, which are built on rows, also come back
 * empty. Callers therefore read error() after each call to tell an empty answer from a failed one.
 */
#include "SqliteFile.h"

#include <QFile>

#include <sqlite3.h>

namespace monkey {

SqliteFile::SqliteFile(const QString& file) : m_file(file)
{
    // An empty name would open a private temporary database that holds nothing.
    if (file.isEmpty())
        m_error = QStringLiteral("no database file");
    else if (sqlite3_open_v2(QFile::encodeName(file).constData(), &m_db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
        m_error = QString::fromUtf8(sqlite3_errmsg(m_db));
}

SqliteFile::~SqliteFile()
{
    sqlite3_close(m_db);
}

QList<QVariantList> SqliteFile::rows(const QString& sql, const QVariantList& parameters)
{
    QList<QVariantList> result;
    if (!m_error.isEmpty())
        return result;
    sqlite3_stmt* statement = nullptr;
    const QByteArray text = sql.toUtf8();
    if (sqlite3_prepare_v2(m_db, text.constData(), static_cast<int>(text.size()), &statement, nullptr) != SQLITE_OK) {
        m_error = QString::fromUtf8(sqlite3_errmsg(m_db));
        return result;
    }
    // Every parameter is bound as text, and ?1 takes the first value.
    for (int i = 0; i < parameters.size(); ++i) {
        const QByteArray value = parameters[i].toString().toUtf8();
        sqlite3_bind_text(statement, i + 1, value.constData(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
    }
    int status = SQLITE_ROW;
    while ((status = sqlite3_step(statement)) == SQLITE_ROW) {
        QVariantList row;
        for (int c = 0; c < sqlite3_column_count(statement); ++c) {
            switch (sqlite3_column_type(statement, c)) {
            case SQLITE_NULL: row.append(QVariant()); break;
            case SQLITE_INTEGER: row.append(sqlite3_column_int64(statement, c)); break;
            case SQLITE_FLOAT: row.append(sqlite3_column_double(statement, c)); break;
            default:
                // Text and blob values alike are read as UTF-8 text.
                row.append(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, c))));
            }
        }
        result.append(row);
    }
    // A step that ends with anything but SQLITE_DONE keeps the rows read so far but records the
    // error.
    if (status != SQLITE_DONE)
        m_error = QString::fromUtf8(sqlite3_errmsg(m_db));
    sqlite3_finalize(statement);
    return result;
}

bool SqliteFile::hasTable(const QString& table)
{
    // COLLATE NOCASE lets "qbill" find QBill, since SQLite table names ignore case.
    return !rows(QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?1 COLLATE NOCASE"),
                 {table})
                .isEmpty();
}

QStringList SqliteFile::columns(const QString& table)
{
    QStringList names;
    for (const QVariantList& row : rows(QStringLiteral("SELECT name FROM pragma_table_info(?1)"), {table}))
        names.append(row.value(0).toString());
    return names;
}

}  // namespace monkey
