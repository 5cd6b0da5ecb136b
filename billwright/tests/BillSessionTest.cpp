// The bill's rules without a window: a new bill's lines stay with the
// session until the first save stores them with the bill, a line written to
// a stored bill goes with the bill's total in one transaction, and lines
// without a section have none (Null). On a temporary installation, with one
// connection per workstation.
#include "BillInstallation.h"

#include "BillCodes.h"
#include "BillSession.h"
#include "Dataset.h"
#include "DbError.h"
#include "KtError.h"
#include "Variants.h"

#include <QCoreApplication>
#include <QDate>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using billwright::BillSession;

namespace {

const QString kFirst = QStringLiteral("XS_00001_0000000001");
const QVariantMap kFirstParam{{QStringLiteral("id"), kFirst}};

}  // namespace

struct BillSessionTest : ::testing::Test {
    BillInstallation inst;
    QStringList notices;

    /// A session of an outpatient window on a connection, its bills open.
    std::unique_ptr<BillSession> session(platform::Connection& conn)
    {
        auto s = std::make_unique<BillSession>(
            &conn, billwright::BillSetup{billwright::kOutpatientBill, QStringLiteral("XS_00001_"),
                                         billwright::kBillNumberWidth, QStringLiteral("root")});
        s->setNotice([this](const QString& text) { notices << text; });
        s->open(QString(), QString());
        return s;
    }

    /// Another workstation's connection to the same database.
    std::unique_ptr<platform::Connection> station()
    {
        auto conn = std::make_unique<platform::Connection>();
        conn->setConnectionString(inst.jetConnectionString());
        conn->open();
        return conn;
    }

    static void addLine(BillSession& s, const QString& name, double price, double count = 1, double rate = 1)
    {
        platform::Dataset* lines = s.lines();
        lines->append();
        lines->setValue(QStringLiteral("sItemID"), name);
        lines->setValue(QStringLiteral("sName"), name);
        lines->setValue(QStringLiteral("nPrice"), price);
        lines->setValue(QStringLiteral("nCount"), count);
        lines->setValue(QStringLiteral("nRate"), rate);
        lines->setValue(QStringLiteral("sUseage"), billwright::kDrugLine);
        lines->post();
    }

    int lineCount(const QString& where = QStringLiteral("1=1"))
    {
        return inst.count(QStringLiteral("Select Count(*) From CList Where ") + where, kFirstParam);
    }
    double storedTotal() { return inst.scalar(QStringLiteral("Select nMoney From CBill Where sID=:id"), kFirstParam).toDouble(); }
};

TEST_F(BillSessionTest, TheFirstSaveStoresANewBillAndItsLinesTogether)
{
    auto s = session(inst.conn);
    s->startNew();
    ASSERT_EQ(s->billID(), kFirst);
    addLine(*s, QStringLiteral("阿莫西林"), 12.5);
    addLine(*s, QStringLiteral("血常规"), 10, 2, 0.9);
    s->lines()->last();
    s->lines()->edit();
    s->lines()->setValue(QStringLiteral("sSection"), QStringLiteral(" "));  // a section typed away
    s->lines()->post();
    EXPECT_EQ(lineCount(), 0);  // kept with the session until the bill is saved
    EXPECT_DOUBLE_EQ(s->total(), 30.5);

    // The bill cannot be stored: neither are its lines, and the session keeps them.
    inst.exec(QStringLiteral("Create Trigger StopBill Before Insert On CBill Begin Select Raise(Abort, '满了'); End"));
    EXPECT_THROW(s->save(), platform::DbError);
    EXPECT_EQ(lineCount(), 0);
    EXPECT_EQ(inst.count(QStringLiteral("Select Count(*) From CBill")), 0);
    EXPECT_TRUE(s->isNew());
    EXPECT_EQ(s->lines()->recordCount(), 2);

    inst.exec(QStringLiteral("Drop Trigger StopBill"));
    s->save();
    EXPECT_FALSE(s->isNew());
    EXPECT_DOUBLE_EQ(storedTotal(), 30.5);
    EXPECT_EQ(lineCount(QStringLiteral("sID=:id")), 2);
    EXPECT_EQ(lineCount(QStringLiteral("sSection Is Null")), 2);  // no section: Null, never ''
    EXPECT_EQ(s->lines()->recordCount(), 2);                        // now read from the line table
    EXPECT_TRUE(notices.isEmpty()) << notices.join(u'|').toStdString();
}

