#pragma once
// A temporary SQLite file opened through the connection string the programs
// use for their local database, plus a scripted dialog service that fails
// the test on any message box it was not told to expect.
#include "QStringPrinter.h"

#include "Connection.h"
#include "ScriptedDialogService.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <sqlite3.h>

struct FrameworkTestDb {
    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("SysData.MDB"));
    platform::Connection conn;

    explicit FrameworkTestDb(const char* schema)
    {
        sqlite3* db = nullptr;
        EXPECT_EQ(sqlite3_open(path.toUtf8().constData(), &db), SQLITE_OK);
        char* err = nullptr;
        if (sqlite3_exec(db, schema, nullptr, nullptr, &err) != SQLITE_OK) {
            ADD_FAILURE() << "schema: " << err;
            sqlite3_free(err);
        }
        sqlite3_close(db);
        conn.setConnectionString(
            QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=%1").arg(path));
        conn.open();
    }

    int count(const QString& sql) { return conn.scalar(sql).toInt(); }
};

struct ScriptedDialogs : platform::ScriptedDialogService {
    ScriptedDialogs()
    {
        onUnexpected([](const QString& what) { ADD_FAILURE() << "unexpected dialog: " << what.toStdString(); });
    }
    /// Queues an OK for a message box the test expects.
    void expectMessage() { answerMessage(platform::DialogButton::Ok); }
};
