#include "DamagedDatabase.h"

#include "Connection.h"

#include <QByteArray>
#include <QFile>

#include <gtest/gtest.h>

namespace clinictest {

void MakeDatabaseOfPages(const QString& databaseFile)
{
    QFile(databaseFile).open(QIODevice::WriteOnly);  // an empty file is an empty database
    platform::Connection conn;
    conn.setConnectionString(QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=%1").arg(databaseFile));
    conn.open();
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
    ASSERT_GT(file.size(), 4 * pageSize);
    file.seek(file.size() - 2 * pageSize);
    file.write(QByteArray(8, '\xA5'));
}

}  // namespace clinictest
