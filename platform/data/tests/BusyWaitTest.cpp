// Another program writes the database while this one saves: the save waits
// for its turn, up to the busy timeout, and says so after half a second;
// past the timeout it fails as busy, changes nothing, and a retry saves.
#include "HeldLock.h"
#include "TestDb.h"

#include "BusyWait.h"
#include "DbError.h"
#include "WithTransaction.h"

#include <QElapsedTimer>

#include <gtest/gtest.h>

using clinictest::HeldLock;
using clinictest::TestDb;
using platform::BusyWait;
using platform::Connection;

namespace {

const QString kSchema = QStringLiteral("CREATE TABLE T (n INTEGER)");

/// The busy timeout of the connections opened during the scope.
struct BusyTimeout {
    int saved = Connection::busyTimeout();
    explicit BusyTimeout(int milliseconds) { Connection::setBusyTimeout(milliseconds); }
    ~BusyTimeout() { Connection::setBusyTimeout(saved); }
};

/// A save as the sessions write one: it reads first (the next number),
/// then writes several rows, in one transaction.
void save(TestDb& db)
{
    platform::withTransaction(db.conn, [&] {
        const int next = db.count(QStringLiteral("Select Count(*) From T")) + 1;
        for (int n = next; n < next + 3; ++n)
            db.conn.exec(QStringLiteral("Insert Into T (n) Values (:n)"), {{QStringLiteral("n"), n}});
    });
}

}  // namespace

TEST(BusyWait, ASaveThatReadsFirstWaitsForTheOtherWriterAndSaves)
{
    const BusyTimeout timeout(10000);  // the lock goes long before
    TestDb db{kSchema};
    HeldLock other(db.path);
    other.releaseOnceWaited();
    save(db);
    EXPECT_EQ(db.count(QStringLiteral("Select Count(*) From T")), 3);
    EXPECT_FALSE(db.conn.inTransaction());
    EXPECT_EQ(other.waitsAnnounced(), 1);
    EXPECT_EQ(other.waitsEnded(), 1);
}

TEST(BusyWait, ALockHeldPastTheTimeoutFailsAsBusyWritesNothingAndARetrySaves)
{
    const BusyTimeout timeout(60);
    TestDb db{kSchema};
    save(db);
    HeldLock other(db.path);
    BusyWait::setNoticeDelay(0);  // restored by HeldLock
    try {
        save(db);
        FAIL() << "saved under another program's lock";
    } catch (const platform::DbError& e) {
        EXPECT_EQ(e.failure(), platform::EngineFailure::Busy) << e.message().toStdString();
    }
    EXPECT_EQ(other.waitsAnnounced(), 1);
    EXPECT_EQ(other.waitsEnded(), 1);
    EXPECT_FALSE(db.conn.inTransaction());
    other.release();
    EXPECT_EQ(db.count(QStringLiteral("Select Count(*) From T")), 3);
    save(db);
    EXPECT_EQ(db.count(QStringLiteral("Select Count(*) From T")), 6);
}

// The notice comes once a wait has lasted the notice delay, once however
// long the wait goes on; a wait shorter than the delay shows nothing.
TEST(BusyWait, TheWaitIsAnnouncedOnceAfterTheNoticeDelay)
{
    struct Case {
        int delay;
        int timeout;
        int announced;
    };
    for (const Case c : {Case{100, 300, 1}, Case{500, 60, 0}}) {
        SCOPED_TRACE(c.delay);
        const BusyTimeout timeout(c.timeout);
        TestDb db{kSchema};
        HeldLock other(db.path);
        BusyWait::setNoticeDelay(c.delay);
        QElapsedTimer clock;
        qint64 announcedAfter = -1;
        int announced = 0;
        const BusyWait::Hooks before = BusyWait::setHooks({[&] {
            announcedAfter = clock.elapsed();
            ++announced;
        }, {}});
        clock.start();
        EXPECT_THROW(save(db), platform::DbError);
        BusyWait::setHooks(before);
        EXPECT_EQ(db.count(QStringLiteral("Select Count(*) From T")), 0);
        EXPECT_EQ(announced, c.announced);
        if (c.announced == 0)
            continue;
        EXPECT_GE(announcedAfter, c.delay);
        EXPECT_LT(announcedAfter, c.timeout);
    }
}
