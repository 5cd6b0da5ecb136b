#include "DatabaseCheck.h"

#include "Connection.h"
#include "DbError.h"
#include "DialogService.h"
#include "FailureText.h"
#include "InstallationPaths.h"
#include "TDM_Base.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QLocale>
#include <QSet>
#include <QSqlQuery>

namespace framework {

namespace {

// quick_check lists at most this many problems; the first few tell enough.
constexpr int kProblemsShown = 3;

/// A file as it was checked: a sound file changed since (by any writer) is
/// checked again; a damaged one stays damaged for the run.
struct CheckedFile {
    QDateTime modified;
    qint64 size = 0;
    bool passed = false;
};

/// The files checked this run, by canonical path.
QHash<QString, CheckedFile>& checkedFiles()
{
    static QHash<QString, CheckedFile> files;
    return files;
}

QString& programBackupFolder()
{
    static QString folder;
    return folder;
}

/// The files the last check found busy, by canonical path.
QSet<QString>& busyFiles()
{
    static QSet<QString> files;
    return files;
}

void refuseWrites(platform::Connection& connection)
{
    // The notice told the user; a read failing on it is not told again.
    connection.setFailureReported(true);
    // Reading is still allowed: the clerk may look things up or print.
    connection.exec(QStringLiteral("PRAGMA query_only = 1"));
}

bool namedAsDamaged(const QString& fileName)
{
    return fileName.contains(QStringLiteral("损坏")) || fileName.contains(QLatin1String("damaged"), Qt::CaseInsensitive);
}

}  // namespace

QuickCheck RunQuickCheck(platform::Connection& connection)
{
    QuickCheck check;
    if (connection.dialect() != platform::Dialect::SQLite)
        return check;
    try {
        QSqlQuery result = connection.exec(QStringLiteral("PRAGMA quick_check(%1)").arg(kProblemsShown));
        while (result.next()) {
            const QString line = result.value(0).toString();
            if (line != QLatin1String("ok"))
                check.problems << line;
        }
    } catch (const platform::DbError& e) {
        check.problems = {e.message()};
        check.outcome = e.failure() == platform::EngineFailure::Busy ? CheckOutcome::Busy : CheckOutcome::Damaged;
        return check;
    }
    if (!check.problems.isEmpty())
        check.outcome = CheckOutcome::Damaged;
    return check;
}

QStringList QuickCheckProblems(platform::Connection& connection)
{
    return RunQuickCheck(connection).problems;
}

QString BackupFolder(const QString& basePath)
{
    const QString sysData = ResolveInFolder(basePath, QStringLiteral("SysData"));
    return ResolveInFolder(WithTrailingSlash(sysData), QStringLiteral("Backup")) + u'/';
}

QString BackupFolderOf(const QString& databaseFile)
{
    const QFileInfo file(databaseFile);
    if (file.absoluteDir().dirName().compare(QLatin1String("SysData"), Qt::CaseInsensitive) == 0)
        return ResolveInFolder(WithTrailingSlash(file.absolutePath()), QStringLiteral("Backup")) + u'/';
    return BackupFolder(WithTrailingSlash(file.absolutePath()));
}

QString NewestBackup(const QString& folder)
{
    if (folder.isEmpty())
        return QString();
    QFileInfo newest;
    const QFileInfoList files = QDir(folder).entryInfoList(QDir::Files | QDir::NoDotAndDotDot);
    for (const QFileInfo& file : files) {
        if (file.size() == 0 || namedAsDamaged(file.fileName()))
            continue;
        // Backups are named by their time stamp, so the greatest name is the newest.
        if (!newest.exists() || file.fileName() > newest.fileName()
            || (file.fileName() == newest.fileName() && file.lastModified() > newest.lastModified()))
            newest = file;
    }
    return newest.exists() ? newest.absoluteFilePath() : QString();
}

QString DamagedDatabaseText(const QString& databaseFile, const QString& newestBackup, const QStringList& problems)
{
    QString text = QStringLiteral("数据库文件“%1”已损坏（完整性检查未通过），为免损坏扩大，本次运行不会写入它。\r")
                       .arg(databaseFile);
    if (!newestBackup.isEmpty()) {
        const QString made = QLocale(QLocale::Chinese, QLocale::China)
                                 .toString(QFileInfo(newestBackup).lastModified(), QStringLiteral("yyyy-MM-dd HH:mm"));
        text += QStringLiteral("请退出程序，把已损坏的文件另存一份（不要删除），再用最新的备份“%1”（%2）恢复。")
                    .arg(newestBackup, made);
    } else {
        text += QStringLiteral("请退出程序，把已损坏的文件另存一份（不要删除），再用本单位自己保存的备份恢复它，"
                               "或请系统管理员处理。");
    }
    return platform::withDetails(text, problems.join(u'\r'));
}

QString EmptyDatabaseText(const QString& databaseFile)
{
    return QStringLiteral("数据库文件“%1”是空的（0 字节），其中没有任何数据。本次运行不会写入它。\r"
                          "请退出程序，用本单位自己保存的备份恢复它，或请系统管理员处理。")
        .arg(databaseFile);
}

QString BusyDatabaseText(const QString& databaseFile)
{
    return QStringLiteral("数据库文件“%1”正被其他程序使用，暂时无法检查。\r"
                          "数据库并未损坏，也不是只读：程序照常运行，下次打开时会再检查。"
                          "如果保存时仍提示数据库正被使用，请稍后再试。")
        .arg(databaseFile);
}

void SetProgramBackupFolder(const QString& folder)
{
    programBackupFolder() = folder;
}

QString ProgramBackupFolder()
{
    return programBackupFolder();
}

bool DatabaseFoundBusy(const platform::Connection& connection)
{
    return connection.dialect() == platform::Dialect::SQLite
           && busyFiles().contains(QFileInfo(connection.target().filePath).canonicalFilePath());
}

bool DatabaseFailedCheck(const QString& databaseFile)
{
    const QFileInfo info(databaseFile);
    const auto known = checkedFiles().constFind(info.canonicalFilePath());
    return known != checkedFiles().constEnd() && !known->passed;
}

namespace {

bool checkDatabase(platform::Connection& connection, const QString& programBackupFolder, bool emptyIsDamage)
{
    if (connection.dialect() != platform::Dialect::SQLite)
        return true;
    const QFileInfo info(connection.target().filePath);
    const QString file = info.canonicalFilePath();
    if (emptyIsDamage && info.size() == 0) {
        // SQLite takes an empty file for an empty database: every table
        // would be missing, and the first write would make it a new one.
        if (const auto known = checkedFiles().constFind(file); known == checkedFiles().constEnd() || known->passed) {
            checkedFiles().insert(file, {info.lastModified(), 0, false});
            refuseWrites(connection);
            platform::dialogs().warning(EmptyDatabaseText(connection.target().filePath),
                                        QStringLiteral("数据库是空的"));
            return false;
        }
    }
    if (const auto known = checkedFiles().constFind(file); known != checkedFiles().constEnd()) {
        if (!known->passed) {
            refuseWrites(connection);
            return false;
        }
        if (known->modified == info.lastModified() && known->size == info.size())
            return true;
    }
    const QuickCheck check = RunQuickCheck(connection);
    busyFiles().remove(file);
    if (check.outcome == CheckOutcome::Busy) {
        busyFiles().insert(file);
        // Not remembered: the next open checks again.
        platform::dialogs().warning(BusyDatabaseText(connection.target().filePath),
                                    QStringLiteral("数据库正被使用"));
        return true;
    }
    checkedFiles().insert(file, {info.lastModified(), info.size(), check.outcome == CheckOutcome::Passed});
    if (check.outcome == CheckOutcome::Passed)
        return true;
    refuseWrites(connection);
    platform::dialogs().failure(
        DamagedDatabaseText(connection.target().filePath, NewestBackup(programBackupFolder), check.problems),
        QStringLiteral("数据库已损坏"), platform::DialogIcon::Warning);
    return false;
}

}  // namespace

bool CheckDatabaseAtStart(platform::Connection& connection, const QString& programBackupFolder)
{
    return checkDatabase(connection, programBackupFolder, true);
}

void InstallDatabaseCheck()
{
    platform::Connection::setOpenedHook([](platform::Connection& connection) {
        if (connection.dialect() != platform::Dialect::SQLite)
            return;
        try {
            // Any file, a new one about to get its tables included: only a
            // program's own databases (the data module's connections, the
            // main database opened by its first query among them) are held
            // to having content.
            const bool programsOwn = qobject_cast<TDM_Base*>(connection.parent()) != nullptr;
            checkDatabase(connection, ProgramBackupFolder(), programsOwn);
        } catch (const std::exception&) {
            // Refusing writes failed: the next write meets the damage and says so.
        }
    });
}

}  // namespace framework
