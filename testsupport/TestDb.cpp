/*
 * Creates the empty database file, opens it through the programs' local connection string and runs
 * the given schema on it.
 */
#include "TestDb.h"

#include <QFile>

#include <gtest/gtest.h>

#include <exception>

namespace clinictest {

TestDb::TestDb(const QString& schema)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));  // an empty file is an empty SQLite database
    file.close();
    conn.setConnectionString(QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=%1").arg(path));
    conn.open();
    try {
        // A throwing schema becomes a test failure, and the constructor still returns.
        conn.execScript(schema);
    } catch (const std::exception& e) {
        ADD_FAILURE() << "schema: " << e.what();
    }
}

}  // namespace clinictest
