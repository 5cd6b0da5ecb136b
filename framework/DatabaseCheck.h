#pragma once
// The check every program runs at start on the databases it opens: SQLite's
// quick_check. A database with damaged pages would otherwise be written to
// without a word, spreading the damage; one that fails the check is opened
// read-only for the rest of the run, and the user is told which file it is
// and where its backups lie.
#include <QString>
#include <QStringList>

namespace platform {
class Connection;
}

namespace framework {

/// What quick_check found wrong with the open connection's database: empty
/// when it passed, and for a connection that is not SQLite (the server keeps
/// its own). A check that cannot even run counts as a problem.
QStringList QuickCheckProblems(platform::Connection& connection);

/// Checks the open connection's database. When it fails, the connection
/// refuses every write from now on (SQLite's query_only) and a warning names
/// the file and the backup folder. Returns true when the database passed.
bool CheckDatabaseAtStart(platform::Connection& connection, const QString& backupFolder);

/// The installation's backup folder, basePath + "SysData/Backup/".
QString BackupFolder(const QString& basePath);

/// The message shown for a database that failed the check.
QString DamagedDatabaseText(const QString& databaseFile, const QString& backupFolder, const QStringList& problems);

}  // namespace framework
