#pragma once
// The benchmarks of the bill windows as the user meets them, registered on a
// bench database (made by BillsDatabase), each beside its raw SQLite
// baseline; every window benchmark also counts the memory its open datasets
// hold (see CountDatasetMemory).
#include "RatioReporter.h"

#include <QString>

#include <vector>

inline constexpr const char* kOutpatientWindow = "BM_OutpatientWindowOpensAtTheLastBill";
inline constexpr const char* kOutpatientWindowOnQtSql = "BM_OutpatientWindowOpensAtTheLastBillOnQtSql";
inline constexpr const char* kOutpatientBills = "BM_OutpatientBillsInOneDataset";
inline constexpr const char* kOutpatientBillsOnQtSql = "BM_OutpatientBillsInOneDatasetOnQtSql";

/// BM_RawBillsAndLastLines: raw SQLite reading what the outpatient window
/// reads when it opens (the outpatient bills in number order, the lines of
/// the last one, the sections), every column of every row;
/// BM_RawLastBillAndItsLines: raw SQLite reading what the window shows when
/// it opens: the number of outpatient bills, the last one, its lines and
/// the sections;
/// BM_OutpatientWindowOpensAtTheLastBill: the window's first activation,
/// which opens those datasets and stands on the last bill (its counter
/// one_second_ns is the absolute limit, to be checked as a baseline); the
/// same ...OnQtSql with the connection on the Qt SQL engine, as a site with
/// a server runs it.
void RegisterOutpatientWindowBenchmarks(const QString& path);

/// BM_OutpatientBillsInOneDataset: every outpatient bill read into one
/// dataset that is not read in pages and moved to the last; the same
/// ...OnQtSql on the Qt SQL engine.
void RegisterOutpatientBillsBenchmarks(const QString& path);
/// A dataset holding every outpatient bill holds at most twice the bytes of
/// their values per row, on either engine. The window's figures are printed
/// beside them without a limit: it reads its bills in pages, so what it
/// holds is mostly the keys of bills not read, whose values are not counted.
std::vector<MemoryCheck> OutpatientMemoryChecks();

/// BM_SaleCountWindow: the business statistics window opened, its filter
/// set to the year 2023 and both bill kinds, refreshed: the query run
/// through its dataset, the grid filled and its footer sums computed.
void RegisterSaleCountWindowBenchmark(const QString& path);
