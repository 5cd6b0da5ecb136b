/*
 * Tests the free helpers that sit beside the class code: the upward file search with its
 * per-folder lookup, binding a library export by path, the variant helpers, left padding and new
 * GUID texts. The search tests share a fixture that builds a temporary tree with the program
 * folder four levels below its root. It also points the current folder at a second, empty
 * temporary folder. The real current folder is saved when the fixture is built and put back in
 * TearDown, so each test starts from the same place and leaves none behind.
 */
#include "QStringPrinter.h"
#include "KtError.h"
#include "Kt_Class.h"

#include "Variants.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <dlfcn.h>

using namespace framework;

namespace {

void touch(const QString& path)
{
    // Parent folders are made first, because opening a file in a missing folder fails. Opening for
    // writing creates the file empty, and QFile closes it when it goes out of scope.
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
}

// A program folder four levels down a temporary tree, and the current folder
// moved somewhere the file is not, for the length of a test.
struct FindFileUpwardTest : ::testing::Test {
    // Two separate temporary trees are used, so the folder the search starts in and the current
    // folder never share files.
    QTemporaryDir root;
    QTemporaryDir elsewhere;
    // Members are built in declaration order, so root exists before base and program are derived
    // from its path. Both keep a trailing '/'.
    QString base = root.path() + QStringLiteral("/A/");
    QString program = base + QStringLiteral("B/C/D/");
    // Captured at construction, before SetUp changes the current folder.
    QString savedCurrent = QDir::currentPath();

    void SetUp() override
    {
        QDir().mkpath(program);
        // The search looks in the current folder before the program folder, so this stops a stray
        // file in the test runner's folder from being found.
        QDir::setCurrent(elsewhere.path());
    }
    void TearDown() override { QDir::setCurrent(savedCurrent); }
};

}  // namespace

TEST_F(FindFileUpwardTest, FindsTheFileAboveTheProgramFolder)
{
    touch(base + QStringLiteral("B/SysData.MDB"));
    // The file is two levels above program (D to C to B), which is well within 10.
    EXPECT_EQ(FindFileUpward(QStringLiteral("SysData.MDB"), 10, program),
              base + QStringLiteral("B/SysData.MDB"));
    // The folder may come without its trailing '/'.
    EXPECT_EQ(FindFileUpward(QStringLiteral("SysData.MDB"), 10, program.chopped(1)),
              base + QStringLiteral("B/SysData.MDB"));
}

TEST_F(FindFileUpwardTest, NearestFolderWinsAndCurrentFolderComesFirst)
{
    touch(base + QStringLiteral("SysData.MDB"));
    touch(program + QStringLiteral("SysData.MDB"));
    // With copies both in the program folder and three levels up, the nearer one is returned.
    EXPECT_EQ(FindFileUpward(QStringLiteral("SysData.MDB"), 10, program),
              program + QStringLiteral("SysData.MDB"));

    touch(elsewhere.path() + QStringLiteral("/SysData.MDB"));
    // A copy in the current folder beats even the one in the program folder. It comes back in
    // QDir's absolute form.
    EXPECT_EQ(FindFileUpward(QStringLiteral("SysData.MDB"), 10, program),
              QDir(elsewhere.path()).absoluteFilePath(QStringLiteral("SysData.MDB")));
}

TEST_F(FindFileUpwardTest, MatchesWithoutRegardToCaseAndReturnsTheDiskSpelling)
{
    touch(base + QStringLiteral("B/SYSDATA.mdb"));
    EXPECT_EQ(FindFileUpward(QStringLiteral("SysData.MDB"), 10, program),
              base + QStringLiteral("B/SYSDATA.mdb"));
}

