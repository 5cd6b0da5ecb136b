/*
 * Plays another program holding a SQLite write lock: its own connection begins an immediate or
 * exclusive transaction, and BusyWait hooks, chained to the earlier ones, count waits and, once
 * armed, fulfil a promise on the first wait that a releaser thread awaits before rolling back.
 */
#include "HeldLock.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

namespace clinictest {

HeldLock::HeldLock(const QString& databaseFile, Hold hold) : m_delayBefore(platform::BusyWait::noticeDelay())
{
    const QByteArray path = databaseFile.toUtf8();
    EXPECT_EQ(sqlite3_open_v2(path.constData(), &m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_FULLMUTEX, nullptr),
              SQLITE_OK);
    const char* begin = hold == Hold::Everything ? "BEGIN EXCLUSIVE" : "BEGIN IMMEDIATE";
    m_held = sqlite3_exec(m_db, begin, nullptr, nullptr, nullptr) == SQLITE_OK;
    EXPECT_TRUE(m_held) << sqlite3_errmsg(m_db);
    m_before = platform::BusyWait::setHooks({
        [this] {
            ++m_waits;
            if (m_before.waiting)
                m_before.waiting();
            // The exchange sets the promise only once; a second set_value would throw.
            if (m_armed && !m_signalled.exchange(true))
                m_waited.set_value();
        },
        [this] {
            ++m_ended;
            if (m_before.ended)
                m_before.ended();
        },
    });
}

HeldLock::~HeldLock()
{
    if (m_releaser.joinable()) {
        // Fulfilled here when no wait came, so the releaser thread can finish and be joined.
        if (!m_signalled.exchange(true))
            m_waited.set_value();
        m_releaser.join();
    }
    platform::BusyWait::setHooks(m_before);
    platform::BusyWait::setNoticeDelay(m_delayBefore);
    letGo();
    sqlite3_close(m_db);
}

void HeldLock::releaseOnceWaited()
{
    platform::BusyWait::setNoticeDelay(0);
    m_armed = true;
    m_releaser = std::thread([this, waited = m_waited.get_future()] {
        waited.wait();
        letGo();
    });
}

void HeldLock::release()
{
    letGo();
}

void HeldLock::letGo()
{
    // The exchange lets only one of the releaser thread, release() and the destructor run
    // ROLLBACK.
    if (m_held.exchange(false))
        sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
}

}  // namespace clinictest
