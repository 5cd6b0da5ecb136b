#include "InstallationBuilder.h"

#include "Connection.h"
#include "DbError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <stdexcept>

namespace {

const QString kMainDatabase = QStringLiteral("Hospital");
const char* const kPrograms[] = {"billwright", "medicines", "linkset", "statfold", "carewick"};

// Modes set whatever the umask: the databases and SysConfig.ini hold
// connection strings and service passwords, so only the owner reads them;
// no one but the owner may replace a program, the library the programs load,
// or anything in a folder of the installation.
constexpr QFile::Permissions kPrivateFile = QFile::ReadOwner | QFile::WriteOwner;
constexpr QFile::Permissions kProgramFile = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner
    | QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther;
constexpr QFile::Permissions kFolder = kProgramFile;  // a new one
constexpr QFile::Permissions kTemplateFile = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther;

void setMode(const QString& path, QFile::Permissions mode)
{
    if (!QFile::setPermissions(path, mode))
        throw std::runtime_error(QStringLiteral("无法设置“%1”的访问权限。").arg(path).toStdString());
}

QString jet(const QString& file)
{
    return QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=%1").arg(file);
}

}  // namespace

InstallationBuilder::InstallationBuilder(QString basePath) : m_base(QDir(basePath).absolutePath()) {}

QStringList InstallationBuilder::build()
{
    m_report.clear();
    makeFolder(QString());
    makeFolder(QStringLiteral("Reports"));
    makeFolder(QStringLiteral("SysData"));
    makeFolder(QStringLiteral("SysData/Backup"));
    const QString local = QDir(m_base).filePath(QStringLiteral("SysData.MDB"));
    applySchema(local, QStringLiteral("local"));
    if (QDir(QDir(m_dataRoot).filePath(QStringLiteral("schema/main"))).exists()) {
        applySchema(QDir(m_base).filePath(QStringLiteral("SysData/") + kMainDatabase + QStringLiteral(".db")),
                    QStringLiteral("main"));
        // The statistics program creates new main databases from this copy:
        // the current main schema with the sample rows, kept up to date.
        applySchema(QDir(m_base).filePath(QStringLiteral("SysData/Backup/") + kMainDatabase), QStringLiteral("main"),
                    true);
        pointAtEmbeddedMain(local);
    }
    copyReports();
    buildPhotoDesk();
    if (!m_programsDir.isEmpty())
        copyPrograms();
    // The configuration tool writes SysConfig.ini on its first run; one that
    // is already there is made private too.
    const QString ini = QDir(m_base).filePath(QStringLiteral("SysConfig.ini"));
    if (QFileInfo(ini).isFile())
        setMode(ini, kPrivateFile);
    return m_report;
}

void InstallationBuilder::pointAtEmbeddedMain(const QString& localDatabase)
{
    // The statistics and case-record programs read their main database from
    // these rows; a fresh installation points them at the embedded engine.
    // Rows the configuration tool has written are left as they are.
    platform::Connection conn;
    conn.setConnectionString(jet(localDatabase));
    conn.open();
    const QString mainString =
        QStringLiteral("Provider=SQLOLEDB.1;Persist Security Info=False;Data Source=(local);Initial Catalog=%1")
            .arg(kMainDatabase);
    // The configuration tool's fields for both profiles go with the strings:
    // confirming it untouched then writes back the same embedded database.
    const std::pair<QString, QString> rows[] = {
        {QStringLiteral("sNetConnectionString"), mainString},
        {QStringLiteral("sRemoteConnectionString"), mainString},
        {QStringLiteral("sDefaultDataBase"), kMainDatabase},
        {QStringLiteral("sServerName"), QStringLiteral(".")},
        {QStringLiteral("sDBDataBase"), kMainDatabase},
        {QStringLiteral("sRemoteServerName"), QStringLiteral(".")},
        {QStringLiteral("sRemoteDBDataBase"), kMainDatabase},
    };
    platform::Transaction transaction(conn);
    for (const auto& [name, value] : rows) {
        const int changed = conn.exec(QStringLiteral("Insert Or Ignore Into KtConfig (sName, sType, SValue, lEnable, nSysFlag) "
                                                     "Values (:name, 'S', :value, 1, 0)"),
                                      {{QStringLiteral("name"), name}, {QStringLiteral("value"), value}})
                                .numRowsAffected();
        if (changed > 0)
            m_report << QStringLiteral("set %1 in SysData.MDB").arg(name);
    }
    transaction.commit();
}

void InstallationBuilder::buildPhotoDesk()
{
    // The photo desk restores framegrab/SysData.MDB from backup/SysData.mdb
    // when it is missing; both get the schema, and existing rows stay.
    if (!QDir(QDir(m_dataRoot).filePath(QStringLiteral("schema/framegrab"))).exists())
        return;
    makeFolder(QStringLiteral("framegrab"));
    makeFolder(QStringLiteral("framegrab/backup"));
    makeFolder(QStringLiteral("framegrab/Reports"));
    applySchema(QDir(m_base).filePath(QStringLiteral("framegrab/backup/SysData.mdb")), QStringLiteral("framegrab"));
    applySchema(QDir(m_base).filePath(QStringLiteral("framegrab/SysData.MDB")), QStringLiteral("framegrab"));
    copyReports(QStringLiteral("framegrab/reports"), QStringLiteral("framegrab/Reports/"));
}

void InstallationBuilder::copyReports(const QString& from, const QString& to)
{
    // Templates are copied only when missing: the installation's own copy wins.
    const QDir templates(QDir(m_dataRoot).filePath(from));
    const QStringList names = templates.entryList(QDir::Files, QDir::Name);
    for (const QString& name : names) {
        const QString target = QDir(m_base).filePath(to + name);
        if (QFileInfo::exists(target))
            continue;
        if (!QFile::copy(templates.filePath(name), target))
            throw std::runtime_error(QStringLiteral("无法复制报表模板“%1”。").arg(name).toStdString());
        setMode(target, kTemplateFile);
        m_report << QStringLiteral("installed %1%2").arg(to, name);
    }
}

