/*
 * Sorts engine failures into EngineFailure classes and turns them into the Chinese sentences shown
 * to the user. sqliteFailure reads SQLite result codes, odbcFailure reads SQL Server's native
 * numbers and then the SQLSTATE, and qtSqlFailure unpacks a QSqlError's native code into one of
 * the two. failureSentence and its read-only variant give a class's sentence. statementFailureText
 * joins that sentence to the engine's text and the statement through withDetails, so
 * splitFailureText can later separate them.
 */
#include "EngineFailure.h"

#include "FailureText.h"
#include <QRegularExpression>
#include <QSqlError>

#include <sqlite3.h>

namespace platform {

EngineFailure sqliteFailure(int resultCode, const QString& engineText)
{
    // Extended codes are tested first because only they name the kind of constraint; the switch
    // below masks to the low byte, which is the primary code, so every extended busy or corrupt
    // code falls into its primary case.
    switch (resultCode) {
    case SQLITE_CONSTRAINT_UNIQUE:
    case SQLITE_CONSTRAINT_PRIMARYKEY:
    case SQLITE_CONSTRAINT_ROWID:
        return EngineFailure::UniqueKey;
    case SQLITE_CONSTRAINT_FOREIGNKEY:
        return EngineFailure::ForeignKey;
    default:
        break;
    }
    switch (resultCode & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return EngineFailure::Busy;
    case SQLITE_FULL:
        return EngineFailure::DiskFull;
    case SQLITE_READONLY:
    case SQLITE_PERM:
        return EngineFailure::ReadOnly;
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
        return EngineFailure::Damaged;
    case SQLITE_CANTOPEN:
        return EngineFailure::CannotOpen;
    case SQLITE_CONSTRAINT:
        // Without extended codes the kind of constraint is in the text.
        if (engineText.contains(QLatin1String("UNIQUE constraint"), Qt::CaseInsensitive))
            return EngineFailure::UniqueKey;
        if (engineText.contains(QLatin1String("FOREIGN KEY constraint"), Qt::CaseInsensitive))
            return EngineFailure::ForeignKey;
        return EngineFailure::Other;
    default:
        return EngineFailure::Other;
    }
}

EngineFailure odbcFailure(const QString& sqlState, int nativeError)
{
    // Numbers not in this table, including 0, fall through to the SQLSTATE tests.
    switch (nativeError) {  // SQL Server's own numbers say more than the class
    case 2601:
    case 2627:
        return EngineFailure::UniqueKey;
    case 547:
        return EngineFailure::ForeignKey;
    case 1204:
    case 1205:
    case 1222:
        return EngineFailure::Busy;
    case 1101:
    case 1105:
    case 9002:
        return EngineFailure::DiskFull;
    case 3906:
        return EngineFailure::ReadOnly;
    case 605:
    case 823:
    case 824:
        return EngineFailure::Damaged;
    case 18456:  // login failed
    case 18452:  // an untrusted domain's login
    case 18486:  // account locked out
    case 18487:  // password expired
    case 18488:  // password must be changed
        return EngineFailure::LoginFailed;
    default:
        break;
    }
    // The state is trimmed and upper-cased, then tested in order with the first match winning:
    // "HYT00" is Busy, "08001" CannotOpen, and anything unlisted Other.
    const QString state = sqlState.trimmed().toUpper();
    if (state == QLatin1String("40001") || state.startsWith(QLatin1String("HYT")))
        return EngineFailure::Busy;
    if (state == QLatin1String("23000") || state == QLatin1String("23505"))
        return EngineFailure::UniqueKey;
    if (state == QLatin1String("23503"))
        return EngineFailure::ForeignKey;
    if (state == QLatin1String("25006") || state == QLatin1String("42501"))
        return EngineFailure::ReadOnly;
    if (state == QLatin1String("53100"))
        return EngineFailure::DiskFull;
    if (state == QLatin1String("28000"))
        return EngineFailure::LoginFailed;
    if (state.startsWith(QLatin1String("08")))
        return EngineFailure::CannotOpen;
    return EngineFailure::Other;
}

EngineFailure qtSqlFailure(const QSqlError& error, bool sqlite)
{
    const QString native = error.nativeErrorCode().trimmed();
    if (sqlite) {
        bool ok = false;
        const int code = native.toInt(&ok);
        // A native code that is not a number is read as SQLITE_ERROR, which sorts as Other.
        return sqliteFailure(ok ? code : SQLITE_ERROR, error.databaseText());
    }
    // Newer Qt gives "SQLSTATE" or "SQLSTATE;…" here, older the server's number.
    static const QRegularExpression kState(QStringLiteral("^[0-9A-Z]{5}$"));
    // Only the part before the first ";" counts: "23000;…" gives "23000".
    const QString first = native.section(u';', 0, 0).trimmed();
    bool ok = false;
    const int number = first.toInt(&ok);
    // A number that is not five characters long, such as "547" or "2627", can only be a server
    // number.
    if (ok && first.size() != 5)
        return odbcFailure(QString(), number);
    // Five digits may be either: a server number the table knows (18456,
    // login failed) goes first, else it is read as a SQLSTATE.
    if (ok) {
        // "18456" is in the number table and gives LoginFailed; "23000" is not, so it gives Other
        // here and is then read as a SQLSTATE, giving UniqueKey.
        if (const EngineFailure byNumber = odbcFailure(QString(), number); byNumber != EngineFailure::Other)
            return byNumber;
    }
    // Five capitals or digits, such as "HYT00", are read as a SQLSTATE; any other text is Other.
    if (kState.match(first).hasMatch())
        return odbcFailure(first, 0);
    return EngineFailure::Other;
}

QString failureSentence(EngineFailure failure)
{
    switch (failure) {
    case EngineFailure::Busy:
        return QStringLiteral("数据库正被其他用户或程序使用，请稍后再试。");
    case EngineFailure::UniqueKey:
        return QStringLiteral("要保存的编号或名称已经存在，不能重复。");
    case EngineFailure::ForeignKey:
        return QStringLiteral("该记录与其他资料相关联（或所引用的资料不存在），不能这样保存或删除。");
    case EngineFailure::DiskFull:
        return QStringLiteral("磁盘空间已满，数据没有保存。请清理磁盘后再试。");
    case EngineFailure::ReadOnly:
        return QStringLiteral("数据库是只读的（没有写入权限，或因检查未通过而以只读方式打开），数据没有保存。");
    case EngineFailure::Damaged:
        return QStringLiteral("数据库文件已损坏，数据没有保存。请退出程序，把损坏的文件另存一份（不要删除），"
                              "再用本单位保存的备份恢复，或请系统管理员处理。");
    case EngineFailure::CannotOpen:
        return QStringLiteral("无法打开数据库，请检查数据库文件或服务器是否存在、是否有访问权限。");
    case EngineFailure::LoginFailed:
        return QStringLiteral("数据库服务器拒绝登录：用户名或密码不正确。请在数据访问配置中检查用户名和密码。");
    case EngineFailure::Other:
        break;
    }
    return QString();
}

QString serverConnectionSentence(EngineFailure failure)
{
    // Every class but LoginFailed, Other included, gets the one sentence about the server and the
    // network.
    if (failure == EngineFailure::LoginFailed)
        return failureSentence(failure);
    return QStringLiteral("无法连接数据库服务器，请检查服务器是否开启、网络是否连通。");
}

namespace {

/// Whether the statement only reads: a read that fails has saved nothing
/// and must not say "数据没有保存".
bool onlyReads(const QString& statement)
{
    const QString s = statement.trimmed();
    // Only the leading keyword is looked at, so a statement starting with With or a comment counts
    // as a write.
    return s.startsWith(QLatin1String("select"), Qt::CaseInsensitive)
        || s.startsWith(QLatin1String("pragma"), Qt::CaseInsensitive);
}

/// The sentence of a class for a failed read.
QString readFailureSentence(EngineFailure failure)
{
    switch (failure) {
    case EngineFailure::DiskFull:
        return QStringLiteral("磁盘空间已满，数据无法读出。请清理磁盘后再试。");
    case EngineFailure::ReadOnly:
        return QStringLiteral("数据库是只读的（没有写入权限，或因检查未通过而以只读方式打开），数据无法读出。");
    case EngineFailure::Damaged:
        return QStringLiteral("数据库文件已损坏，数据无法读出。请退出程序，把损坏的文件另存一份（不要删除），"
                              "再用本单位保存的备份恢复，或请系统管理员处理。");
    default:
        // The remaining classes use the common sentences unchanged.
        return failureSentence(failure);
    }
}

}  // namespace

QString statementFailureText(EngineFailure failure, const QString& engineText, const QString& statement)
{
    const QString sentence = onlyReads(statement) ? readFailureSentence(failure) : failureSentence(failure);
    // Other has no sentence, so its details hold the engine's text and the statement on two lines;
    // a classed failure joins them on one line with a full-width colon, and an empty statement
    // leaves the engine's text alone.
    if (sentence.isEmpty())
        return withDetails(QString(), statement.isEmpty() ? engineText : engineText + u'\r' + statement);
    return withDetails(sentence, statement.isEmpty() ? engineText : engineText + QStringLiteral("：") + statement);
}

}  // namespace platform
