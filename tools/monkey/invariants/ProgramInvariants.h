#pragma once
// What must hold in an installation's databases whatever a clerk did in a
// program, one function per program (its contract on top of its file).
// Each returns one line per broken rule; an empty list when all hold. The
// files it reads are those of InstallationDatabases. A database the program
// keeps that is missing, cannot be read or lacks one of the tables checked
// is itself a broken rule: a run that lost a table never passes as clean.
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

/// The rows of each table whose key column is Null or blank; a table or
/// column that is missing, or a file that cannot be read, is a fault too.
QStringList CheckKeys(SqliteFile& db, std::span<const KeyColumn> keys);

/// The local database, the embedded engine's main databases and the photo
/// desk's database; where there is none, a fault says so.
QString LocalDatabase(const QString& installation);
QStringList MainDatabases(const QString& installation, QStringList& faults);
QString PhotoDatabase(const QString& installation, QStringList& faults);

}  // namespace monkey
