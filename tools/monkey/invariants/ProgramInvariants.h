#pragma once
// What must hold in an installation's databases whatever a clerk did in a
// program, one function per program (its contract on top of its file).
// Each returns one line per broken rule; an empty list when all hold. The
// files it reads are those of InstallationDatabases; tables a file lacks
// are not checked there.
#include "SqliteFile.h"

#include <QStringList>

#include <span>

namespace monkey {

/// installation ends in "/".
QStringList BillwrightInvariants(const QString& installation);
QStringList MedicinesInvariants(const QString& installation);
QStringList LinksetInvariants(const QString& installation);
QStringList StatfoldInvariants(const QString& installation);
QStringList CarewickInvariants(const QString& installation);
QStringList FramegrabInvariants(const QString& installation);

/// A column that names each row of its table: never Null, empty or blank.
struct KeyColumn {
    const char* table;
    const char* column;
};

/// The rows of each table whose key column is Null or blank.
QStringList CheckKeys(SqliteFile& db, std::span<const KeyColumn> keys);

/// The local database and the embedded engine's main databases.
QString LocalDatabase(const QString& installation);
QStringList MainDatabases(const QString& installation);

}  // namespace monkey