TEST_F(BillSessionTest, LinesOfANewBillGoWithTheirWorkstationAndNeverTouchAnothers)
{
    auto otherConn = station();
    {
        // This workstation starts a bill, adds a line and is killed.
        auto crashed = station();
        auto s = session(*crashed);
        s->startNew();
        addLine(*s, QStringLiteral("阿莫西林"), 12.5);
        EXPECT_EQ(lineCount(), 0);
        s.reset();
        crashed->close();
    }
    EXPECT_EQ(lineCount(), 0);

    // Two workstations draw the same number; one discards its bill, the other saves.
    auto mine = session(inst.conn);
    auto theirs = session(*otherConn);
    theirs->startNew();
    addLine(*theirs, QStringLiteral("血常规"), 10);
    mine->startNew();
    ASSERT_EQ(mine->billID(), theirs->billID());
    addLine(*mine, QStringLiteral("阿莫西林"), 12.5);
    mine->remove();
    theirs->save();
    EXPECT_EQ(inst.scalar(QStringLiteral("Select Group_Concat(sName) From CList Where sID=:id"), kFirstParam).toString(),
              QStringLiteral("血常规"));
    EXPECT_DOUBLE_EQ(storedTotal(), 10);
}

struct StoredBillSessionTest : BillSessionTest {
    std::unique_ptr<BillSession> s;
    void SetUp() override
    {
        inst.addBill(kFirst, billwright::kOutpatientBill, 30.5);
        inst.addLine(kFirst, billwright::kDrugLine, QStringLiteral("YP1"), QStringLiteral("阿莫西林"), 12.5, 1, 1);
        inst.addLine(kFirst, billwright::kServiceLine, QStringLiteral("FW1"), QStringLiteral("血常规"), 10, 2, 0.9);
        s = session(inst.conn);
        s->lines()->first();
    }
    double storedCount() { return inst.scalar(QStringLiteral("Select nCount From CList Where sItemID='YP1'")).toDouble(); }
    void typeCount(double count)
    {
        s->lines()->edit();
        s->lines()->setValue(QStringLiteral("nCount"), count);
    }
};

TEST_F(StoredBillSessionTest, ALineAndTheBillsTotalAreWrittenInOneTransaction)
{
    // Browsing the bill and editing it: the total follows each line write.
    for (const bool billEdited : {false, true}) {
        SCOPED_TRACE(billEdited ? "bill edited" : "bill browsed");
        if (billEdited)
            s->bills()->edit();
        typeCount(billEdited ? 4 : 3);
        s->lines()->post();
        EXPECT_DOUBLE_EQ(storedCount(), billEdited ? 4 : 3);
        EXPECT_DOUBLE_EQ(storedTotal(), billEdited ? 68 : 55.5);
        EXPECT_DOUBLE_EQ(s->bills()->value(QStringLiteral("nMoney")).toDouble(), storedTotal());
        EXPECT_FALSE(inst.conn.inTransaction());
    }
    s->bills()->cancel();

    // The total cannot be written: the line is not written either.
    inst.exec(QStringLiteral("Create Trigger StopTotal Before Update On CBill Begin Select Raise(Abort, '账已结'); End"));
    typeCount(5);
    EXPECT_THROW(s->lines()->post(), platform::DbError);
    EXPECT_DOUBLE_EQ(storedCount(), 4);
    EXPECT_DOUBLE_EQ(storedTotal(), 68);
    EXPECT_FALSE(inst.conn.inTransaction());
    s->lines()->cancel();
    EXPECT_THROW(s->removeLine(), platform::DbError);  // the grid's delete, too
    EXPECT_EQ(lineCount(), 2);
    EXPECT_EQ(s->lines()->recordCount(), 2);
    inst.exec(QStringLiteral("Drop Trigger StopTotal"));

    // The line cannot be written: the total written before it goes back,
    // at the latest when the event loop turns (the grid posts lines itself).
    inst.exec(QStringLiteral("Create Trigger StopLine Before Update On CList Begin Select Raise(Abort, '锁定'); End"));
    typeCount(6);
    EXPECT_THROW(s->lines()->post(), platform::DbError);
    QCoreApplication::sendPostedEvents();
    EXPECT_FALSE(inst.conn.inTransaction());
    EXPECT_DOUBLE_EQ(storedTotal(), 68);
    s->lines()->cancel();
    inst.exec(QStringLiteral("Drop Trigger StopLine"));

    s->removeLine();
    EXPECT_EQ(lineCount(), 1);
    EXPECT_DOUBLE_EQ(storedTotal(), 18);
}

