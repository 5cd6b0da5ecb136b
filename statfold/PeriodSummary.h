#pragma once
// The period summaries of the monthly reports on the embedded engine: the
// table functions ListSumZhuYuan (ward) and ListSum (outpatient), with the
// same parameters and columns as their SQL Server forms:
//
//     Select * From ListSumZhuYuan(:dBegin, :dEnd, :sUseage)
//
// One row per section (sV1, by key) over the reports of exactly that type
// dated from dBegin to the end of the day dEnd: sV2, nDay (the days of the
// reports holding the section), nV1 .. nV49. Figures that describe the end
// of the period come from the latest report, the ward's patients at its
// start from the earliest, every other input is summed, and the totals and
// rates are worked out again by the statistics formulas.
//
// SQLite has no such functions of its own: the program registers them on
// every SQLite connection the data layer opens (its open hooks), whichever
// engine runs the connection, so the connection code knows nothing of them.
#include <QString>
#include <QStringList>

#include <vector>

struct sqlite3;

namespace statfold {

/// Registers the table functions on every SQLite connection the data layer
/// opens from now on (once; later calls do nothing).
void RegisterStatisticsFunctions();
/// Registers them on one open connection; an SQLite result code.
int RegisterStatisticsFunctionsOn(sqlite3* db);

/// One summary row: sV1, sV2, nDay, nV1 .. nV49 as numbers.
struct SummaryRow {
    QString sV1;
    QString sV2;
    double nDay = 0;
    std::vector<double> nV = std::vector<double>(49, 0.0);  ///< nV1 at [0]
};

/// Which report type a table function sums and how.
enum class SummaryKind { Ward, Outpatient };

/// The summary rows over db's QBill and QList (what the table functions
/// return). dBegin and dEnd are date texts ("2024-01-01" or with a time).
/// Throws std::runtime_error with SQLite's message.
std::vector<SummaryRow> SummarizePeriod(sqlite3* db, SummaryKind kind, const QString& dBegin,
                                        const QString& dEnd, const QString& sUseage);

}  // namespace statfold