void InstallationBuilder::makeFolder(const QString& relative)
{
    const QString path = relative.isEmpty() ? m_base : QDir(m_base).filePath(relative);
    if (QFileInfo(path).isDir()) {
        // A folder made before keeps its other bits; only write access is taken.
        setMode(path, QFile::permissions(path) & ~(QFile::WriteGroup | QFile::WriteOther));
        return;
    }
    if (!QDir().mkpath(path))
        throw std::runtime_error(QStringLiteral("无法创建文件夹“%1”。").arg(path).toStdString());
    setMode(path, kFolder);
    m_report << QStringLiteral("created folder %1").arg(path);
}

int InstallationBuilder::schemaVersion(const QString& databaseFile)
{
    platform::Connection conn;
    conn.setConnectionString(jet(databaseFile));
    conn.open();
    return conn.scalar(QStringLiteral("PRAGMA user_version")).toInt();
}

void InstallationBuilder::applySchema(const QString& databaseFile, const QString& kind, bool withDemoData)
{
    if (!QFileInfo::exists(databaseFile)) {
        // An empty file is an empty SQLite database; the connection never
        // creates one by itself.
        QFile file(databaseFile);
        if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly, kPrivateFile))
            throw std::runtime_error(QStringLiteral("无法创建数据库“%1”。").arg(databaseFile).toStdString());
        m_report << QStringLiteral("created database %1").arg(databaseFile);
    }
    setMode(databaseFile, kPrivateFile);
    applyScripts(databaseFile, QStringLiteral("schema/") + kind, QStringLiteral("PRAGMA user_version"),
                 QStringLiteral("PRAGMA user_version = %1"));
    if (m_demo || withDemoData) {
        // The sample rows are marked by a row of their own in KtConfig.
        applyScripts(databaseFile, QStringLiteral("demo/") + kind,
                     QStringLiteral("Select NValue From KtConfig Where sName = 'nDemoDataVersion'"),
                     QStringLiteral("Insert Or Replace Into KtConfig (nID, sName, sType, NValue, lEnable, nSysFlag) "
                                    "Values ((Select nID From KtConfig Where sName = 'nDemoDataVersion'), "
                                    "'nDemoDataVersion', 'N', %1, 1, 0)"));
    }
}

void InstallationBuilder::applyScripts(const QString& databaseFile, const QString& folder,
                                       const QString& readVersion, const QString& writeVersion)
{
    const QDir scripts(QDir(m_dataRoot).filePath(folder));
    if (!scripts.exists())
        return;
    platform::Connection conn;
    conn.setConnectionString(jet(databaseFile));
    conn.open();
    const int current = conn.scalar(readVersion).toInt();

    static const QRegularExpression scriptName(QStringLiteral("^(\\d+)-.*\\.sql$"));
    const QStringList names = scripts.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name);
    for (const QString& name : names) {
        const auto match = scriptName.match(name);
        if (!match.hasMatch())
            continue;
        const int number = match.captured(1).toInt();
        if (number <= current)
            continue;
        QFile file(scripts.filePath(name));
        if (!file.open(QIODevice::ReadOnly))
            throw std::runtime_error(QStringLiteral("无法读取“%1”。").arg(file.fileName()).toStdString());
        const QString script = QString::fromUtf8(file.readAll());
        // A script and the version that records it go in together or not at all.
        platform::Transaction transaction(conn);
        conn.execScript(script);
        conn.exec(writeVersion.arg(number));  // a number of our own, not input
        transaction.commit();
        m_report << QStringLiteral("applied %1 to %2").arg(folder + u'/' + name, QFileInfo(databaseFile).fileName());
    }
}

void InstallationBuilder::copyPrograms()
{
    const QDir build(m_programsDir);
    for (const char* program : kPrograms) {
        const QString name = QString::fromLatin1(program);
        const QString from = build.filePath(name + u'/' + name);
        if (QFileInfo(from).isFile())
            copyFile(from, QDir(m_base).filePath(name));
    }
    // The photo desk lives in its own folder beside its database.
    const QString photoDesk = build.filePath(QStringLiteral("framegrab/framegrab"));
    if (QFileInfo(photoDesk).isFile() && QFileInfo(QDir(m_base).filePath(QStringLiteral("framegrab"))).isDir())
        copyFile(photoDesk, QDir(m_base).filePath(QStringLiteral("framegrab/framegrab")));
    const QString library = build.filePath(QStringLiteral("ktcommdata/libKtCommData.so"));
    if (QFileInfo(library).isFile())
        copyFile(library, QDir(m_base).filePath(QStringLiteral("libKtCommData.so")));
}

void InstallationBuilder::copyFile(const QString& from, const QString& to)
{
    const QFileInfo source(from), target(to);
    if (target.exists() && target.size() == source.size() && target.lastModified() >= source.lastModified()) {
        setMode(to, kProgramFile);
        return;
    }
    // Copy beside the target, then rename over it: a running program keeps its old file.
    const QString partial = to + QStringLiteral(".new");
    QFile::remove(partial);
    if (!QFile::copy(from, partial) || !QFile::setPermissions(partial, kProgramFile))
        throw std::runtime_error(QStringLiteral("无法复制“%1”。").arg(from).toStdString());
    QFile::remove(to);
    if (!QFile::rename(partial, to))
        throw std::runtime_error(QStringLiteral("无法更新“%1”。").arg(to).toStdString());
    m_report << QStringLiteral("installed %1").arg(to);
}
