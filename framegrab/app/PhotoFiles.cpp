#include "PhotoFiles.h"

#include "Connection.h"
#include "DatabaseCheck.h"
#include "DbError.h"
#include "Kt_Class.h"
#include "LocalDatabase.h"
#include "SqliteBackup.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

namespace framegrab {

namespace {

/// "拷贝文件出错" with its cause as a second line: a full disk and a
/// missing permission call for different things.
[[noreturn]] void copyFailed(const QString& cause)
{
    throw PhotoFileError(QStringLiteral("拷贝文件出错\r") + cause);
}

// A temporary file beside `target`, renamed onto it only when it does not
// exist yet. The temporary file is removed on every failure.
void renameIntoPlace(const QString& temporary, const QString& target)
{
    if (QFileInfo::exists(target)) {
        QFile::remove(temporary);
        copyFailed(QStringLiteral("文件“%1”已经存在").arg(QDir::toNativeSeparators(target)));
    }
    QFile file(temporary);
    if (!file.rename(target)) {
        const QString why = file.errorString();
        QFile::remove(temporary);
        copyFailed(QStringLiteral("无法写入“%1”：%2").arg(QDir::toNativeSeparators(target), why));
    }
}

QString temporaryBeside(const QString& target)
{
    QTemporaryFile file(target + QStringLiteral(".XXXXXX.part"));
    file.setAutoRemove(false);
    if (!file.open())
        copyFailed(QStringLiteral("无法在“%1”写入文件：%2")
                       .arg(QDir::toNativeSeparators(QFileInfo(target).absolutePath()), file.errorString()));
    return file.fileName();
}


/// A damaged file is not copied: a damaged template would start the desk
/// on a damaged database as if it were new, and a damaged backup would be
/// the newest one, the one offered for a restore. `refusal` takes the file
/// (%1) and the problems found (%2).
void requireSound(const QString& file, const QString& refusal)
{
    platform::Connection probe;
    probe.setRunsOpenedHook(false);  // looked at here, not warned about as a working database
    probe.setConnectionString(framework::JetConnectionString(file, framework::JetStringForm::MainV1));
    QStringList problems;
    try {
        probe.open();
        problems = framework::QuickCheckProblems(probe);
    } catch (const platform::DbError& e) {
        problems << e.message();
    }
    if (!problems.isEmpty())
        throw PhotoFileError(refusal.arg(QDir::toNativeSeparators(file), problems.join(u'\r')));
}

QString damagedSourceText()
{
    return QStringLiteral("数据库“%1”已损坏，不能备份：损坏的副本会成为最新的备份，却不能用来恢复。\r"
                          "请保留该文件，用较早的备份恢复后再备份。\r%2");
}

}  // namespace

PhotoFiles::PhotoFiles(QString programFolder) : m_folder(QDir(programFolder).absolutePath()) {}

QString PhotoFiles::database() const
{
    const QString found = framework::FindFileInFolder(m_folder, QStringLiteral("SysData.MDB"));
    return found.isEmpty() ? QDir(m_folder).filePath(QStringLiteral("SysData.MDB")) : found;
}

QString PhotoFiles::pictureFile() const { return QDir(m_folder).filePath(QStringLiteral("拍照.bmp")); }

QString PhotoFiles::reportFolder() const { return QDir(m_folder).filePath(QStringLiteral("Reports")) + u'/'; }

QString PhotoFiles::backupFolder() const { return QDir(m_folder).filePath(QStringLiteral("SysData/Backup")) + u'/'; }

QString PhotoFiles::iniFile() const
{
    const QString found = framework::FindFileUpward(QStringLiteral("SysConfig.ini"), 10, m_folder);
    if (QFileInfo(found).isFile())
        return found;
    return QDir(m_folder).filePath(QStringLiteral("SysConfig.ini"));
}

void PhotoFiles::BuildNewData() const
{
    if (!framework::FindFileInFolder(m_folder, QStringLiteral("SysData.MDB")).isEmpty())
        return;
    const QString source = framework::FindFileInFolder(QDir(m_folder).filePath(QStringLiteral("backup")),
                                                       QStringLiteral("SysData.mdb"));
    if (source.isEmpty())
        throw PhotoFileError(QStringLiteral("数据文件丢失"));
    requireSound(source, QStringLiteral("备份数据库“%1”已损坏，不能用它恢复数据库。\r%2"));
    const QString target = database();
    if (QFileInfo(target).isDir())  // nothing can be restored over it
        copyFailed(QStringLiteral("“%1”是一个文件夹，不是数据库文件").arg(QDir::toNativeSeparators(target)));
    const QString temporary = temporaryBeside(target);
    QFile::remove(temporary);
    QFile file(source);
    if (!file.copy(temporary))
        copyFailed(file.errorString());
    renameIntoPlace(temporary, target);
}

QString PhotoFiles::backupData(const platform::Connection* live, const QDateTime& now) const
{
    const QString source = framework::FindFileInFolder(m_folder, QStringLiteral("SysData.mdb"));
    if (source.isEmpty())
        throw PhotoFileError(QStringLiteral("源数据库文件丢失"));
    if (!QDir().mkpath(backupFolder()))
        copyFailed(QStringLiteral("无法建立文件夹“%1”").arg(QDir::toNativeSeparators(backupFolder())));
    if (framework::DatabaseFailedCheck(source))
        throw PhotoFileError(damagedSourceText().arg(QDir::toNativeSeparators(source), QString()));
    requireSound(source, damagedSourceText());
    const QString target = backupFolder() + now.toString(QStringLiteral("yyyyMMddhhmmss")) + QStringLiteral(".mdb");
    if (QFileInfo::exists(target))
        copyFailed(QStringLiteral("文件“%1”已经存在").arg(QDir::toNativeSeparators(target)));
    const QString temporary = temporaryBeside(target);
    try {
        if (live && live->canBackUp())
            live->backUpTo(temporary);
        else
            platform::SqliteBackup::copyFile(source, temporary);
    } catch (const platform::DbError& e) {
        QFile::remove(temporary);
        copyFailed(e.message());
    }
    renameIntoPlace(temporary, target);
    return target;
}

}  // namespace framegrab
