// Every database a program opens is checked, whoever opens it: a damaged
// one is opened read-only and named once, with what to restore it from; a
// busy one is waited for and never taken for damaged.
#include "DamagedDatabase.h"
#include "ScriptedDialogs.h"

#include "DatabaseCheck.h"

#include "Connection.h"
#include "DbError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

struct CheckInstalled {
    CheckInstalled() { framework::InstallDatabaseCheck(); }
    ~CheckInstalled()
    {
        platform::Connection::setOpenedHook({});
        framework::SetProgramBackupFolder(QString());
    }
};

/// A second program holding the file locked: no one else may read it.
struct OtherProgramsLock {
    explicit OtherProgramsLock(const QString& file)
    {
        holder.setRunsOpenedHook(false);
        holder.setConnectionString(QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=%1").arg(file));
        holder.open();
        holder.exec(QStringLiteral("BEGIN EXCLUSIVE"));
        holder.exec(QStringLiteral("DELETE FROM QList WHERE nID = 2"));
    }
    void release() { holder.exec(QStringLiteral("ROLLBACK")); }
    platform::Connection holder;
};

/// Waits on locks a few milliseconds, not the 5 s a clerk gets.
struct ShortBusyTimeout {
    ShortBusyTimeout() : saved(platform::Connection::busyTimeout()) { platform::Connection::setBusyTimeout(30); }
    ~ShortBusyTimeout() { platform::Connection::setBusyTimeout(saved); }
    int saved;
};

platform::Connection* openFile(platform::Connection& conn, const QString& file)
{
    conn.setConnectionString(QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=%1").arg(file));
    conn.open();
    return &conn;
}

}  // namespace

TEST(DatabaseCheck, EveryDatabaseOpenedIsCheckedOnceAndADamagedOneIsOpenedReadOnly)
{
    QTemporaryDir dir;
    const QString base = dir.path() + QStringLiteral("/inst/");
    QDir().mkpath(base + QStringLiteral("SysData/Backup"));
    struct Case { const char* name; QString file; QString connection; QString backup; };
    const Case cases[] = {
        {"local SysData.MDB", base + QStringLiteral("SysData.MDB"),
         QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=%1SysData.MDB").arg(base),
         base + QStringLiteral("SysData/Backup/")},
        {"embedded main database", base + QStringLiteral("SysData/Hospital.db"),
         QStringLiteral("Provider=SQLOLEDB.1;Data Source=.;Initial Catalog=Hospital"),
         base + QStringLiteral("SysData/Backup/")},
    };
    for (const Case& c : cases) {
        clinictest::MakeDatabaseOfPages(c.file);
        clinictest::DamagePages(c.file);
    }
    const QString sound = base + QStringLiteral("Sound.mdb");
    clinictest::MakeDatabaseOfPages(sound);

    CheckInstalled installed;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clinictest::ScriptedDialogs dialogs;
        dialogs.expectMessage();
        for (int open = 0; open < 2; ++open) {
            platform::Connection conn;
            conn.setBasePath(base);
            conn.setConnectionString(c.connection);
            conn.open();
            EXPECT_THROW(conn.exec(QStringLiteral("DELETE FROM QList WHERE nID = 1")), platform::DbError);
        }
        ASSERT_EQ(dialogs.messages().size(), 1);
        const QString& text = dialogs.messages()[0];
        EXPECT_TRUE(text.contains(c.file)) << text.toStdString();
        // The installation's backup folder holds the creation template only:
        // restoring from it would replace every record with an empty database.
        EXPECT_FALSE(text.contains(c.backup)) << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("本单位自己保存的备份"))) << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("不要删除"))) << text.toStdString();
        // What the check found is for whoever restores the file: the details.
        const QString details = dialogs.messageDetails()[0];
        ASSERT_FALSE(details.isEmpty());
        EXPECT_FALSE(text.contains(details.section(u'\n', 0, 0))) << text.toStdString();
    }

    // A sound database is written as ever, and says nothing.
    clinictest::ScriptedDialogs dialogs;
    platform::Connection conn;
    conn.setConnectionString(QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=%1").arg(sound));
    conn.open();
    conn.exec(QStringLiteral("DELETE FROM QList WHERE nID = 1"));
    EXPECT_TRUE(dialogs.messages().isEmpty());
}

