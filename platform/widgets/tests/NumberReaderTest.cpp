// Every text a clerk types into a number box, read by every kind of number
// box the programs have: what it reads as, or that it is refused with a
// message naming the box and the reason.
#include "NumberReader.h"

#include "FieldText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

using platform::NumberReader;

namespace {

// The kinds of number box, with the bounds their programs give them.
enum class Box { Money, Count, Age, Dose, Port, Figure };

// Builds the reader each Box stands for; the caption passed here must open every refusal message,
// which the table test checks. Money and Dose get their limits from the reader's own factory; the
// others pass explicit bounds.
NumberReader readerFor(Box box)
{
    switch (box) {
    case Box::Money: return NumberReader::money(QStringLiteral("标准售价"));
    // The upper bound is twelve nines, so TwelveDigits reads while ThirteenDigits is over it.
    case Box::Count: return NumberReader::whole(QStringLiteral("床位数"), 0, 999'999'999'999);
    case Box::Age: return NumberReader::whole(QStringLiteral("年龄下限"), 0, 150);
    case Box::Dose: return NumberReader::atLeast(QStringLiteral("第1行的剂量"), 0);
    case Box::Port: return NumberReader::whole(QStringLiteral("端口"), 0, 65535);
    // The two decimals in this upper bound don't limit typed decimals: FiveDecimals reads 1.23456
    // here while Money refuses it.
    case Box::Figure: return NumberReader::decimal(QStringLiteral("术前占床平均天数"), 0, 999'999'999'999.99);
    }
    // Only reached for a value outside the enum; it returns a reader just so every path returns
    // one.
    return NumberReader::money(QString());
}

// Supplies the box half of each instance's name, so a row named LeadingPoint on Money becomes
// LeadingPointMoney.
const char* boxName(Box box)
{
    switch (box) {
    case Box::Money: return "Money";
    case Box::Count: return "Count";
    case Box::Age: return "Age";
    case Box::Dose: return "Dose";
    case Box::Port: return "Port";
    case Box::Figure: return "Figure";
    }
    return "";
}

// An empty optional marks a refusal, letting one optional<double> per box hold all three outcomes
// together with kBlank.
constexpr std::optional<double> kRefused = std::nullopt;
// Compared with ==, so this sentinel must differ from every real expected reading; -1e300 lies
// outside every box's bounds.
constexpr double kBlank = -1e300;  // the text is blank: no number, no refusal

struct Row {
    const char* name;
    const char* typed;
    // What each box reads, in Box order: a number, kBlank, or kRefused.
    std::optional<double> money, count, age, dose, port, figure;
};

// Each row lists its six expectations in Box order. AboveAge (151) is refused only by Age, whose
// bound is 150, and AbovePort (70000) only by Age and Port. ThirteenDigits is refused even by
// Dose, which gives no upper bound, and Money accepts negatives (-5) but not five decimals.
const Row kRows[] = {
    {"Infinity", "inf", kRefused, kRefused, kRefused, kRefused, kRefused, kRefused},
    {"NotANumber", "nan", kRefused, kRefused, kRefused, kRefused, kRefused, kRefused},
    {"Exponent", "1e2", kRefused, kRefused, kRefused, kRefused, kRefused, kRefused},
    {"LargeExponent", "1e15", kRefused, kRefused, kRefused, kRefused, kRefused, kRefused},
    {"Negative", "-5", -5, kRefused, kRefused, kRefused, kRefused, kRefused},
    {"FullWidthDecimal", "３０．５", 30.5, kRefused, kRefused, 30.5, kRefused, 30.5},
    {"Decimal", "30.5", 30.5, kRefused, kRefused, 30.5, kRefused, 30.5},
    {"LetterO", "1O5", kRefused, kRefused, kRefused, kRefused, kRefused, kRefused},
    {"Empty", "", kBlank, kBlank, kBlank, kBlank, kBlank, kBlank},
    {"Blanks", "  ", kBlank, kBlank, kBlank, kBlank, kBlank, kBlank},
    // Beyond the list: the edges of each bound.
    {"FullWidthWhole", " ８０ ", 80, 80, 80, 80, 80, 80},
    {"FullWidthSign", "＋７", 7, 7, 7, 7, 7, 7},
    {"FullWidthNegative", "－１", -1, kRefused, kRefused, kRefused, kRefused, kRefused},
    {"WholeAsDecimal", "30.0", 30, 30, 30, 30, 30, 30},
    {"LeadingPoint", ".5", 0.5, kRefused, kRefused, 0.5, kRefused, 0.5},
    {"TrailingPoint", "5.", 5, 5, 5, 5, 5, 5},
    {"NegativeZero", "-0", 0, 0, 0, 0, 0, 0},
    {"AgeLimit", "150", 150, 150, 150, 150, 150, 150},
    {"AboveAge", "151", 151, 151, kRefused, 151, 151, 151},
    {"PortLimit", "65535", 65535, 65535, kRefused, 65535, 65535, 65535},
    {"AbovePort", "70000", 70000, 70000, kRefused, 70000, kRefused, 70000},
    {"TwelveDigits", "999999999999", 999999999999., 999999999999., kRefused, 999999999999., kRefused,
     999999999999.},
    {"ThirteenDigits", "1000000000000", kRefused, kRefused, kRefused, kRefused, kRefused, kRefused},
    {"LeadingZeros", "0000000000000012", 12, 12, 12, 12, 12, 12},
    {"FourDecimals", "1.2345", 1.2345, kRefused, kRefused, 1.2345, kRefused, 1.2345},
    {"FiveDecimals", "1.23456", kRefused, kRefused, kRefused, 1.23456, kRefused, 1.23456},
    {"Separators", "1,234", kRefused, kRefused, kRefused, kRefused, kRefused, kRefused},
    {"Unit", "36.8度", kRefused, kRefused, kRefused, kRefused, kRefused, kRefused},
    {"InnerBlank", "1 000", kRefused, kRefused, kRefused, kRefused, kRefused, kRefused},
    {"BarePoint", ".", kRefused, kRefused, kRefused, kRefused, kRefused, kRefused},
    {"BareSign", "-", kRefused, kRefused, kRefused, kRefused, kRefused, kRefused},
    {"TwoPoints", "1.2.3", kRefused, kRefused, kRefused, kRefused, kRefused, kRefused},
    {"Hexadecimal", "0x10", kRefused, kRefused, kRefused, kRefused, kRefused, kRefused},
    {"OtherScriptDigits", "٣٠", kRefused, kRefused, kRefused, kRefused, kRefused, kRefused},
};

// One row paired with one box; each pair becomes its own parameterised test.
struct Case {
    Row row;
    Box box;
};

// Crosses every row with all six boxes, so each row added to kRows adds six tests.
std::vector<Case> allCases()
{
    std::vector<Case> cases;
    for (const Row& row : kRows)
        for (Box box : {Box::Money, Box::Count, Box::Age, Box::Dose, Box::Port, Box::Figure})
            cases.push_back({row, box});
    return cases;
}

// Picks the row field matching the box; the switch covers every Box value.
std::optional<double> expected(const Case& c)
{
    switch (c.box) {
    case Box::Money: return c.row.money;
    case Box::Count: return c.row.count;
    case Box::Age: return c.row.age;
    case Box::Dose: return c.row.dose;
    case Box::Port: return c.row.port;
    case Box::Figure: return c.row.figure;
    }
    return kRefused;
}

// Empty fixture: the cases come entirely from the parameter.
struct NumberReaderTable : ::testing::TestWithParam<Case> {};

}  // namespace

TEST_P(NumberReaderTable, ReadsPlainDecimalsWithinTheBoxBounds)
{
    const Case& c = GetParam();
    const NumberReader reader = readerFor(c.box);
    const NumberReader::Reading reading = reader.read(QString::fromUtf8(c.row.typed));
    const std::optional<double> want = expected(c);
    // No expectation means a refusal: not ok, not blank, and a message starting with the caption
    // followed by an opening quote and ending with a full stop.
    if (!want) {
        EXPECT_FALSE(reading.ok()) << reading.value;
        EXPECT_FALSE(reading.blank);
        // The message names the box and the text as the clerk sees it.
        EXPECT_TRUE(reading.refusal.startsWith(reader.caption() + u'“')) << reading.refusal.toStdString();
        EXPECT_TRUE(reading.refusal.endsWith(u'。')) << reading.refusal.toStdString();
    } else if (*want == kBlank) {
        EXPECT_TRUE(reading.ok());
        EXPECT_TRUE(reading.blank);
        EXPECT_FALSE(reading.isNumber());
    } else {
        ASSERT_TRUE(reading.isNumber()) << reading.refusal.toStdString();
        // Exact equality: the reader must give the same double as the literal, e.g. 1.2345.
        EXPECT_EQ(reading.value, *want);
        // -0 must read as plain 0; signbit separates -0.0 from 0.0, which compare equal.
        EXPECT_FALSE(std::signbit(reading.value) && reading.value == 0) << "a negative zero";
    }
}

// Names each instance after its row and box, e.g. ThirteenDigitsCount, so a failure points at the
// table cell.
INSTANTIATE_TEST_SUITE_P(EveryBox, NumberReaderTable, ::testing::ValuesIn(allCases()),
                         [](const ::testing::TestParamInfo<Case>& param) {
                             return std::string(param.param.row.name) + boxName(param.param.box);
                         });

// Each refusal says its own reason, so the clerk knows what to change.
TEST(NumberReader, RefusalsSayTheirReason)
{
    const NumberReader age = NumberReader::whole(QStringLiteral("年龄下限"), 0, 150);
    EXPECT_EQ(age.read(QStringLiteral("1e2")).refusal,
              QStringLiteral("年龄下限“1e2”不是数字：请直接写出数字，不用指数写法。"));
    EXPECT_EQ(age.read(QStringLiteral("1O5")).refusal,
              QStringLiteral("年龄下限“1O5”不是数字：只能写数字，可带正负号和一个小数点。"));
    // Full-width text is normalised before the message, so the refusal quotes 30.5 in ASCII
    // digits, and Age refuses it as not whole.
    EXPECT_EQ(age.read(QStringLiteral("３０．５")).refusal, QStringLiteral("年龄下限“30.5”须是 0 到 150 之间的整数。"));
    EXPECT_EQ(NumberReader::atLeast(QStringLiteral("剂量"), 0).read(QStringLiteral("-5")).refusal,
              QStringLiteral("剂量“-5”不能是负数。"));
    const NumberReader money = NumberReader::money(QStringLiteral("单价"));
    EXPECT_EQ(money.read(QStringLiteral("1000000000000")).refusal,
              QStringLiteral("单价“1000000000000”太大：整数部分最多 12 位。"));
    EXPECT_EQ(money.read(QStringLiteral("1.23456")).refusal, QStringLiteral("单价“1.23456”的小数最多 4 位。"));
    EXPECT_EQ(NumberReader::decimal(QStringLiteral("体温"), 30, 45).read(QStringLiteral("50")).refusal,
              QStringLiteral("体温“50”须在 30 到 45 之间。"));
    // named gives the same rule under a new caption; only the message's start is checked, since
    // the text x has no reason of its own shown here.
    EXPECT_EQ(money.named(QStringLiteral("金额")).read(QStringLiteral("x")).refusal.left(3), QStringLiteral("金额“"));
}

// The shared field binding reads every number field with the reader: a
// money field (药品资料's 标准售价) never takes inf, nan or 1e15.
TEST(NumberReader, FieldsReadTheirKindsRule)
{
    // price and beds share the name and differ only in kind and label, so the same text shows each
    // kind's rule.
    platform::Field price;
    price.name = QStringLiteral("nPrice");
    price.kind = platform::FieldKind::Currency;
    price.displayLabel = QStringLiteral("标准售价");
    platform::Field beds = price;
    beds.kind = platform::FieldKind::Integer;
    beds.displayLabel = QStringLiteral("床位数");
    // Every one of these is refused for a Currency field, and its message starts with the field's
    // displayLabel, not its column name.
    for (const char* bad : {"inf", "nan", "1e15", "1000000000000", "1,5", "1O5", "1.23456"}) {
        // ok starts true so the check fails unless parse actually clears it.
        bool ok = true;
        const QVariant value = platform::fieldtext::parse(price, QString::fromUtf8(bad), &ok);
        EXPECT_FALSE(ok) << bad << " stored as " << value.toString().toStdString();
        EXPECT_TRUE(platform::fieldtext::invalidInputMessage(price, QString::fromUtf8(bad))
                        .startsWith(QStringLiteral("标准售价“")))
            << bad;
    }
    // ok starts false so each check below needs parse to set it.
    bool ok = false;
    EXPECT_EQ(platform::fieldtext::parse(price, QStringLiteral("３０．５"), &ok), QVariant(30.5));
    EXPECT_TRUE(ok);
    // An Integer field yields a qlonglong and a Currency field a double, both from full-width
    // digits.
    EXPECT_EQ(platform::fieldtext::parse(beds, QStringLiteral("３０"), &ok), QVariant(qlonglong(30)));
    EXPECT_TRUE(ok);
    platform::fieldtext::parse(beds, QStringLiteral("30.5"), &ok);
    EXPECT_FALSE(ok);
    // Whitespace-only text parses as a null value and counts as ok, matching the reader's blank
    // reading.
    EXPECT_TRUE(platform::fieldtext::parse(price, QStringLiteral(" "), &ok).isNull());
    EXPECT_TRUE(ok);
}
