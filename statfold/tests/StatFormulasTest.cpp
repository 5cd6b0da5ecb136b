// The statistics arithmetic on the worked examples of the ward and
// outpatient column tables.
#include "StatFormulas.h"

#include "QStringPrinter.h"

#include <QLocale>

#include <gtest/gtest.h>

#include <map>
#include <random>
#include <vector>

using namespace statfold::formulas;

namespace {

/// A ward or outpatient row with the given cells filled.
QStringList rowWith(int columns, const std::map<int, QString>& cells)
{
    // Builds a row of the given number of empty cells, then fills in the listed ones.
    QStringList row;
    for (int c = 0; c < columns; ++c)
        row << QString();
    for (const auto& [column, text] : cells)
        row[column] = text;
    return row;
}

// Only the listed columns are checked; the test's own comment or the next checks cover the rest.
void expectCells(const QStringList& row, const std::map<int, const char*>& expected)
{
    for (const auto& [column, text] : expected)
        EXPECT_EQ(row[column], QString::fromUtf8(text)) << "column " << column;
}

}  // namespace

// toInt takes only a whole number with an optional sign and surrounding spaces. Any decimal point,
// letter, comma, fullwidth digit, "inf" or "nan" reads as 0. toNum also takes ".5" and "1e2", but
// still reads commas, inf, nan and fullwidth digits as 0.
TEST(StatFormulas, IntAndNumReadOnlyWhatTheySay)
{
    const struct {
        const char* text;
        long long asInt;
        double asNum;
    } cases[] = {
        {"", 0, 0},        {"30", 30, 30},     {" 7 ", 7, 7},       {"-3", -3, -3},   {"30.5", 0, 30.5},
        {"1,5", 0, 0},     {"3a", 0, 0},       {"inf", 0, 0},       {"nan", 0, 0},    {"１２", 0, 0},
        {".5", 0, 0.5},    {"1e2", 0, 100},
    };
    for (const auto& c : cases) {
        const QString text = QString::fromUtf8(c.text);
        EXPECT_EQ(toInt(text), c.asInt) << c.text;
        EXPECT_DOUBLE_EQ(toNum(text), c.asNum) << c.text;
    }
    // The decimal point stays "." whatever the locale says.
    const QLocale previous;
    QLocale::setDefault(QLocale(QLocale::German));
    EXPECT_DOUBLE_EQ(toNum(QStringLiteral("2.5")), 2.5);
    EXPECT_DOUBLE_EQ(toNum(QStringLiteral("2,5")), 0);
    // The default locale is restored so that later tests in the same process see the one they
    // started with.
    QLocale::setDefault(previous);
}

