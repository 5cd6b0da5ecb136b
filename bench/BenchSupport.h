#pragma once
// What the benchmarks share besides the ratio reporter: a database made by
// the local schema scripts, the platform their windows show on, and the raw
// SQLite side of their comparisons, written once so every baseline does the
// same work - a prepared statement stepped to its end with every column of
// every row read (numbers added up, texts' first byte and length) into a
// sink the compiler cannot drop.
#include <QString>
#include <QTemporaryDir>

#include <sqlite3.h>

/// An SQLite file at path with every local schema script (data/schema/local,
/// in name order) run on it through the programs' own connection.
void CreateLocalSchemaDatabase(const QString& path);
/// The same with the scripts of data/schema/<kind> ("main": the statistics tables).
void CreateSchemaDatabase(const QString& path, const QString& kind);

/// Fills a schema database with sections BM10001..BM10020 and `bills` bills
/// holding `lines` lines in all: every fifth a discharge bill (JS_), the
/// rest outpatient (XS_), numbered 1..bills but inserted in a shuffled order
/// as several workstations would, dated evenly over 2022..2024 with a time of
/// day, made by one of four users, each line a drug or a service of some
/// section. The same seed gives the same rows.
void FillBills(const QString& path, int bills, int lines);

/// A local-schema database in a temporary folder, filled by FillBills;
/// removed with the folder when it goes.
class BillsDatabase {
public:
    BillsDatabase(int bills, int lines);
    const QString& path() const { return m_path; }

private:
    QTemporaryDir m_dir;
    QString m_path;
};

/// The benchmarks compared with a baseline run for this long (one run at
/// least) before they are timed, so neither side pays alone for the file's
/// first reading into the system's cache or the first allocation of rows.
constexpr double kWarmUpSeconds = 0.5;
/// And are timed over this long at least, several runs where one is short;
/// a comparison takes this in each of its rounds (RatioReporter.h).
constexpr double kMinSeconds = 0.5;

/// Windows are shown offscreen unless a platform was chosen; the offscreen
/// platform's notice that it ignores size hints is not printed for every
/// window shown.
void UseOffscreenUnlessChosen();

struct RawRead {
    long long rows = 0;
    long long sink = 0;
};

/// Steps the statement to its end, reading every column; does not finalize it.
RawRead ReadEveryRow(sqlite3_stmt* statement);
/// ReadEveryRow, then finalizes the statement; returns the rows read.
long long ReadEveryRowAndFinalize(sqlite3_stmt* statement);
