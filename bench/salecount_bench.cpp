// The business-statistics query over 100,000 bills and 500,000 lines in a
// database made by the local schema scripts, for one year, against the
// fastest of several hand-written statements that give the same rows:
//   statistics query  <= 1.5x each hand-written one
// Every statement runs the same way (prepare, bind, step every row, read
// every column), so the figures compare the SQL and the indexes it finds.
#include "BenchSupport.h"
#include "RatioReporter.h"

#include "SaleCountQuery.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <string>

namespace {

constexpr int kBills = 100000;
constexpr int kLines = 500000;

struct BenchDb {
    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("SysData.MDB"));

    BenchDb()
    {
        CreateLocalSchemaDatabase(path);
        fill();
    }

    void fill() { FillBills(path, kBills, kLines); }
};

BenchDb& benchDb()
{
    static BenchDb db;
    return db;
}

// One year, both bill kinds, any bill maker.
billwright::SaleCountSql yearQuery()
{
    billwright::SaleCountFilter filter;
    filter.dBegin = QDate(2023, 1, 1);
    filter.dEnd = QDate(2023, 12, 31);
    filter.lSale = true;
    filter.lPay = true;
    return billwright::BuildSaleCountSql(filter);
}

/// Runs a statement (named parameters bound as the data layer binds them)
/// and reads every column of every row.
void runStatement(benchmark::State& state, const std::string& sql, const QVariantMap& params)
{
    sqlite3* db = nullptr;
    sqlite3_open(benchDb().path.toUtf8().constData(), &db);
    long long rows = 0;
    for (auto _ : state) {
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr) != SQLITE_OK) {
            state.SkipWithError(sqlite3_errmsg(db));
            break;
        }
        for (auto it = params.cbegin(); it != params.cend(); ++it) {
            const int index = sqlite3_bind_parameter_index(stmt, (":" + it.key().toStdString()).c_str());
            const QString text = it.value().metaType().id() == QMetaType::QDate
                                     ? it.value().toDate().toString(Qt::ISODate)
                                     : it.value().toString();
            sqlite3_bind_text(stmt, index, text.toUtf8().constData(), -1, SQLITE_TRANSIENT);
        }
        const RawRead read = ReadEveryRow(stmt);
        rows = read.rows;
        sqlite3_finalize(stmt);
        benchmark::DoNotOptimize(read.sink);
    }
    state.counters["rows"] = double(rows);
    sqlite3_close(db);
}

void BM_SaleCountQuery(benchmark::State& state)
{
    const auto query = yearQuery();
    runStatement(state, query.sql.toStdString(), query.params);
}
BENCHMARK(BM_SaleCountQuery)->Unit(benchmark::kMillisecond);

const char* const kRange =
    " Where B.dDate >= '2023-01-01' And B.dDate < '2024-01-01' And B.sUseage In ('1102001','1105003')";

// One pass over the lines of the year's bills, summed per bill.
void BM_HandJoinGroupBy(benchmark::State& state)
{
    const std::string sql =
        std::string("Select B.sID, B.dDate, B.nMoney As nAllMoney, B.sCustID, B.sCustName, B.nMoney,"
                    " Sum(L.nCount), Sum(L.nMoney),"
                    " Sum(Case When L.sUseage = '1201003' Then L.nMoney End),"
                    " Sum(Case When L.sUseage = '1201043' Then L.nMoney End), B.sUseage"
                    " From CBill B Left Join CList L On L.sID = B.sID") +
        kRange + " Group By B.nID Order By B.dDate, B.sID";
    runStatement(state, sql, {});
}
BENCHMARK(BM_HandJoinGroupBy)->Unit(benchmark::kMillisecond);

// The year's lines summed first, then joined to the bills.
void BM_HandPreAggregated(benchmark::State& state)
{
    const std::string sql =
        std::string("Select B.sID, B.dDate, B.nMoney As nAllMoney, B.sCustID, B.sCustName, B.nMoney,"
                    " S.nCount, S.nMoney, S.nDrug, S.nServ, B.sUseage From CBill B Left Join"
                    " (Select L.sID As sID, Sum(L.nCount) As nCount, Sum(L.nMoney) As nMoney,"
                    "  Sum(Case When L.sUseage = '1201003' Then L.nMoney End) As nDrug,"
                    "  Sum(Case When L.sUseage = '1201043' Then L.nMoney End) As nServ"
                    "  From CList L Group By L.sID) S On S.sID = B.sID") +
        kRange + " Order By B.dDate, B.sID";
    runStatement(state, sql, {});
}
BENCHMARK(BM_HandPreAggregated)->Unit(benchmark::kMillisecond);

// A sub-select per sum, values written into the text.
void BM_HandSubSelects(benchmark::State& state)
{
    const std::string sql =
        std::string("Select B.sID, B.dDate, B.nMoney As nAllMoney, B.sCustID, B.sCustName, B.nMoney,"
                    " (Select Sum(nCount) From CList Where sID = B.sID),"
                    " (Select Sum(nMoney) From CList Where sID = B.sID),"
                    " (Select Sum(nMoney) From CList Where sID = B.sID And sUseage = '1201003'),"
                    " (Select Sum(nMoney) From CList Where sID = B.sID And sUseage = '1201043'), B.sUseage"
                    " From CBill B") +
        kRange + " Order By B.dDate, B.sID";
    runStatement(state, sql, {});
}
BENCHMARK(BM_HandSubSelects)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchDb();
    return runWithRatios(argc, argv,
                         {{"BM_SaleCountQuery", "BM_HandJoinGroupBy", 1.5},
                          {"BM_SaleCountQuery", "BM_HandPreAggregated", 1.5},
                          {"BM_SaleCountQuery", "BM_HandSubSelects", 1.5}});
}
