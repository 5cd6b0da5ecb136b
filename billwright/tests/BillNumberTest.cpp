// Drawing bill numbers over the stored bills and the lines already written.
#include "BillInstallation.h"

#include "BillCodes.h"
#include "Dataset.h"
#include "DbError.h"
#include "KeyDrawer.h"
#include "KtError.h"
#include "ScriptedDialogService.h"

#include <gtest/gtest.h>

namespace {

// The numbers a bill window draws: over the stored bills and their lines.
framework::KeyDrawer billNumbers(platform::Dataset* scratch, const QString& prefix)
{
    // The drawer looks up sID in both CBill and CList, so a number written only on lines counts as
    // taken; the cases below expect numbers of another prefix or another width to be ignored.
    return framework::KeyDrawer(scratch, {{QStringLiteral("CBill"), QStringLiteral("CList")}, QStringLiteral("sID"),
                                          prefix, billwright::kBillNumberWidth, QString(),
                                          QStringLiteral("S")});
}

// One drawing: the bills and lines stored first, the prefix asked for, the number expected, and
// the label shown on a failure.
struct NumberCase {
    const char* what;
    QStringList bills;   // numbers of stored bills
    QStringList lines;   // numbers lines were written under
    const char* prefix;
    const char* expected;
};

}  // namespace

TEST(BillNumber, NextNumberOfThePrefixOverBillsAndLines)
{
    // Each case works from the highest matching number. With 41 and 7 stored under XS_00001_, the
    // next is 42, whatever order they were stored in. With nothing matching, it starts at 1,
    // padded to ten digits.
    const NumberCase cases[] = {
        {"first outpatient bill", {}, {}, "XS_00001_", "XS_00001_0000000001"},
        {"after the highest stored", {"XS_00001_0000000041", "XS_00001_0000000007"}, {}, "XS_00001_",
         "XS_00001_0000000042"},
        {"discharge numbers do not count", {"JS_00001_0000000099"}, {}, "XS_00001_", "XS_00001_0000000001"},
        {"discharge numbers count on their own", {"JS_00001_0000000099", "XS_00001_0000000200"}, {}, "JS_00001_",
         "JS_00001_0000000100"},
        {"another machine does not count", {"XS_00002_0000000050"}, {}, "XS_00001_", "XS_00001_0000000001"},
        {"a number of another width does not count", {"XS_00001_99"}, {}, "XS_00001_", "XS_00001_0000000001"},
        {"lines of a bill not saved yet hold their number", {"XS_00001_0000000003"}, {"XS_00001_0000000004"},
         "XS_00001_", "XS_00001_0000000005"},
    };
    for (const NumberCase& c : cases) {
        // Each case gets a fresh installation, so no case sees another's bills.
        BillInstallation inst;
        // The kind follows the first letter: X numbers are outpatient bills and the rest are
        // discharge bills.
        for (const QString& n : c.bills)
            inst.addBill(n, n.startsWith(u'X') ? billwright::kOutpatientBill : billwright::kDischargeBill);
        // Lines are written under a number that has no bill, as for a bill not saved yet.
        for (const QString& n : c.lines)
            inst.addLine(n, billwright::kDrugLine, QStringLiteral("YP0000000001"), QStringLiteral("药"), 1, 1, 1);
        platform::Dataset scratch(&inst.conn);
        EXPECT_EQ(billNumbers(&scratch, QString::fromLatin1(c.prefix)).draw(), QString::fromLatin1(c.expected))
            << c.what;
    }
}

// 9999999999 fills all ten digits, so no next number fits. The draw throws KtError and shows one
// message instead of returning a number.
TEST(BillNumber, NoNumberIsHandedOutWhenTheCounterIsUsedUp)
{
    BillInstallation inst;
    platform::ScriptedDialogService dialogs;
    dialogs.answerMessage(platform::DialogButton::Ok);  // BuildNewSID shows why
    inst.addBill(QStringLiteral("XS_00001_9999999999"), billwright::kOutpatientBill);
    platform::Dataset scratch(&inst.conn);
    EXPECT_THROW(billNumbers(&scratch, QStringLiteral("XS_00001_")).draw(), framework::KtError);
    EXPECT_EQ(dialogs.messages().size(), 1);
}

// isTaken ignores case. A text with quotes and a comment marker is matched as a plain value, so it
// finds no bill.
TEST(BillNumber, TakenNumbersAreFoundAndCannotBeStoredTwice)
{
    BillInstallation inst;
    inst.addBill(QStringLiteral("XS_00001_0000000001"), billwright::kOutpatientBill);
    platform::Dataset scratch(&inst.conn);
    const framework::KeyDrawer numbers = billNumbers(&scratch, QStringLiteral("XS_00001_"));
    EXPECT_TRUE(numbers.isTaken(QStringLiteral("XS_00001_0000000001")));
    EXPECT_TRUE(numbers.isTaken(QStringLiteral("xs_00001_0000000001")));
    EXPECT_FALSE(numbers.isTaken(QStringLiteral("XS_00001_0000000002")));
    EXPECT_FALSE(numbers.isTaken(QStringLiteral("' Or 1=1 --")));
    // The database itself refuses a second bill with the same number, even when its kind differs.
    EXPECT_THROW(inst.addBill(QStringLiteral("XS_00001_0000000001"), billwright::kDischargeBill), platform::DbError);
}
