#include "InstallationBuilder.h"

#include "Connection.h"
#include "DbError.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

void writeFile(const QString& path, const QByteArray& text)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text);
}

platform::Connection* openLocal(const QString& base, platform::Connection& conn)
{
    conn.setConnectionString(
        QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=%1/SysData.MDB").arg(base));
    conn.open();
    return &conn;
}

/// A builder run on an installation folder with data scripts of the test's own.
struct BuilderRun {
    QTemporaryDir dir;
    QString base = dir.filePath(QStringLiteral("inst"));
    QString data = dir.filePath(QStringLiteral("data"));

    void write(const QString& relative, const QByteArray& text) { writeFile(data + u'/' + relative, text); }
    QStringList build(bool demo = false)
    {
        InstallationBuilder builder(base);
        builder.setDataRoot(data);
        builder.setDemoData(demo);
        return builder.build();
    }
};

const QByteArray kKtConfig =
    "create table KtConfig (nID integer primary key autoincrement, sName text collate nocase unique,"
    " sType text, SValue text, NValue real, LValue boolean, lEnable boolean, nSysFlag integer);";

}  // namespace

TEST(InstallationBuilder, CreatesTheFoldersAndTheLocalDatabase)
{
    QTemporaryDir dir;
    const QString base = dir.filePath(QStringLiteral("inst"));
    const QStringList done = InstallationBuilder(base).build();
    EXPECT_FALSE(done.isEmpty());
    for (const char* folder : {"Reports", "SysData", "SysData/Backup"})
        EXPECT_TRUE(QFileInfo(QDir(base).filePath(QLatin1String(folder))).isDir()) << folder;
    platform::Connection conn;
    openLocal(base, conn);
    conn.exec(QStringLiteral("insert into KtConfig (sName, sType, SValue) values ('sMachineID', 'S', '00007')"));
    EXPECT_THROW(conn.exec(QStringLiteral("insert into KtConfig (sName, sType) values ('SMACHINEID', 'S')")),
                 platform::DbError);  // names are unique without regard to case
    EXPECT_GE(InstallationBuilder::schemaVersion(QDir(base).filePath(QStringLiteral("SysData.MDB"))), 1);
}

TEST(InstallationBuilder, RunningAgainAppliesOnlyNewScriptsAndKeepsRows)
{
    BuilderRun run;
    run.write(QStringLiteral("schema/local/001-first.sql"), "create table A (sName text);");
    run.build();
    {
        platform::Connection conn;
        openLocal(run.base, conn);
        conn.exec(QStringLiteral("insert into A values ('kept')"));
    }
    run.write(QStringLiteral("schema/local/002-second.sql"), "create table B (x integer);");
    EXPECT_EQ(run.build(), QStringList{QStringLiteral("applied schema/local/002-second.sql to SysData.MDB")});
    platform::Connection conn;
    openLocal(run.base, conn);
    EXPECT_EQ(conn.scalar(QStringLiteral("select sName from A")).toString(), QStringLiteral("kept"));
    EXPECT_EQ(conn.scalar(QStringLiteral("PRAGMA user_version")).toInt(), 2);
}

TEST(InstallationBuilder, AFailingScriptLeavesTheDatabaseAsItWas)
{
    BuilderRun run;
    run.write(QStringLiteral("schema/local/001-first.sql"), "create table A (x integer); insert into A values (1);");
    run.write(QStringLiteral("schema/local/002-bad.sql"), "create table B (x integer); this is not sql;");
    EXPECT_ANY_THROW(run.build());
    platform::Connection conn;
    openLocal(run.base, conn);
    EXPECT_EQ(conn.scalar(QStringLiteral("PRAGMA user_version")).toInt(), 1);
    EXPECT_EQ(conn.scalar(QStringLiteral("select count(*) from sqlite_master where name = 'B'")).toInt(), 0);
}

