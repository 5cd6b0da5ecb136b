// The photo desk's copies of its database say why they failed; its start
// leaves SysConfig.ini as it is.
#include "PhotoFiles.h"

#include "CaptureWindowFixture.h"

#include "DamagedDatabase.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

#include <sys/stat.h>

using framegrab::PhotoFileError;
using framegrab::PhotoFiles;
using framegrab::test::CaptureWindowTest;

// A template in backup/SysData.mdb whose pages are damaged must make BuildNewData throw, and no
// SysData.MDB may appear in the folder.
TEST(PhotoFilesTest, ADamagedTemplateIsNotCopied)
{
    QTemporaryDir dir;
    QDir(dir.path()).mkpath(QStringLiteral("backup"));
    const QString templateFile = dir.filePath(QStringLiteral("backup/SysData.mdb"));
    clinictest::MakeDatabaseOfPages(templateFile);
    clinictest::DamagePages(templateFile);
    try {
        // ADD_FAILURE records a missing throw without ending the test, so the file check after the
        // catch still runs.
        PhotoFiles(dir.path()).BuildNewData();
        ADD_FAILURE() << "a damaged template was copied";
    } catch (const PhotoFileError& e) {
        EXPECT_TRUE(e.message().startsWith(QStringLiteral("备份数据库"))) << e.message().toStdString();
        EXPECT_TRUE(e.message().contains(QStringLiteral("已损坏"))) << e.message().toStdString();
    }
    // The built file is SysData.MDB in the folder itself; the template is SysData.mdb under
    // backup.
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("SysData.MDB"))));
}

TEST(PhotoFilesTest, ADamagedDatabaseIsNotBackedUp)
{
    // Its copy would be the newest backup, the one a restore takes.
    QTemporaryDir dir;
    const QString database = dir.filePath(QStringLiteral("SysData.MDB"));
    clinictest::MakeDatabaseOfPages(database);
    clinictest::DamagePages(database);
    const PhotoFiles files(dir.path());
    try {
        // A fixed time keeps the test independent of the clock.
        files.backupData(nullptr, QDateTime(QDate(2026, 12, 14), QTime(10, 0)));
        ADD_FAILURE() << "a damaged database was backed up";
    } catch (const PhotoFileError& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("已损坏，不能备份"))) << e.message().toStdString();
    }
    // The backup folder must hold no file at all, not even a partial copy.
    EXPECT_TRUE(QDir(files.backupFolder()).entryList(QDir::Files).isEmpty());
}

TEST(PhotoFilesTest, AFailedCopyKeepsItsCauseAsASecondLine)
{
    // arrange builds the folder, act calls one copying method, and cause is text the message's
    // second line must contain.
    struct Case {
        const char* name;
        std::function<void(const QString& folder)> arrange;
        std::function<void(const PhotoFiles&)> act;
        const char* cause;
    };
    const QDateTime now(QDate(2026, 12, 14), QTime(10, 0));
    // Writes the SQLite header text at the start of the file; ASSERT_TRUE is allowed here because
    // the lambda returns void.
    const auto touch = [](const QString& path) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("SQLite format 3");
    };
    const Case cases[] = {
        {"database is a folder",
         [](const QString& f) {
             // A folder takes the database's name, so the copy cannot create that file.
             QDir(f).mkpath(QStringLiteral("SysData.MDB"));
             QDir(f).mkpath(QStringLiteral("backup"));
             QFile(f + QStringLiteral("/backup/SysData.mdb")).open(QIODevice::WriteOnly);  // empty: a sound database
         },
         [](const PhotoFiles& p) { p.BuildNewData(); }, "是一个文件夹"},
        {"backup folder is a file",
         [&touch](const QString& f) {
             touch(f + QStringLiteral("/SysData.MDB"));
             // A file sits where the backup folder must be, so creating the folder fails.
             QDir(f).mkpath(QStringLiteral("SysData"));
             touch(f + QStringLiteral("/SysData/Backup"));
         },
         [&now](const PhotoFiles& p) { p.backupData(nullptr, now); }, "无法建立文件夹"},
    };
    for (const Case& c : cases) {
        QTemporaryDir dir;
        c.arrange(dir.path());
        try {
            // A PhotoFiles is built on each fresh temporary folder, so no case sees another case's
            // files.
            c.act(PhotoFiles(dir.path()));
            ADD_FAILURE() << c.name << ": no failure";
        } catch (const PhotoFileError& e) {
            // The message splits on '\r' into a fixed first line and the cause as the second;
            // exactly two lines are required.
            const QStringList lines = e.message().split(u'\r');
            ASSERT_EQ(lines.size(), 2) << c.name << ": " << e.message().toStdString();
            EXPECT_EQ(lines[0], QStringLiteral("拷贝文件出错")) << c.name;
            EXPECT_TRUE(lines[1].contains(QString::fromUtf8(c.cause))) << c.name << ": " << e.message().toStdString();
        }
    }
}

TEST_F(CaptureWindowTest, AStartThatPicksTheStoredCameraLeavesSysConfigIniAlone)
{
    // The first start stores the chosen camera; closing writes the settings once.
    openWithCamera();  // the camera chosen is stored
    w->close();
    clinictest::processEvents();
    const QString ini = w->files().iniFile();
    // Reads the inode number of SysConfig.ini at the moment it is called.
    const auto identity = [&] {
        struct stat status {};
        ::stat(QFile::encodeName(ini).constData(), &status);
        return status.st_ino;  // a rewritten file is a new one
    };
    const auto before = identity();
    // The first window is destroyed before a second is opened on the same files.
    w.reset();
    open(pattern);
    // Precondition: the stored camera is picked again, so this start had no new choice to write.
    ASSERT_TRUE(w->mnu_Device->actions().first()->isChecked());
    w->close();
    clinictest::processEvents();
    // Same inode after the second start and close: the file was not rewritten.
    EXPECT_EQ(identity(), before);
}
