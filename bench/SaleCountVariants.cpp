/*
 * Sets up the year-2023 sale-count benchmarks: one runs the statement BuildSaleCountSql makes from
 * a filter, the others run three hand-written SQL texts over the same bills. RunSaleCountStatement
 * is the one runner for all of them. It opens the database once, then on each iteration prepares,
 * binds any named parameters as text and reads every row, so preparing is timed. The hand-written
 * list is a function-local static, and the registered lambdas hold references into it that stay
 * valid for the whole program.
 */
#include "SaleCountVariants.h"

#include "BenchSupport.h"

#include <sqlite3.h>

billwright::SaleCountSql SaleCountYearQuery()
{
    billwright::SaleCountFilter filter;
    filter.dBegin = QDate(2023, 1, 1);
    filter.dEnd = QDate(2023, 12, 31);
    filter.lSale = true;
    filter.lPay = true;
    return billwright::BuildSaleCountSql(filter);
}

namespace {

/// The statement with the year's bills as its condition between head and tail.
std::string overTheYear(const char* head, const char* tail)
{
    std::string sql(head);
    // Dates are compared as ISO text: '2023-12-31 18:00' sorts below '2024-01-01', so the
    // half-open bound keeps every bill of the last day. The condition starts with a space and has
    // none at its end, so each tail must start with a space, as ' Group By' and ' Order By' do.
    sql += " Where B.dDate >= '2023-01-01' And B.dDate < '2024-01-01' And B.sUseage In ('1102001','1105003')";
    sql += tail;
    return sql;
}

}  // namespace

const std::vector<HandWrittenSaleCount>& HandWrittenSaleCounts()
{
    // Each text keeps bills without lines, with NULL sums. A Case with no Else gives NULL for
    // lines of other kinds, which Sum skips. The derived table of the second text groups all of
    // CList, and the year condition then picks the bills.
    static const std::vector<HandWrittenSaleCount> variants = {
        // One pass over the lines of the year's bills, summed per bill.
        {"BM_HandJoinGroupBy",
         overTheYear("Select B.sID, B.dDate, B.nMoney As nAllMoney, B.sCustID, B.sCustName, B.nMoney,"
         " Sum(L.nCount), Sum(L.nMoney),"
         " Sum(Case When L.sUseage = '1201003' Then L.nMoney End),"
         " Sum(Case When L.sUseage = '1201043' Then L.nMoney End), B.sUseage"
         " From CBill B Left Join CList L On L.sID = B.sID",
                     " Group By B.nID Order By B.dDate, B.sID")},
        // The year's lines summed first, then joined to the bills.
        {"BM_HandPreAggregated",
         overTheYear("Select B.sID, B.dDate, B.nMoney As nAllMoney, B.sCustID, B.sCustName, B.nMoney,"
         " S.nCount, S.nMoney, S.nDrug, S.nServ, B.sUseage From CBill B Left Join"
         " (Select L.sID As sID, Sum(L.nCount) As nCount, Sum(L.nMoney) As nMoney,"
         "  Sum(Case When L.sUseage = '1201003' Then L.nMoney End) As nDrug,"
         "  Sum(Case When L.sUseage = '1201043' Then L.nMoney End) As nServ"
         "  From CList L Group By L.sID) S On S.sID = B.sID",
                     " Order By B.dDate, B.sID")},
        // A sub-select per sum, values written into the text.
        {"BM_HandSubSelects",
         overTheYear("Select B.sID, B.dDate, B.nMoney As nAllMoney, B.sCustID, B.sCustName, B.nMoney,"
         " (Select Sum(nCount) From CList Where sID = B.sID),"
         " (Select Sum(nMoney) From CList Where sID = B.sID),"
         " (Select Sum(nMoney) From CList Where sID = B.sID And sUseage = '1201003'),"
         " (Select Sum(nMoney) From CList Where sID = B.sID And sUseage = '1201043'), B.sUseage"
         " From CBill B",
                     " Order By B.dDate, B.sID")},
    };
    return variants;
}

void RunSaleCountStatement(benchmark::State& state, const QString& path, const std::string& sql,
                           const QVariantMap& params)
{
    // The database is opened once, outside the timed loop, so only preparing, binding and stepping
    // are measured.
    sqlite3* db = nullptr;
    sqlite3_open(path.toUtf8().constData(), &db);
    long long rows = 0;
    for (auto _ : state) {
        sqlite3_stmt* stmt = nullptr;
        // A text that fails to prepare ends the benchmark with SQLite's message instead of timing
        // a null statement.
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr) != SQLITE_OK) {
            state.SkipWithError(sqlite3_errmsg(db));
            break;
        }
        for (auto it = params.cbegin(); it != params.cend(); ++it) {
            // Parameters are named ':key' in the statement. A key with no such parameter gives
            // index 0, and binding at index 0 binds nothing.
            const QByteArray name = ':' + it.key().toUtf8();
            const int index = sqlite3_bind_parameter_index(stmt, name.constData());
            // A QDate goes in as ISO text, so 2023-01-01 becomes '2023-01-01'. Every other value
            // goes in as its QString form, so all parameters reach SQLite as text.
            const QString text = it.value().metaType().id() == QMetaType::QDate
                                     ? it.value().toDate().toString(Qt::ISODate)
                                     : it.value().toString();
            // SQLITE_TRANSIENT makes SQLite copy the bytes, which is needed because the QByteArray
            // from toUtf8 is gone at the end of this line.
            sqlite3_bind_text(stmt, index, text.toUtf8().constData(), -1, SQLITE_TRANSIENT);
        }
        // rows keeps the count of the last iteration only.
        rows = ReadEveryRowAndFinalize(stmt);
    }
    state.counters["rows"] = double(rows);
    sqlite3_close(db);
}

void RegisterSaleCountStatements(const QString& path)
{
    // path is captured by value because the lambda runs after this function returns. The statement
    // is built in the benchmark body, outside the timed loop.
    benchmark::RegisterBenchmark("BM_SaleCountQuery", [path](benchmark::State& state) {
        const billwright::SaleCountSql query = SaleCountYearQuery();
        RunSaleCountStatement(state, path, query.sql.toStdString(), query.params);
    })
        ->Unit(benchmark::kMillisecond)
        ->MinWarmUpTime(kWarmUpSeconds)
        ->MinTime(kMinSeconds);
    for (const HandWrittenSaleCount& variant : HandWrittenSaleCounts()) {
        // variant refers into the static vector of HandWrittenSaleCounts, which outlives every
        // registered benchmark.
        benchmark::RegisterBenchmark(variant.benchmarkName, [path, &variant](benchmark::State& state) {
            RunSaleCountStatement(state, path, variant.sql, {});
        })
        ->Unit(benchmark::kMillisecond)
        ->MinWarmUpTime(kWarmUpSeconds)
        ->MinTime(kMinSeconds);
    }
}
