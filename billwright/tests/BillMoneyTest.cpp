// Line money and bill totals: missing values, rounding, and values that are
// no numbers.
#include "BillInstallation.h"
#include "BillMoney.h"

#include "KtError.h"
#include "Variants.h"

#include <gtest/gtest.h>

using billwright::BillTotal;
using billwright::LineMoney;
using platform::var::null;

namespace {

// One table row: count, rate and price are QVariant so a case can pass a number, null(), an unset
// QVariant or text, and money is the expected LineMoney result.
struct LineCase {
    const char* what;
    QVariant count, rate, price;
    double money;
};

}  // namespace

TEST(BillMoney, LineMoneyCountsMissingCountAndPriceAsZeroAndMissingRateAsFullPrice)
{
    // The cases read as count times rate times price, e.g. 2 × 0.9 × 10 = 18; an emptied or unset
    // rate counts as 1 (2 × 10 = 20), while an emptied count or price makes 0, and 1 × 0.333 × 1.5
    // keeps all four decimals, 0.4995.
    const LineCase cases[] = {
        {"count 2, rate 0.9, price 10", 2, 0.9, 10, 18},
        {"a picked drug", 1, 1, 12.5, 12.5},
        {"rate emptied: full price", 2, null(), 10, 20},
        {"rate never assigned: full price", 2, QVariant(), 10, 20},
        {"count emptied", null(), 0.9, 10, 0},
        {"price emptied", 3, 1, null(), 0},
        {"rate 0 is a free line", 3, 0, 10, 0},
        {"binary noise is rounded off", 3, 0.1, 1, 0.3},
        {"four decimals are kept", 1, 0.333, 1.5, 0.4995},
        {"a refund line", -1, 1, 8, -8},
        {"numbers typed as text", QStringLiteral("2"), QStringLiteral("0.5"), QStringLiteral("3"), 3},
    };
    for (const LineCase& c : cases)
        EXPECT_DOUBLE_EQ(LineMoney(c.count, c.rate, c.price), c.money) << c.what;
}

TEST(BillMoney, TotalAddsTheHeaderAmountsAndRefusesWhatIsNoNumber)
{
    // The first argument is a base amount and the list holds header amounts; null and unset
    // entries add nothing, so 30.5 + 1 + 2.25 + 0 = 33.75.
    EXPECT_DOUBLE_EQ(BillTotal(30.5, {null(), null(), null(), null()}), 30.5);
    EXPECT_DOUBLE_EQ(BillTotal(30.5, {1, 2.25, QVariant(), 0}), 33.75);
    EXPECT_DOUBLE_EQ(BillTotal(0.1 + 0.2, {}), 0.3);
    // Text that is no number throws KtError, both in BillTotal and in LineMoney.
    EXPECT_THROW(BillTotal(1, {QStringLiteral("十元")}), framework::KtError);
    EXPECT_THROW(LineMoney(QStringLiteral("两"), 1, 1), framework::KtError);
}

// The money columns hold 12 whole digits and four decimals: what has more
// cannot come back as stored and is refused, naming the caption.
TEST(BillMoney, AmountsBeyondTwelveWholeDigitsAreRefusedByTheirCaption)
{
    struct AmountCase {
        QVariant amount;
        bool storable;
    };
    // The bounds: ±999999999999.9999 and empty values pass; ±1e12 and anything above are refused,
    // as is a value whose fifth decimal rounds it up to 1e12.
    const AmountCase cases[] = {
        {999999999999.9999, true}, {-999999999999.9999, true}, {0, true},        {null(), true},
        {QVariant(), true},        {1e12, false},              {-1e12, false},   {1e15, false},
        {999999999999.99999, false},  // rounds to the four stored decimals: 1e12
    };
    for (const AmountCase& c : cases) {
        SCOPED_TRACE(c.amount.toString().toStdString());
        if (c.storable) {
            EXPECT_NO_THROW(billwright::RequireStorableAmount(c.amount, QStringLiteral("单价")));
            continue;
        }
        // A refusal must throw KtError whose text begins with the caption given and names the
        // 12-digit limit.
        try {
            billwright::RequireStorableAmount(c.amount, QStringLiteral("单价"));
            ADD_FAILURE() << "accepted";
        } catch (const framework::KtError& e) {
            EXPECT_TRUE(framework::ErrorText(e).startsWith(QStringLiteral("单价"))) << framework::ErrorText(e).toStdString();
            EXPECT_TRUE(framework::ErrorText(e).contains(QStringLiteral("12 位")));
        }
    }
    EXPECT_THROW(billwright::RequireStorableAmount(QStringLiteral("十元"), QStringLiteral("金额")), framework::KtError);
}
