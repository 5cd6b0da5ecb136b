/*
 * Checks the requested database name, then builds the database in one of two ways and reopens the
 * main connection on it. On a server, a separate connection to master checks whether the name
 * exists and runs the restore. On the embedded engine, the backup file is copied with VACUUM INTO
 * into a temporary file, which is then renamed. Each step runs inside runStep, so any
 * std::exception it throws comes back out as a std::runtime_error whose text is the step's
 * message, then a carriage return, then the cause. The progress callback, when one is set, is
 * called before the long steps.
 */
#include "DatabaseCreator.h"

#include "Connection.h"
#include "ConnectionString.h"
#include "ConnectionTarget.h"
#include "DbError.h"
#include "Dialect.h"
#include "KtError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QUuid>

#include <stdexcept>

namespace statfold {

namespace {

// These are the logical file names that the restore's Move clauses bind as :sData and :sLog, so
// they have to match the logical names stored inside the backup file.
const QString kDataName = QStringLiteral("Hospital_Data");
const QString kLogName = QStringLiteral("Hospital_Log");

// With no cause, the text is the step message alone; otherwise it is the step, '\r', then the
// cause. Being noreturn lets callers use it as the only statement of an if branch.
[[noreturn]] void failStep(const QString& step, const QString& cause = QString())
{
    // Callers split on '\r' to show the step and its cause as separate lines of one message.
    const QString text = cause.isEmpty() ? step : step + u'\r' + cause;
    throw std::runtime_error(text.toStdString());
}

// Derives the master, new-database and re-pointed connection strings from the main one by setting
// Initial Catalog and keeping every other parsed key.
QString catalogString(const QString& connectionString, const QString& catalog)
{
    platform::ConnectionString parsed = platform::ConnectionString::parse(connectionString);
    parsed.setValue(QStringLiteral("Initial Catalog"), catalog);
    return parsed.toString();
}

/// Runs a step; a data error becomes the step's failure.
template <typename Step>
void runStep(const QString& name, Step step)
{
    // Only std::exception is caught and rewrapped, so any other throw passes through unchanged.
    // After rewrapping, the caller sees only std::runtime_error, not the original exception type.
    try {
        step();
    } catch (const std::exception& e) {
        failStep(name, framework::ErrorText(e));
    }
}

}  // namespace

DatabaseCreator::DatabaseCreator(platform::Connection& main, QString basePath, Progress progress)
    : m_main(main), m_basePath(std::move(basePath)), m_progress(std::move(progress))
{
}

bool DatabaseCreator::isEmbedded() const
{
    // The target tells before the connection was ever opened.
    return platform::ConnectionTarget::fromConnectionString(m_main.connectionString(), m_main.basePath()).dialect ==
           platform::Dialect::SQLite;
}

bool DatabaseCreator::isValidName(const QString& name)
{
    // The pattern is anchored and uses '+', so the whole name must be one or more ASCII letters,
    // digits, '_' or '-'. "Hosp_01" matches, while "Hosp 1", "医院" and "" do not. This also keeps
    // the name usable as a file name on the embedded path.
    static const QRegularExpression valid(QStringLiteral("^[A-Za-z0-9_-]+$"));
    return valid.match(name).hasMatch();
}

QString DatabaseCreator::statementText() const
{
    // The embedded copy uses only :sDataToFile. restoreValues binds every key, which this
    // statement does not need.
    if (isEmbedded())
        return QStringLiteral("VACUUM INTO :sDataToFile");
    return QStringLiteral("Restore DataBase :sDataBase From Disk=:sBackupFile\r\n"
                          "With \r\n"
                          "  Move :sData To :sDataToFile, \r\n"
                          "  Move :sLog To :sLogToFile ");
}

QVariantMap DatabaseCreator::restoreValues(const CreateDatabaseRequest& request)
{
    // Each marker of the server statement is paired with its request field. The two logical names
    // come from the constants, not from the request.
    return {{QStringLiteral("sDataBase"), request.databaseName}, {QStringLiteral("sBackupFile"), request.backupFile},
            {QStringLiteral("sData"), kDataName},                {QStringLiteral("sDataToFile"), request.dataFile},
            {QStringLiteral("sLog"), kLogName},                  {QStringLiteral("sLogToFile"), request.logFile}};
}

void DatabaseCreator::create(const CreateDatabaseRequest& request)
{
    // The empty name is tested first so that it gets its own message; the pattern would reject it
    // too, but with the invalid-character text.
    if (request.databaseName.isEmpty())
        failStep(QStringLiteral("请输入数据库名称！"));
    if (!isValidName(request.databaseName))
        failStep(QStringLiteral("数据库名称只能由字母、数字、“_”和“-”组成：%1").arg(request.databaseName));
    if (isEmbedded())
        createEmbedded(request);
    else
        createOnServer(request);
}

// The steps run in the order close, set the string, open. If any of them throws, the main
// connection is closed, its previous connection string is put back and the same exception is
// rethrown.
void DatabaseCreator::pointMainAt(const QString& name)
{
    const QString previous = m_main.connectionString();
    try {
        m_main.close();
        m_main.setConnectionString(catalogString(previous, name));
        m_main.open();
    } catch (...) {
        m_main.close();
        m_main.setConnectionString(previous);
        throw;
    }
}

void DatabaseCreator::createOnServer(const CreateDatabaseRequest& request)
{
    // A connection of its own keeps m_main on its current catalog until the very end. It is given
    // m_main's base path.
    platform::Connection master;
    master.setBasePath(m_main.basePath());
    runStep(QStringLiteral("连接服务器的master数据库失败！"), [&] {
        master.setConnectionString(catalogString(m_main.connectionString(), QStringLiteral("master")));
        master.open();
    });
    if (m_progress)
        m_progress(QStringLiteral("创建帐套记录库成功，请少等，正在创建数据帐套。。。。。。"));
    QVariant found;
    runStep(QStringLiteral("检查数据库是否存在失败！"), [&] {
        // The name is bound as a parameter rather than spliced into the SQL. The count is read
        // back through found.
        found = master.scalar(QStringLiteral("Select Count(*) From master..sysdatabases Where name=:name"),
                              {{QStringLiteral("name"), request.databaseName}});
    });
    // toInt of the count: any value above 0 means a database of that name is already listed.
    if (found.toInt() > 0)
        failStep(QStringLiteral("数据库[%1]已经存在了！").arg(request.databaseName));
    if (m_progress)
        m_progress(QStringLiteral("创建数据库"));
    runStep(QStringLiteral("恢复数据库失败！"), [&] {
        master.exec(statementText(), restoreValues(request));
    });
    // Clearing runs each statement from the dialect's initializeDataBase list in order, on a fresh
    // connection to the restored catalog, with no transaction opened here.
    if (!request.keepSampleData) {
        runStep(QStringLiteral("清空新数据库失败！"), [&] {
            platform::Connection created;
            created.setConnectionString(catalogString(m_main.connectionString(), request.databaseName));
            created.open();
            for (const QString& statement : platform::dialect::initializeDataBase(created.dialect()))
                created.exec(statement);
        });
    }
    // Any failure to re-point m_main is reported under this step's message.
    runStep(QStringLiteral("连接新数据库失败！"), [&] { pointMainAt(request.databaseName); });
}

void DatabaseCreator::createEmbedded(const CreateDatabaseRequest& request)
{
    // basePath is joined with no separator, so it needs a trailing one: "C:/App/" gives
    // "C:/App/SysData".
    const QDir folder(m_basePath + QStringLiteral("SysData"));
    const QString fileName = request.databaseName + QStringLiteral(".db");
    for (const QString& existing : folder.entryList(QDir::Files)) {
        // The comparison ignores case, so an existing "Test.DB" blocks the name "test".
        if (existing.compare(fileName, Qt::CaseInsensitive) == 0)
            failStep(QStringLiteral("数据库[%1]已经存在了！").arg(request.databaseName));
    }
    // isFile() is false both for a missing path and for a directory.
    if (!QFileInfo(request.backupFile).isFile())
        failStep(QStringLiteral("找不到资源文件：%1").arg(request.backupFile));
    if (m_progress)
        m_progress(QStringLiteral("创建数据库"));

    // The file is hidden (leading dot) and sits in the same folder as the target, so the final
    // rename stays within one directory. Its name is the database name plus 32 hex digits of a
    // fresh UUID, e.g. ".Test-<32 hex>.tmp".
    const QString temporary =
        folder.filePath(QStringLiteral(".%1-%2.tmp").arg(request.databaseName, QUuid::createUuid().toString(QUuid::Id128)));
    // The temporary file goes whatever happens after it was made.
    struct RemoveUnlessKept {
        QString path;
        bool keep = false;
        ~RemoveUnlessKept()
        {
            if (!keep)
                QFile::remove(path);
        }
    } cleanup{temporary};

    // The backup is opened, copied into the temporary file, and the copy then takes the backup
    // file's permissions. Any of these failures, including the permission one, is reported under
    // this step.
    runStep(QStringLiteral("复制资源文件失败！"), [&] {
        platform::Connection backup;
        backup.setConnectionString(QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=%1").arg(request.backupFile));
        backup.open();
        backup.exec(QStringLiteral("VACUUM INTO :sDataToFile"), {{QStringLiteral("sDataToFile"), temporary}});
        // The copy is as private as its source (the installation keeps its
        // databases readable by their owner only), not open to every local user.
        if (!QFile::setPermissions(temporary, QFile::permissions(request.backupFile)))
            throw std::runtime_error("不能设置新数据库文件的权限。");
    });
    if (!request.keepSampleData) {
        runStep(QStringLiteral("清空新数据库失败！"), [&] {
            platform::Connection created;
            created.setConnectionString(QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=%1").arg(temporary));
            created.open();
            // commit() runs only after every statement has executed, so a throw from any statement
            // skips the commit.
            platform::Transaction transaction(created);
            for (const QString& statement : platform::dialect::initializeDataBase(created.dialect()))
                created.exec(statement);
            transaction.commit();
        });
    }
    const QString target = folder.filePath(fileName);
    // QFile::rename refuses to overwrite an existing file, so a database created at the target
    // after the folder check also makes this fail.
    if (!QFile::rename(temporary, target))
        failStep(QStringLiteral("新数据库文件改名失败！"), target);
    try {
        pointMainAt(request.databaseName);
    } catch (const std::exception& e) {
        // Removing the renamed file leaves SysData as it was when the re-pointing fails.
        // pointMainAt has already put the main connection string back.
        QFile::remove(target);
        failStep(QStringLiteral("连接新数据库失败！"), framework::ErrorText(e));
    }
}

}  // namespace statfold
