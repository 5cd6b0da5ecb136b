// The figure rule without a window: which columns are counts and which
// rates, and which typed texts each takes.
#include "FigureRule.h"

#include "QStringPrinter.h"

#include <gtest/gtest.h>

namespace figures = statfold::figures;

TEST(FigureRule, CountsAreWholeAndRatesMayHoldDecimals)
{
    // Which columns are counts: the typed and summed figures; the rates, the
    // averages and the typed averages 术前占床平均天数 and 医生人均时诊疗标准 are not.
    for (const int column : {2, 3, 7, 8, 9, 17, 18, 40, 49})
        EXPECT_EQ(figures::kindOf(column, true), figures::Kind::Count) << column;
    for (const int column : {19, 22, 33, 41, 50})
        EXPECT_EQ(figures::kindOf(column, true), figures::Kind::Rate) << column;
    for (const int column : {2, 3, 4, 9, 18, 19})
        EXPECT_EQ(figures::kindOf(column, false), figures::Kind::Count) << column;
    for (const int column : {20, 21})
        EXPECT_EQ(figures::kindOf(column, false), figures::Kind::Rate) << column;

    const struct {
        const char* typed;
        const char* cleaned;
        bool count;  ///< a count column takes it
        bool rate;   ///< a rate column takes it
    } cases[] = {
        {"30", "30", true, true},
        {" 30 ", "30", true, true},
        {"３０", "30", true, true},
        {"１２．５", "12.5", false, true},
        {"", "", true, true},
        {"0", "0", true, true},
        {"30.5", "30.5", false, true},
        {"1e2", "1e2", false, false},
        {"45.", "45.", false, false},
        {".5", ".5", false, false},
        {"-5", "-5", false, false},
        {"+5", "+5", false, false},
        {"abc", "abc", false, false},
        {"1,000", "1,000", false, false},
        {"999999999999", "999999999999", true, true},
        {"1000000000000", "1000000000000", false, false},
    };
    const QString section = QStringLiteral("内科");
    const QString caption = QStringLiteral("治愈数");
    for (const auto& c : cases) {
        const QString text = figures::cleaned(QString::fromUtf8(c.typed));
        EXPECT_EQ(text, QString::fromUtf8(c.cleaned)) << c.typed;
        const QString asCount = figures::refusal(text, figures::Kind::Count, section, caption);
        const QString asRate = figures::refusal(text, figures::Kind::Rate, section, caption);
        EXPECT_EQ(asCount.isEmpty(), c.count) << c.typed << " " << asCount.toStdString();
        EXPECT_EQ(asRate.isEmpty(), c.rate) << c.typed << " " << asRate.toStdString();
        if (!c.count) {
            EXPECT_TRUE(asCount.startsWith(QStringLiteral("科室[内科]的“治愈数”"))) << asCount.toStdString();
        }
    }
    EXPECT_EQ(figures::refusal(QStringLiteral("30.5"), figures::Kind::Count, section, caption),
              QStringLiteral("科室[内科]的“治愈数”须是不小于 0 的整数，现为“30.5”。"));
}