TEST(InstallationBuilder, DemoRowsGoInOnceAndOnlyWhenAskedFor)
{
    BuilderRun run;
    run.write(QStringLiteral("schema/local/001-first.sql"), kKtConfig + "create table A (sName text);");
    run.write(QStringLiteral("demo/local/001-sample.sql"), "insert into A values ('sample');");
    run.build(false);
    run.build(true);
    run.build(true);
    platform::Connection conn;
    openLocal(run.base, conn);
    EXPECT_EQ(conn.scalar(QStringLiteral("select count(*) from A")).toInt(), 1);
    EXPECT_EQ(conn.scalar(QStringLiteral("select NValue from KtConfig where sName = 'nDemoDataVersion'")).toInt(), 1);
}

TEST(InstallationBuilder, MainDatabaseTemplatesAndKtConfigRowsAreAddedOnlyWhenMissing)
{
    BuilderRun run;
    const QString& base = run.base;
    run.write(QStringLiteral("schema/local/001-first.sql"), kKtConfig);
    run.write(QStringLiteral("schema/main/001-main.sql"), "create table Qbill (sID text);");
    run.write(QStringLiteral("reports/Bill.rmf"), "template v1");
    run.build();
    {
        platform::Connection conn;
        openLocal(base, conn);
        EXPECT_TRUE(conn.scalar(QStringLiteral("select SValue from KtConfig where sName = 'sNetConnectionString'"))
                        .toString()
                        .contains(QStringLiteral("Initial Catalog=Hospital")));
        conn.exec(QStringLiteral("update KtConfig set SValue = 'mine' where sName = 'sNetConnectionString'"));
    }
    writeFile(base + QStringLiteral("/Reports/Bill.rmf"), "edited by the user");
    run.build();
    platform::Connection conn;
    openLocal(base, conn);
    EXPECT_EQ(conn.scalar(QStringLiteral("select SValue from KtConfig where sName = 'sNetConnectionString'")).toString(),
              QStringLiteral("mine"));
    QFile edited(base + QStringLiteral("/Reports/Bill.rmf"));
    ASSERT_TRUE(edited.open(QIODevice::ReadOnly));
    EXPECT_EQ(edited.readAll(), QByteArray("edited by the user"));
    platform::Connection main;
    main.setBasePath(base);
    main.setConnectionString(QStringLiteral("Provider=SQLOLEDB.1;Data Source=(local);Initial Catalog=Hospital"));
    main.open();
    EXPECT_EQ(main.scalar(QStringLiteral("select count(*) from Qbill")).toInt(), 0);
}

TEST(InstallationBuilder, PhotoDeskGetsItsDatabasesAndTemplatesKeepingRows)
{
    QTemporaryDir dir;
    const QString base = dir.filePath(QStringLiteral("inst"));
    InstallationBuilder(base).build();
    const QString desk = base + QStringLiteral("/framegrab/");
    for (const char* name : {"Reports/拍照单据A4.rmf", "Reports/拍照格式2.rmf", "backup/SysData.mdb"})
        EXPECT_TRUE(QFileInfo(desk + QString::fromUtf8(name)).isFile()) << name;
    {
        platform::Connection conn;
        conn.setConnectionString(QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=%1SysData.MDB").arg(desk));
        conn.open();
        conn.exec(QStringLiteral("insert into VidioBill (sID, shospital, sHandler, oPicture) values ('A1', 'h', 'd', x'00')"));
        EXPECT_THROW(conn.exec(QStringLiteral("insert into VidioBill (sID) values ('a1')")), platform::DbError);
        conn.exec(QStringLiteral("insert into config (sID, lAutoPrint, lPreview) values ('sysconfig', 1, 0)"));
    }
    InstallationBuilder(base).build();
    platform::Connection conn;
    conn.setConnectionString(QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=%1SysData.MDB").arg(desk));
    conn.open();
    EXPECT_EQ(conn.scalar(QStringLiteral("select count(*) from VidioBill")).toInt(), 1);
    EXPECT_EQ(conn.scalar(QStringLiteral("select count(*) from config")).toInt(), 1);
}
