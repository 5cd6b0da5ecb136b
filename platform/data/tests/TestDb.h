/*
 * Creates, in a temporary directory, a SQLite file holding the given schema, then opens a
 * platform::Connection on that file. Both vanish when the TestDb is destroyed.
 */
#pragma once
// A temporary SQLite database file with a schema, for tests of the data layer.
#include "Connection.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <memory>

#include <sqlite3.h>

struct TestDb {
    QTemporaryDir dir;
    // Declared after dir so that dir already exists when path is built from it.
    QString path = dir.filePath(QStringLiteral("SysData.MDB"));
    platform::Connection conn;

    explicit TestDb(const char* schema)
    {
        sqlite3* db = nullptr;
        sqlite3_open(path.toUtf8().constData(), &db);
        char* err = nullptr;
        // A schema error is printed but does not stop the constructor, so conn still opens on
        // whatever tables were created.
        if (sqlite3_exec(db, schema, nullptr, nullptr, &err) != SQLITE_OK) {
            fprintf(stderr, "schema: %s\n", err);
            sqlite3_free(err);
        }
        sqlite3_close(db);
        conn.setConnectionString(QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=%1").arg(path));
        conn.open();
    }
};
