/*
 * Runs the checks after a run. CheckInstallation first puts every database that
 * InstallationDatabases lists through SQLite's integrity_check, then calls each invariant function
 * that kChecks pairs with the program's name. The program functions build on the helpers here:
 * LocalDatabase, MainDatabases and PhotoDatabase pick files out of that same list, and CheckKeys
 * turns each KeyColumn into a COUNT query over one SqliteFile. Faults build up as one line each,
 * and a helper that finds no database adds its fault to the caller's list.
 */
#include "InstallationChecks.h"

#include "InstallationDatabases.h"
#include "ProgramInvariants.h"

namespace monkey {

namespace {

// Pairs a program name, as given on the command line, with its invariant function.
struct ProgramChecks {
    const char* program;
    QStringList (*check)(const QString& installation);
};

// A name that matches no row here gets only the integrity checks.
constexpr ProgramChecks kChecks[] = {
    {"billwright", &BillwrightInvariants}, {"medicines", &MedicinesInvariants},
    {"linkset", &LinksetInvariants},       {"statfold", &StatfoldInvariants},
    {"carewick", &CarewickInvariants},     {"framegrab", &FramegrabInvariants},
};

}  // namespace

QStringList CheckInstallation(const QString& program, const QString& installation)
{
    QStringList faults;
    for (const QString& file : InstallationDatabases(installation)) {
        SqliteFile db(file);
        // integrity_check answers with the single row "ok" for a sound file and otherwise with one
        // row per problem; only the first of those rows is reported.
        const QList<QVariantList> result = db.rows(QStringLiteral("PRAGMA integrity_check"));
        if (!db.error().isEmpty())
            faults.append(QStringLiteral("%1: cannot be checked: %2").arg(file, db.error()));
        else if (result.size() != 1 || result[0].value(0).toString() != QLatin1String("ok"))
            faults.append(QStringLiteral("%1: integrity_check says %2")
                              .arg(file, result.value(0).value(0).toString()));
    }
    for (const ProgramChecks& checks : kChecks)
        if (program == QLatin1String(checks.program))
            faults += checks.check(installation);
    return faults;
}

QStringList CheckKeys(SqliteFile& db, std::span<const KeyColumn> keys)
{
    QStringList faults;
    for (const KeyColumn& key : keys) {
        const QString table = QString::fromLatin1(key.table), column = QString::fromLatin1(key.column);
        const bool tableThere = db.hasTable(table);
        // Once the file has an error, this one fault is returned in place of everything gathered
        // so far, and no later key is checked.
        if (!db.error().isEmpty())
            return {QStringLiteral("%1: cannot be read: %2").arg(db.file(), db.error())};
        if (!tableThere) {
            faults.append(QStringLiteral("%1: the table %2 is missing").arg(db.file(), table));
            continue;
        }
        // Column names are compared without regard to case, so "SID" counts as sID.
        if (!db.columns(table).contains(column, Qt::CaseInsensitive)) {
            faults.append(QStringLiteral("%1: the column %2.%3 is missing").arg(db.file(), table, column));
            continue;
        }
        // Names from the tables above only; blank is spaces, full-width spaces and tabs.
        const QList<QVariantList> rows = db.rows(
            QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 IS NULL OR TRIM(%2, ' ' || char(12288) || char(9)) = ''")
                .arg(table, column));
        // A failed query gives no rows, so count reads 0 here; the error test below decides which
        // fault is reported.
        const qlonglong count = rows.value(0).value(0).toLongLong();
        if (!db.error().isEmpty())
            faults.append(QStringLiteral("%1: %2.%3 cannot be read: %4").arg(db.file(), table, column, db.error()));
        else if (count > 0)
            faults.append(QStringLiteral("%1: %2 row(s) of %3 without %4").arg(db.file()).arg(count).arg(table, column));
    }
    return faults;
}

QString LocalDatabase(const QString& installation)
{
    // The local database sits directly in the installation folder: for "/inst/SysData.MDB",
    // dropping the last section leaves "/inst", and adding "/" gives back the installation
    // "/inst/". The ".db" test keeps out the main databases.
    for (const QString& file : InstallationDatabases(installation))
        if (file.section(u'/', 0, -2) + u'/' == installation && !file.endsWith(QLatin1String(".db")))
            return file;
    return QString();
}

QStringList MainDatabases(const QString& installation, QStringList& faults)
{
    QStringList main;
    for (const QString& file : InstallationDatabases(installation))
        if (file.endsWith(QLatin1String(".db"), Qt::CaseInsensitive))
            main.append(file);
    // No file exists to name, so the fault names the folder it looked in, e.g. "/inst/SysData/: no
    // main database".
    if (main.isEmpty())
        faults.append(QStringLiteral("%1SysData/: no main database").arg(installation));
    return main;
}

QString PhotoDatabase(const QString& installation, QStringList& faults)
{
    // The first listed file under a framegrab folder is taken.
    for (const QString& file : InstallationDatabases(installation))
        if (file.contains(QLatin1String("/framegrab/")))
            return file;
    faults.append(QStringLiteral("%1framegrab/: no photo database").arg(installation));
    return QString();
}

}  // namespace monkey
