#pragma once
// Column names of the bill tables CBill (header) and CList (lines), written
// once here so a misspelt name cannot hide in a literal.
#include <QString>

namespace billwright::fields {

// Both tables.
inline const QString sID = QStringLiteral("sID");          ///< bill number (the key of CBill)
inline const QString nID = QStringLiteral("nID");          ///< row number the database gives
inline const QString sUseage = QStringLiteral("sUseage");  ///< kind of bill or line
inline const QString nMoney = QStringLiteral("nMoney");    ///< bill total / line money
inline const QString dCreate = QStringLiteral("dCreate");
inline const QString sComment = QStringLiteral("sComment");

// CBill only.
inline const QString OutID = QStringLiteral("OutID");
inline const QString sUser = QStringLiteral("sUser");
inline const QString sCasher = QStringLiteral("sCasher");
inline const QString dDate = QStringLiteral("dDate");
/// The dates a new bill starts with today's date (without the time).
inline const QString kTodayDates[] = {QStringLiteral("dDate1"), QStringLiteral("dDate2"), QStringLiteral("dBegin"),
                                      QStringLiteral("dEnd")};
/// The header amounts added into the bill total.
inline const QString kHeaderAmounts[] = {QStringLiteral("nMoney1"), QStringLiteral("nMoney2"),
                                         QStringLiteral("nMoney3"), QStringLiteral("nMoney4")};

// CList only.
inline const QString sSection = QStringLiteral("sSection");
inline const QString sItemID = QStringLiteral("sItemID");
inline const QString sName = QStringLiteral("sName");
inline const QString sModel = QStringLiteral("sModel");
inline const QString sUnit = QStringLiteral("sUnit");
inline const QString sStand = QStringLiteral("sStand");
inline const QString nPrice = QStringLiteral("nPrice");
inline const QString nCount = QStringLiteral("nCount");
inline const QString nRate = QStringLiteral("nRate");

}  // namespace billwright::fields
