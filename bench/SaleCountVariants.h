#pragma once
// The business-statistics query for one year (2023, both bill kinds, any
// bill maker) as the window builds it, and hand-written statements giving
// the same rows, run the way every raw baseline runs: prepare, bind, step
// every row, read every column.
#include "SaleCountQuery.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

/// The window's statement and parameters for the year 2023.
billwright::SaleCountSql SaleCountYearQuery();

struct HandWrittenSaleCount {
    const char* benchmarkName;
    std::string sql;
};
/// One pass joined and grouped, the lines pre-aggregated, a sub-select per sum.
const std::vector<HandWrittenSaleCount>& HandWrittenSaleCounts();

/// Runs the statement on the database at path once per iteration (named
/// parameters bound as the data layer binds them) and reads every row;
/// counts the rows.
void RunSaleCountStatement(benchmark::State& state, const QString& path, const std::string& sql,
                           const QVariantMap& params);

/// Registers BM_SaleCountQuery (the window's statement alone) and one
/// benchmark per hand-written statement, on the database at path.
void RegisterSaleCountStatements(const QString& path);
