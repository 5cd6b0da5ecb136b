/*
 * Checks two converters of a double amount to written Chinese numerals. MoneyToChinese writes only
 * the nonzero digits with their place units. NumberToChineseDigits has three switches: capital
 * digits, the money layout with 元 角 分, and place units. A shared table compares both functions on
 * the same amounts. Further tables probe grouping, zeros and each switch, and the last test checks
 * which amounts throw KtError and how MoneyToChinese tags its message.
 */
#include "QStringPrinter.h"
#include "KtError.h"
#include "Kt_Class.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace framework;

namespace {

// One amount with both expected renderings, so a single loop can hold the two converters to the
// same input.
struct AmountCase {
    double amount;
    const char* spoken;  // MoneyToChinese
    const char* boxed;   // NumberToChineseDigits, all switches on
};

// The rows show where the two differ. For 1234.5 the spoken form drops the empty cents, while the
// boxed form writes 零分. For 12.3456789 the spoken form keeps four decimal places (down to 厘) by
// cutting, while the boxed form rounds to cents: .3456 becomes 叁角伍分.
const AmountCase kWorkedExamples[] = {
    {1234.56, "壹仟贰佰叁拾肆元伍角陆分整", "壹仟贰佰叁拾肆元伍角陆分整"},
    {1234.5, "壹仟贰佰叁拾肆元伍角整", "壹仟贰佰叁拾肆元伍角零分整"},
    {1000, "壹仟元整", "壹仟零佰零拾零元零角零分整"},
    {1005, "壹仟零伍元整", "壹仟零佰零拾伍元零角零分整"},
    {10.05, "壹拾元伍分整", "壹拾零元零角伍分整"},
    {100010, "壹拾万零壹拾元整", "壹拾零万零仟零佰壹拾零元零角零分整"},
    {0.5, "伍角整", "零元伍角零分整"},
    {-3.5, "负叁元伍角整", "负叁元伍角零分整"},
    {0, "零", "零元零角零分整"},
    {12.3456789, "壹拾贰元叁角肆分伍毫陆厘整", "壹拾贰元叁角伍分整"},
};

}  // namespace

TEST(ChineseNumerals, WorkedExamples)
{
    for (const AmountCase& c : kWorkedExamples) {
        // The amount is streamed after each assertion so that a failure names the row it came
        // from.
        EXPECT_EQ(MoneyToChinese(c.amount), QString::fromUtf8(c.spoken)) << c.amount;
        EXPECT_EQ(NumberToChineseDigits(true, true, c.amount, true), QString::fromUtf8(c.boxed))
            << c.amount;
    }
}

TEST(ChineseNumerals, MoneyToChineseGroupsAndZeros)
{
    // MoneyToChinese alone: how empty four-digit groups, leading zeros and the sign are written,
    // up to the largest whole amount it accepts.
    const struct {
        double amount;
        const char* expected;
    } cases[] = {
        {100001000, "壹亿壹仟元整"},          // a group of zeros adds nothing
        {10000100, "壹仟万零壹佰元整"},       // zeros leading the lower group give one 零
        {10, "壹拾元整"},                     // 壹 before 拾 is always written
        {1.0001, "壹元壹厘整"},
        {10000, "壹万元整"},                  // length a multiple of four: empty top group
        {100000000, "壹亿元整"},
        {0.0001, "壹厘整"},
        {0.12349, "壹角贰分叁毫肆厘整"},      // digits after the fourth are cut, not rounded
        {999999999999999, "玖佰玖拾玖兆玖仟玖佰玖拾玖亿玖仟玖佰玖拾玖万玖仟玖佰玖拾玖元整"},
        {-0.0, "零"},
        {-1e-4, "负壹厘整"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MoneyToChinese(c.amount), QString::fromUtf8(c.expected)) << c.amount;
}

TEST(ChineseNumerals, NumberToChineseDigitsSwitches)
{
    // Each row sets the three switches independently. Without the money layout the digits follow
    // one another with no decimal point, so 12.5 gives three characters, and lower-case digits
    // write zero as a full-width ０.
    const struct {
        bool capital, money, units;
        double amount;
        const char* expected;
    } cases[] = {
        {true, false, false, 12.5, "壹贰伍"},
        {false, false, false, 102.5, "一０二五"},
        {false, true, true, 1234.56, "一仟二佰三拾四元五角六分整"},
        {true, true, false, 10.05, "壹零元零角伍分整"},  // 元 角 分 come with the layout
        {true, false, true, 12, "壹万贰仟"},               // units by position, no layout
        {true, true, true, 9999999999999.99,
         "玖万玖仟玖佰玖拾玖亿玖仟玖佰玖拾玖万玖仟玖佰玖拾玖元玖角玖分整"},
        {true, true, true, 0.125, "零元壹角叁分整"},       // cents round half away from zero
        {true, true, true, -0.001, "零元零角零分整"},      // rounds to nothing: no sign
        {true, true, true, -0.005, "负零元零角壹分整"},
        {true, false, false, -12.5, "负壹贰伍"},
    };
    // Rows that round show the layout works on cents. 0.125 becomes 13 cents, -0.005 becomes -1
    // cent and keeps its sign, and -0.001 becomes 0 and loses it.
    for (const auto& c : cases) {
        EXPECT_EQ(NumberToChineseDigits(c.capital, c.money, c.amount, c.units),
                  QString::fromUtf8(c.expected))
            << c.amount;
    }
}

// MoneyToChinese rejects magnitudes of 1e15 and up and nonzero magnitudes below 1e-4;
// 999999999999999.9 is rejected even though the whole part alone is accepted above. NaN and
// infinities are rejected as well. With the money layout, NumberToChineseDigits rejects 1e13, and
// also 9999999999999.996, because that rounds up to 1e13 at cents.
TEST(ChineseNumerals, AmountsOutsideTheWritableRangeAreErrors)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    for (double amount : {1e15, -1e15, 5e-5, -5e-5, 1e-300, 999999999999999.9, nan, inf, -inf})
        EXPECT_THROW(MoneyToChinese(amount), KtError) << amount;
    for (double amount : {1e13, -1e13, 9999999999999.996, nan, inf})
        EXPECT_THROW(NumberToChineseDigits(true, true, amount, true), KtError) << amount;
    // Without the layout the limits still apply at both ends: 1e-5 is too small and 1e15 too
    // large.
    EXPECT_THROW(NumberToChineseDigits(true, false, 1e-5, false), KtError);
    EXPECT_THROW(NumberToChineseDigits(true, false, 1e15, false), KtError);

    // A try block instead of EXPECT_THROW, so the message itself can be read. FAIL marks the case
    // where nothing was thrown.
    try {
        MoneyToChinese(1e15);
        FAIL();
    } catch (const KtError& e) {
        EXPECT_TRUE(e.message().startsWith(QStringLiteral("[MoneyToChinese]"))) << e.what();
    }
}
