#pragma once
// Creates or updates an installation folder:
//
//   <base>/billwright medicines linkset statfold carewick libKtCommData.so
//   <base>/SysData.MDB        local database (KtConfig and the local tables)
//   <base>/Reports/           report templates
//   <base>/SysData/           the embedded engine's databases (Hospital.db, the
//                             main database of statfold and carewick) and
//                             Backup/Hospital (the main schema with sample
//                             rows, from which new main databases are made)
//   <base>/framegrab/         the photo desk with its own SysData.MDB, its
//                             backup/SysData.mdb and its Reports/
//
// Databases and SysConfig.ini are made readable by the owner only (0600),
// folders and programs writable by the owner only (0755), whatever the umask,
// also in an installation made before.
//
// Running it again never loses data: databases get only the schema scripts
// they have not had yet, KtConfig rows and templates are added only when
// missing, and the program files are replaced by the newly built ones.
#include <QString>
#include <QStringList>

class InstallationBuilder {
public:
    explicit InstallationBuilder(QString basePath);

    /// Build output folder whose <name>/<name> programs and
    /// ktcommdata/libKtCommData.so are copied in; empty copies none.
    void setProgramsDir(const QString& dir) { m_programsDir = dir; }
    /// Folder holding schema/<kind>/NNN-*.sql and demo/<kind>/NNN-*.sql
    /// (the built-in scripts by default).
    void setDataRoot(const QString& root) { m_dataRoot = root; }
    /// Also load the sample rows of demo/<kind>/ (once each; the demo
    /// installation of ./run has them, a real one does not).
    void setDemoData(bool demo) { m_demo = demo; }

    /// Does the work; returns one line per thing made or updated. Throws
    /// platform::DbError or std::runtime_error, leaving what was done so far.
    QStringList build();

    /// The number of the last schema script applied to a database file.
    static int schemaVersion(const QString& databaseFile);

private:
    void makeFolder(const QString& relative);
    /// withDemoData: the sample rows too, whatever setDemoData said.
    void applySchema(const QString& databaseFile, const QString& kind, bool withDemoData = false);
    /// Runs the scripts of scripts/<kind> numbered above the version read
    /// from and written to the database by the two statements given.
    void applyScripts(const QString& databaseFile, const QString& folder, const QString& readVersion,
                      const QString& writeVersion);
    void pointAtEmbeddedMain(const QString& localDatabase);
    void buildPhotoDesk();
    /// Copies the templates of data/<from> missing from <base>/<to>.
    void copyReports(const QString& from = QStringLiteral("reports"), const QString& to = QStringLiteral("Reports/"));
    void copyPrograms();
    void copyFile(const QString& from, const QString& to);

    QString m_base;
    QString m_programsDir;
    QString m_dataRoot = QStringLiteral(":/");
    bool m_demo = false;
    QStringList m_report;
};
