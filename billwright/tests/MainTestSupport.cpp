/*
 * Points the shared test installation at the outside library and writes test rows and report
 * templates into it. The constructor copies the built library into the installation's base folder
 * and tells KtCommDataLibrary to load from there; the destructor clears that folder again. The row
 * helpers insert straight into CBill, CList and Employee through db.exec with named parameters,
 * filling any column the caller doesn't give with a fixed value.
 */
#include "MainTestSupport.h"

#include "KtCommDataLibrary.h"

#include <QDir>
#include <QFile>

namespace maintest {

Installation::Installation()
{
    // QFile::copy does not overwrite, so this fails if the file is already in the base folder;
    // EXPECT reports that and the setup goes on.
    EXPECT_TRUE(QFile::copy(QStringLiteral(KTCOMMDATA_LIBRARY), base + QStringLiteral("libKtCommData.so")));
    framework::KtCommDataLibrary::setFolder(base);
}

Installation::~Installation()
{
    // An empty folder means a later installation never loads from this base folder.
    framework::KtCommDataLibrary::setFolder(QString());
}

void Installation::addBill(const QString& id, const QString& kind, const QDateTime& date, const QString& user,
                           double money, const QString& custName)
{
    // The id is bound twice, so a bill's sID and OutID are always equal here.
    db.exec(QStringLiteral("Insert Into CBill (sID, OutID, sUseage, dDate, sUser, nMoney, sCustName) "
                           "Values (:id, :id, :kind, :date, :user, :money, :cust)"),
            {{QStringLiteral("id"), id},
             {QStringLiteral("kind"), kind},
             {QStringLiteral("date"), date},
             {QStringLiteral("user"), user},
             {QStringLiteral("money"), money},
             {QStringLiteral("cust"), custName}});
}

void Installation::addLine(const QString& billId, const QString& kind, double count, double money)
{
    // Each line gets item 'X', price 0 and rate 1, and its money is stored as given rather than
    // worked out from the count: count 3 with money 10 stores 10.
    db.exec(QStringLiteral("Insert Into CList (sID, sItemID, sName, sUseage, nCount, nPrice, nRate, nMoney) "
                           "Values (:id, 'X', 'X', :kind, :count, 0, 1, :money)"),
            {{QStringLiteral("id"), billId},
             {QStringLiteral("kind"), kind},
             {QStringLiteral("count"), count},
             {QStringLiteral("money"), money}});
}

void Installation::addEmployee(const QString& id, const QString& name)
{
    db.exec(QStringLiteral("Insert Into Employee (sID, OutID, sName, lEnable) Values (:id, :id, :name, 1)"),
            {{QStringLiteral("id"), id}, {QStringLiteral("name"), name}});
}

void Installation::addTemplate(const QString& name, const QString& xml) const
{
    // mkpath also succeeds if Reports/ already exists, and an existing template file is truncated
    // by WriteOnly.
    QDir().mkpath(base + QStringLiteral("Reports"));
    QFile file(base + QStringLiteral("Reports/") + name);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(xml.toUtf8());
}

}  // namespace maintest
