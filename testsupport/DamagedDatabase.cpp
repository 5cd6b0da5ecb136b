#include "DamagedDatabase.h"

#include <QByteArray>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QVariant>

#include <gtest/gtest.h>

namespace clinictest {

void DamagePages(const QString& databaseFile)
{
    QFile file(databaseFile);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite)) << databaseFile.toStdString();
    const qint64 pageSize = 4096;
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
    file.seek((rootPage - 1) * pageSize);
    file.write(QByteArray(8, '\xA5'));
}

}  // namespace clinictest
