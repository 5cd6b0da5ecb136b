// Every database a program opens is checked, whoever opens it: a damaged
// one is opened read-only and named once, with its backup folder.
#include "DamagedDatabase.h"
#include "ScriptedDialogs.h"

#include "DatabaseCheck.h"

#include "Connection.h"
#include "DbError.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

struct CheckInstalled {
    CheckInstalled() { framework::InstallDatabaseCheck(); }
    ~CheckInstalled() { platform::Connection::setOpenedHook({}); }
};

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
        EXPECT_TRUE(dialogs.messages()[0].contains(c.file)) << dialogs.messages()[0].toStdString();
        EXPECT_TRUE(dialogs.messages()[0].contains(c.backup)) << dialogs.messages()[0].toStdString();
    }

    // A sound database is written as ever, and says nothing.
    clinictest::ScriptedDialogs dialogs;
    platform::Connection conn;
    conn.setConnectionString(QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=%1").arg(sound));
    conn.open();
    conn.exec(QStringLiteral("DELETE FROM QList WHERE nID = 1"));
    EXPECT_TRUE(dialogs.messages().isEmpty());
}
