#pragma once
// Waiting for another program's lock on an SQLite file. Every SQLite
// connection waits up to Connection::busyTimeout() for a lock another
// connection holds, sleeping in small steps, before its statement fails as
// busy. The programs run their work on the GUI thread, so the window cannot
// show anything by itself while a statement waits: once a wait has lasted
// noticeDelay() (half a second), the process-wide waiting hook runs, once
// per wait, and the framework shows the wait cursor and a status line from
// it. The ended hook runs when that wait is over: the statement got its
// lock and ran, or gave up as busy.
//
//     BusyWait::setHooks({[] { showWaiting(); }, [] { clearWaiting(); }});
//
// A hook runs inside SQLite's busy handler: it must not throw and must not
// use the waiting connection (it may paint, but must not run user input).
#include <QElapsedTimer>

#include <functional>

struct sqlite3;

namespace platform {

class BusyWait {
public:
    struct Hooks {
        std::function<void()> waiting;  ///< a wait has lasted noticeDelay()
        std::function<void()> ended;    ///< the wait announced by `waiting` is over
    };
    /// Replaces the process's hooks; returns the ones set before.
    static Hooks setHooks(Hooks hooks);
    /// How long a wait lasts before the waiting hook runs: 500 ms; tests set
    /// 0 to reach the hook at the first retry.
    static void setNoticeDelay(int milliseconds);
    static int noticeDelay();

    /// Installs the waiting on an open SQLite handle (whichever engine runs
    /// it), replacing SQLite's own timeout. The handle must outlive this object.
    BusyWait(sqlite3* db, int timeoutMilliseconds);
    BusyWait(const BusyWait&) = delete;
    BusyWait& operator=(const BusyWait&) = delete;

    /// Called after each statement returns: ends the wait announced, if any.
    /// Costs one atomic load when nothing waited.
    static void settle();

private:
    static int onBusy(void* self, int retries);

    int m_timeout;
    QElapsedTimer m_waited;
    bool m_announced = false;
};

}  // namespace platform
