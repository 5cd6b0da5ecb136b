#pragma once
// Work a program does on each SQLite connection as it opens (functions and
// table functions of its own), whichever engine then runs the connection's
// statements: the SQLite C API or Qt SQL share the one handle. Registered
// once at start-up; Connection::open runs every hook before the first
// statement. Checks that need the opened Connection itself (the start-up
// database check) use Connection::setOpenedHook, which runs after these,
// once the connection can run statements, and may not fail the open.
#include <functional>

struct sqlite3;

namespace platform {

/// Runs on a connection that just opened; throws to fail the open.
using SqliteOpenHook = std::function<void(sqlite3*)>;

/// Adds a hook for every SQLite connection opened from now on.
void AddSqliteOpenHook(SqliteOpenHook hook);
/// Runs the hooks, in the order they were added, on an open connection.
void RunSqliteOpenHooks(sqlite3* db);

}  // namespace platform
