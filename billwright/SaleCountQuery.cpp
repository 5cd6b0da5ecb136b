/*
 * Turns the statistics filter into a statement with named parameters. BuildSaleCountWhere adds one
 * condition for each filter field that is set and puts its value into the map. BuildSaleCountSql
 * binds the line-kind codes first, then wraps the condition in a per-bill query with correlated
 * line sums. DescribeSaleCountSql appends each parameter's value as a comment line for display.
 */
#include "SaleCountQuery.h"

#include <QStringList>

namespace billwright {

QString BuildSaleCountWhere(const SaleCountFilter& filter, QVariantMap& params)
{
    QStringList parts;
    // A date that is unset or invalid adds no bound at all.
    if (filter.dBegin && filter.dBegin->isValid()) {
        parts << QStringLiteral("Bill.dDate>=:dBegin ");
        params.insert(QStringLiteral("dBegin"), *filter.dBegin);
    }
    if (filter.dEnd && filter.dEnd->isValid()) {
        // Bills carry the time of day they were written: the last day counts whole.
        parts << QStringLiteral("Bill.dDate<:dEndNext ");
        // The upper bound is the next day, exclusive: a last day D gives dDate < D+1, so a bill
        // written at 23:59 on D counts and one at midnight after it does not.
        params.insert(QStringLiteral("dEndNext"), filter.dEnd->addDays(1));
    }
    if (!filter.sUser.isEmpty()) {
        parts << QStringLiteral("Bill.sUser=:sUser ");
        params.insert(QStringLiteral("sUser"), filter.sUser);
    }
    // With neither kind ticked no sUseage condition is added, so every kind is listed.
    QStringList kinds;
    if (filter.lSale) {
        kinds << QStringLiteral(":sSale");
        params.insert(QStringLiteral("sSale"), kOutpatientBill);
    }
    if (filter.lPay) {
        kinds << QStringLiteral(":sPay");
        params.insert(QStringLiteral("sPay"), kDischargeBill);
    }
    if (!kinds.isEmpty())
        parts << QStringLiteral("Bill.sUseage In (") + kinds.join(u',') + QStringLiteral(") ");
    // Each part ends with a space, so joining with "And " gives for example "Bill.dDate>=:dBegin
    // And Bill.sUser=:sUser ". With no parts the result is an empty string.
    return parts.join(QStringLiteral("And "));
}

SaleCountSql BuildSaleCountSql(const SaleCountFilter& filter)
{
    SaleCountSql query;
    // The two line-kind codes are always bound. The where builder only adds its own keys next to
    // them.
    query.params.insert(QStringLiteral("sDrug"), kDrugLine);
    query.params.insert(QStringLiteral("sServ"), kServiceLine);
    const QString where = BuildSaleCountWhere(filter, query.params);
    // Each sum is a correlated subquery over CList, and Sum over no rows is Null. nAllMoney and
    // nMoney both read Bill.nMoney.
    query.sql = QStringLiteral(
        "SELECT Bill.sID, Bill.dDate, Bill.nMoney as nAllMoney \n"
        "    ,Bill.sCustID, Bill.sCustName, Bill.nMoney \n"
        "    ,(Select Sum(L.nCount) From CList as L Where L.sID=Bill.sID) as nListCount \n"
        "    ,(Select Sum(L.nMoney) From CList as L Where L.sID=Bill.sID) as nListMoney \n"
        "    ,(Select Sum(L.nMoney) From CList as L Where L.sID=Bill.sID And L.sUseage=:sDrug) as nListMedicinMoney \n"
        "    ,(Select Sum(L.nMoney) From CList as L Where L.sID=Bill.sID And L.sUseage=:sServ) as nListCheckMoney \n"
        "    ,Bill.sUseage \n"
        "From CBill as Bill \n");
    // With no condition the statement has no Where clause and lists every bill.
    if (!where.isEmpty())
        query.sql += QStringLiteral(" Where ") + where + u'\n';
    query.sql += QStringLiteral("Order By Bill.dDate, Bill.sID");
    return query;
}

QString DescribeSaleCountSql(const SaleCountSql& query)
{
    QString out = query.sql;
    // QVariantMap iterates in key order, so the comment lines come sorted by parameter name, not
    // by where the parameters stand in the statement.
    for (auto it = query.params.cbegin(); it != query.params.cend(); ++it) {
        const QVariant& value = it.value();
        // Dates are shown in ISO form; every other value is shown through QVariant::toString.
        const QString shown = value.metaType().id() == QMetaType::QDate ? value.toDate().toString(Qt::ISODate)
                                                                         : value.toString();
        out += QStringLiteral("\n-- :") + it.key() + QStringLiteral(" = ") + shown;
    }
    return out;
}

}  // namespace billwright
