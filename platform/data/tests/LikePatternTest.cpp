// A typed LIKE prefix matches the values that begin with it, and nothing
// more, on the database itself (both engines).
#include "TestDb.h"

#include "LikePattern.h"

#include <gtest/gtest.h>

using clinictest::TestDb;

TEST(LikePattern, ATypedPrefixMatchesOnlyValuesBeginningWithIt)
{
    TestDb db{QStringLiteral(
        "create table Q (s text);"
        "insert into Q values ('100%a'), ('100xa'), ('100'), ('A_1'), ('AB1'), ('a_2'), ('[x]1'), ('x1'),"
        " ('C:\\dir'), ('C:\\\\dir'), ('C:/dir'), ('');")};
    const struct {
        const char* typed;
        int matches;
    } cases[] = {
        {"100%", 1},    // not 100xa, not 100
        {"A_", 2},      // A_1 and a_2 (case as the column compares it), not AB1
        {"[x]", 1},     // not a character class
        {"C:\\", 2},    // one backslash typed: both C:\dir and C:\\dir
        {"C:\\\\", 1},  // two typed: only C:\\dir
        {"", 12},       // nothing typed: every row
        {"%", 0},       // unescaped, every row would match
        {"zz", 0},
    };
    for (const auto& c : cases) {
        const QString typed = QString::fromUtf8(c.typed);
        const platform::LikePattern like = platform::likePrefix(typed);
        EXPECT_EQ(db.scalar(QStringLiteral("select count(*) from Q where s like :p") + like.escapeClause,
                            {{QStringLiteral("p"), like.value}})
                      .toInt(),
                  c.matches)
            << c.typed;
    }
    EXPECT_EQ(platform::escapeLike(QStringLiteral("a%b_c[d\\e")), QStringLiteral("a\\%b\\_c\\[d\\\\e"));
}
