// The statistics program's period summaries and its report save, over a
// main database made by the main schema scripts with 60 sections and ten
// years of monthly ward and outpatient reports:
//   year summary, ten-year summary <= 1.5x one hand-written GROUP BY with the same sums
//   saving a 60-row ward report    <= 2x raw prepared inserts in one transaction
// The summaries run as the summary dialog runs them (a dataset over the
// table function); the baselines step every row and read every column.
#include "BenchSupport.h"
#include "RatioReporter.h"

#include "Connection.h"
#include "Dataset.h"
#include "PeriodSummary.h"
#include "ReportLines.h"
#include "StatFormulas.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <string>

namespace {

// Each of the 240 bills that fill writes (10 years × 12 months × 2 usage codes) gets one report
// row per section, so the main database holds 14,400 report rows.
constexpr int kSections = 60;
constexpr int kYears = 10;
constexpr int kFirstYear = 2015;

// Puts the database path into the connection-string form that every platform::Connection in this
// file is given.
QString jet(const QString& path)
{
    return QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=%1").arg(path);
}

// Made once, through benchDb(). It registers the statistics functions, creates the main schema in
// a temporary folder and fills it. QTemporaryDir removes the folder when the static object is
// destroyed at exit.
struct BenchDb {
    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("Hospital.db"));

    BenchDb()
    {
        statfold::RegisterStatisticsFunctions();
        CreateSchemaDatabase(path, QStringLiteral("main"));
        platform::Connection conn;
        conn.setConnectionString(jet(path));
        conn.open();
        fill(conn);
    }

    static void fill(platform::Connection& conn)
    {
        // All 240 bills and their rows are written under this one transaction, which is committed
        // only after the last bill.
        platform::Transaction transaction(conn);
        int number = 0;
        for (int year = kFirstYear; year < kFirstYear + kYears; ++year) {
            for (int month = 1; month <= 12; ++month) {
                // The last day of the month: for 2016-02, 2016-03-01 minus one day is 2016-02-29,
                // so nDay gets 29.
                const QDate date = QDate(year, month, 1).addMonths(1).addDays(-1);
                for (const char* type : {"00001", "00002"}) {
                    // The counter is raised before it is formatted, so the first bill is
                    // "00000001" and the last is "00000240".
                    const QString sID = QStringLiteral("%1").arg(++number, 8, 10, QLatin1Char('0'));
                    conn.exec(QStringLiteral("Insert Into QBill (sID, sUseage, dDate, nDay) Values (:sID, :t, :d, :n)"),
                              {{QStringLiteral("sID"), sID},
                               {QStringLiteral("t"), QString::fromLatin1(type)},
                               {QStringLiteral("d"), QDateTime(date, QTime(0, 0))},
                               {QStringLiteral("n"), date.day()}});
                    QList<statfold::ReportRow> rows;
                    for (int s = 1; s <= kSections; ++s) {
                        // The section code is five zero-padded digits, for example s = 7 gives
                        // "00007" and "科室7".
                        statfold::ReportRow row{QStringLiteral("%1").arg(s, 5, 10, QLatin1Char('0')), QStringLiteral("科室%1").arg(s), {}};
                        // Figure values vary with section, column and month, for example s = 1, c
                        // = 2, month 1 gives (7 + 6 + 1) % 50 = 14, so the sums are not trivial.
                        for (int c = 2; c < statfold::formulas::kWardColumns; ++c)
                            row.figures.push_back(double((s * 7 + c * 3 + month) % 50));
                        rows << row;
                    }
                    statfold::ReportLines::Save(conn, sID, rows, statfold::formulas::kWardColumns);
                }
            }
        }
        transaction.commit();
    }
};

BenchDb& benchDb()
{
    static BenchDb db;
    return db;
}

struct Range {
    QDate begin;
    QDate end;
};
// One calendar year inside the filled range; kTenYears spans all of it, from 2015-01-01 to
// 2024-12-31.
const Range kYear{QDate(2020, 1, 1), QDate(2020, 12, 31)};
const Range kTenYears{QDate(kFirstYear, 1, 1), QDate(kFirstYear + kYears - 1, 12, 31)};

// The connection and the dataset are set up once, outside the timed loop. Each iteration closes
// and reopens the dataset so the table function runs again. Only usage 00001 is summed, as the
// GROUP BY baseline filters it.
void runSummary(benchmark::State& state, const Range& range)
{
    platform::Connection conn;
    conn.setConnectionString(jet(benchDb().path));
    conn.open();
    platform::Dataset ds(&conn);
    ds.setSql(QStringLiteral("Select * From ListSumZhuYuan(:dBegin, :dEnd, :sUseage)"));
    ds.setParam(QStringLiteral("dBegin"), QDateTime(range.begin, QTime(0, 0)));
    ds.setParam(QStringLiteral("dEnd"), QDateTime(range.end, QTime(0, 0)));
    ds.setParam(QStringLiteral("sUseage"), QStringLiteral("00001"));
    for (auto _ : state) {
        ds.close();
        ds.open();
        benchmark::DoNotOptimize(ds.recordCount());
    }
    // The row count of the last run is reported so it can be checked against the baseline's
    // "rows".
    state.counters["rows"] = ds.recordCount();
}