TEST(DatabaseCheck, ABusyDatabaseIsWaitedForAndNeverTakenForDamaged)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("Hospital.db"));
    clinictest::MakeDatabaseOfPages(file);
    CheckInstalled installed;
    ShortBusyTimeout shortWait;

    // Locked past the timeout: one notice, it is in use, not damaged.
    clinictest::ScriptedDialogs dialogs;
    dialogs.expectMessage();
    OtherProgramsLock lock(file);
    platform::Connection conn;
    openFile(conn, file);
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_EQ(dialogs.shown()[0].caption, QStringLiteral("数据库正被使用"));
    EXPECT_TRUE(dialogs.messages()[0].contains(QStringLiteral("并未损坏"))) << dialogs.messages()[0].toStdString();
    EXPECT_FALSE(framework::DatabaseFailedCheck(file));

    // Once the lock goes, the same connection writes as ever: it is not read-only.
    lock.release();
    EXPECT_NO_THROW(conn.exec(QStringLiteral("DELETE FROM QList WHERE nID = 1")));
    conn.close();

    // The next open checks again, and a sound file passes quietly.
    dialogs.clearLog();
    platform::Connection again;
    openFile(again, file);
    EXPECT_TRUE(dialogs.shown().empty());
    EXPECT_NO_THROW(again.exec(QStringLiteral("DELETE FROM QList WHERE nID = 3")));
}

TEST(DatabaseCheck, AnEmptyFileIsNamedAsEmptyAndLeftAlone)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("SysData.MDB"));
    QFile(file).open(QIODevice::WriteOnly);
    CheckInstalled installed;
    clinictest::ScriptedDialogs dialogs;
    platform::Connection conn;
    openFile(conn, file);  // any new database starts so: the opened hook says nothing
    EXPECT_TRUE(dialogs.shown().empty());
    dialogs.expectMessage();
    EXPECT_FALSE(framework::CheckDatabaseAtStart(conn));  // but a program's own database is no new one
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_EQ(dialogs.shown()[0].caption, QStringLiteral("数据库是空的"));
    EXPECT_TRUE(dialogs.messages()[0].contains(file));
    // Writing would turn the empty file into a new database that looks sound.
    EXPECT_THROW(conn.exec(QStringLiteral("CREATE TABLE KtConfig (sName TEXT)")), platform::DbError);
    EXPECT_EQ(QFileInfo(file).size(), 0);
}

TEST(DatabaseCheck, TheDamageNoticeNamesTheProgramsNewestSoundBackup)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("SysData.MDB"));
    clinictest::MakeDatabaseOfPages(file);
    clinictest::DamagePages(file);
    const QString backups = dir.filePath(QStringLiteral("SysData/Backup/"));
    QDir().mkpath(backups);
    for (const char* name : {"20261101080000.mdb", "20261201080000.mdb", "20261214080000_损坏.mdb"}) {
        QFile backup(backups + QString::fromUtf8(name));
        backup.open(QIODevice::WriteOnly);
        backup.write("sqlite");
    }
    CheckInstalled installed;
    framework::SetProgramBackupFolder(backups);
    clinictest::ScriptedDialogs dialogs;
    dialogs.expectMessage();
    platform::Connection conn;
    openFile(conn, file);
    ASSERT_EQ(dialogs.messages().size(), 1);
    const QString& text = dialogs.messages()[0];
    EXPECT_TRUE(text.contains(backups + QStringLiteral("20261201080000.mdb"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("损坏.mdb"))) << text.toStdString();
    EXPECT_TRUE(framework::DatabaseFailedCheck(file));
}
