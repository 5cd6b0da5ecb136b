/*
 * Builds a many-page SQLite database file and then spoils one page by writing eight bytes over its
 * start through QFile, the page picked either by its distance from the file's end or as a named
 * table's root page.
 */
#include "DamagedDatabase.h"

#include "Connection.h"

#include <QByteArray>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QVariant>

#include <gtest/gtest.h>

namespace clinictest {

void MakeDatabaseOfPages(const QString& databaseFile)
{
    QFile(databaseFile).open(QIODevice::WriteOnly);  // an empty file is an empty database
    platform::Connection conn;
    conn.setConnectionString(QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=%1").arg(databaseFile));
    conn.open();
    // 2000 rows of 200-character zero-padded numbers, about 400,000 bytes, span many 4096-byte
    // pages.
    conn.execScript(QStringLiteral(
        "CREATE TABLE QList (nID INTEGER PRIMARY KEY, sText TEXT);\n"
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 2000)\n"
        "INSERT INTO QList (sText) SELECT printf('%0200d', i) FROM n;\n"));
}

void DamagePages(const QString& databaseFile)
{
    QFile file(databaseFile);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite)) << databaseFile.toStdString();
    const qint64 pageSize = 4096;
    // More than four pages keeps the write past page 2; a 40960-byte file is written at 32768, the
    // start of the second-to-last page.
    ASSERT_GT(file.size(), 4 * pageSize);
    file.seek(file.size() - 2 * pageSize);
    file.write(QByteArray(8, '\xA5'));
}

void DamageTablePages(const QString& databaseFile, const QString& table)
{
    const QString name = QStringLiteral("clinictest-damage");
    qint64 pageSize = 0;
    qint64 rootPage = 0;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(databaseFile);
        ASSERT_TRUE(db.open()) << databaseFile.toStdString();
        QSqlQuery query(db);
        ASSERT_TRUE(query.exec(QStringLiteral("PRAGMA page_size")) && query.next());
        pageSize = query.value(0).toLongLong();
        query.prepare(QStringLiteral("Select rootpage From sqlite_master Where type='table' And name=:name COLLATE NOCASE"));
        query.bindValue(QStringLiteral(":name"), table);
        ASSERT_TRUE(query.exec() && query.next()) << table.toStdString();
        rootPage = query.value(0).toLongLong();
        query.finish();
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    ASSERT_GT(rootPage, 1);
    QFile file(databaseFile);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite)) << databaseFile.toStdString();
    // Pages count from 1, and page 1 (file header and schema) is excluded above: root page 3 with
    // 4096-byte pages starts at byte 8192.
    file.seek((rootPage - 1) * pageSize);
    file.write(QByteArray(8, '\xA5'));
}

}  // namespace clinictest
