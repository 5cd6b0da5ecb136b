// The outpatient bill window over 100,000 bills and 500,000 lines in a
// database made by the local schema scripts:
//   opening the window's datasets and moving to the last bill (its first
//   activation)  <= 2x raw SQLite reading every outpatient bill, the lines
//   of the last one and the sections, as the window did before it read its
//   bills in pages
// Beside it, without a limit, raw SQLite reading only what the window
// shows (the number of bills, the last one, its lines, the sections): at
// this size the window's fixed costs weigh more than its reading, and
// large_data_bench judges that floor on a million bills. On the SQLite C
// engine and on the Qt SQL engine alike, a dataset reading every outpatient
// bill holds
//   bytes per row  <= 2x the bytes of their values
// with the window's own figures printed beside it.
#include "BenchSupport.h"
#include "BillWindowBenches.h"
#include "RatioReporter.h"

#include <QApplication>

int main(int argc, char** argv)
{
    UseOffscreenUnlessChosen();
    QApplication app(argc, argv);
    const BillsDatabase db(100000, 500000);
    RegisterOutpatientWindowBenchmarks(db.path());
    RegisterOutpatientBillsBenchmarks(db.path());
    const std::string window = kOutpatientWindow;
    const std::vector<RatioCheck> checks = {
        {window, "BM_RawBillsAndLastLines", 2.0, {}, "BM_OutpatientWindow.. / all bills"},
        {window, "BM_RawLastBillAndItsLines", 0},
    };
    return runWithRatios(argc, argv, checks, OutpatientMemoryChecks());
}
