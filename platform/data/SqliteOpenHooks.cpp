/*
 * Holds one process-wide list of hooks, guarded by a mutex. Running the hooks copies the list
 * under the lock and calls each one outside it, so a hook may add hooks without deadlock; hooks
 * added that way run only on later connections.
 */
#include "SqliteOpenHooks.h"

#include <mutex>
#include <vector>

namespace platform {

namespace {

struct Hooks {
    std::mutex mutex;
    std::vector<SqliteOpenHook> list;
};

Hooks& hooks()
{
    static Hooks instance;
    return instance;
}

}  // namespace

void AddSqliteOpenHook(SqliteOpenHook hook)
{
    Hooks& h = hooks();
    const std::lock_guard lock(h.mutex);
    h.list.push_back(std::move(hook));
}

void RunSqliteOpenHooks(sqlite3* db)
{
    std::vector<SqliteOpenHook> list;
    {
        Hooks& h = hooks();
        const std::lock_guard lock(h.mutex);
        list = h.list;
    }
    for (const SqliteOpenHook& hook : list)
        hook(db);
}

}  // namespace platform
