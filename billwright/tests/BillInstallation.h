#pragma once
// A temporary installation (SysData.MDB with every schema script, the
// Reports folder with the shipped templates) and a connection on its local
// database, with short ways to put base data, bills and lines into it.
#include "QStringPrinter.h"
#include "TestInstallation.h"

#include <QString>
#include <QVariant>
#include <QVariantMap>

struct BillInstallation : clinictest::Installation {
    platform::Connection& conn = db;

    QString jetConnectionString() const;

    void exec(const QString& sql, const QVariantMap& params = {});
    QVariant scalar(const QString& sql, const QVariantMap& params = {});
    int count(const QString& sql, const QVariantMap& params = {}) { return scalar(sql, params).toInt(); }

    void addFitType(const QString& id, const QString& name);
    void addDrug(const QString& id, const QString& name, double price, const QString& type = QString(),
                 const QString& unit = QStringLiteral("盒"));
    void addService(const QString& id, const QString& name, double price, const QString& type = QString());
    void addSection(const QString& id, const QString& name);
    void addEmployee(const QString& id, const QString& name);
    /// Base data most tests use: two sections (内科, 检验科), two categories
    /// (西药, 检查), a drug (阿莫西林 12.5, 西药), a service (血常规 10, 检查)
    /// and an employee (张三).
    void addBaseData();
    void addBill(const QString& number, const QString& kind, double total = 0);
    /// A line of a bill; returns its nID.
    qlonglong addLine(const QString& bill, const QString& kind, const QString& itemID, const QString& name,
                      double price, double count, double rate, const QString& section = QString());
};
