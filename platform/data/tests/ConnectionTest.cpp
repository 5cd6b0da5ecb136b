/*
 * Tests Connection on real SQLite files. A missing database must be reported without being created
 * or showing the password. Bound parameters must carry quoting and injection-like text untouched.
 * Transaction guards must roll back unless committed and join an outer guard when nested. An
 * SQLOLEDB string must open the catalogue under SysData, and withBlob must give the first value or
 * report that there is none.
 */
#include "TestDb.h"

#include "DbError.h"

#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sqlite3.h>

using clinictest::TestDb;
using namespace platform;

TEST(Connection, MissingFileIsAnErrorAndIsNotCreated)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("nothere.mdb"));
    Connection conn;
    conn.setConnectionString(
        QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=%1;Jet OLEDB:Database Password=hush").arg(path));
    try {
        conn.open();
        FAIL() << "opened a missing database";
    } catch (const DbError& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("nothere.mdb")));
        // The password given in the string must not appear in the error.
        EXPECT_FALSE(e.message().contains(QStringLiteral("hush")));
    }
    // SQLite's default open creates missing files; this check proves open() refused instead.
    EXPECT_FALSE(QFileInfo::exists(path));
    EXPECT_FALSE(conn.isOpen());

    // The embedded engine: a catalogue without its file is just as missing.
    Connection embedded;
    // The base path is a temporary folder without a SysData subfolder.
    embedded.setBasePath(dir.path());
    embedded.setConnectionString(QStringLiteral("Provider=SQLOLEDB.1;Data Source=.;Initial Catalog=Hospital"));
    EXPECT_THROW(embedded.open(), DbError);
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("SysData/Hospital.db"))));
}

TEST(Connection, BoundParametersRoundTripHostileText)
{
    TestDb db("create table T (nID integer primary key autoincrement, sName text);");
    // Each text would break a statement built by pasting strings; ':notaparam' checks that a value
    // shaped like a parameter stays plain text.
    const QStringList values = {QStringLiteral("O'Brien"), QStringLiteral("a;b"), QStringLiteral("100%"),
                                QStringLiteral("x'); drop table T; --"), QStringLiteral(":notaparam")};
    for (const QString& v : values)
        db.conn.exec(QStringLiteral("insert into T (sName) values (:name)"), {{QStringLiteral("name"), v}});
    for (const QString& v : values) {
        // Exactly one match for each value proves it was stored and compared unaltered.
        EXPECT_EQ(db.conn.scalar(QStringLiteral("select count(*) from T where sName = :n"), {{QStringLiteral("n"), v}})
                      .toInt(),
                  1)
            << v.toStdString();
    }
}

TEST(Connection, TransactionGuardRollsBackUnlessCommittedAndJoinsAnOuterOne)
{
    TestDb db("create table T (x integer);");
    {
        // Leaving the scope without commit rolls the insert back.
        Transaction t(db.conn);
        db.conn.exec(QStringLiteral("insert into T values (1)"));
    }
    EXPECT_EQ(db.conn.scalar(QStringLiteral("select count(*) from T")).toInt(), 0);
    {
        Transaction outer(db.conn);
        {
            Transaction inner(db.conn);
            // A guard made while another transaction is open does not own it.
            EXPECT_FALSE(inner.ownsTransaction());
            db.conn.exec(QStringLiteral("insert into T values (2)"));
        }  // an inner guard leaves the outer transaction alone
        EXPECT_TRUE(db.conn.inTransaction());
        outer.commit();
    }
    // Only the row committed by the outer guard remains, so the count is 1.
    EXPECT_EQ(db.conn.scalar(QStringLiteral("select count(*) from T")).toInt(), 1);
}

TEST(Connection, EmbeddedEngineOpensTheCatalogueInSysData)
{
    QTemporaryDir dir;
    QDir(dir.path()).mkpath(QStringLiteral("SysData"));
    {
        sqlite3* raw = nullptr;
        // The catalogue file is made with the raw SQLite API, so the test does not rely on
        // Connection to create it.
        sqlite3_open(dir.filePath(QStringLiteral("SysData/Hospital.db")).toUtf8().constData(), &raw);
        sqlite3_exec(raw, "create table Q (x integer); insert into Q values (42);", nullptr, nullptr, nullptr);
        sqlite3_close(raw);
    }
    Connection conn;
    conn.setBasePath(dir.path());
    conn.setConnectionString(QStringLiteral("Provider=SQLOLEDB.1;Persist Security Info=False;Data Source=(local);Initial Catalog=Hospital"));
    conn.open();
    EXPECT_EQ(conn.scalar(QStringLiteral("select x from Q")).toInt(), 42);
    EXPECT_EQ(conn.dialect(), Dialect::SQLite);
}

TEST(Connection, WithBlobHandsTheFirstColumnOfTheFirstRowOrTellsThereIsNone)
{
    TestDb db("create table P (sID text, oPicture blob);");
    // The picture holds zero bytes, so its length is given explicitly; getting all 11 bytes back
    // shows the blob is not cut at a zero.
    const QByteArray picture("\x00\x01\xffpicture\x00", 11);
    // Two rows share 'pic', and the test expects only the first-inserted one to be handed over.
    db.conn.exec(QStringLiteral("insert into P values ('pic', :p), ('null', null), ('empty', x''), ('pic', x'01')"),
                 {{QStringLiteral("p"), picture}});
    struct Case {
        const char* key;
        bool found;
        QByteArray bytes;
    };
    // NULL and the empty blob both count as found with empty bytes; only a missing row gives false
    // and no callback.
    const Case cases[] = {{"pic", true, picture}, {"null", true, {}}, {"empty", true, {}}, {"gone", false, {}}};
    for (const Case& c : cases) {
        int calls = 0;
        QByteArray seen;
        // Parameter names match in any case, as in exec().
        const bool found = db.conn.withBlob(QStringLiteral("select oPicture from P where sID = :ID"),
                                            {{QStringLiteral("id"), QString::fromLatin1(c.key)}},
                                            [&](QByteArrayView bytes) {
                                                ++calls;
                                                seen = bytes.toByteArray();
                                            });
        EXPECT_EQ(found, c.found) << c.key;
        EXPECT_EQ(calls, c.found ? 1 : 0) << c.key;
        EXPECT_EQ(seen, c.bytes) << c.key;
    }

    // A statement that fails to prepare throws rather than reporting that nothing was found.
    EXPECT_THROW(db.conn.withBlob(QStringLiteral("select nothere from P"), {}, [](QByteArrayView) {}), DbError);
    // The statement is done with: the table can be written and dropped at once.
    db.conn.exec(QStringLiteral("drop table P"));
    db.conn.close();
    // After close(), withBlob throws instead of running on a closed connection.
    EXPECT_THROW(db.conn.withBlob(QStringLiteral("select 1"), {}, [](QByteArrayView) {}), DbError);
}
