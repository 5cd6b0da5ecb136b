#pragma once
// Another program writing a database file: a connection of its own that
// holds the write lock (BEGIN IMMEDIATE) from construction until release().
//
//     HeldLock other(path);
//     other.releaseOnceWaited();  // let go as soon as a statement waits
//     session.save();             // waits, then saves
//
// No test sleeps: the lock goes from a thread of its own the moment the
// waiting statement announces its wait (BusyWait's waiting hook, at the
// first retry while the lock is held).
#include "BusyWait.h"

#include <QString>

#include <atomic>
#include <future>
#include <thread>

struct sqlite3;

namespace clinictest {

class HeldLock {
public:
    /// Writing: the program is about to write (others still read);
    /// Everything: it writes now (others neither read nor write).
    enum class Hold { Writing, Everything };

    explicit HeldLock(const QString& databaseFile, Hold hold = Hold::Writing);
    ~HeldLock();
    HeldLock(const HeldLock&) = delete;
    HeldLock& operator=(const HeldLock&) = delete;

    /// From now on the first announced wait lets the lock go, from another
    /// thread; the hooks set before still run. Announces waits at once.
    void releaseOnceWaited();
    /// Lets the lock go now (a program that finished writing).
    void release();
    /// How many waits were announced, and how many announced waits ended,
    /// since construction.
    int waitsAnnounced() const { return m_waits; }
    int waitsEnded() const { return m_ended; }

private:
    void letGo();

    sqlite3* m_db = nullptr;
    std::atomic<bool> m_held{false};
    platform::BusyWait::Hooks m_before;
    int m_delayBefore;
    std::atomic<int> m_waits{0};
    std::atomic<int> m_ended{0};
    std::atomic<bool> m_armed{false};
    std::atomic<bool> m_signalled{false};
    std::promise<void> m_waited;
    std::thread m_releaser;
};

}  // namespace clinictest
