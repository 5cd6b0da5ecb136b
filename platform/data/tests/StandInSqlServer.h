#pragma once
// A stand-in SQL Server on 127.0.0.1 for the login path: it speaks just
// enough TDS (the pre-login answer without encryption, then the login
// packet) to record the user, password and database each client sends, and
// answers every login with SQL Server's "Login failed" (error 18456). The
// connection under test goes through the real QODBC + FreeTDS driver.
//
// It serves from a thread of its own, on an ephemeral port, and stops by
// itself: at destruction, or when no client came for a few seconds.
#include <QString>
#include <QStringList>

#include <atomic>
#include <mutex>
#include <thread>

namespace clinictest {

struct ReceivedLogin {
    QString user;
    QString password;
    QString database;
};

class StandInSqlServer {
public:
    StandInSqlServer();
    ~StandInSqlServer();
    StandInSqlServer(const StandInSqlServer&) = delete;
    StandInSqlServer& operator=(const StandInSqlServer&) = delete;

    int port() const { return m_port; }
    /// The logins received so far, oldest first.
    QList<ReceivedLogin> logins() const;

private:
    void serve();
    void answer(int client);

    int m_listener = -1;
    int m_port = 0;
    std::atomic<bool> m_stop{false};
    mutable std::mutex m_mutex;
    QList<ReceivedLogin> m_logins;
    std::thread m_thread;
};

}  // namespace clinictest
