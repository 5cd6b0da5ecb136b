/*
 * Registers the outpatient and statistics window benchmarks beside raw SQLite baselines on one
 * bench database. The last outpatient bill number is read once and handed to the baselines, which
 * read its lines, and to the window benchmark, which checks the window stands on it. Baselines
 * keep one connection across iterations; window benchmarks make the program once per run and a new
 * window each iteration.
 */
#include "BillWindowBenches.h"

#include "BenchProgram.h"
#include "BenchSupport.h"

#include "DataGrid.h"
#include "Dataset.h"
#include "DbDateEdit.h"
#include "GridFooter.h"
#include "TFrm_CBill.h"
#include "TFrm_SaleCount.h"

#include <QAction>
#include <QCheckBox>
#include <QCoreApplication>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <memory>
#include <string>

namespace {

std::string lastOutpatientBill(const QString& path)
{
    sqlite3* db = nullptr;
    sqlite3_open(path.toUtf8().constData(), &db);
    sqlite3_stmt* last = nullptr;
    sqlite3_prepare_v2(db, "select max(sID) from CBill where sUseage='1102001'", -1, &last, nullptr);
    sqlite3_step(last);
    // Bill numbers are zero-padded to ten digits after a common prefix, so the text maximum is the
    // highest outpatient number.
    std::string number = reinterpret_cast<const char*>(sqlite3_column_text(last, 0));
    sqlite3_finalize(last);
    sqlite3_close(db);
    return number;
}

long long readAll(sqlite3* db, const char* sql, const char* param)
{
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
    // SQLITE_STATIC holds because the statement is finalized before readAll returns, while param
    // outlives the call.
    if (param)
        sqlite3_bind_text(stmt, 1, param, -1, SQLITE_STATIC);
    const long long sink = ReadEveryRow(stmt).sink;
    sqlite3_finalize(stmt);
    return sink;
}

void rawBillsAndLastLines(benchmark::State& state, const QString& path, const std::string& last)
{
    sqlite3* db = nullptr;
    sqlite3_open(path.toUtf8().constData(), &db);
    // The connection is opened once outside the loop, so each iteration times only preparing,
    // stepping and finalizing the statements.
    for (auto _ : state) {
        long long sink = readAll(db, "Select * From CBill Where sUseage=?1 Order By sID", "1102001");
        sink += readAll(db, "Select * From CList Where sID=?1 Order By nID", last.c_str());
        sink += readAll(db, "Select * From [Section]", nullptr);
        benchmark::DoNotOptimize(sink);
    }
    sqlite3_close(db);
}

/// What a hand-written program must read to show the outpatient window on
/// its last bill: how many bills there are, the last one, its lines and
/// the sections.
void rawLastBillAndItsLines(benchmark::State& state, const QString& path, const std::string& last)
{
    sqlite3* db = nullptr;
    sqlite3_open(path.toUtf8().constData(), &db);
    for (auto _ : state) {
        long long sink = readAll(db, "Select Count(*) From CBill Where sUseage=?1", "1102001");
        sink += readAll(db, "Select * From CBill Where sUseage=?1 Order By sID Desc Limit 1", "1102001");
        sink += readAll(db, "Select * From CList Where sID=?1 Order By nID", last.c_str());
        sink += readAll(db, "Select * From [Section]", nullptr);
        benchmark::DoNotOptimize(sink);
    }
    sqlite3_close(db);
}

void outpatientWindowOpens(benchmark::State& state, const QString& path, const std::string& last)
{
    // The program and its open connection are made before the loop and are not timed.
    const BenchProgram program(path);
    const QString lastBill = QString::fromStdString(last);
    for (auto _ : state) {
        // Only FormActivate is timed: making the window, the checks, the memory count and its
        // destruction run while timing is paused.
        state.PauseTiming();
        auto window = std::make_unique<billwright::TFrm_CBill>();
        state.ResumeTiming();
        window->FormActivate();
        state.PauseTiming();
        if (window->sBillID() != lastBill)
            state.SkipWithError("the window did not stand on the last bill");
        CountDatasetMemory(state, *window);
        state.counters["one_second_ns"] = 1e9;  // the absolute limit, as a baseline
        window.reset();
        state.ResumeTiming();
    }
}

void saleCountWindow(benchmark::State& state, const QString& path)
{
    const BenchProgram program(path);
    for (auto _ : state) {
        // Unlike the outpatient benchmark, making, showing and refreshing this window are all
        // timed.
        auto window = std::make_unique<billwright::TFrm_SaleCount>();
        // The filter spans 2023, one of the three years FillBills spreads the bills over.
        window->dtp_Begin->setDateTime(QDateTime(QDate(2023, 1, 1), QTime(0, 0)));
        window->dtp_End->setDateTime(QDateTime(QDate(2023, 12, 31), QTime(0, 0)));
        window->chk_Sale->setChecked(true);
        window->chk_Pay->setChecked(true);
        window->show();
        window->cmd_Refresh->trigger();
        QCoreApplication::processEvents();  // the grid and its footer painted
        state.PauseTiming();
        // An empty nAllMoney footer means the refresh produced no sum, and the run is marked as
        // failed.
        if (window->GridView->footer()->text(QStringLiteral("nAllMoney")).isEmpty())
            state.SkipWithError("the statistics show no sum");
        CountDatasetMemory(state, *window);
        window.reset();
        state.ResumeTiming();
    }
}

}  // namespace

void RegisterOutpatientWindowBenchmarks(const QString& path)
{
    const std::string last = lastOutpatientBill(path);
    // All three share the warm-up and minimum time, so the window and its baselines are timed
    // alike.
    benchmark::RegisterBenchmark("BM_RawBillsAndLastLines", rawBillsAndLastLines, path, last)
        ->Unit(benchmark::kMillisecond)
        ->MinWarmUpTime(kWarmUpSeconds)
        ->MinTime(kMinSeconds);
    benchmark::RegisterBenchmark("BM_RawLastBillAndItsLines", rawLastBillAndItsLines, path, last)
        ->Unit(benchmark::kMillisecond)
        ->MinWarmUpTime(kWarmUpSeconds)
        ->MinTime(kMinSeconds);
    benchmark::RegisterBenchmark("BM_OutpatientWindowOpensAtTheLastBill", outpatientWindowOpens, path, last)
        ->Unit(benchmark::kMillisecond)
        ->MinWarmUpTime(kWarmUpSeconds)
        ->MinTime(kMinSeconds);
}

void RegisterSaleCountWindowBenchmark(const QString& path)
{
    benchmark::RegisterBenchmark("BM_SaleCountWindow", saleCountWindow, path)
        ->Unit(benchmark::kMillisecond)
        ->MinWarmUpTime(kWarmUpSeconds)
        ->MinTime(kMinSeconds);
}