TEST_F(FindFileUpwardTest, OfSeveralSpellingsTheFirstByNameIsTaken)
{
    // The folder's listing order must not decide which file is used.
    for (const char* name : {"sysdata.mdb", "SysData.MDB", "SYSDATA.mdb"})
        touch(base + QStringLiteral("B/") + QLatin1String(name));
    // The expected name is taken from the same name-sorted listing instead of being written out.
    // On a file system that folds case, the three touches make one file, and the listing then
    // holds only that one.
    const QString sortedFirst =
        QDir(base + QStringLiteral("B")).entryList({QStringLiteral("*")}, QDir::Files, QDir::Name).constFirst();
    EXPECT_EQ(FindFileInFolder(base + QStringLiteral("B/"), QStringLiteral("SysData.Mdb")),
              base + QStringLiteral("B/") + sortedFirst);
}

TEST_F(FindFileUpwardTest, NotFoundGivesTheLastFolderExamined)
{
    touch(base + QStringLiteral("SysData.MDB"));  // three levels up: out of reach of 2
    // The walk goes C (1), then B (2). It stops there, so B/ is returned, not A/ where the file
    // is.
    EXPECT_EQ(FindFileUpward(QStringLiteral("SysData.MDB"), 2, program), base + QStringLiteral("B/"));
    // Zero and negative depths examine only the starting folder.
    EXPECT_EQ(FindFileUpward(QStringLiteral("SysData.MDB"), 0, program), program);
    EXPECT_EQ(FindFileUpward(QStringLiteral("SysData.MDB"), -3, program), program);
    EXPECT_EQ(FindFileUpward(QString(), 10, program), QString());
    // A folder of that name is not the file.
    QDir().mkpath(program + QStringLiteral("Other.MDB"));
    EXPECT_EQ(FindFileUpward(QStringLiteral("Other.MDB"), 0, program), program);
}

TEST_F(FindFileUpwardTest, AboveTheRootTheSearchEndsInTheCurrentFolder)
{
    // The parent of "/" is "" (the current folder), and the parent of "" is "" again.
    const int depth = int(QDir::cleanPath(program).count(QLatin1Char('/')));
    // After exactly depth steps, the last folder examined is the root.
    EXPECT_EQ(FindFileUpward(QStringLiteral("no-such-file.x"), depth, program), QStringLiteral("/"));
    // Three more steps pass the root into the empty folder, and it stays there.
    EXPECT_EQ(FindFileUpward(QStringLiteral("no-such-file.x"), depth + 3, program), QString());
}

TEST_F(FindFileUpwardTest, DefaultProgramFolderIsTheApplicationFolder)
{
    const QString appDir = QCoreApplication::applicationDirPath() + QLatin1Char('/');
    // With the folder argument left out, the search starts in the application folder, and a depth
    // of 0 returns that folder with its '/'.
    EXPECT_EQ(FindFileUpward(QStringLiteral("no-such-file.x"), 0), appDir);
}

TEST(LoadDllProc, BindsAnExportOfALibraryGivenByAbsolutePath)
{
    void* handle = nullptr;
    void* proc = nullptr;
    // The library path is absolute, and the export returns 42.
    ASSERT_TRUE(LoadDllProc(QStringLiteral(KT_TEST_MODULE_PATH), QStringLiteral("KtTestAnswer"), handle, proc));
    ASSERT_NE(handle, nullptr);
    auto answer = reinterpret_cast<int (*)()>(proc);
    EXPECT_EQ(answer(), 42);
    // The caller owns the handle. dlclose returning 0 shows that the handle really came from
    // dlopen.
    EXPECT_EQ(dlclose(handle), 0);
}

