/*
 * Holds at most one trouble at a time. take() sets a file, a step count and a mode, stepDone()
 * counts the steps down, and release(), which the destructor also runs, undoes either mode.
 */
#include "DatabaseLock.h"

#include <QFile>

#include <sqlite3.h>

namespace monkey {

DatabaseLock::DatabaseLock(QStringList databases) : m_databases(std::move(databases)) {}

DatabaseLock::~DatabaseLock()
{
    release();
}

QString DatabaseLock::take(std::mt19937& random)
{
    if (held() || m_databases.isEmpty())
        return QString();
    m_file = m_databases[std::uniform_int_distribution<qsizetype>(0, m_databases.size() - 1)(random)];
    // The trouble lasts 3 to 12 steps and is read-only one time in three; otherwise a second
    // connection locks the file.
    m_stepsLeft = std::uniform_int_distribution<int>(3, 12)(random);
    m_readOnly = std::uniform_int_distribution<int>(0, 2)(random) == 0;
    if (m_readOnly) {
        QFile::setPermissions(m_file, QFile::ReadOwner);
        return QStringLiteral("make %1 read-only for %2 steps").arg(m_file).arg(m_stepsLeft);
    }
    QString outcome = QStringLiteral("ok");
    if (sqlite3_open_v2(QFile::encodeName(m_file).constData(), &m_connection, SQLITE_OPEN_READWRITE, nullptr) !=
            SQLITE_OK ||
        sqlite3_exec(m_connection, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr) != SQLITE_OK)
        outcome = QString::fromUtf8(sqlite3_errmsg(m_connection));
    return QStringLiteral("lock %1 (BEGIN EXCLUSIVE: %2) for %3 steps").arg(m_file, outcome).arg(m_stepsLeft);
}

QString DatabaseLock::stepDone()
{
    // Example: taken for 3 steps, the first two calls return nothing and the third ends the
    // trouble.
    if (!held() || --m_stepsLeft > 0)
        return QString();
    const QString what = m_readOnly ? QStringLiteral("make %1 writable again") : QStringLiteral("unlock %1");
    const QString file = m_file;
    release();
    return what.arg(file);
}

void DatabaseLock::release()
{
    if (m_connection) {
        sqlite3_exec(m_connection, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(m_connection);
        m_connection = nullptr;
    }
    if (m_readOnly)
        QFile::setPermissions(m_file, QFile::ReadOwner | QFile::WriteOwner);
    m_readOnly = false;
    m_stepsLeft = 0;
}

}  // namespace monkey
