/*
 * Tests the installation builder, the kt-install command and its option parser. The builder lays
 * out an installation folder, creates and updates its databases from numbered SQL scripts, and
 * copies report templates and programs into place with fixed file modes. Most tests use
 * BuilderRun, which points the builder at a temporary data root so the test supplies its own
 * schema/, demo/ and reports/ files. Tests that build without a data root exercise the built-in
 * scripts. Each test checks its result by reopening the databases with openLocal after build
 * returns, so it sees only what reached disk.
 */
#include "InstallOptions.h"
#include "InstallationBuilder.h"

#include "Connection.h"
#include "DbError.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <memory>

#include <sys/stat.h>

#include <gtest/gtest.h>

namespace {

void writeFile(const QString& path, const QByteArray& text)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text);
}

/// The local database of the installation in `folder`, opened.
std::unique_ptr<platform::Connection> openLocal(const QString& folder)
{
    // The same helper opens the photo desk's database when given its subfolder, because both keep
    // SysData.MDB directly in the folder passed.
    auto conn = std::make_unique<platform::Connection>();
    conn->setConnectionString(
        QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=%1/SysData.MDB").arg(folder));
    conn->open();
    return conn;
}

/// A builder run on an installation folder with data scripts of the test's own.
struct BuilderRun {
    // dir is declared first because base and data are computed from it in their member
    // initializers, which run in declaration order.
    QTemporaryDir dir;
    QString base = dir.filePath(QStringLiteral("inst"));
    QString data = dir.filePath(QStringLiteral("data"));

    void write(const QString& relative, const QByteArray& text) { writeFile(data + u'/' + relative, text); }
    // Each call makes a fresh builder over the same folders, so calling it twice tests what a
    // rerun over an existing installation does. The returned list is the builder's log of the
    // steps it took.
    QStringList build(bool demo = false)
    {
        InstallationBuilder builder(base);
        builder.setDataRoot(data);
        builder.setDemoData(demo);
        return builder.build();
    }
};

// The builder writes settings such as nDemoDataVersion and sNetConnectionString into KtConfig, so
// tests that check those rows create this table in their own first script.
const QByteArray kKtConfig =
    "create table KtConfig (nID integer primary key autoincrement, sName text collate nocase unique,"
    " sType text, SValue text, NValue real, LValue boolean, lEnable boolean, nSysFlag integer);";

}  // namespace

// With no data root the builder uses its built-in scripts, and a non-empty log shows it did work
// on a fresh folder.
TEST(InstallationBuilder, CreatesTheFoldersAndTheLocalDatabase)
{
    QTemporaryDir dir;
    const QString base = dir.filePath(QStringLiteral("inst"));
    const QStringList done = InstallationBuilder(base).build();
    EXPECT_FALSE(done.isEmpty());
    for (const char* folder : {"Reports", "SysData", "SysData/Backup"})
        EXPECT_TRUE(QFileInfo(QDir(base).filePath(QLatin1String(folder))).isDir()) << folder;
    const auto conn = openLocal(base);
    // sMachineID is stored first so that the differently cased insert below has a row to collide
    // with.
    conn->exec(QStringLiteral("insert into KtConfig (sName, sType, SValue) values ('sMachineID', 'S', '00007')"));
    EXPECT_THROW(conn->exec(QStringLiteral("insert into KtConfig (sName, sType) values ('SMACHINEID', 'S')")),
                 platform::DbError);  // names are unique without regard to case
    // A stored schema version of 1 or more on the fresh local database shows the built-in scripts
    // were recorded as applied.
    EXPECT_GE(InstallationBuilder::schemaVersion(QDir(base).filePath(QStringLiteral("SysData.MDB"))), 1);
}

TEST(InstallationBuilder, RunningAgainAppliesOnlyNewScriptsAndKeepsRows)
{
    BuilderRun run;
    run.write(QStringLiteral("schema/local/001-first.sql"), "create table A (sName text);");
    // The first build applies 001 and leaves user_version at 1.
    run.build();
    {
        // The connection lives only in this scope, so it is destroyed before the builder reopens
        // the same file.
        const auto conn = openLocal(run.base);
        conn->exec(QStringLiteral("insert into A values ('kept')"));
    }
    run.write(QStringLiteral("schema/local/002-second.sql"), "create table B (x integer);");
    // The stored version 1 tells the builder that 001 is done, so only 002 runs and is logged. The
    // version then becomes 2, and the row in A survives, showing the file was updated rather than
    // recreated.
    EXPECT_EQ(run.build(), QStringList{QStringLiteral("applied schema/local/002-second.sql to SysData.MDB")});
    const auto conn = openLocal(run.base);
    EXPECT_EQ(conn->scalar(QStringLiteral("select sName from A")).toString(), QStringLiteral("kept"));
    EXPECT_EQ(conn->scalar(QStringLiteral("PRAGMA user_version")).toInt(), 2);
}

