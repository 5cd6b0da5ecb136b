// The open hooks run on each SQLite connection as it opens, on either
// engine, and a hook that fails makes the open fail.
#include "Connection.h"
#include "DbError.h"
#include "SqliteOpenHooks.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sqlite3.h>

using namespace platform;

namespace {

// Hooks stay for the life of the process: this one only acts when told.
int g_calls = 0;
bool g_fail = false;

void answerFortyTwo(sqlite3_context* ctx, int, sqlite3_value**)
{
    sqlite3_result_int(ctx, 42);
}

void installOnce()
{
    static const bool installed = [] {
        AddSqliteOpenHook([](sqlite3* db) {
            ++g_calls;
            if (g_fail)
                throw DbError(QStringLiteral("hook refused"));
            sqlite3_create_function_v2(db, "hook_answer", 0, SQLITE_UTF8, nullptr, answerFortyTwo, nullptr, nullptr,
                                       nullptr);
        });
        return true;
    }();
    (void)installed;
}

}  // namespace

TEST(SqliteOpenHooks, RunOnEveryOpenOnEitherEngineAndCanRefuse)
{
    installOnce();
    QTemporaryDir dir;
    QDir(dir.path()).mkpath(QStringLiteral("SysData"));
    {
        sqlite3* raw = nullptr;
        sqlite3_open(dir.filePath(QStringLiteral("SysData/Hospital.db")).toUtf8().constData(), &raw);
        sqlite3_close(raw);
    }
    const QString target = QStringLiteral("Provider=SQLOLEDB.1;Data Source=.;Initial Catalog=Hospital");
    for (const auto choice : {Connection::EngineChoice::Automatic, Connection::EngineChoice::QtSql}) {
        const int before = g_calls;
        Connection conn;
        conn.setEngineChoice(choice);
        conn.setBasePath(dir.path());
        conn.setConnectionString(target);
        conn.open();
        EXPECT_EQ(g_calls, before + 1);
        EXPECT_EQ(conn.scalar(QStringLiteral("Select hook_answer()")).toInt(), 42) << int(choice);
    }

    g_fail = true;
    Connection refused;
    refused.setBasePath(dir.path());
    refused.setConnectionString(target);
    EXPECT_THROW(refused.open(), DbError);
    EXPECT_FALSE(refused.isOpen());
    g_fail = false;
    refused.open();  // the name is free again
    EXPECT_TRUE(refused.isOpen());
}
