#include "DatabaseCheck.h"

#include "Connection.h"
#include "DbError.h"
#include "DialogService.h"
#include "InstallationPaths.h"

#include <QSqlQuery>

namespace framework {

namespace {

// quick_check lists at most this many problems; the first few tell enough.
constexpr int kProblemsShown = 3;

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

bool CheckDatabaseAtStart(platform::Connection& connection, const QString& backupFolder)
{
    const QStringList problems = QuickCheckProblems(connection);
    if (problems.isEmpty())
        return true;
    // Reading is still allowed: the clerk may look things up or print.
    connection.exec(QStringLiteral("PRAGMA query_only = 1"));
    platform::dialogs().warning(DamagedDatabaseText(connection.target().filePath, backupFolder, problems),
                                QStringLiteral("数据库已损坏"));
    return false;
}

}  // namespace framework