// 002 creates B before its invalid statement. Afterwards B is absent and the version is still 1,
// so a script is undone as a whole while earlier scripts stay committed.
TEST(InstallationBuilder, AFailingScriptLeavesTheDatabaseAsItWas)
{
    BuilderRun run;
    run.write(QStringLiteral("schema/local/001-first.sql"), "create table A (x integer); insert into A values (1);");
    run.write(QStringLiteral("schema/local/002-bad.sql"), "create table B (x integer); this is not sql;");
    // Any exception type is accepted here, as long as the failure surfaces from build.
    EXPECT_ANY_THROW(run.build());
    const auto conn = openLocal(run.base);
    EXPECT_EQ(conn->scalar(QStringLiteral("PRAGMA user_version")).toInt(), 1);
    EXPECT_EQ(conn->scalar(QStringLiteral("select count(*) from sqlite_master where name = 'B'")).toInt(), 0);
}

TEST(InstallationBuilder, DemoRowsGoInOnceAndOnlyWhenAskedFor)
{
    BuilderRun run;
    run.write(QStringLiteral("schema/local/001-first.sql"), kKtConfig + "create table A (sName text);");
    run.write(QStringLiteral("demo/local/001-sample.sql"), "insert into A values ('sample');");
    // The run without demo inserts nothing. The two demo runs together leave a single row, so the
    // second demo run skips the script. nDemoDataVersion in KtConfig holds the demo version that
    // was applied.
    run.build(false);
    run.build(true);
    run.build(true);
    const auto conn = openLocal(run.base);
    EXPECT_EQ(conn->scalar(QStringLiteral("select count(*) from A")).toInt(), 1);
    EXPECT_EQ(conn->scalar(QStringLiteral("select NValue from KtConfig where sName = 'nDemoDataVersion'")).toInt(), 1);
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
        const auto conn = openLocal(base);
        // The first build seeds the main database's connection settings into KtConfig, naming the
        // Hospital catalog.
        EXPECT_TRUE(conn->scalar(QStringLiteral("select SValue from KtConfig where sName = 'sNetConnectionString'"))
                        .toString()
                        .contains(QStringLiteral("Initial Catalog=Hospital")));
        // The configuration tool's fields name the same database.
        for (const char* row : {"sServerName", "sRemoteServerName"})
            EXPECT_EQ(conn->scalar(QStringLiteral("select SValue from KtConfig where sName = '%1'").arg(QLatin1String(row)))
                          .toString(),
                      QStringLiteral("."));
        for (const char* row : {"sDBDataBase", "sRemoteDBDataBase"})
            EXPECT_EQ(conn->scalar(QStringLiteral("select SValue from KtConfig where sName = '%1'").arg(QLatin1String(row)))
                          .toString(),
                      QStringLiteral("Hospital"));
        // The user's value must outlast the second build, so rows are added only when their sName
        // is missing and are never overwritten.
        conn->exec(QStringLiteral("update KtConfig set SValue = 'mine' where sName = 'sNetConnectionString'"));
    }
    // Overwriting the copied template stands in for a user's edit, which the rebuild must not
    // replace with data/reports/Bill.rmf.
    writeFile(base + QStringLiteral("/Reports/Bill.rmf"), "edited by the user");
    run.build();
    const auto conn = openLocal(base);
    EXPECT_EQ(conn->scalar(QStringLiteral("select SValue from KtConfig where sName = 'sNetConnectionString'")).toString(),
              QStringLiteral("mine"));
    QFile edited(base + QStringLiteral("/Reports/Bill.rmf"));
    ASSERT_TRUE(edited.open(QIODevice::ReadOnly));
    EXPECT_EQ(edited.readAll(), QByteArray("edited by the user"));
    // The main database is opened with the stored kind of connection string, resolved against base
    // through setBasePath. Qbill, from schema/main/001-main.sql, exists there and is empty.
    platform::Connection main;
    main.setBasePath(base);
    main.setConnectionString(QStringLiteral("Provider=SQLOLEDB.1;Data Source=(local);Initial Catalog=Hospital"));
    main.open();
    EXPECT_EQ(main.scalar(QStringLiteral("select count(*) from Qbill")).toInt(), 0);
}

