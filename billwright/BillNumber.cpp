/*
 * Draws a new bill number by asking BuildNewSID for the next number in both the bill table and the
 * line table, and keeping the larger one. It checks whether a number is taken by counting bills
 * with that sID.
 */
#include "BillNumber.h"

#include "Connection.h"
#include "Dataset.h"
#include "DbError.h"
#include "Kt_DataFunction.h"
#include "SqlParams.h"
#include "Variants.h"

namespace billwright {

QString BillNumber::Draw(platform::Dataset* scratch, const QString& billTable, const QString& listTable,
                         const QString& prefix, int width)
{
    const QString fromBills = platform::var::toText(
        framework::BuildNewSID(scratch, billTable, QStringLiteral("sID"), prefix, width));
    const QString fromLines = platform::var::toText(
        framework::BuildNewSID(scratch, listTable, QStringLiteral("sID"), prefix, width));
    // Same prefix and width: the larger text is the larger counter.
    return fromLines > fromBills ? fromLines : fromBills;
}

bool BillNumber::IsTaken(platform::Connection& connection, const QString& billTable, const QString& number)
{
    // A table name cannot be bound, so it is checked before it is put into the statement text; the
    // number travels as a bound parameter.
    platform::safeIdentifier(billTable, QStringLiteral("表名"));
    const QVariant found = connection.scalar(
        QStringLiteral("Select Count(*) From %1 Where sID=:sID").arg(billTable), {{QStringLiteral("sID"), number}});
    return platform::var::toDouble(found) > 0;
}

}  // namespace billwright
