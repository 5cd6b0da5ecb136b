// Ten times the data of the other bill benchmarks: one million bills and
// five million lines, generated once per run into a temporary file before
// anything is timed.
//   the outpatient window opening at the last bill    <= 1 s, and <= 3x raw SQLite
//     reading what it shows (the number of bills, the last one, its lines, the
//     sections); beside it, unlimited, raw SQLite reading every bill
//   the business statistics window for one year       <= 1.5x each hand-written statement
// The window benchmarks also count what their open datasets hold: rows,
// bytes held per row beside the bytes of the values per row, and the
// megabytes held in all, to be set beside the 100,000-bill figures of
// bills_bench and salecount_bench.
#include "BenchSupport.h"
#include "BillWindowBenches.h"
#include "RatioReporter.h"
#include "SaleCountVariants.h"

#include <QApplication>
#include <QElapsedTimer>

#include <cstdio>

int main(int argc, char** argv)
{
    UseOffscreenUnlessChosen();
    QApplication app(argc, argv);
    QElapsedTimer generation;
    generation.start();
    const BillsDatabase db(1000000, 5000000);
    std::printf("1,000,000 bills and 5,000,000 lines generated in %.1f s\n", double(generation.elapsed()) / 1000.0);
    RegisterOutpatientWindowBenchmarks(db.path());
    RegisterSaleCountStatements(db.path());
    RegisterSaleCountWindowBenchmark(db.path());
    const std::string window = "BM_OutpatientWindowOpensAtTheLastBill";
    std::vector<RatioCheck> checks = {
        {window, "BM_RawLastBillAndItsLines", 3.0},
        {window, "", 1.0, "one_second_ns", "BM_OutpatientWindow.. / 1 s"},
        {window, "BM_RawBillsAndLastLines", 0, {}, "BM_OutpatientWindow.. / all bills"},
    };
    for (const HandWrittenSaleCount& variant : HandWrittenSaleCounts())
        checks.push_back({"BM_SaleCountWindow", variant.benchmarkName, 1.5});
    for (const HandWrittenSaleCount& variant : HandWrittenSaleCounts())
        checks.push_back({"BM_SaleCountQuery", variant.benchmarkName, 0});
    return runWithRatios(argc, argv, checks);
}
