/*
 * Copies a whole SQLite database into a target file through the online backup API. Every failure
 * becomes one DbError naming the target. The target is opened read-write and created if absent.
 * The file variant opens its source read-only and hands that handle to copy.
 */
#include "SqliteBackup.h"

#include "DbError.h"

#include <QFile>

#include <sqlite3.h>

namespace platform {

namespace {

/// A database handle closed when it goes, opened or not.
class OwnedHandle {
public:
    OwnedHandle() = default;
    // sqlite3_open_v2 can leave a handle even when opening fails, so the destructor closes
    // whatever it holds. Closing nullptr does nothing.
    ~OwnedHandle() { sqlite3_close(m_db); }
    OwnedHandle(const OwnedHandle&) = delete;
    OwnedHandle& operator=(const OwnedHandle&) = delete;

    /// False when it did not open; errorText() tells why.
    bool open(const QString& path, int flags)
    {
        return sqlite3_open_v2(QFile::encodeName(path).constData(), &m_db, flags, nullptr) == SQLITE_OK;
    }
    QString errorText() const { return QString::fromUtf8(m_db ? sqlite3_errmsg(m_db) : sqlite3_errstr(SQLITE_NOMEM)); }
    sqlite3* get() const { return m_db; }

private:
    sqlite3* m_db = nullptr;
};

[[noreturn]] void fail(const QString& target, const QString& why)
{
    throw DbError(QStringLiteral("无法备份数据库到“%1”：%2").arg(target, why));
}

}  // namespace

void SqliteBackup::copy(sqlite3* source, const QString& target)
{
    OwnedHandle to;
    if (!to.open(target, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE))
        fail(target, to.errorText());
    sqlite3_backup* backup = sqlite3_backup_init(to.get(), "main", source, "main");
    if (!backup)
        fail(target, to.errorText());
    // A page count of -1 copies every page in one step.
    const int stepped = sqlite3_backup_step(backup, -1);
    // Finishing always runs, even after a failed step, to release the backup. The step's error is
    // reported ahead of the finish's.
    const int finished = sqlite3_backup_finish(backup);
    if (stepped != SQLITE_DONE)
        fail(target, QString::fromUtf8(sqlite3_errstr(stepped)));
    if (finished != SQLITE_OK)
        fail(target, to.errorText());
}

void SqliteBackup::copyFile(const QString& sourceFile, const QString& target)
{
    OwnedHandle from;
    if (!from.open(sourceFile, SQLITE_OPEN_READONLY))
        fail(target, QStringLiteral("无法打开“%1”：%2").arg(sourceFile, from.errorText()));
    copy(from.get(), target);
}

}  // namespace platform
