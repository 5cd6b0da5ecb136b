// Billing (the local database SysData.MDB):
//  - every bill (CBill) and bill line (CList) has its bill number sID, and
//    every base row its key;
//  - a stored bill's total nMoney is the money of its lines plus its header
//    amounts nMoney1 … nMoney4, to the four decimals money is kept with
//    (BillMoney.h).
#include "ProgramInvariants.h"

#include <cmath>

namespace monkey {

namespace {

constexpr KeyColumn kKeys[] = {
    {"CBill", "sID"},   {"CList", "sID"},   {"FitType", "sID"}, {"Fittings", "sID"},
    {"Employee", "sID"}, {"Section", "sID"}, {"ServItem", "sID"}, {"Storer", "sID"},
};

}  // namespace

QStringList BillwrightInvariants(const QString& installation)
{
    SqliteFile db(LocalDatabase(installation));
    QStringList faults = CheckKeys(db, kKeys);
    if (!db.hasTable(QStringLiteral("CBill")) || !db.hasTable(QStringLiteral("CList")))
        return faults;  // CheckKeys has named the missing table
    const QList<QVariantList> bills = db.rows(QStringLiteral(
        "SELECT B.sID, B.nMoney, IFNULL((SELECT SUM(L.nMoney) FROM CList L WHERE L.sID = B.sID), 0)"
        " + IFNULL(B.nMoney1, 0) + IFNULL(B.nMoney2, 0) + IFNULL(B.nMoney3, 0) + IFNULL(B.nMoney4, 0)"
        " FROM CBill B ORDER BY B.sID"));
    if (!db.error().isEmpty())
        faults.append(QStringLiteral("%1: bills cannot be read: %2").arg(db.file(), db.error()));
    for (const QVariantList& bill : bills) {
        const double stored = bill[1].toDouble(), expected = bill[2].toDouble();
        if (std::abs(stored - expected) > 0.00005 + 1e-12 * std::abs(expected))
            faults.append(QStringLiteral("%1: bill %2 stores the total %3, its lines and header amounts make %4")
                              .arg(db.file(), bill[0].toString())
                              .arg(stored, 0, 'f', 4)
                              .arg(expected, 0, 'f', 4));
    }
    return faults;
}

}  // namespace monkey
