/*
 * Tests that a null variant and an empty variant stay distinct, and how var::equals compares
 * values of mixed types.
 */
#include "Variants.h"

#include <gtest/gtest.h>

using namespace platform;

TEST(Variants, NullIsApartFromEmpty)
{
    EXPECT_TRUE(var::isNull(var::null()));
    EXPECT_FALSE(var::isEmpty(var::null()));
    EXPECT_TRUE(var::isEmpty(QVariant()));
    EXPECT_FALSE(var::isNull(QVariant()));
    EXPECT_TRUE(var::isNull(QVariant(QMetaType::fromType<QString>())));  // a typed null from SQL
    EXPECT_FALSE(var::isNull(QVariant(QString())));                      // an empty text is a value
}

TEST(Variants, Equality)
{
    struct Case { QVariant a, b; bool equal; };
    // Numbers compare by value across types, and digit text equals the matching number, but text
    // comparison is case-sensitive and null equals only null.
    const Case cases[] = {
        {var::null(), var::null(), true},
        {var::null(), QVariant(), false},
        {QVariant(), QVariant(), true},
        {QVariant(0), var::null(), false},
        {QVariant(3), QVariant(3.0), true},
        {QVariant(qlonglong(7)), QVariant(7), true},
        {QVariant(QStringLiteral("12")), QVariant(12), true},
        {QVariant(QStringLiteral("abc")), QVariant(0), false},
        {QVariant(QStringLiteral("a")), QVariant(QStringLiteral("A")), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(var::equals(c.a, c.b), c.equal) << c.a.toString().toStdString() << " vs " << c.b.toString().toStdString();
}