// The same sums written by hand: nDay and nV1 … nV49 per section, over 00001 bills in the date
// range.
void runGroupBy(benchmark::State& state, const Range& range)
{
    std::string sql = "Select q.sV1, Max(q.sV2), Sum(b.nDay)";
    for (int i = 1; i <= 49; ++i)
        sql += ", Sum(q.nV" + std::to_string(i) + ")";
    sql += " From QBill b Join QList q On q.sID = b.sID Where b.sUseage = '00001'"
           " And b.dDate >= ?1 And b.dDate < ?2 Group By q.sV1 Order By q.sV1";
    const std::string begin = range.begin.toString(Qt::ISODate).toStdString() + " 00:00:00";
    // The end bound is exclusive and one day later: for kYear it is dDate < "2021-01-01 00:00:00",
    // so bills dated 2020-12-31 still count.
    const std::string end = range.end.addDays(1).toString(Qt::ISODate).toStdString() + " 00:00:00";
    sqlite3* db = nullptr;
    sqlite3_open(benchDb().path.toUtf8().constData(), &db);
    long long rows = 0;
    for (auto _ : state) {
        sqlite3_stmt* stmt = nullptr;
        // The statement is prepared in every iteration, so preparation is timed here just as the
        // dataset's reopen pays for it.
        sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr);
        sqlite3_bind_text(stmt, 1, begin.c_str(), -1, SQLITE_STATIC);
        sqlite3_bind_text(stmt, 2, end.c_str(), -1, SQLITE_STATIC);
        rows = ReadEveryRowAndFinalize(stmt);
    }
    state.counters["rows"] = double(rows);
    sqlite3_close(db);
}

void BM_YearSummary(benchmark::State& state) { runSummary(state, kYear); }
void BM_RawYearGroupBy(benchmark::State& state) { runGroupBy(state, kYear); }
void BM_TenYearSummary(benchmark::State& state) { runSummary(state, kTenYears); }
void BM_RawTenYearGroupBy(benchmark::State& state) { runGroupBy(state, kTenYears); }
BENCHMARK(BM_YearSummary)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RawYearGroupBy)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TenYearSummary)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RawTenYearGroupBy)->Unit(benchmark::kMillisecond);

// The same 60-row shape as fill, with each figure simply its column index.
QList<statfold::ReportRow> wardRows()
{
    QList<statfold::ReportRow> rows;
    for (int s = 1; s <= kSections; ++s) {
        statfold::ReportRow row{QStringLiteral("%1").arg(s, 5, 10, QLatin1Char('0')), QStringLiteral("科室%1").arg(s), {}};
        for (int c = 2; c < statfold::formulas::kWardColumns; ++c)
            row.figures.push_back(double(c));
        rows << row;
    }
    return rows;
}

// Every iteration saves under "99999999". That number lies outside the filled range (which ends at
// 00000240) and differs from the raw baseline's "99999998", so the two benchmarks never touch each
// other's rows.
void BM_SaveWardReport(benchmark::State& state)
{
    platform::Connection conn;
    conn.setConnectionString(jet(benchDb().path));
    conn.open();
    const QList<statfold::ReportRow> rows = wardRows();
    for (auto _ : state)
        statfold::ReportLines::Save(conn, QStringLiteral("99999999"), rows, statfold::formulas::kWardColumns);
}
BENCHMARK(BM_SaveWardReport)->Unit(benchmark::kMillisecond);

void BM_RawPreparedInserts(benchmark::State& state)
{
    sqlite3* db = nullptr;
    sqlite3_open(benchDb().path.toUtf8().constData(), &db);
    std::string sql = "Insert Into QList (sID, sV1, sV2";
    for (int i = 1; i <= 49; ++i)
        sql += ", nV" + std::to_string(i);
    sql += ") Values (?, ?, ?";
    for (int i = 1; i <= 49; ++i)
        sql += ", ?";
    sql += ")";
    const QList<statfold::ReportRow> rows = wardRows();
    // Each iteration is one transaction: it deletes the previous iteration's rows, then prepares
    // the insert and steps it for all 60 rows.
    for (auto _ : state) {
        sqlite3_exec(db, "Begin", nullptr, nullptr, nullptr);
        sqlite3_stmt* del = nullptr;
        sqlite3_prepare_v2(db, "Delete From QList Where sID = ?", -1, &del, nullptr);
        sqlite3_bind_text(del, 1, "99999998", -1, SQLITE_STATIC);
        sqlite3_step(del);
        sqlite3_finalize(del);
        sqlite3_stmt* ins = nullptr;
        sqlite3_prepare_v2(db, sql.c_str(), -1, &ins, nullptr);
        for (const statfold::ReportRow& row : rows) {
            sqlite3_bind_text(ins, 1, "99999998", -1, SQLITE_STATIC);
            // The byte arrays die at the end of each pass, hence SQLITE_TRANSIENT; the bill-number
            // literal lives on, so SQLITE_STATIC is enough for it.
            const QByteArray key = row.sV1.toUtf8(), name = row.sV2.toUtf8();
            sqlite3_bind_text(ins, 2, key.constData(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(ins, 3, name.constData(), -1, SQLITE_TRANSIENT);
            // Column c goes to parameter c + 2: sID, sV1 and sV2 take 1 to 3, so c = 2 lands on
            // parameter 4, which is nV1. A missing figure binds 0.
            for (int c = 2; c < statfold::formulas::kWardColumns; ++c)
                sqlite3_bind_double(ins, c + 2, row.figures[std::size_t(c - 2)].value_or(0));
            sqlite3_step(ins);
            sqlite3_reset(ins);
        }
        sqlite3_finalize(ins);
        sqlite3_exec(db, "Commit", nullptr, nullptr, nullptr);
    }
    sqlite3_close(db);
}
BENCHMARK(BM_RawPreparedInserts)->Unit(benchmark::kMillisecond);

}  // namespace

// The database is built before any benchmark runs, so its cost stays outside every timing.
int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchDb();
    return runWithRatios(argc, argv,
                         {{"BM_YearSummary", "BM_RawYearGroupBy", 1.5},
                          {"BM_TenYearSummary", "BM_RawTenYearGroupBy", 1.5},
                          {"BM_SaveWardReport", "BM_RawPreparedInserts", 2.0}});
}
