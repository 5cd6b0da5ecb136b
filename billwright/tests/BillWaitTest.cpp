// Another program writes SysData.MDB while a bill is saved or deleted: the
// command waits its turn and succeeds once the lock goes; held past the
// busy timeout, it fails as busy, leaves the bill as it was, and a retry
// succeeds (the shared table, WaitingWrites.h).
#include "BillInstallation.h"

#include "BillCodes.h"
#include "BillSession.h"
#include "Dataset.h"
#include "WaitingWrites.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using billwright::BillSession;
using clinictest::WaitScene;

namespace {

const QString kFirst = QStringLiteral("XS_00001_0000000001");

/// A station's bill session over a fresh installation.
struct BillScene {
    BillInstallation inst;
    platform::Connection station;
    std::unique_ptr<BillSession> session;

    BillScene()
    {
        station.setConnectionString(inst.jetConnectionString());
        station.open();
    }
    void open()
    {
        session = std::make_unique<BillSession>(
            &station, billwright::BillSetup{billwright::kOutpatientBill, QStringLiteral("XS_00001_"),
                                            billwright::kBillNumberWidth, QStringLiteral("root")});
        session->setNotice([](const QString&) {});
        session->open(QString(), QString());
    }
    void addLine(const QString& name, double price)
    {
        platform::Dataset* lines = session->lines();
        lines->append();
        lines->setValue(QStringLiteral("sItemID"), name);
        lines->setValue(QStringLiteral("sName"), name);
        lines->setValue(QStringLiteral("nPrice"), price);
        lines->setValue(QStringLiteral("nCount"), 1);
        lines->setValue(QStringLiteral("nRate"), 1);
        lines->setValue(QStringLiteral("sUseage"), billwright::kDrugLine);
        lines->post();
    }
    /// Bills and their lines as stored.
    QStringList stored()
    {
        return {inst.scalar(QStringLiteral("Select Group_Concat(sID) From CBill")).toString(),
                inst.scalar(QStringLiteral("Select Group_Concat(sName) From (Select sName From CList Order By nID)"))
                    .toString()};
    }
    /// The bill the session shows and the names of its lines.
    QStringList held()
    {
        QStringList shown{session->billID()};
        platform::Dataset* lines = session->lines();
        for (lines->first(); !lines->eof(); lines->next())
            shown << lines->value(QStringLiteral("sName")).toString();
        return shown;
    }
    WaitScene scene(std::function<void(bool)> write, const std::shared_ptr<BillScene>& self)
    {
        return {inst.localDatabase(), &station, std::move(write), [this] { return stored(); },
                [this] { return held(); }, nullptr, self};
    }
};

}  // namespace

TEST(BillWait, SavesAndDeletesWaitForAnotherProgramsLock)
{
    clinictest::runWaitingWrites({
        {"保存单据",
         [] {
             auto s = std::make_shared<BillScene>();
             s->open();
             s->session->startNew();
             s->addLine(QStringLiteral("阿莫西林"), 12.5);
             s->addLine(QStringLiteral("血常规"), 10);
             return s->scene([s = s.get()](bool) { s->session->save(); }, s);
         },
         {kFirst, QStringLiteral("阿莫西林,血常规")}},
        {"删除单据",
         [] {
             auto s = std::make_shared<BillScene>();
             s->inst.addBill(kFirst, billwright::kOutpatientBill, 22.5);
             s->inst.addLine(kFirst, billwright::kDrugLine, QStringLiteral("YP1"), QStringLiteral("阿莫西林"), 12.5, 1, 1);
             s->inst.addLine(kFirst, billwright::kDrugLine, QStringLiteral("YP2"), QStringLiteral("血常规"), 10, 1, 1);
             s->open();
             return s->scene([s = s.get()](bool) { s->session->remove(); }, s);
         },
         {QString(), QString()}},
    });
}
