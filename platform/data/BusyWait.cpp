#include "BusyWait.h"

#include <sqlite3.h>

#include <algorithm>
#include <atomic>
#include <utility>

namespace platform {

namespace {

constexpr int kStepMilliseconds = 10;

BusyWait::Hooks& hooks()
{
    static BusyWait::Hooks set;
    return set;
}

std::atomic<int> g_noticeDelay{500};
/// True from the waiting hook until the ended hook: one wait at a time is
/// shown, whichever connection waits.
std::atomic<bool> g_shown{false};

}  // namespace

BusyWait::Hooks BusyWait::setHooks(Hooks set)
{
    return std::exchange(hooks(), std::move(set));
}

void BusyWait::setNoticeDelay(int milliseconds)
{
    g_noticeDelay = milliseconds;
}

int BusyWait::noticeDelay()
{
    return g_noticeDelay;
}

BusyWait::BusyWait(sqlite3* db, int timeoutMilliseconds) : m_timeout(timeoutMilliseconds)
{
    sqlite3_busy_handler(db, &BusyWait::onBusy, this);
}

void BusyWait::settle()
{
    if (!g_shown.load(std::memory_order_relaxed))
        return;
    if (g_shown.exchange(false) && hooks().ended)
        hooks().ended();
}

int BusyWait::onBusy(void* self, int retries)
{
    auto& wait = *static_cast<BusyWait*>(self);
    if (retries == 0) {  // a new wait for a lock
        wait.m_waited.start();
        wait.m_announced = false;
    }
    const qint64 waited = wait.m_waited.elapsed();
    if (waited >= wait.m_timeout) {
        settle();
        return 0;  // the statement fails as busy
    }
    if (!wait.m_announced && waited >= noticeDelay()) {
        wait.m_announced = true;
        if (!g_shown.exchange(true) && hooks().waiting)
            hooks().waiting();
    }
    const qint64 left = wait.m_timeout - wait.m_waited.elapsed();
    sqlite3_sleep(static_cast<int>(std::clamp<qint64>(left, 1, kStepMilliseconds)));
    return 1;
}

}  // namespace platform
