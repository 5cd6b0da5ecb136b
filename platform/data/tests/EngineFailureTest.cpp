// Engine failures a clerk meets reach him as a Chinese sentence, with the
// engine's text and the statement kept as a last line; on both engines.
#include "DbError.h"
#include "EngineFailure.h"
#include "SqlEngine.h"
#include "TestDb.h"

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <functional>

using platform::EngineFailure;

// Table-driven: each row gives an engine's code or state with its text and the class the
// classifier must return, and a failing row names itself through the streamed values.
TEST(EngineFailure, ResultCodesAndSqlStatesFallIntoTheClassesAClerkMeets)
{
    struct SqliteCase { int code; const char* text; EngineFailure expected; };
    // Plain SQLITE_CONSTRAINT appears twice with different texts and expects UniqueKey, then
    // ForeignKey, so for the bare code the class must come from the message. A NOT NULL failure
    // falls to Other, and both lock codes count as Busy.
    const SqliteCase sqliteCases[] = {
        {SQLITE_BUSY, "database is locked", EngineFailure::Busy},
        {SQLITE_LOCKED, "database table is locked", EngineFailure::Busy},
        {SQLITE_CONSTRAINT_UNIQUE, "UNIQUE constraint failed: T.sID", EngineFailure::UniqueKey},
        {SQLITE_CONSTRAINT_PRIMARYKEY, "UNIQUE constraint failed: T.sID", EngineFailure::UniqueKey},
        {SQLITE_CONSTRAINT, "UNIQUE constraint failed: T.sID", EngineFailure::UniqueKey},
        {SQLITE_CONSTRAINT_FOREIGNKEY, "FOREIGN KEY constraint failed", EngineFailure::ForeignKey},
        {SQLITE_CONSTRAINT, "FOREIGN KEY constraint failed", EngineFailure::ForeignKey},
        {SQLITE_CONSTRAINT_NOTNULL, "NOT NULL constraint failed: T.sID", EngineFailure::Other},
        {SQLITE_FULL, "database or disk is full", EngineFailure::DiskFull},
        {SQLITE_READONLY, "attempt to write a readonly database", EngineFailure::ReadOnly},
        {SQLITE_CORRUPT, "database disk image is malformed", EngineFailure::Damaged},
        {SQLITE_NOTADB, "file is not a database", EngineFailure::Damaged},
        {SQLITE_CANTOPEN, "unable to open database file", EngineFailure::CannotOpen},
        {SQLITE_ERROR, "no such table: T", EngineFailure::Other},
    };
    for (const SqliteCase& c : sqliteCases)
        EXPECT_EQ(platform::sqliteFailure(c.code, QString::fromUtf8(c.text)), c.expected) << c.code << ' ' << c.text;

    struct OdbcCase { const char* state; int native; EngineFailure expected; };
    // State 23000 expects UniqueKey or ForeignKey depending on the native number, and 42000
    // expects DiskFull or LoginFailed, so the state alone cannot decide. Rows with native 0 rest
    // on the state.
    const OdbcCase odbcCases[] = {
        {"23000", 2627, EngineFailure::UniqueKey},
        {"23000", 547, EngineFailure::ForeignKey},
        {"40001", 1205, EngineFailure::Busy},
        {"HYT00", 0, EngineFailure::Busy},
        {"42000", 9002, EngineFailure::DiskFull},
        {"25000", 3906, EngineFailure::ReadOnly},
        {"HY000", 824, EngineFailure::Damaged},
        {"08001", 0, EngineFailure::CannotOpen},
        {"42000", 18456, EngineFailure::LoginFailed},
        {"28000", 0, EngineFailure::LoginFailed},
        {"42S02", 208, EngineFailure::Other},
    };
    for (const OdbcCase& c : odbcCases)
        EXPECT_EQ(platform::odbcFailure(QString::fromLatin1(c.state), c.native), c.expected) << c.state;
}

