/*
 * Tests copying a SQLite database two ways: backUpTo through an open Connection, and
 * SqliteBackup::copyFile from the file path once the connection is closed. rowsIn opens each copy
 * through a fresh Connection and counts T. The failure test checks that every error names the
 * target path.
 */
#include "SqliteBackup.h"

#include "DbError.h"
#include "TestDb.h"

#include <QFileInfo>

#include <gtest/gtest.h>

using clinictest::TestDb;
using namespace platform;

namespace {

/// The number of rows of T in the database file at `path`.
int rowsIn(const QString& path)
{
    Connection copy;
    copy.setConnectionString(QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=%1").arg(path));
    copy.open();
    return copy.scalar(QStringLiteral("select count(*) from T")).toInt();
}

}  // namespace

TEST(SqliteBackup, CopiesTheLiveDatabaseThroughItsConnectionAndTheFileWhenClosed)
{
    // Two rows, so rowsIn must count exactly 2 in each copy.
    TestDb db("create table T (x integer, b blob); insert into T values (1, x'00ff'), (2, null);");
    const QString live = db.dir.filePath(QStringLiteral("live.mdb"));
    const QString file = db.dir.filePath(QStringLiteral("file.mdb"));

    // canBackUp is true while the connection is open and false after close, and the last failure
    // case expects backUpTo to fail then.
    ASSERT_TRUE(db.conn.canBackUp());
    db.conn.backUpTo(live);
    db.conn.close();
    EXPECT_FALSE(db.conn.canBackUp());
    SqliteBackup::copyFile(db.path, file);

    for (const QString& path : {live, file}) {
        EXPECT_EQ(rowsIn(path), 2) << path.toStdString();
        // The target's old content is replaced, not added to.
        SqliteBackup::copyFile(db.path, path);
        // Copying over an existing copy must still count 2, not 4.
        EXPECT_EQ(rowsIn(path), 2) << path.toStdString();
    }
}

TEST(SqliteBackup, FailuresNameTheTargetAndCreateNoSource)
{
    TestDb db("create table T (x integer);");
    const QString unwritable = db.dir.filePath(QStringLiteral("no/such/folder/copy.mdb"));
    const QString missing = db.dir.filePath(QStringLiteral("missing.mdb"));
    const QString target = db.dir.filePath(QStringLiteral("copy.mdb"));

    const auto expectFailureNaming = [](const QString& expectedTarget, const auto& attempt) {
        try {
            attempt();
            ADD_FAILURE() << "no error for " << expectedTarget.toStdString();
        } catch (const DbError& e) {
            EXPECT_TRUE(e.message().contains(expectedTarget)) << e.message().toStdString();
        }
    };
    expectFailureNaming(unwritable, [&] { db.conn.backUpTo(unwritable); });
    expectFailureNaming(unwritable, [&] { SqliteBackup::copyFile(db.path, unwritable); });
    // Even when the source is missing, the message names the target, and no source file is
    // created.
    expectFailureNaming(target, [&] { SqliteBackup::copyFile(missing, target); });
    EXPECT_FALSE(QFileInfo::exists(missing));
    db.conn.close();
    // A closed connection cannot back up, and its error still names the target.
    expectFailureNaming(target, [&] { db.conn.backUpTo(target); });
}