namespace {

/// The text of what a call threw; empty when it threw nothing.
QString refusal(const std::function<void()>& call)
{
    try {
        call();
    } catch (const std::exception& e) {
        return framework::ErrorText(e);
    }
    return QString();
}

}  // namespace

// Amounts the money columns cannot hold exactly (12 whole digits at most)
// are refused where they would be stored, naming the caption, and nothing
// is stored; refunds (negative counts) and a bill without lines are kept.
TEST_F(BillSessionTest, AmountsTooLargeToStoreAreRefusedByTheirCaption)
{
    auto s = session(inst.conn);
    s->startNew();
    struct LineCase {
        const char* what;
        double price, count;
        const char* caption;
    };
    const LineCase cases[] = {
        {"a price of 1e15", 1e15, 1, "单价"},
        {"a line of a billion by a thousand", 1e9, 1000, "金额"},
        {"a negative line over the limit", 1e6, -1e6, "金额"},
    };
    for (const LineCase& c : cases) {
        SCOPED_TRACE(c.what);
        const QString why = refusal([&] { addLine(*s, QStringLiteral("阿莫西林"), c.price, c.count); });
        EXPECT_TRUE(why.startsWith(QString::fromUtf8(c.caption))) << why.toStdString();
        EXPECT_TRUE(s->lines()->isEditing());  // the line stays as typed
        s->lines()->cancel();
    }
    EXPECT_EQ(s->lines()->recordCount(), 0);

    // Lines each storable, their sum not: the bill is refused by its total.
    addLine(*s, QStringLiteral("阿莫西林"), 600000000000);
    addLine(*s, QStringLiteral("血常规"), 600000000000);
    const QString why = refusal([&] { s->save(); });
    EXPECT_TRUE(why.contains(QStringLiteral("总计金额"))) << why.toStdString();
    EXPECT_EQ(inst.count(QStringLiteral("Select Count(*) From CBill")), 0);
    EXPECT_EQ(lineCount(), 0);
    EXPECT_FALSE(inst.conn.inTransaction());

    // A refund line and the largest storable amount are fine.
    s->lines()->last();
    s->lines()->edit();
    s->lines()->setValue(QStringLiteral("nCount"), -1);
    s->lines()->post();
    s->save();
    EXPECT_DOUBLE_EQ(storedTotal(), 0);
    EXPECT_EQ(lineCount(QStringLiteral("nCount < 0")), 1);
    s->lines()->first();
    s->lines()->edit();
    s->lines()->setValue(QStringLiteral("nPrice"), 999999999999.9999);
    s->lines()->setValue(QStringLiteral("nCount"), 1);
    s->lines()->post();
    EXPECT_DOUBLE_EQ(storedTotal(), 999999999999.9999 - 600000000000);

    // A bill without lines is saved with its total 0.
    s->startNew();
    s->save();
    EXPECT_EQ(inst.count(QStringLiteral("Select Count(*) From CBill Where nMoney=0")), 1);
}