// Reading saves nothing, so a failed read never says "数据没有保存".
TEST(EngineFailure, AFailedReadNeverSaysNothingWasSaved)
{
    const QString notSaved = QStringLiteral("数据没有保存");
    // For each of these classes, a read must get the cannot-read wording and never the not-saved
    // one.
    for (const EngineFailure failure : {EngineFailure::Damaged, EngineFailure::ReadOnly, EngineFailure::DiskFull}) {
        for (const char* read : {"Select * From QList", "  select count(*) from KtConfig", "PRAGMA quick_check"}) {
            const QString text = platform::statementFailureText(failure, QStringLiteral("x"), QString::fromUtf8(read));
            EXPECT_FALSE(text.contains(notSaved)) << text.toStdString();
            EXPECT_TRUE(text.contains(QStringLiteral("无法读出"))) << text.toStdString();
        }
        // The insert shows that the statement chooses the not-saved sentence; these classes do not
        // simply drop it.
        EXPECT_TRUE(platform::statementFailureText(failure, QStringLiteral("x"), QStringLiteral("Insert Into QList Values (1)"))
                        .contains(notSaved));
    }
}

TEST(EngineFailure, AFailedStatementShowsTheSentenceThenTheEngineTextAndStatement)
{
    // Section holds '01', so the first case repeats its key and the second refers to a Section
    // '99' that does not exist. The test expects the engine to reject that reference.
    clinictest::TestDb db(QStringLiteral(
        "CREATE TABLE Section (sID TEXT PRIMARY KEY);"
        "CREATE TABLE QList (nID INTEGER PRIMARY KEY, sSection TEXT REFERENCES Section(sID));"
        "INSERT INTO Section VALUES ('01');"));
    // A null sentence marks a failure of no known class, for which only the engine text and the
    // statement are checked.
    struct Case { const char* sql; const char* sentence; const char* engine; };
    const Case cases[] = {
        {"Insert Into Section (sID) Values ('01')", "要保存的编号或名称已经存在，不能重复。", "UNIQUE constraint failed"},
        {"Insert Into QList (sSection) Values ('99')", "该记录与其他资料相关联", "FOREIGN KEY constraint failed"},
        {"Insert Into NoSuchTable Values (1)", nullptr, "no such table"},
    };
    // Through a query of the connection and through a statement of its engine.
    const std::function<void(const QString&)> runners[] = {
        [&db](const QString& sql) { db.conn.exec(sql); },
        [&db](const QString& sql) { db.conn.engine().prepare(sql)->execute(); },
    };
    // Each case runs through both runners, six attempts in all, and each attempt must throw
    // DbError.
    for (const auto& run : runners)
    for (const Case& c : cases) {
        try {
            run(QString::fromUtf8(c.sql));
            ADD_FAILURE() << "no failure: " << c.sql;
        } catch (const platform::DbError& e) {
            // A classified failure's message is two lines split on carriage return: the sentence,
            // then the engine text with the statement.
            const QStringList lines = e.message().split(u'\r');
            if (c.sentence) {
                // ASSERT ends the whole test here and skips the remaining cases.
                ASSERT_EQ(lines.size(), 2) << e.message().toStdString();
                EXPECT_TRUE(lines[0].startsWith(QString::fromUtf8(c.sentence))) << e.message().toStdString();
            }
            EXPECT_TRUE(e.message().contains(QString::fromUtf8(c.engine), Qt::CaseInsensitive)) << e.message().toStdString();
            // left(12) of every case is "Insert Into ", so this checks that the last line carries
            // the statement's opening words.
            EXPECT_TRUE(lines.last().contains(QString::fromUtf8(c.sql).left(12))) << e.message().toStdString();
        }
    }
    // None of the failed inserts, the rejected reference included, left a row in QList.
    EXPECT_EQ(db.count(QStringLiteral("SELECT COUNT(*) FROM QList")), 0);
}
