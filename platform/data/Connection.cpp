#include "Connection.h"

#include "DbError.h"
#include "SqlParams.h"
#include "SqliteStatementCache.h"
#include "Variants.h"

#include <QAtomicInt>
#include <QFileInfo>
#include <QSqlDriver>
#include <QSqlError>

#include <sqlite3.h>

namespace platform {

namespace {

QAtomicInt g_counter;

QString errorText(const QSqlError& e)
{
    QString text = e.text().trimmed();
    if (text.isEmpty())
        text = e.databaseText().trimmed();
    return ConnectionString::maskPasswords(text);
}

}  // namespace

Connection::Connection(QObject* parent)
    : QObject(parent), m_name(QStringLiteral("clinic-connection-%1").arg(g_counter.fetchAndAddRelaxed(1)))
{
}

Connection::~Connection()
{
    close();
}

void Connection::setConnectionString(const QString& text)
{
    if (text == m_connectionString)
        return;
    close();
    m_connectionString = text;
}

QString Connection::maskedConnectionString() const
{
    return ConnectionString::maskPasswords(m_connectionString);
}

void Connection::open()
{
    if (isOpen())
        return;
    m_target = ConnectionTarget::fromConnectionString(m_connectionString, m_basePath);

    if (m_target.kind == ConnectionTarget::Kind::SqliteFile) {
        // Never let the driver create an empty database in place of a missing one.
        if (!QFileInfo(m_target.filePath).isFile())
            throw DbError(QStringLiteral("数据库文件“%1”不存在。").arg(m_target.filePath));
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
        db.setDatabaseName(m_target.filePath);
        db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=5000"));
        if (!db.open()) {
            const QString why = errorText(db.lastError());
            db = QSqlDatabase();
            QSqlDatabase::removeDatabase(m_name);
            throw DbError(QStringLiteral("无法打开数据库“%1”：%2").arg(m_target.description, why));
        }
        const QVariant handle = db.driver()->handle();
        if (handle.isValid() && qstrcmp(handle.typeName(), "sqlite3*") == 0)
            m_sqlite = *static_cast<sqlite3* const*>(handle.constData());
        m_cache = std::make_unique<SqliteStatementCache>(m_sqlite);
        m_open = true;
        exec(QStringLiteral("PRAGMA foreign_keys = ON"));
    } else {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QODBC"), m_name);
        db.setDatabaseName(m_target.odbcString);
        if (!db.open()) {
            const QString why = errorText(db.lastError());
            db = QSqlDatabase();
            QSqlDatabase::removeDatabase(m_name);
            throw DbError(QStringLiteral("无法连接数据库服务器“%1”：%2").arg(m_target.description, why));
        }
        m_open = true;
    }
}

void Connection::close()
{
    if (!QSqlDatabase::contains(m_name))
        return;
    emit aboutToClose();
    m_cache.reset();
    m_sqlite = nullptr;
    m_open = false;
    m_inTransaction = false;
    {
        QSqlDatabase db = QSqlDatabase::database(m_name, false);
        db.close();
    }
    QSqlDatabase::removeDatabase(m_name);
}

bool Connection::isOpen() const
{
    return m_open;
}

QSqlDatabase Connection::database() const
{
    return QSqlDatabase::database(m_name, false);
}

QSqlQuery Connection::exec(const QString& sql, const QVariantMap& params)
{
    if (!isOpen())
        throw DbError(QStringLiteral("数据库没有连接。"));
    const ParsedSql parsed = parseNamedParams(sql);
    QVariantMap lowered;
    for (auto it = params.begin(); it != params.end(); ++it)
        lowered.insert(it.key().toLower(), it.value());

    QSqlQuery query(database());
    query.setForwardOnly(true);
    if (!query.prepare(parsed.positional))
        throw DbError(errorText(query.lastError()) + QStringLiteral("\r") + sql);
    for (const QString& name : parsed.occurrences) {
        QVariant v = lowered.value(name.toLower());
        if (v.metaType().id() == QMetaType::Bool)
            v = QVariant(v.toBool() ? 1 : 0);
        else if (v.metaType().id() == QMetaType::QDateTime)
            v = v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        else if (v.metaType().id() == QMetaType::QDate)
            v = v.toDate().toString(Qt::ISODate);
        query.addBindValue(v);
    }
    if (!query.exec())
        throw DbError(errorText(query.lastError()) + QStringLiteral("\r") + sql);
    return query;
}

QVariant Connection::scalar(const QString& sql, const QVariantMap& params)
{
    QSqlQuery q = exec(sql, params);
    if (q.next())
        return q.value(0);
    return var::null();
}

void Connection::execScript(const QString& script)
{
    if (!isOpen())
        throw DbError(QStringLiteral("数据库没有连接。"));
    if (sqlite3* db = sqliteHandle()) {
        char* message = nullptr;
        const QByteArray utf8 = script.toUtf8();
        if (sqlite3_exec(db, utf8.constData(), nullptr, nullptr, &message) != SQLITE_OK) {
            const QString text = QString::fromUtf8(message ? message : sqlite3_errmsg(db));
            sqlite3_free(message);
            throw DbError(text);
        }
        return;
    }
    // T-SQL scripts separate their batches with lines holding only "GO".
    QString batch;
    const QStringList lines = script.split(u'\n');
    for (const QString& line : lines) {
        if (line.trimmed().compare(QLatin1String("GO"), Qt::CaseInsensitive) == 0) {
            if (!batch.trimmed().isEmpty())
                exec(batch);
            batch.clear();
        } else {
            batch += line + u'\n';
        }
    }
    if (!batch.trimmed().isEmpty())
        exec(batch);
}

void Connection::beginTransaction()
{
    if (!isOpen())
        throw DbError(QStringLiteral("数据库没有连接。"));
    if (m_inTransaction)
        throw DbError(QStringLiteral("事务已经开始。"));
    if (!database().transaction())
        throw DbError(QStringLiteral("无法开始事务：") + errorText(database().lastError()));
    m_inTransaction = true;
}

void Connection::commit()
{
    if (!m_inTransaction)
        return;
    if (!database().commit())
        throw DbError(QStringLiteral("无法提交事务：") + errorText(database().lastError()));
    m_inTransaction = false;
}

void Connection::rollback()
{
    if (!m_inTransaction)
        return;
    m_inTransaction = false;
    if (isOpen())
        database().rollback();
}

Transaction::Transaction(Connection& connection) : m_connection(connection)
{
    if (!m_connection.inTransaction()) {
        m_connection.beginTransaction();
        m_owns = true;
    }
}

Transaction::~Transaction()
{
    if (m_owns && !m_done)
        m_connection.rollback();
}

void Transaction::commit()
{
    if (m_owns && !m_done)
        m_connection.commit();
    m_done = true;
}

}  // namespace platform