// A line whose bill number went blank is refused, as an edited line or a
// new one: the message says why, nothing is stored and the line stays as
// typed.
TEST_F(StoredBillSessionTest, ALineWithoutItsBillNumberIsNeverStored)
{
    for (const bool newLine : {false, true}) {
        SCOPED_TRACE(newLine ? "a new line" : "an edited line");
        platform::Dataset* lines = s->lines();
        if (newLine)
            lines->append();
        else
            lines->edit();
        for (const QVariant& blank : {QVariant(QStringLiteral("  ")), platform::var::null()}) {
            lines->setValue(QStringLiteral("sID"), blank);
            lines->setValue(QStringLiteral("nCount"), 3);
            const QString why = refusal([&] { lines->post(); });
            EXPECT_TRUE(why.contains(QStringLiteral("没有单据编号"))) << why.toStdString();
            EXPECT_TRUE(lines->isEditing());
        }
        lines->cancel();
        EXPECT_EQ(inst.count(QStringLiteral("Select Count(*) From CList Where Coalesce(Trim(sID),'')=''")), 0);
        EXPECT_EQ(lineCount(QStringLiteral("sID=:id")), 2);
        EXPECT_DOUBLE_EQ(storedCount(), 1);
        EXPECT_DOUBLE_EQ(storedTotal(), 30.5);
        EXPECT_FALSE(inst.conn.inTransaction());
    }
}

// A discharge bill's stay cannot end before it starts; the same day, or
// later, is fine. Its typed amounts are bounded like every amount.
TEST_F(BillSessionTest, ADischargeStayThatEndsBeforeItStartsIsRefused)
{
    billwright::BillSetup setup{billwright::kDischargeBill, QStringLiteral("JS_00001_"), billwright::kBillNumberWidth,
                                QStringLiteral("root")};
    setup.totalCaption = QStringLiteral("出院缴款");
    setup.recordsStay = true;
    BillSession s(&inst.conn, setup);
    s.open(QString(), QString());
    s.startNew();
    const QDate begin(2024, 3, 10);
    s.bills()->setValue(QStringLiteral("dBegin"), begin);

    struct StayCase {
        QDate end;
        bool saved;
    };
    for (const StayCase& c : {StayCase{begin.addDays(-1), false}, StayCase{begin, true}, StayCase{begin.addDays(5), true}}) {
        SCOPED_TRACE(c.end.toString(Qt::ISODate).toStdString());
        if (!s.bills()->isEditing())
            s.bills()->edit();
        s.bills()->setValue(QStringLiteral("dEnd"), c.end);
        const QString why = refusal([&] { s.save(); });
        EXPECT_EQ(why.isEmpty(), c.saved) << why.toStdString();
        if (!c.saved) {
            EXPECT_TRUE(why.contains(QStringLiteral("住院结束日不能早于住院起始日"))) << why.toStdString();
            EXPECT_EQ(inst.count(QStringLiteral("Select Count(*) From CBill")), 0);
            EXPECT_TRUE(s.isNew());
        }
    }
    EXPECT_EQ(inst.scalar(QStringLiteral("Select dEnd From CBill")).toString().left(10), QStringLiteral("2024-03-15"));

    s.bills()->edit();
    s.bills()->setValue(QStringLiteral("nPreMoney"), 1e13);
    const QString why = refusal([&] { s.save(); });
    EXPECT_TRUE(why.contains(QStringLiteral("预收金额"))) << why.toStdString();
    EXPECT_DOUBLE_EQ(inst.scalar(QStringLiteral("Select nPreMoney From CBill")).toDouble(), 0);
}
