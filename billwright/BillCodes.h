#pragma once
// The codes bills and bill lines are told apart by (decimal codes kept as
// text in the sUseage columns) and the tables they live in.
#include <QString>

namespace billwright {

inline const QString kOutpatientBill = QStringLiteral("1102001");  ///< CBill.sUseage of outpatient receipts
inline const QString kDischargeBill = QStringLiteral("1105003");   ///< CBill.sUseage of discharge bills
inline const QString kDrugLine = QStringLiteral("1201003");        ///< CList.sUseage of drug lines (Fittings)
inline const QString kServiceLine = QStringLiteral("1201043");     ///< CList.sUseage of service lines (ServItem)

inline const QString kBillTable = QStringLiteral("CBill");
inline const QString kListTable = QStringLiteral("CList");

/// Digits of the counter in a bill number.
inline constexpr int kBillNumberWidth = 10;

}  // namespace billwright
