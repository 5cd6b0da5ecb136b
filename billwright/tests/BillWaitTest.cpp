// Another program writes SysData.MDB while a bill is saved or deleted: the
// command waits its turn and succeeds once the lock goes; held past the
// busy timeout, it fails as busy, leaves the bill as it was, and a retry
// succeeds.
#include "BillInstallation.h"

#include "BillCodes.h"
#include "BillSession.h"
#include "Dataset.h"
#include "HeldLock.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using billwright::BillSession;
using clinictest::HeldLock;

namespace {

const QString kFirst = QStringLiteral("XS_00001_0000000001");
const QString kInUse = QStringLiteral("数据库正被其他用户或程序使用");

struct BusyTimeout {
    int saved = platform::Connection::busyTimeout();
    explicit BusyTimeout(int milliseconds) { platform::Connection::setBusyTimeout(milliseconds); }
    ~BusyTimeout() { platform::Connection::setBusyTimeout(saved); }
};

}  // namespace

TEST(BillWait, SavesAndDeletesWaitForAnotherProgramsLock)
{
    struct Command {
        const char* what;
        std::function<void(BillInstallation&)> before;   // rows stored before
        std::function<void(BillSession&)> prepare;       // the unsaved change
        std::function<void(BillSession&)> run;           // the command that writes
        int billsAfter;
        int linesAfter;
    };
    const auto addLine = [](BillSession& s, const QString& name, double price) {
        platform::Dataset* lines = s.lines();
        lines->append();
        lines->setValue(QStringLiteral("sItemID"), name);
        lines->setValue(QStringLiteral("sName"), name);
        lines->setValue(QStringLiteral("nPrice"), price);
        lines->setValue(QStringLiteral("nCount"), 1);
        lines->setValue(QStringLiteral("nRate"), 1);
        lines->setValue(QStringLiteral("sUseage"), billwright::kDrugLine);
        lines->post();
    };
    const Command commands[] = {
        {"保存单据", {},
         [&](BillSession& s) {
             s.startNew();
             addLine(s, QStringLiteral("阿莫西林"), 12.5);
             addLine(s, QStringLiteral("血常规"), 10);
         },
         [](BillSession& s) { s.save(); }, 1, 2},
        {"删除单据",
         [](BillInstallation& inst) {
             inst.addBill(kFirst, billwright::kOutpatientBill, 22.5);
             inst.addLine(kFirst, billwright::kDrugLine, QStringLiteral("YP1"), QStringLiteral("阿莫西林"), 12.5, 1, 1);
             inst.addLine(kFirst, billwright::kDrugLine, QStringLiteral("YP2"), QStringLiteral("血常规"), 10, 1, 1);
         },
         {}, [](BillSession& s) { s.remove(); }, 0, 0},
    };
    for (const Command& c : commands) {
        for (const bool released : {true, false}) {
            SCOPED_TRACE(std::string(c.what) + (released ? ": the lock goes in time" : ": held past the timeout"));
            BillInstallation inst;
            if (c.before)
                c.before(inst);
            const int billsBefore = inst.count(QStringLiteral("Select Count(*) From CBill"));
            const int linesBefore = inst.count(QStringLiteral("Select Count(*) From CList"));
            const BusyTimeout timeout(released ? 10000 : 60);
            platform::Connection station;
            station.setConnectionString(inst.jetConnectionString());
            station.open();
            BillSession session(&station, billwright::BillSetup{billwright::kOutpatientBill, QStringLiteral("XS_00001_"),
                                                                 billwright::kBillNumberWidth, QStringLiteral("root")});
            session.setNotice([](const QString&) {});
            session.open(QString(), QString());
            if (c.prepare)
                c.prepare(session);

            HeldLock other(inst.localDatabase());
            if (released) {
                other.releaseOnceWaited();
                c.run(session);
                EXPECT_EQ(other.waitsAnnounced(), 1);
            } else {
                try {
                    c.run(session);
                    ADD_FAILURE() << "wrote under another program's lock";
                } catch (const std::exception& e) {
                    EXPECT_TRUE(QString::fromUtf8(e.what()).contains(kInUse)) << e.what();
                }
                EXPECT_FALSE(station.inTransaction());
                other.release();
                EXPECT_EQ(inst.count(QStringLiteral("Select Count(*) From CBill")), billsBefore);
                EXPECT_EQ(inst.count(QStringLiteral("Select Count(*) From CList")), linesBefore);
                c.run(session);  // the retry
            }
            EXPECT_EQ(inst.count(QStringLiteral("Select Count(*) From CBill")), c.billsAfter);
            EXPECT_EQ(inst.count(QStringLiteral("Select Count(*) From CList")), c.linesAfter);
        }
    }
}