namespace {

/// Sets the process umask for one scope.
class UmaskScope {
public:
    // umask returns the previous mask, which the destructor puts back so later tests run under the
    // process's original umask.
    explicit UmaskScope(mode_t mask) : m_old(::umask(mask)) {}
    ~UmaskScope() { ::umask(m_old); }
    UmaskScope(const UmaskScope&) = delete;
    UmaskScope& operator=(const UmaskScope&) = delete;

private:
    mode_t m_old;
};

// The mask 07777 keeps the setuid, setgid and sticky bits, so a stray special bit also fails the
// comparison. A path that cannot be stat'ed yields 0, which matches no expected mode.
mode_t modeOf(const QString& path)
{
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return 0;
    return st.st_mode & 07777;
}

}  // namespace

TEST(InstallationBuilder, SecretsArePrivateAndNoOneElseMayReplaceAProgramWhateverTheUmask)
{
    // With umask 0, anything the builder creates would be writable by everyone unless the builder
    // sets modes itself.
    UmaskScope openMask(0);
    BuilderRun run;
    run.write(QStringLiteral("schema/local/001-first.sql"), kKtConfig);
    run.write(QStringLiteral("schema/main/001-main.sql"), "create table Qbill (sID text);");
    run.write(QStringLiteral("reports/Bill.rmf"), "template");
    const QString programs = run.dir.filePath(QStringLiteral("build"));
    writeFile(programs + QStringLiteral("/billwright/billwright"), "program");
    writeFile(programs + QStringLiteral("/ktcommdata/libKtCommData.so"), "library");
    // Qt's 0x7777 grants read, write and execute to owner, user, group and others, so the copies
    // must be narrowed to 0755 by the builder.
    for (const char* built : {"/billwright/billwright", "/ktcommdata/libKtCommData.so"})
        QFile::setPermissions(programs + QLatin1String(built), QFile::Permissions(0x7777));
    // An installation made before, under a loose umask, with its ini file.
    QDir().mkpath(run.base);
    // An earlier installation with a loose folder and an ini readable and writable by everyone
    // (0x6666). The builder must also tighten files it did not create.
    QFile::setPermissions(run.base, QFile::Permissions(0x7777));
    writeFile(run.base + QStringLiteral("/SysConfig.ini"), "[帐套配置]\r\n");
    QFile::setPermissions(run.base + QStringLiteral("/SysConfig.ini"), QFile::Permissions(0x6666));

    InstallationBuilder builder(run.base);
    builder.setDataRoot(run.data);
    builder.setProgramsDir(programs);
    builder.build();

    struct Expected {
        const char* path;
        mode_t mode;
    };
    // An empty path means base itself. Programs land directly in base, not in their build
    // subfolders. Databases and the ini are owner-only.
    const Expected expected[] = {
        {"", 0755},
        {"/Reports", 0755},
        {"/SysData", 0755},
        {"/SysData/Backup", 0755},
        {"/SysData.MDB", 0600},
        {"/SysData/Hospital.db", 0600},
        {"/SysConfig.ini", 0600},
        {"/billwright", 0755},
        {"/libKtCommData.so", 0755},
        {"/Reports/Bill.rmf", 0644},
    };
    for (const Expected& e : expected)
        EXPECT_EQ(modeOf(run.base + QLatin1String(e.path)), e.mode) << e.path;
}

// The builder program itself, as a user calls it.
struct KtInstallCommand : ::testing::Test {
    // This is the child's working folder, so a relative folder argument like inst would be created
    // here. An empty folder afterwards shows nothing was built.
    QTemporaryDir dir;

    struct Result {
        int exitCode;
        QString out;
        QString err;
    };
    // KT_INSTALL_PATH is a compile-time macro naming the executable. On a 60 second timeout the
    // test fails, but the exit code and output gathered so far are still returned.
    Result run(const QStringList& arguments)
    {
        QProcess process;
        process.setWorkingDirectory(dir.path());
        process.start(QStringLiteral(KT_INSTALL_PATH), arguments);
        EXPECT_TRUE(process.waitForFinished(60000));
        return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
                QString::fromUtf8(process.readAllStandardError())};
    }
    QStringList entries() const { return QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot); }
};

