#include "DatabaseCheck.h"

#include "Connection.h"
#include "DbError.h"
#include "DialogService.h"
#include "InstallationPaths.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QHash>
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

/// The files checked this run.
QHash<QString, CheckedFile>& checkedFiles()
{
    static QHash<QString, CheckedFile> files;
    return files;
}

void refuseWrites(platform::Connection& connection)
{
    // Reading is still allowed: the clerk may look things up or print.
    connection.exec(QStringLiteral("PRAGMA query_only = 1"));
}

}  // namespace

QStringList QuickCheckProblems(platform::Connection& connection)
{
    if (connection.dialect() != platform::Dialect::SQLite)
        return {};
    QStringList problems;
    try {
        QSqlQuery result = connection.exec(QStringLiteral("PRAGMA quick_check(%1)").arg(kProblemsShown));
        while (result.next()) {
            const QString line = result.value(0).toString();
            if (line != QLatin1String("ok"))
                problems << line;
        }
    } catch (const platform::DbError& e) {
        problems << e.message();
    }
    return problems;
}

QString BackupFolder(const QString& basePath)
{
    const QString sysData = ResolveInFolder(basePath, QStringLiteral("SysData"));
    return ResolveInFolder(WithTrailingSlash(sysData), QStringLiteral("Backup")) + u'/';
}

QString DamagedDatabaseText(const QString& databaseFile, const QString& backupFolder, const QStringList& problems)
{
    return QStringLiteral("数据库文件“%1”已损坏（完整性检查未通过），为免损坏扩大，本次运行不会写入它。\r"
                          "请退出程序，用备份文件夹“%2”中的备份替换该文件后再使用。\r%3")
        .arg(databaseFile, backupFolder, problems.join(u'\r'));
}

QString BackupFolderOf(const QString& databaseFile)
{
    const QFileInfo file(databaseFile);
    if (file.absoluteDir().dirName().compare(QLatin1String("SysData"), Qt::CaseInsensitive) == 0)
        return ResolveInFolder(WithTrailingSlash(file.absolutePath()), QStringLiteral("Backup")) + u'/';
    return BackupFolder(WithTrailingSlash(file.absolutePath()));
}

bool CheckDatabaseAtStart(platform::Connection& connection, const QString& backupFolder)
{
    if (connection.dialect() != platform::Dialect::SQLite)
        return true;
    const QFileInfo info(connection.target().filePath);
    const QString file = info.canonicalFilePath();
    if (const auto known = checkedFiles().constFind(file); known != checkedFiles().constEnd()) {
        if (!known->passed) {
            refuseWrites(connection);
            return false;
        }
        if (known->modified == info.lastModified() && known->size == info.size())
            return true;
    }
    const QStringList problems = QuickCheckProblems(connection);
    checkedFiles().insert(file, {info.lastModified(), info.size(), problems.isEmpty()});
    if (problems.isEmpty())
        return true;
    refuseWrites(connection);
    platform::dialogs().warning(DamagedDatabaseText(connection.target().filePath, backupFolder, problems),
                                QStringLiteral("数据库已损坏"));
    return false;
}

void InstallDatabaseCheck()
{
    platform::Connection::setOpenedHook([](platform::Connection& connection) {
        if (connection.dialect() != platform::Dialect::SQLite)
            return;
        try {
            CheckDatabaseAtStart(connection, BackupFolderOf(connection.target().filePath));
        } catch (const std::exception&) {
            // Refusing writes failed: the next write meets the damage and says so.
        }
    });
}

}  // namespace framework
