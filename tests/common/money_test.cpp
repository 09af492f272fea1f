#include "common/money.h"

#include <gtest/gtest.h>

TEST(Money, DecimalTextRoundTripAndHalfEven)
{
    struct Case { const char *in; qint64 raw; const char *out; };
    const Case cases[] = {
        {"0", 0, "0.0000"},
        {"-1234.5", -12345000, "-1234.5000"},
        {"1.00005", 10000, "1.0000"},   // tie, even stays
        {"1.00015", 10002, "1.0002"},   // tie, odd goes up
        {"1.000051", 10001, "1.0001"},  // beyond the tie
        {".5", 5000, "0.5000"},
        {"+3", 30000, "3.0000"},
    };
    for (const auto &c : cases) {
        auto m = Money::fromDecimalText(QString::fromLatin1(c.in));
        ASSERT_TRUE(m.has_value()) << c.in;
        EXPECT_EQ(m->raw(), c.raw) << c.in;
        EXPECT_EQ(m->toDecimalText(), QString::fromLatin1(c.out)) << c.in;
    }
    for (const char *bad : {"", "abc", "1,5", "1.2.3", "-", "."})
        EXPECT_FALSE(Money::fromDecimalText(QString::fromLatin1(bad)).has_value()) << bad;
}

TEST(Money, CentsRoundingAndFactor)
{
    EXPECT_EQ(Money::fromRaw(12350).roundedToCents().raw(), 12400);  // 1.2350 -> 1.24
    EXPECT_EQ(Money::fromRaw(12250).roundedToCents().raw(), 12200);  // 1.2250 -> 1.22
    EXPECT_EQ(Money::fromRaw(-12350).roundedToCents().raw(), -12400);
    EXPECT_EQ(Money::fromRaw(-12251).roundedToCents().raw(), -12300);
    EXPECT_EQ(Money::fromRaw(12345).toDecimalText(2), QStringLiteral("1.23"));
    EXPECT_EQ(Money::fromDouble(0.1).raw(), 1000);
    EXPECT_EQ(Money::fromDouble(-2.00005).raw(), -20000);
    EXPECT_EQ((Money::fromUnits(100) * 4.25).raw(), 4250000);
}

TEST(Money, DecimalTextOutOfRangeIsRefused)
{
    EXPECT_EQ(Money::fromDecimalText(QStringLiteral("922337203685476.9999"))->raw(), 9223372036854769999);
    EXPECT_FALSE(Money::fromDecimalText(QStringLiteral("922337203685479")).has_value());
    EXPECT_FALSE(Money::fromDecimalText(QStringLiteral("-922337203685479.5")).has_value());
    EXPECT_FALSE(Money::fromDecimalText(QString(40, u'9')).has_value());
}
