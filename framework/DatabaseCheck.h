#pragma once
// The check every program runs at start on the databases it opens: SQLite's
// quick_check. A database with damaged pages would otherwise be written to
// without a word, spreading the damage; one that fails the check is opened
// read-only for the rest of the run, and the user is told which file it is
// and where its backups lie. A file is checked again only when it changed
// since its last check; a file that failed is opened read-only again at
// every later open of the run, without a second warning.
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

/// Checks every SQLite database the process opens from now on, whoever
/// opens it (a hook of the data layer); every program's start-up installs it
/// (PrepareApplication). The backup folder named is BackupFolderOf the file.
void InstallDatabaseCheck();

/// The installation's backup folder, basePath + "SysData/Backup/".
QString BackupFolder(const QString& basePath);
/// The backup folder of a database file: "Backup/" beside it when it lies
/// in a SysData folder (the embedded engine's databases), else the
/// SysData/Backup/ folder beside it (SysData.MDB).
QString BackupFolderOf(const QString& databaseFile);

/// The message shown for a database that failed the check.
QString DamagedDatabaseText(const QString& databaseFile, const QString& backupFolder, const QStringList& problems);

}  // namespace framework
