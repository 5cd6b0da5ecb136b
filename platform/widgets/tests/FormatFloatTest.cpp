#include "FormatFloat.h"

#include <gtest/gtest.h>

using platform::formatFloat;

namespace {

struct Case {
    const char* format;
    double value;
    const char* expected;
};

// The footer default first, then the rest of the picture language.
const Case kCases[] = {
    {",0.00;-,0.00", 1234.5, "1,234.50"},
    {",0.00;-,0.00", -2, "-2.00"},
    {",0.00;-,0.00", 0, "0.00"},
    {",0.00;-,0.00", -1234567.5, "-1,234,567.50"},
    {",0.00;-,0.00", 999.995, "1,000.00"},
    {",0.00;-,0.00", -0.001, "0.00"},          // rounds to zero: no minus sign
    {"0.00", -3.25, "-3.25"},                   // no negative section: minus added
    {"0.00", 1.005, "1.01"},                    // half away from zero on decimal digits
    {"0", 2.5, "3"},
    {"0", -2.5, "-3"},
    {"000", 7, "007"},
    {"#,##0.##", 1234.5, "1,234.5"},
    {"#,##0.##", 1234, "1,234"},
    {"#.##", 0.5, ".5"},
    {".00", 12.5, "12.50"},
    {"0.00;(0.00)", -5, "(5.00)"},
    {"0.00;;'zero'", 0, "zero"},
    {"0.00;;", 0, "0.00"},                      // empty zero section: the positive one
    {"0.00元", 3, "3.00元"},
    {"\"¥\"#,##0.00", 1234, "¥1,234.00"},
    {"'a;b' 0", 4, "a;b 4"},                    // ';' inside quotes is literal
    {"0.000", 1e-7, "0.000"},
    {",0", 1000000, "1,000,000"},
    {"", 0.1, "0.1"},                           // no picture: general form
};

}  // namespace

TEST(FormatFloat, PictureTable)
{
    for (const Case& c : kCases) {
        EXPECT_EQ(formatFloat(QString::fromUtf8(c.format), c.value), QString::fromUtf8(c.expected))
            << "format \"" << c.format << "\" value " << c.value;
    }
}
