#pragma once
// Trouble from outside the program for a few steps: a second connection
// holding a write lock on one of the installation's databases (BEGIN
// EXCLUSIVE, as another workstation in the middle of a save), or the
// database file made read-only (chmod 0400). Either ends after the number
// of steps it was taken for, or at release(); the file's mode comes back.
#include <QString>
#include <QStringList>

#include <random>

struct sqlite3;

namespace monkey {

class DatabaseLock {
public:
    explicit DatabaseLock(QStringList databases);
    ~DatabaseLock();
    DatabaseLock(const DatabaseLock&) = delete;
    DatabaseLock& operator=(const DatabaseLock&) = delete;

    bool held() const { return m_stepsLeft > 0; }
    /// Takes a lock on a database the seed picks; returns what it did.
    QString take(std::mt19937& random);
    /// One step has passed; the lock ends when its steps are used up.
    /// Returns what it did ("" when nothing).
    QString stepDone();
    void release();

private:
    QStringList m_databases;
    QString m_file;
    sqlite3* m_connection = nullptr;
    bool m_readOnly = false;
    int m_stepsLeft = 0;
};

}  // namespace monkey
