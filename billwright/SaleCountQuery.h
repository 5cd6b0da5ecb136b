#pragma once
// The business-statistics query: one row per bill of CBill with the bill
// total and sums over its lines in CList (all lines, drug lines, service
// lines), filtered by business date, bill maker and bill kind.
//
// The filter panel's choices become bound parameters:
//  - the date range covers whole days: from the start of the first day up to,
//    not including, the start of the day after the last one, so bills written
//    late on the last day are counted; the days are bound as dates;
//  - the bill maker is compared by name, as the bill windows store it in
//    CBill.sUser;
//  - the kinds ticked become "Bill.sUseage In (...)"; none ticked lists every kind.
// A bill without lines of a kind gets Null, not 0, for that sum.
#include "BillCodes.h"

#include <QDate>
#include <QString>
#include <QVariantMap>

#include <optional>

namespace billwright {

struct SaleCountFilter {
    std::optional<QDate> dBegin;  ///< first business day; none: no lower bound
    std::optional<QDate> dEnd;    ///< last business day (whole day); none: no upper bound
    QString sUser;                ///< bill maker's name; empty: any
    bool lSale = true;            ///< outpatient bills
    bool lPay = false;            ///< discharge bills
};

struct SaleCountSql {
    QString sql;
    QVariantMap params;
};

/// The condition (without "Where"); its parameters are added to params.
/// Empty when the filter restricts nothing.
QString BuildSaleCountWhere(const SaleCountFilter& filter, QVariantMap& params);
/// The whole statement with its parameters.
SaleCountSql BuildSaleCountSql(const SaleCountFilter& filter);
/// The statement followed by one comment line per parameter value, for the
/// clipboard of the "脚本监视" option.
QString DescribeSaleCountSql(const SaleCountSql& query);

}  // namespace billwright