// 2.675 as a double lies just below 2.675, yet it prints 2.68. So R2 rounds the decimal value, and
// ties such as 0.125 and 0.375 go to the even last digit. formatNumber drops trailing zeros, so 12
// prints as "12" and 0.001 as "0".
TEST(StatFormulas, R2RoundsTiesToEvenAndPrintsShortest)
{
    const struct {
        double x;
        const char* text;
    } cases[] = {
        {0.125, "0.12"}, {0.375, "0.38"}, {2.675, "2.68"}, {52.87146763901549, "52.87"},
        {12, "12"},      {12.5, "12.5"},  {-0.125, "-0.12"}, {0.001, "0"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(formatNumber(R2(c.x)), QString::fromUtf8(c.text)) << c.x;
}

// Worked: c8 = c9 + c11 = 3 + 5 = 8. c17 = c3 × 30 = 240, and c19 = 240 / 30 = 8. c20 = c16 / c19
// = 1 / 8 = 0.125, which prints as 0.12. Cells whose divisor is 0 still hold "x".
TEST(StatFormulas, WardRowOfThirtyDays)
{
    QStringList row = rowWith(kWardColumns, {{3, "8"}, {9, "3"}, {11, "5"}, {16, "1"}, {18, "3"},
                                             {33, "x"}, {35, "x"}, {39, "x"}, {44, "x"}, {46, "x"}, {50, "x"}});
    calculateWardRow(row, QStringLiteral("30"));
    expectCells(row, {{8, "8"}, {7, "8"}, {17, "240"}, {19, "8"}, {20, "0.12"}, {21, "0.38"}, {22, "37.5"},
                      {23, "0.42"}, {24, "1"}, {30, "0"}});
    // Divisors of zero leave those cells as they were.
    expectCells(row, {{33, "x"}, {35, "x"}, {39, "x"}, {44, "x"}, {46, "x"}, {50, "x"}});
}

// Worked: c8 = 30 + 5 + 2 + 3 = 40. c22 = (30 + 5) / 40 = 87.5%. c21 = 107 / 40 = 2.675, which
// prints as 2.68. c23 = 305 / 310 = 98.39%.
TEST(StatFormulas, WardRowOfThirtyOneDays)
{
    QStringList row = rowWith(kWardColumns, {{3, "10"}, {9, "30"}, {10, "5"}, {11, "2"}, {12, "3"},
                                             {16, "305"}, {18, "107"}});
    calculateWardRow(row, QStringLiteral("31"));
    expectCells(row, {{8, "40"}, {19, "10"}, {20, "30.5"}, {21, "2.68"}, {23, "98.39"}, {22, "87.5"},
                      {27, "7.5"}});
}

// The second row has no figures in columns 9 to 12, so c8 is 0 and the cells divided by it keep
// their letters. c7 still gets c13 = 4, and c21 = 10 / 4 = 2.5 shows that c21 divides by c7. c33
// in the first row is 2 / 3, which prints as 66.67.
TEST(StatFormulas, WardEdgeCasesOfTheColumnTable)
{
    QStringList row = rowWith(kWardColumns, {{3, "20"}, {16, "540"}, {31, "3"}, {32, "2"}});
    calculateWardRow(row, QStringLiteral("30"));
    expectCells(row, {{17, "600"}, {19, "20"}, {20, "27"}, {23, "90"}, {33, "66.67"}});

    row = rowWith(kWardColumns, {{13, "4"}, {18, "10"}, {22, "a"}, {25, "b"}, {26, "c"}, {27, "d"}, {30, "e"}});
    calculateWardRow(row, QStringLiteral("30"));
    expectCells(row, {{8, "0"}, {7, "4"}, {21, "2.5"}, {22, "a"}, {25, "b"}, {26, "c"}, {27, "d"}, {30, "e"}});
}

TEST(StatFormulas, EveryColumnOnDistinctFigures)
{
    // Every typed column holds a figure of its own, so a formula that reads
    // a wrong column shows; every worked-out cell starts as "x", so one that
    // is left out, or written when its guard says not, shows too. The guard
    // rows put 0.5 (int() 0, num() 0.5) under every divisor test and 2.5
    // into a summed figure.
    const std::map<int, const char*> wardFigures = {
        {2, "41"},   {3, "25"},  {4, "5"},   {5, "12"},  {6, "3"},   {9, "6"},   {10, "4"},  {11, "2"},
        {12, "1"},   {13, "7"},  {14, "8"},  {15, "9"},  {16, "540"}, {18, "130"}, {28, "11"}, {29, "13"},
        {31, "16"},  {32, "14"}, {34, "15"}, {36, "24"}, {37, "17"}, {38, "18"}, {40, "19"}, {41, "21"},
        {42, "25"},  {43, "22"}, {45, "23"}, {47, "26"}, {48, "27"}, {49, "28"}};
    const std::map<int, const char*> outpatientFigures = {
        {4, "10"},  {5, "2"},   {6, "3"},   {7, "4"},   {8, "1"},   {9, "5"},   {10, "6"},  {11, "7"},
        {12, "8"},  {13, "9"},  {14, "11"}, {15, "12"}, {16, "13"}, {17, "14"}, {18, "3"},  {19, "15"}, {21, "16"}};
    // With 2.5 in c9, the whole-number sum drops it: c8 = 4 + 2 + 1 = 7 instead of 13, and c7 = 14
    // instead of 20.
    const std::map<int, const char*> wardGuards = {{9, "2.5"}, {5, "0.5"}, {31, "0.5"}, {36, "0.5"}, {48, "0.5"}, {42, "0.5"}};
    enum Kind { Entry, Summary, Outpatient };
    const struct {
        const char* what;
        Kind kind;
        std::map<int, const char*> changed;   ///< over the figures above
        std::map<int, const char*> expected;  ///< every other cell keeps its text
    } cases[] = {
        {"ward", Entry, {},
         {{8, "13"}, {7, "20"}, {17, "750"}, {19, "25"}, {20, "21.6"}, {21, "6.5"}, {22, "76.92"}, {23, "72"},
          {24, "0.8"}, {25, "46.15"}, {26, "30.77"}, {27, "7.69"}, {30, "84.62"}, {33, "87.5"}, {35, "125"},
          {39, "75"}, {44, "88"}, {46, "92"}, {50, "103.7"}}},
        {"ward guards", Entry, wardGuards,
         {{8, "7"}, {7, "14"}, {17, "750"}, {19, "25"}, {20, "21.6"}, {21, "9.29"}, {22, "92.86"}, {23, "72"},
          {24, "0.56"}, {25, "35.71"}, {26, "57.14"}, {27, "14.29"}, {30, "157.14"}, {44, "4400"}, {46, "4600"}}},
        {"ward summary", Summary, {{17, "700"}, {41, "x"}},
         {{8, "13"}, {7, "20"}, {19, "11.48"}, {20, "47.04"}, {21, "6.5"}, {22, "76.92"}, {23, "77.14"},
          {24, "1.74"}, {25, "46.15"}, {26, "30.77"}, {27, "7.69"}, {30, "84.62"}, {33, "87.5"}, {35, "125"},
          {39, "75"}, {41, "0.79"}, {44, "88"}, {46, "92"}, {50, "103.7"}}},
        {"outpatient", Outpatient, {}, {{3, "20"}, {2, "40"}, {20, "2.22"}}},
        {"outpatient guards", Outpatient, {{5, "2.5"}, {18, "0.5"}}, {{3, "18"}, {2, "38"}, {20, "12.67"}}},
    };
    // Worked-out cells start as "x" and typed cells hold their figures. expected copies the row
    // before the listed cells are overlaid, so every unlisted cell must keep its text exactly.
    for (const auto& c : cases) {
        const bool ward = c.kind != Outpatient;
        const int columns = ward ? kWardColumns : kOutpatientColumns;
        QStringList row = rowWith(columns, {{0, QStringLiteral("00001")}, {1, QStringLiteral("内科")}});
        for (int col = 2; col < columns; ++col) {
            if (isWorkedOut(col, ward))
                row[col] = QStringLiteral("x");
        }
        for (const auto& [col, text] : ward ? wardFigures : outpatientFigures)
            row[col] = QString::fromUtf8(text);
        for (const auto& [col, text] : c.changed)
            row[col] = QString::fromUtf8(text);
        QStringList expected = row;
        for (const auto& [col, text] : c.expected)
            expected[col] = QString::fromUtf8(text);

        if (c.kind == Outpatient)
            calculateOutpatientRow(row);
        else
            calculateWardRow(row, c.kind == Entry ? QStringLiteral("30") : QStringLiteral("61"),
                             c.kind == Entry ? WardMode::Entry : WardMode::Summary);
        for (int col = 0; col < columns; ++col)
            EXPECT_EQ(row[col], expected[col]) << c.what << ", column " << col;
    }
}

// c3 × 31 and c9 + c10 would exceed 64 bits, so c17 and c8 keep their old text. c7 then reads
// "old8" as 0 and gets 0 + c13 = 5. The outpatient row behaves the same way: c4 + c5 overflows, c3
// is kept, and c2 becomes 0 + c9 = 2.
TEST(StatFormulas, WholeNumbersThatWouldLeaveSixtyFourBitsKeepTheirCells)
{
    const QString huge = QStringLiteral("999999999999999999");  // 18 digits
    const QString largest = QStringLiteral("9000000000000000000");
    QStringList row = rowWith(kWardColumns, {{3, huge}, {9, largest}, {10, largest}, {13, "5"},
                                             {7, "old7"}, {8, "old8"}, {17, "old17"}});
    calculateWardRow(row, QStringLiteral("31"));
    // c7 reads the kept "old8" as 0, as it would read any text that is not a whole number.
    expectCells(row, {{8, "old8"}, {7, "5"}, {17, "old17"}});

    row = rowWith(kOutpatientColumns, {{4, largest}, {5, largest}, {9, "2"}, {3, "old3"}});
    calculateOutpatientRow(row);
    expectCells(row, {{3, "old3"}, {2, "2"}});

    // Within the bound the same sums and product are exact.
    row = rowWith(kWardColumns, {{3, "999999999999"}, {9, "999999999999"}, {10, "999999999999"},
                                 {11, "999999999999"}, {12, "999999999999"}, {13, "999999999999"}});
    calculateWardRow(row, QStringLiteral("31"));
    // 4 × 999999999999 = 3999999999996; adding c13 gives 4999999999995; that × 31 is
    // 30999999999969.
    expectCells(row, {{8, "3999999999996"}, {7, "4999999999995"}, {17, "30999999999969"}});
    EXPECT_TRUE(isWithinFigureLimit(QStringLiteral("-999999999999.99")));
    EXPECT_FALSE(isWithinFigureLimit(QStringLiteral("1000000000000")));
    EXPECT_FALSE(isWithinFigureLimit(huge));
}

TEST(StatFormulas, OutpatientRow)
{
    QStringList row = rowWith(kOutpatientColumns, {{4, "10"}, {5, "2"}, {6, "3"}, {7, "4"}, {8, "1"},
                                                   {9, "5"}, {11, "1"}, {12, "2"}, {18, "2"}});
    calculateOutpatientRow(row);
    expectCells(row, {{3, "20"}, {2, "28"}, {20, "2.33"}});

    row = rowWith(kOutpatientColumns, {{4, "3"}, {18, "4"}});
    calculateOutpatientRow(row);
    expectCells(row, {{3, "3"}, {2, "3"}, {20, "0.12"}});

    // With c18 empty the divisor of c20 is 0, so "old" stays.
    row = rowWith(kOutpatientColumns, {{4, "3"}, {20, "old"}});
    calculateOutpatientRow(row);
    expectCells(row, {{20, "old"}});
}

// c17 is summed and kept at 658, and c19 = 658 / 60 = 10.9667, which prints as 10.97. c20 = 580 /
// 10.97 = 52.871, which prints as 52.87: it divides by the rounded c19, since the unrounded one
// would give 52.89. c41 = c40 / c36 = 10 / 4 = 2.5.
TEST(StatFormulas, WardSummaryKeepsTheSummedBedDaysAndWorksOutPreOperativeDays)
{
    QStringList row = rowWith(kWardColumns, {{3, "12"}, {9, "38"}, {10, "11"}, {11, "1"}, {12, "1"}, {13, "3"},
                                             {16, "580"}, {17, "658"}, {18, "390"}, {31, "4"}, {32, "3"},
                                             {36, "4"}, {40, "10"}});
    calculateWardRow(row, QStringLiteral("60"), WardMode::Summary);
    expectCells(row, {{8, "51"}, {7, "54"}, {17, "658"}, {19, "10.97"}, {20, "52.87"}, {21, "7.22"},
                      {22, "96.08"}, {23, "88.15"}, {24, "4.92"}, {33, "75"}, {41, "2.5"}});
}

TEST(StatFormulas, NumberRowsGiveExactlyWhatTheTextRowsGive)
{
    // Sums of whole counts and of two-decimal figures (0.1 + 0.2 and the
    // like, which no cell text can hold), zero divisors, negative entries,
    // ties of the rounding and numbers too large for plain digits.
    const double pieces[] = {0, 1, 3, 7, 12, 30.5, 0.1, 0.2, 0.125, 2.675, 66.67, -4, 1e-7, 1234567.89, 3e15};
    // A fixed seed makes every trial repeat exactly, so a failure message's trial number can be
    // rerun.
    std::mt19937 random(20240229);
    std::uniform_int_distribution<int> pick(0, int(std::size(pieces)) - 1);
    std::uniform_int_distribution<int> months(0, 4);
    for (int trial = 0; trial < 1000; ++trial) {
        std::vector<double> figures(49);
        // Each figure is the sum of 0 to 4 pieces, so fractions, negatives, 3e15 and float sums
        // such as 0.1 + 0.2 all occur.
        for (double& figure : figures)
            for (int m = months(random); m > 0; --m)
                figure += pieces[pick(random)];
        double day = 0;
        // Every seventh trial, the day count is a random sum of pieces, which may be 0, negative
        // or fractional. Otherwise it is 0, 30, 60, 90 or 120.
        for (int m = months(random); m > 0; --m)
            day += trial % 7 == 0 ? pieces[pick(random)] : 30;

        std::vector<double> ward = figures;
        calculateWardFigures(ward, day, WardMode::Summary);
        const std::vector<double> wardText = calculateViaTexts(figures, day, WardMode::Summary);
        std::vector<double> outpatient = figures;
        calculateOutpatientFigures(outpatient);
        // Passing no ward mode, std::nullopt, makes calculateViaTexts compute the outpatient
        // formulas. Those results are compared with the figures that calculateOutpatientFigures
        // computed directly.
        const std::vector<double> outpatientText = calculateViaTexts(figures, day, std::nullopt);
        for (std::size_t k = 0; k < figures.size(); ++k) {
            // ASSERT stops at the first mismatch so that one bad trial does not flood the output.
            ASSERT_EQ(ward[k], wardText[k]) << "trial " << trial << ", ward nV" << k + 1;
            ASSERT_EQ(outpatient[k], outpatientText[k]) << "trial " << trial << ", outpatient nV" << k + 1;
        }
    }
}
