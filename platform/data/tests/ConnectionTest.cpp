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
        EXPECT_FALSE(e.message().contains(QStringLiteral("hush")));
    }
    EXPECT_FALSE(QFileInfo::exists(path));
    EXPECT_FALSE(conn.isOpen());

    // The embedded engine: a catalogue without its file is just as missing.
    Connection embedded;
    embedded.setBasePath(dir.path());
    embedded.setConnectionString(QStringLiteral("Provider=SQLOLEDB.1;Data Source=.;Initial Catalog=Hospital"));
    EXPECT_THROW(embedded.open(), DbError);
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("SysData/Hospital.db"))));
}

TEST(Connection, BoundParametersRoundTripHostileText)
{
    TestDb db("create table T (nID integer primary key autoincrement, sName text);");
    const QStringList values = {QStringLiteral("O'Brien"), QStringLiteral("a;b"), QStringLiteral("100%"),
                                QStringLiteral("x'); drop table T; --"), QStringLiteral(":notaparam")};
    for (const QString& v : values)
        db.conn.exec(QStringLiteral("insert into T (sName) values (:name)"), {{QStringLiteral("name"), v}});
    for (const QString& v : values) {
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
        Transaction t(db.conn);
        db.conn.exec(QStringLiteral("insert into T values (1)"));
    }
    EXPECT_EQ(db.conn.scalar(QStringLiteral("select count(*) from T")).toInt(), 0);
    {
        Transaction outer(db.conn);
        {
            Transaction inner(db.conn);
            EXPECT_FALSE(inner.ownsTransaction());
            db.conn.exec(QStringLiteral("insert into T values (2)"));
        }  // an inner guard leaves the outer transaction alone
        EXPECT_TRUE(db.conn.inTransaction());
        outer.commit();
    }
    EXPECT_EQ(db.conn.scalar(QStringLiteral("select count(*) from T")).toInt(), 1);
}

TEST(Connection, EmbeddedEngineOpensTheCatalogueInSysData)
{
    QTemporaryDir dir;
    QDir(dir.path()).mkpath(QStringLiteral("SysData"));
    {
        sqlite3* raw = nullptr;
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
