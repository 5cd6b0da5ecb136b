#pragma once
// A database file with damaged pages, as a disk fault leaves one: it still
// opens, but its pages no longer fit together and SQLite's check fails.
#include <QString>

namespace clinictest {

/// A new database file holding a table QList of some hundred pages, closed.
void MakeDatabaseOfPages(const QString& databaseFile);

/// Overwrites the header of a page of the file's last table data (the file
/// must hold more than four pages).
void DamagePages(const QString& databaseFile);

/// Overwrites the header of the table's first page, so that reading the
/// table fails while the rest of the file may still read.
void DamageTablePages(const QString& databaseFile, const QString& table);

}  // namespace clinictest