TEST_F(KtInstallCommand, HelpPrintsTheUsageAndCreatesNothing)
{
    // Both spellings print usage to standard output and exit with 0.
    for (const char* help : {"--help", "-h"}) {
        const Result r = run({QLatin1String(help)});
        EXPECT_EQ(r.exitCode, 0) << help;
        EXPECT_TRUE(r.out.startsWith(QStringLiteral("usage: kt-install"))) << r.out.toStdString();
    }
    EXPECT_TRUE(entries().isEmpty()) << entries().join(u' ').toStdString();
}

TEST_F(KtInstallCommand, BadArgumentsAreAnErrorWithTheUsage)
{
    // The cases are: an unknown or misspelled option, --programs with no value, two folders, an
    // option with no folder, and no arguments at all. Each must exit with 2 and print usage on
    // standard error.
    const QStringList cases[] = {
        {QStringLiteral("--hepl"), QStringLiteral("inst")},
        {QStringLiteral("-x"), QStringLiteral("inst")},
        {QStringLiteral("inst"), QStringLiteral("--programs")},
        {QStringLiteral("inst"), QStringLiteral("other")},
        {QStringLiteral("--demo")},
        {},
    };
    for (const QStringList& arguments : cases) {
        const Result r = run(arguments);
        EXPECT_EQ(r.exitCode, 2) << arguments.join(u' ').toStdString();
        EXPECT_TRUE(r.err.contains(QStringLiteral("usage: kt-install"))) << r.err.toStdString();
    }
    EXPECT_TRUE(entries().isEmpty()) << entries().join(u' ').toStdString();
}

TEST(InstallOptions, ReadsTheFolderAndTheOptionsInAnyOrder)
{
    // Options may come before or after the folder, and --programs takes the next argument as its
    // value.
    const InstallOptions options =
        InstallOptions::parse({QStringLiteral("--demo"), QStringLiteral("inst"), QStringLiteral("--programs"),
                               QStringLiteral("build/run")});
    EXPECT_EQ(options.action, InstallOptions::Action::Build);
    EXPECT_EQ(options.base, QStringLiteral("inst"));
    EXPECT_EQ(options.programsDir, QStringLiteral("build/run"));
    EXPECT_TRUE(options.demo);
    // After --, every argument is a folder even if it starts with a dash.
    const InstallOptions dashed = InstallOptions::parse({QStringLiteral("--"), QStringLiteral("--odd-name")});
    EXPECT_EQ(dashed.action, InstallOptions::Action::Build);
    EXPECT_EQ(dashed.base, QStringLiteral("--odd-name"));
}

TEST(InstallationBuilder, PhotoDeskGetsItsDatabasesAndTemplatesKeepingRows)
{
    QTemporaryDir dir;
    const QString base = dir.filePath(QStringLiteral("inst"));
    InstallationBuilder(base).build();
    // The built-in scripts also set up the framegrab subfolder with templates, a backup database
    // and its own SysData.MDB.
    const QString desk = base + QStringLiteral("/framegrab");
    for (const char* name : {"Reports/拍照单据A4.rmf", "Reports/拍照格式2.rmf", "backup/SysData.mdb"})
        EXPECT_TRUE(QFileInfo(desk + u'/' + QString::fromUtf8(name)).isFile()) << name;
    {
        const auto conn = openLocal(desk);
        conn->exec(QStringLiteral("insert into VidioBill (sID, shospital, sHandler, oPicture) values ('A1', 'h', 'd', x'00')"));
        // 'a1' collides with 'A1', so sID in VidioBill is unique without regard to case.
        EXPECT_THROW(conn->exec(QStringLiteral("insert into VidioBill (sID) values ('a1')")), platform::DbError);
        conn->exec(QStringLiteral("insert into config (sID, lAutoPrint, lPreview) values ('sysconfig', 1, 0)"));
    }
    // The second build must keep the rows just added to both tables.
    InstallationBuilder(base).build();
    const auto conn = openLocal(desk);
    EXPECT_EQ(conn->scalar(QStringLiteral("select count(*) from VidioBill")).toInt(), 1);
    EXPECT_EQ(conn->scalar(QStringLiteral("select count(*) from config")).toInt(), 1);
}
