// The calculator without its window: key sequences and what the display shows, and the amount a
// confirmed display gives back to its field.
#include "core/credit/calculator.h"

#include <gtest/gtest.h>
#include <limits>
#include <ostream>

namespace {

struct KeyCase {
    double preset;
    const char *keys; // '=' equals, 'C' clear
    const char *display;
};

std::ostream &operator<<(std::ostream &os, const KeyCase &c)
{
    return os << c.preset << " then \"" << c.keys << "\" -> " << c.display;
}

class CalculatorKeys : public ::testing::TestWithParam<KeyCase> {};

TEST_P(CalculatorKeys, DisplayAfterTheKeys)
{
    const KeyCase &c = GetParam();
    TCalculator calculator(c.preset);
    for (const char *k = c.keys; *k; ++k)
        EXPECT_TRUE(calculator.pressKey(QChar::fromLatin1(*k))) << *k;
    EXPECT_EQ(calculator.display().toStdString(), std::string(c.display));
}

INSTANTIATE_TEST_SUITE_P(
    Sequences, CalculatorKeys,
    ::testing::Values(
        KeyCase{0, "", "0"},
        KeyCase{0, "12.5", "12.5"},
        KeyCase{0, "12.5x2=", "25"},
        KeyCase{0, "1..5", "1.5"},              // a second separator is ignored
        KeyCase{0, "1,5", "1.5"},               // "," is the separator too
        KeyCase{100, "5", "1005"},              // digits append to a preloaded value
        KeyCase{0, "10-4-1=", "5"},             // the second "-" first completes 10 - 4
        KeyCase{0, "2+3+4=", "9"},              // a chain accumulates
        KeyCase{0, "2+3==", "5"},               // the first "=" clears the pending operation
        KeyCase{0, "2+3=7", "57"},              // digits append to a result
        KeyCase{0, "0.1+0.2=", "0.3"},          // 15 significant digits
        KeyCase{0, "1/3=", "0.333333333333333"},
        KeyCase{0, "1:3=", "0.333333333333333"},
        KeyCase{0, "6*7=", "42"},
        KeyCase{0, "6X7=", "42"},
        KeyCase{0, "2+", "0"},                  // an operation leaves "0" for the next number
        KeyCase{0, "2+3C", "0"},                // clear
        KeyCase{0, "2+3C4=", "4"},              // clear drops the pending operation
        KeyCase{0, "5/0=", "0"},                // division by zero shows 0 ...
        KeyCase{0, "5/0=+1=", "1"},             // ... and nothing of it is pending
        KeyCase{0, "5/0+2=", "2"},
        KeyCase{0, "0007", "7"},
        KeyCase{-120, "=", "-120"},
        KeyCase{-120, "+20=", "-100"},
        KeyCase{12.5, ".", "12.5"},
        KeyCase{0, "99999999x99999999=", "9.9999998e+15"},
        KeyCase{0, "3-5=", "-2"}));

TEST(Calculator, KeysThatAreNoKeysChangeNothing)
{
    TCalculator calculator(7);
    EXPECT_FALSE(calculator.pressKey(u'a'));
    EXPECT_FALSE(calculator.pressKey(u' '));
    EXPECT_EQ(calculator.display(), QStringLiteral("7"));
}

TEST(Calculator, StateAfterAnOperation)
{
    TCalculator calculator;
    calculator.pressKey(u'8');
    calculator.pressKey(u'-');
    EXPECT_EQ(calculator.firstOperand(), 8);
    EXPECT_EQ(calculator.currentValue(), 0);
    EXPECT_EQ(calculator.pendingOperation(), QChar(u'-'));
    calculator.pressKey(u'3');
    EXPECT_EQ(calculator.currentValue(), 3);
    calculator.pressKey(u'=');
    EXPECT_TRUE(calculator.pendingOperation().isNull());
    EXPECT_EQ(calculator.firstOperand(), 8); // kept after "="
    calculator.pressKey(u'C');
    EXPECT_EQ(calculator.firstOperand(), 8); // kept after clear
}

TEST(Calculator, OverflowShowsZeroNotInfinity)
{
    TCalculator calculator;
    calculator.setDisplay(QStringLiteral("1e308"));
    calculator.pressKey(u'x');
    calculator.setDisplay(QStringLiteral("1e308"));
    calculator.pressKey(u'=');
    EXPECT_EQ(calculator.display(), QStringLiteral("0"));
}

TEST(Calculator, GeneralFormat)
{
    EXPECT_EQ(TCalculator::GeneralFormat(0), QStringLiteral("0"));
    EXPECT_EQ(TCalculator::GeneralFormat(-0.0), QStringLiteral("0"));
    EXPECT_EQ(TCalculator::GeneralFormat(1234567.89), QStringLiteral("1234567.89"));
    EXPECT_EQ(TCalculator::GeneralFormat(-80), QStringLiteral("-80"));
    EXPECT_EQ(TCalculator::GeneralFormat(std::numeric_limits<double>::infinity()), QStringLiteral("0"));
    EXPECT_EQ(TCalculator::GeneralFormat(std::numeric_limits<double>::quiet_NaN()), QStringLiteral("0"));
}

TEST(CalculatorAmount, WithinTheRangeTheDisplayIsTheAmount)
{
    const Money lo = Money::fromUnits(-999999999), hi = Money::fromUnits(999999999);
    EXPECT_EQ(CalculatorAmount(QStringLiteral("12.5"), lo, hi), Money::fromRaw(125000));
    EXPECT_EQ(CalculatorAmount(QStringLiteral("-80"), lo, hi), Money::fromUnits(-80));
    EXPECT_EQ(CalculatorAmount(QStringLiteral("0.3"), lo, hi), Money::fromRaw(3000));
    EXPECT_EQ(CalculatorAmount(QStringLiteral("999999999"), lo, hi), hi);
}

TEST(CalculatorAmount, BeyondTheRangeNothing)
{
    const Money lo = Money::fromUnits(-999999999), hi = Money::fromUnits(999999999);
    EXPECT_FALSE(CalculatorAmount(QStringLiteral("1000000000"), lo, hi));
    EXPECT_FALSE(CalculatorAmount(QStringLiteral("-1000000000"), lo, hi));
    EXPECT_FALSE(CalculatorAmount(QStringLiteral("9.9999998e+15"), lo, hi));
    EXPECT_FALSE(CalculatorAmount(QStringLiteral("1e300"), MinimumAmount(), MaximumAmount()));
    EXPECT_FALSE(CalculatorAmount(QStringLiteral("inf"), MinimumAmount(), MaximumAmount()));
    EXPECT_FALSE(CalculatorAmount(QStringLiteral("nan"), MinimumAmount(), MaximumAmount()));
    EXPECT_TRUE(CalculatorAmount(QStringLiteral("900000000000000"), MinimumAmount(), MaximumAmount()));
}

} // namespace
