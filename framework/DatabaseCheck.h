#pragma once
// The check every program runs at start on the databases it opens: SQLite's
// quick_check. A database with damaged pages would otherwise be written to
// without a word, spreading the damage; one that fails the check is opened
// read-only for the rest of the run, and the user is told which file it is
// and how to get it back. A file is checked again only when it changed
// since its last check; a file that failed is opened read-only again at
// every later open of the run, without a second warning.
//
// Busy is not damaged: a database another program holds locked (a second
// station saving, a backup tool, a virus scan) is waited for as long as the
// busy timeout says; when it is still locked, the user is told it is in use
// (not damaged, not read-only), the program goes on normally, and the file
// is checked again at its next open. Only a check that runs and reports
// problems counts as damage.
//
// The notice of a damaged file never advises the creation template (the
// SysData/Backup/ folder of an installation holds only that): it names a
// backup only where the program itself writes backups (the photo desk's
// 备份数据, registered with SetProgramBackupFolder), and otherwise asks for
// the site's own backup and for the damaged file to be kept.
#include <QString>
#include <QStringList>

namespace platform {
class Connection;
}

namespace framework {

/// What the start-up check found.
enum class CheckOutcome {
    Passed,
    Damaged,  ///< quick_check ran and reported problems, or the file is empty
    Busy,     ///< another program held the database past the busy timeout
};

struct QuickCheck {
    CheckOutcome outcome = CheckOutcome::Passed;
    QStringList problems;  ///< quick_check's lines (damage) or the engine's text (busy)
};

/// Runs quick_check on the open connection's database. A connection that is
/// not SQLite passes (the server keeps its own). A check that cannot run
/// for another reason than a lock counts as damage.
QuickCheck RunQuickCheck(platform::Connection& connection);

/// The problems of RunQuickCheck, a busy database included: for a file that
/// must be sound and usable now (a backup about to be restored).
QStringList QuickCheckProblems(platform::Connection& connection);

/// Checks the open connection's database. When it is damaged, the
/// connection refuses every write from now on (SQLite's query_only) and a
/// warning names the file and how to restore it (the newest backup in
/// `programBackupFolder` when that is set and holds one); reads that fail
/// on it are marked as shown already (Connection::setFailureReported). When it is busy,
/// one notice says so and the connection stays as it is. An empty (0-byte)
/// file is named as empty and kept from writes: SQLite would take it for a
/// new database. Returns false only for a damaged or empty database.
bool CheckDatabaseAtStart(platform::Connection& connection, const QString& programBackupFolder = QString());

/// Checks every SQLite database the process opens from now on, whoever
/// opens it (a hook of the data layer); every program's start-up installs it
/// (PrepareApplication). The backup named is the program's own, if any. An
/// empty file passes here (a new database about to get its tables), except
/// on the data module's connections: those are the program's own databases,
/// held to having content as CheckDatabaseAtStart holds them.
void InstallDatabaseCheck();

/// The folder where this program writes its own backups (the photo desk);
/// empty, the default, for programs that write none.
void SetProgramBackupFolder(const QString& folder);
QString ProgramBackupFolder();

/// True when the last check of the open connection's database found it
/// busy: reading at start is skipped then, the busy notice being the one
/// box the user gets.
bool DatabaseFoundBusy(const platform::Connection& connection);

/// True when the file failed the check in this run (its canonical path or
/// the path it was opened by): such a file is not backed up.
bool DatabaseFailedCheck(const QString& databaseFile);

/// The installation's backup folder, basePath + "SysData/Backup/".
QString BackupFolder(const QString& basePath);
/// The backup folder of a database file: "Backup/" beside it when it lies
/// in a SysData folder (the embedded engine's databases), else the
/// SysData/Backup/ folder beside it (SysData.MDB).
QString BackupFolderOf(const QString& databaseFile);

/// The newest backup file in the folder (by its time-stamped name, then its
/// date), skipping copies named as damaged; empty when there is none.
QString NewestBackup(const QString& folder);

/// The message shown for a database that failed the check: its file, what
/// to do (restore `newestBackup` when one is named, else the site's own
/// backup; keep the damaged file), then, as its details, the problems found.
QString DamagedDatabaseText(const QString& databaseFile, const QString& newestBackup, const QStringList& problems);
/// The message shown for an empty (0-byte) database file.
QString EmptyDatabaseText(const QString& databaseFile);
/// The message shown for a database another program held past the busy timeout.
QString BusyDatabaseText(const QString& databaseFile);

}  // namespace framework
