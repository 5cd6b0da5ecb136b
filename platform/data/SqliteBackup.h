#pragma once
// Copies of SQLite databases taken with SQLite's online backup: page by page
// inside one read transaction of the source, so the copy is consistent even
// while another connection writes. Callers choose the target (a temporary
// file to rename into place, say): whatever it held is replaced.
#include <QString>

struct sqlite3;

namespace platform {

class SqliteBackup {
public:
    /// Copies the database open on `source` into the file `target`.
    /// Throws DbError naming the target.
    static void copy(sqlite3* source, const QString& target);
    /// Copies the database file `sourceFile`, opened read-only (never
    /// created), into the file `target`. Throws DbError naming the target.
    static void copyFile(const QString& sourceFile, const QString& target);
};

}  // namespace platform
