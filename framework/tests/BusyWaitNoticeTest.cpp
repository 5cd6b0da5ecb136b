// A save that waits for another program's lock shows the wait cursor and
// the status line while it waits, and both go when it ends, saved or not.
#include "BusyWaitNotice.h"

#include "BusyWait.h"
#include "Connection.h"
#include "DbError.h"
#include "HeldLock.h"
#include "TestDb.h"
#include "WithTransaction.h"

#include <QApplication>
#include <QMainWindow>
#include <QStatusBar>

#include <gtest/gtest.h>

using clinictest::HeldLock;
using clinictest::TestDb;
using platform::BusyWait;

namespace {

// Sets the connection's shared busy timeout for one case. The earlier value is read by the member
// initializer before the constructor changes it, and the destructor puts it back.
struct BusyTimeout {
    int saved = platform::Connection::busyTimeout();
    explicit BusyTimeout(int milliseconds) { platform::Connection::setBusyTimeout(milliseconds); }
    ~BusyTimeout() { platform::Connection::setBusyTimeout(saved); }
};

// The two inserts run in one transaction, so the write needs the lock that HeldLock holds, and the
// save has to wait for it.
void save(TestDb& db)
{
    platform::withTransaction(db.conn, [&] {
        const int next = db.count(QStringLiteral("Select Count(*) From T")) + 1;
        db.conn.exec(QStringLiteral("Insert Into T (n) Values (:n)"), {{QStringLiteral("n"), next}});
        db.conn.exec(QStringLiteral("Insert Into T (n) Values (:n)"), {{QStringLiteral("n"), next + 1}});
    });
}

}  // namespace

TEST(BusyWaitNotice, TheWaitShowsTheCursorAndStatusLineUntilItEnds)
{
    // All hooks are cleared before InstallBusyWaitNotice so that only the notice's hooks are in
    // place. The earlier hooks are restored at the end.
    const BusyWait::Hooks before = BusyWait::setHooks({});
    framework::InstallBusyWaitNotice();
    QMainWindow window;
    window.statusBar()->showMessage(QString());
    window.show();
    window.activateWindow();

    struct Case {
        const char* what;
        int timeout;
        bool released;
    };
    // In the first case the lock is released once the save starts waiting, well within the 10 s
    // timeout, so the save succeeds. In the second the lock outlasts the 60 ms timeout, so the
    // save fails with Busy.
    for (const Case c : {Case{"the lock goes: saved", 10000, true}, Case{"held past the timeout", 60, false}}) {
        SCOPED_TRACE(c.what);
        const BusyTimeout timeout(c.timeout);
        TestDb db{QStringLiteral("CREATE TABLE T (n INTEGER)")};
        HeldLock other(db.path);
        BusyWait::setNoticeDelay(0);  // restored by HeldLock
        // What the user sees while the save waits, looked at from inside the wait.
        QString statusDuringWait;
        bool waitCursorDuringWait = false;
        // setHooks returns the hooks in place, which are the notice's. They are wrapped so the
        // status line and cursor are sampled inside the wait, after the notice has run.
        const BusyWait::Hooks notice = BusyWait::setHooks({});
        BusyWait::setHooks({[&] {
            notice.waiting();
            statusDuringWait = window.statusBar()->currentMessage();
            waitCursorDuringWait = QGuiApplication::overrideCursor()
                                   && QGuiApplication::overrideCursor()->shape() == Qt::WaitCursor;
        }, notice.ended});
        if (c.released)
            other.releaseOnceWaited();
        bool saved = true;
        try {
            save(db);
        } catch (const platform::DbError& e) {
            saved = false;
            EXPECT_EQ(e.failure(), platform::EngineFailure::Busy);
        }
        EXPECT_EQ(saved, c.released);
        EXPECT_EQ(statusDuringWait, framework::BusyWaitText());
        EXPECT_TRUE(waitCursorDuringWait);
        // Whether the save succeeded or not, the ended hook has cleared the status line and
        // removed the override cursor.
        EXPECT_TRUE(window.statusBar()->currentMessage().isEmpty());
        EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
        // The notice's own hooks are put back for the next case.
        BusyWait::setHooks(notice);
    }
    BusyWait::setHooks(before);
}
