#pragma once
// Creates the program's main database under a new name and points the main
// connection at it.
//  - On SQL Server: a connection of its own on master checks the name
//    (bound) against the server's databases and restores the backup file
//    under the new name, moving its data and log files to the paths given
//    (every value bound); then, unless the sample data is kept, the new
//    database runs InitializeDataBase.
//  - On the embedded engine: the backup is an SQLite file (by default
//    SysData/Backup/Hospital, the current main schema with its sample rows);
//    it is copied by VACUUM INTO into a temporary file beside the databases,
//    emptied unless the sample data is kept, and renamed to
//    SysData/<name>.db. The data and log paths do not apply.
// Either way the name is required and may hold only letters, digits, "_"
// and "-"; a database of that name in another letter case exists already.
// Success re-points the main connection at the new database. A failure
// throws an error that names its step, and leaves the main connection (and,
// on the embedded engine, the SysData folder) as it was.
#include <QString>
#include <QVariantMap>

#include <functional>

namespace platform {
class Connection;
}

namespace statfold {

struct CreateDatabaseRequest {
    QString backupFile;
    QString dataFile;
    QString logFile;
    QString databaseName;
    bool keepSampleData = false;
};

class DatabaseCreator {
public:
    using Progress = std::function<void(const QString&)>;

    /// main: the program's main connection; basePath: the installation folder.
    DatabaseCreator(platform::Connection& main, QString basePath, Progress progress = {});

    /// Whether the main connection reaches the embedded engine (no server).
    bool isEmbedded() const;
    /// The statement that makes the copy, with its parameter markers, as the
    /// clipboard box copies it.
    QString statementText() const;
    /// The values the server's restore binds to statementText()'s markers.
    static QVariantMap restoreValues(const CreateDatabaseRequest& request);
    /// Does the work; throws std::runtime_error naming the failed step.
    void create(const CreateDatabaseRequest& request);

    static bool isValidName(const QString& name);

private:
    void createOnServer(const CreateDatabaseRequest& request);
    void createEmbedded(const CreateDatabaseRequest& request);
    void pointMainAt(const QString& name);

    platform::Connection& m_main;
    QString m_basePath;
    Progress m_progress;
};

}  // namespace statfold
