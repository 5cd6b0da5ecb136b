/*
 * Test helper that fills a bill database through `conn`. `exec` and `scalar` pass SQL and named
 * parameters straight through to the connection, and every `add…` method builds on `exec`.
 * `addBaseData` stores the sections, item kinds, drug, service and employee that the window tests
 * pick by name. `addBill` and `addLine` store bills and their lines, with each line's money worked
 * out by `billwright::LineMoney`.
 */
#include "BillInstallation.h"

#include "BillMoney.h"

#include <gtest/gtest.h>

// Builds a Jet OLE DB connection string whose data source is the path returned by
// `localDatabase()`.
QString BillInstallation::jetConnectionString() const
{
    return QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=%1").arg(localDatabase());
}

void BillInstallation::exec(const QString& sql, const QVariantMap& params)
{
    conn.exec(sql, params);
}

QVariant BillInstallation::scalar(const QString& sql, const QVariantMap& params)
{
    return conn.scalar(sql, params);
}

void BillInstallation::addFitType(const QString& id, const QString& name)
{
    exec(QStringLiteral("Insert Into FitType (sID, OutID, sName, sUseage) Values (:id, :id, :name, '1201013')"),
         {{QStringLiteral("id"), id}, {QStringLiteral("name"), name}});
}

// Inserts an enabled (`lEnable` 1) item into `Fittings`, the table a drug line's button picks
// from. `OutID` repeats `sID`, and standard and model are fixed to "GB" and "10mg".
void BillInstallation::addDrug(const QString& id, const QString& name, double price, const QString& type,
                               const QString& unit)
{
    exec(QStringLiteral("Insert Into Fittings (sID, OutID, sName, sShort, sUnit, sStand, sModel, nPrice, sType, lEnable, "
                        "sUseage) Values (:id, :id, :name, '', :unit, 'GB', '10mg', :price, :type, 1, '1201003')"),
         {{QStringLiteral("id"), id}, {QStringLiteral("name"), name}, {QStringLiteral("unit"), unit},
          {QStringLiteral("price"), price}, {QStringLiteral("type"), type}});
}

// Inserts an enabled item into `ServItem`, the table a service line (or a line with no kind) picks
// from. The unit is fixed to "次", and standard and model are left blank.
void BillInstallation::addService(const QString& id, const QString& name, double price, const QString& type)
{
    exec(QStringLiteral("Insert Into ServItem (sID, OutID, sName, sShort, sUnit, sStand, sModel, nPrice, sType, lEnable, "
                        "sUseage) Values (:id, :id, :name, '', '次', '', '', :price, :type, 1, '1201003')"),
         {{QStringLiteral("id"), id}, {QStringLiteral("name"), name}, {QStringLiteral("price"), price},
          {QStringLiteral("type"), type}});
}

void BillInstallation::addSection(const QString& id, const QString& name)
{
    exec(QStringLiteral("Insert Into Section (sID, OutID, sName) Values (:id, :id, :name)"),
         {{QStringLiteral("id"), id}, {QStringLiteral("name"), name}});
}

void BillInstallation::addEmployee(const QString& id, const QString& name)
{
    exec(QStringLiteral("Insert Into Employee (sID, OutID, sName) Values (:id, :id, :name)"),
         {{QStringLiteral("id"), id}, {QStringLiteral("name"), name}});
}

// The names and prices the tests rely on: picking "阿莫西林" gives a 12.5 line, picking "血常规" gives a
// 10 line, and "张三" is the bill maker a picker returns.
void BillInstallation::addBaseData()
{
    addSection(QStringLiteral("BM00001"), QStringLiteral("内科"));
    addSection(QStringLiteral("BM00002"), QStringLiteral("检验科"));
    addFitType(QStringLiteral("00001"), QStringLiteral("西药"));
    addFitType(QStringLiteral("00002"), QStringLiteral("检查"));
    addDrug(QStringLiteral("YP0000000001"), QStringLiteral("阿莫西林"), 12.5, QStringLiteral("00001"));
    addService(QStringLiteral("FW0000000001"), QStringLiteral("血常规"), 10, QStringLiteral("00002"));
    addEmployee(QStringLiteral("00001_00001"), QStringLiteral("张三"));
}

// Every bill gets the same business date, the customer "顾客" and the maker "root". `nMoney` holds
// the given total, `nMoney1` to `nMoney4` start at zero, and `OutID` equals the number.
void BillInstallation::addBill(const QString& number, const QString& kind, double total)
{
    exec(QStringLiteral("Insert Into CBill (sID, OutID, sUseage, dDate, sCustName, sUser, nMoney, nMoney1, nMoney2, "
                        "nMoney3, nMoney4) Values (:id, :id, :kind, '2024-05-06 09:30:00', '顾客', 'root', :total, 0, 0, 0, 0)"),
         {{QStringLiteral("id"), number}, {QStringLiteral("kind"), kind}, {QStringLiteral("total"), total}});
}

// Stores a line whose money is computed from count, rate and price, for example 12.5 × 1 × 1 for
// the drug lines the tests add. It returns `Max(nID)`, which is the new line's id as long as ids
// only grow.
qlonglong BillInstallation::addLine(const QString& bill, const QString& kind, const QString& itemID,
                                    const QString& name, double price, double count, double rate,
                                    const QString& section)
{
    exec(QStringLiteral("Insert Into CList (sID, sSection, sItemID, sName, nPrice, nCount, nRate, nMoney, sUseage) "
                        "Values (:bill, :section, :item, :name, :price, :count, :rate, :money, :kind)"),
         {{QStringLiteral("bill"), bill}, {QStringLiteral("section"), section}, {QStringLiteral("item"), itemID},
          {QStringLiteral("name"), name}, {QStringLiteral("price"), price}, {QStringLiteral("count"), count},
          {QStringLiteral("rate"), rate}, {QStringLiteral("money"), billwright::LineMoney(count, rate, price)},
          {QStringLiteral("kind"), kind}});
    return scalar(QStringLiteral("Select Max(nID) From CList")).toLongLong();
}
