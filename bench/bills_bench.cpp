// The outpatient bill window over 100,000 bills and 500,000 lines in a
// database made by the local schema scripts:
//   opening the window's datasets and moving to the last bill (its first
//   activation)  <= 2x raw SQLite reading the same rows
// The raw baseline prepares, binds and steps the same three statements the
// window reads (the outpatient bills in number order, the lines of the last
// bill, the sections) and reads every column of every row. On the SQLite C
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
    return runWithRatios(argc, argv, {{kOutpatientWindow, "BM_RawBillsAndLastLines", 2.0}},
                         OutpatientMemoryChecks());
}
