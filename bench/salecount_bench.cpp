// The business statistics over 100,000 bills and 500,000 lines in a
// database made by the local schema scripts, for one year, against the
// fastest of several hand-written statements that give the same rows:
//   statistics query alone                          <= 1.5x each hand-written one
//   the window: opened, refreshed through its dataset,
//   its grid filled and its footer sums computed    <= 1.3x each hand-written one
// Every statement runs the same way (prepare, bind, step every row, read
// every column), so the figures compare the SQL and the indexes it finds;
// the window's figure adds everything the user waits for besides.
#include "BenchSupport.h"
#include "BillWindowBenches.h"
#include "RatioReporter.h"
#include "SaleCountVariants.h"

#include <QApplication>

int main(int argc, char** argv)
{
    UseOffscreenUnlessChosen();
    QApplication app(argc, argv);
    const BillsDatabase db(100000, 500000);
    RegisterSaleCountStatements(db.path());
    RegisterSaleCountWindowBenchmark(db.path());
    std::vector<RatioCheck> checks;
    for (const HandWrittenSaleCount& variant : HandWrittenSaleCounts())
        checks.push_back({"BM_SaleCountQuery", variant.benchmarkName, 1.5});
    for (const HandWrittenSaleCount& variant : HandWrittenSaleCounts())
        checks.push_back({"BM_SaleCountWindow", variant.benchmarkName, 1.3});
    return runWithRatios(argc, argv, checks);
}
