#pragma once
// The benchmarks of the bill windows as the user meets them, registered on a
// bench database (made by BillsDatabase), each beside its raw SQLite
// baseline; every window benchmark also counts the memory its open datasets
// hold (see CountDatasetMemory).
#include <QString>

/// BM_RawBillsAndLastLines: raw SQLite reading what the outpatient window
/// reads when it opens (the outpatient bills in number order, the lines of
/// the last one, the sections), every column of every row;
/// BM_RawLastBillAndItsLines: raw SQLite reading what the window shows when
/// it opens: the number of outpatient bills, the last one, its lines and
/// the sections;
/// BM_OutpatientWindowOpensAtTheLastBill: the window's first activation,
/// which opens those datasets and stands on the last bill (its counter
/// one_second_ns is the absolute limit, to be checked as a baseline).
void RegisterOutpatientWindowBenchmarks(const QString& path);

/// BM_SaleCountWindow: the business statistics window opened, its filter
/// set to the year 2023 and both bill kinds, refreshed: the query run
/// through its dataset, the grid filled and its footer sums computed.
void RegisterSaleCountWindowBenchmark(const QString& path);