TEST(LoadDllProc, FailuresLeaveTheOutputsUntouched)
{
    int sentinel = 0;
    struct Case {
        const char* what;
        QString library;
        QString exportName;
    } cases[] = {
        {"blank export", QStringLiteral(KT_TEST_MODULE_PATH), QStringLiteral("   ")},
        {"empty library", QString(), QStringLiteral("KtTestAnswer")},
        {"missing export", QStringLiteral(KT_TEST_MODULE_PATH), QStringLiteral("NoSuchExport")},
        {"missing library", QStringLiteral("/nonexistent/libKtNothing.so"), QStringLiteral("KtTestAnswer")},
        {"relative path", QStringLiteral("libKtCommData.so"), QStringLiteral("SelectBase")},
    };
    // Both outputs start pointing at sentinel, so any write on a failing path is caught. The
    // relative case fails even though the name looks like a library name.
    for (const Case& c : cases) {
        void* handle = &sentinel;
        void* proc = &sentinel;
        EXPECT_FALSE(LoadDllProc(c.library, c.exportName, handle, proc)) << c.what;
        EXPECT_EQ(handle, &sentinel) << c.what;
        EXPECT_EQ(proc, &sentinel) << c.what;
    }
    // The blank export name never loaded the library (and the missing export unloaded it).
    EXPECT_EQ(dlopen(KT_TEST_MODULE_PATH, RTLD_NOW | RTLD_NOLOAD), nullptr);
}

// An unassigned QVariant and the platform's null are different values. Only the second counts as
// null here.
TEST(VariantHelpers, IfNullReplacesOnlyNull)
{
    const QVariant empty;
    const QVariant null = platform::var::null();
    EXPECT_FALSE(IfNull(empty, 0).isValid());  // unassigned stays unassigned
    EXPECT_EQ(IfNull(null, 0), QVariant(0));
    // An empty string and 0 are values, not null, so they are kept.
    EXPECT_EQ(IfNull(QString(QLatin1String("")), 5), QVariant(QString(QLatin1String(""))));
    EXPECT_EQ(IfNull(0, 5), QVariant(0));

    EXPECT_TRUE(platform::var::isNull(NullIfEmpty(null)));
    EXPECT_FALSE(NullIfEmpty(empty).isValid());
    EXPECT_EQ(NullIfEmpty(QStringLiteral("x")), QVariant(QStringLiteral("x")));
}

// The condition is read as a bool. Numbers are true when nonzero, "True" and "false" are read
// regardless of case, and an unassigned variant counts as false. A null or an unreadable text
// throws KtError instead of picking a branch.
TEST(VariantHelpers, IIfConvertsItsCondition)
{
    const QVariant a = QStringLiteral("A");
    const QVariant b = QStringLiteral("B");
    EXPECT_EQ(IIf(true, a, b), a);
    EXPECT_EQ(IIf(0, a, b), b);
    EXPECT_EQ(IIf(2.5, a, b), a);
    EXPECT_EQ(IIf(QStringLiteral("True"), a, b), a);
    EXPECT_EQ(IIf(QStringLiteral("false"), a, b), b);
    EXPECT_EQ(IIf(QVariant(), a, b), b);
    EXPECT_THROW(IIf(platform::var::null(), a, b), KtError);
    EXPECT_THROW(IIf(QStringLiteral("maybe"), a, b), KtError);
}

TEST(PadLeft, Cases)
{
    struct Case {
        const char* text;
        int width;
        const char* pad;
        const char* expected;
    } cases[] = {
        {"7", 4, "0", "0007"},
        {"7", 4, "", "7"},
        {"1234", 4, "0", "1234"},
        {"12345", 4, "0", "12345"},
        {"7", 4, "ab", "abab7"},  // the pad goes in whole
        {"", 3, "0", "000"},
        {"7", 0, "0", "7"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PadLeft(QString::fromUtf8(c.text), c.width, QString::fromUtf8(c.pad)),
                  QString::fromUtf8(c.expected))
            << c.text << " " << c.width << " " << c.pad;
    }
}

TEST(NewGUIDString, RegistryFormUpperCaseAndNew)
{
    static const QRegularExpression form(QStringLiteral(
        "^\\{[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}\\}$"));
    const QString first = NewGUIDString();
    // 38 characters is 32 hex digits, four dashes and two braces.
    EXPECT_EQ(first.size(), 38);
    EXPECT_TRUE(form.match(first).hasMatch()) << first.toStdString();
    // Two calls in a row must give different values.
    EXPECT_NE(first, NewGUIDString());
}
