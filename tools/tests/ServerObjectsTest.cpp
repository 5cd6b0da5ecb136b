// The main database's server objects: what the dialect module sends to each
// engine, what the embedded forms do on the built-in schema, and that the
// shipped T-SQL scripts create every object and column the programs use.
#include "InstallationBuilder.h"

#include "Connection.h"
#include "Dialect.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using platform::Dialect;
namespace dialect = platform::dialect;

namespace {

/// A main database made by the builder from the built-in scripts.
struct MainDatabase {
    // dir is declared before conn, so it is destroyed after the connection and the database file
    // outlives the open connection.
    QTemporaryDir dir;
    platform::Connection conn;
    MainDatabase()
    {
        // No data root is set, so the built-in scripts create SysData/Hospital.db under the
        // temporary folder.
        InstallationBuilder(dir.path()).build();
        conn.setConnectionString(QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=%1/SysData/Hospital.db")
                                     .arg(dir.path()));
        conn.open();
    }
};

QString readAll(const QString& path)
{
    QFile f(path);
    // A missing or unreadable file gives an empty string, so a caller sees absent text rather than
    // an error.
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(f.readAll());
}

// Scripts are joined in file-name order, which follows their numbering. Each is followed by a
// newline so one file's last statement cannot run into the next. A missing folder gives an empty
// string.
QString joinedScripts(const QString& folder)
{
    QString text;
    const QDir dir(folder);
    for (const QString& name : dir.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name))
        text += readAll(dir.filePath(name)) + u'\n';
    return text;
}

/// Table name -> column names, from the CREATE TABLE statements of a script text.
QMap<QString, QStringList> tablesOf(const QString& script)
{
    QMap<QString, QStringList> tables;
    // The lazy body with DotMatchesEverything stops at the first newline followed by ");", so a
    // table is found only when its closing line starts with that.
    static const QRegularExpression create(QStringLiteral("CREATE TABLE (\\w+) \\((.*?)\\n\\);"),
                                           QRegularExpression::DotMatchesEverythingOption);
    // A column is a word followed by a listed type, at the start of the body or after a comma. A
    // constraint such as PRIMARY KEY (...) is skipped because its second word is no type.
    static const QRegularExpression column(QStringLiteral("(?:^|,)\\s*(\\w+)\\s+(?:INTEGER|TEXT|REAL|BOOLEAN|LONGTEXT|int|varchar|float|bit|text|datetime)"),
                                           QRegularExpression::CaseInsensitiveOption);
    for (auto m = create.globalMatch(script); m.hasNext();) {
        const auto match = m.next();
        QStringList columns;
        for (auto c = column.globalMatch(match.captured(2)); c.hasNext();)
            columns << c.next().captured(1).toLower();
        // Table and column names are lowercased so that scripts with different casing still
        // compare equal.
        tables[match.captured(1).toLower()] = columns;
    }
    return tables;
}

}  // namespace

TEST(ServerObjects, EachEngineGetsItsOwnForm)
{
    // On the server the whole reset is one call to the stored procedure that the T-SQL scripts
    // define.
    EXPECT_EQ(dialect::initializeDataBase(Dialect::TSql), QStringList{QStringLiteral("Exec InitializeDataBase")});
}

TEST(ServerObjects, EmbeddedFormsWorkOnTheBuiltInSchema)
{
    MainDatabase db;
    // Rows are added to tables the reset clears and to tables it keeps, so both effects can be
    // checked.
    db.conn.exec(QStringLiteral("Insert Into Section (sID, sName) Values ('00001', 'A')"));
    db.conn.exec(QStringLiteral("Insert Into DeptSection (sDeptID, sSectionID) Values ('00001', '00001')"));
    db.conn.exec(QStringLiteral("Insert Into QBill (sID, sUseage) Values ('00000001', '00001')"));
    db.conn.exec(QStringLiteral("Insert Into QList (sID, sV1) Values ('00000001', '00001')"));

    for (const QString& statement : dialect::initializeDataBase(Dialect::SQLite))
        db.conn.exec(statement);
    for (const QString& table : dialect::initializedTables())
        EXPECT_EQ(db.conn.scalar(QStringLiteral("Select Count(*) From ") + table).toInt(), 0) << table.toStdString();
    // Report types and departments are kept.
    EXPECT_EQ(db.conn.scalar(QStringLiteral("Select Count(*) From Querys")).toInt(), 2);
    EXPECT_EQ(db.conn.scalar(QStringLiteral("Select sName From Dept Where sID='00002'")).toString(),
              QStringLiteral("门诊部"));
}

// The qlist check guards against the pattern matching nothing, which would let the comparison loop
// pass without checking anything.
TEST(ServerObjects, TSqlScriptsCreateWhatTheProgramsUse)
{
    const QString data = QStringLiteral(CLINIC_DATA_DIR);
    const QString tsql = joinedScripts(data + QStringLiteral("/sqlserver/main"));
    ASSERT_FALSE(tsql.isEmpty());

    const auto embedded = tablesOf(joinedScripts(data + QStringLiteral("/schema/main")));
    const auto server = tablesOf(tsql);
    ASSERT_TRUE(embedded.contains(QStringLiteral("qlist")));
    for (auto it = embedded.begin(); it != embedded.end(); ++it) {
        ASSERT_TRUE(server.contains(it.key())) << it.key().toStdString();
        for (const QString& column : it.value())
            EXPECT_TRUE(server[it.key()].contains(column)) << (it.key() + u'.' + column).toStdString();
    }
    // The trailing space in "FUNCTION dbo.ListSum " keeps it from matching merely as the start of
    // dbo.ListSumZhuYuan.
    for (const char* object : {"PROCEDURE DelQListRec", "PROCEDURE InitializeDataBase", "FUNCTION dbo.R2",
                               "FUNCTION dbo.ListSumZhuYuan", "FUNCTION dbo.ListSum "})
        EXPECT_TRUE(tsql.contains(QLatin1String(object))) << object;
    // Each table the SQLite form clears must also be cleared by a DELETE FROM in the server
    // scripts.
    for (const QString& table : dialect::initializedTables())
        EXPECT_TRUE(tsql.contains(QStringLiteral("DELETE FROM ") + table + u';')) << table.toStdString();
}

TEST(ServerObjects, BuilderKeepsASampleBackupOfTheMainDatabase)
{
    MainDatabase db;  // built without sample rows
    EXPECT_EQ(db.conn.scalar(QStringLiteral("Select Count(*) From Section")).toInt(), 0);
    platform::Connection backup;
    // The backup file has no extension. It holds the sample rows and the same schema version as
    // the empty main database.
    backup.setConnectionString(
        QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=%1/SysData/Backup/Hospital").arg(db.dir.path()));
    backup.open();
    EXPECT_GT(backup.scalar(QStringLiteral("Select Count(*) From DeptSection")).toInt(), 0);
    EXPECT_EQ(backup.scalar(QStringLiteral("Select Count(*) From Querys")).toInt(), 2);
    EXPECT_EQ(InstallationBuilder::schemaVersion(db.dir.path() + QStringLiteral("/SysData/Backup/Hospital")),
              InstallationBuilder::schemaVersion(db.dir.path() + QStringLiteral("/SysData/Hospital.db")));
}
