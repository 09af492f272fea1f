#include "common/currency_routines.h"

#include "qstring_printer.h"

#include <gtest/gtest.h>

#include <QLocale>

#include <cmath>
#include <limits>
#include <stdexcept>

namespace
{

struct AmountCase {
    const char *text; // UTF-8
    double value;
};

} // namespace

TEST(ParseAmount, StatementTexts)
{
    const AmountCase cases[] = {
        {"−1 234,56", -1234.56}, // minus sign U+2212
        {"-1 234,56", -1234.56},
        {"+12.", 12},
        {"12,", 12},
        {"abc", 0},
        {"", 0},
        {"   ", 0},
        {"1234.56", 1234.56},
        {"1234,56", 1234.56},
        {"-0,01", -0.01},
        {"1'234.50", 1234.50},
        {"1 000 000", 1000000},
        {"+-5", -5}, // a value already negative stays negative
        {"--5", -5},
        {"-", 0},
        {"+", 0},
        {".", 0},
        {"12abc", 0},
        {"1e3", 0},
        {"inf", 0},
        {"nan", 0},
        {"0x1A", 0},
        {"١٢", 0}, // digits of another script
        {"12-", 0},
        {"1.2.3", 0}, // not a grouping: unreadable
    };
    for (const auto &c : cases)
        EXPECT_DOUBLE_EQ(ParseAmount(QString::fromUtf8(c.text)), c.value) << c.text;
}

// Foreign texts that the first form read wrongly.
TEST(ParseAmount, SeparatorsInEitherRole)
{
    const AmountCase cases[] = {
        {".50", 0.50},
        {",50", 0.50},
        {"-.50", -0.50},
        {"+,5", 0.5},
        {"1.234,56", 1234.56},
        {"1,234.56", 1234.56},
        {"-1.234.567,89", -1234567.89},
        {"1,234,567.89", 1234567.89},
        {"1.234.567", 1234567},
        {"1,234,567", 1234567},
        {"1 234,56", 1234.56}, // no-break space U+00A0
        {"1 234,56", 1234.56}, // narrow no-break space U+202F
        {"\t1234,56\r\n", 1234.56},
        {"1.234,", 1234},
    };
    for (const auto &c : cases)
        EXPECT_DOUBLE_EQ(ParseAmount(QString::fromUtf8(c.text)), c.value) << c.text;
}

TEST(ParseAmount, HugeAndMalformedTextGiveZero)
{
    EXPECT_EQ(ParseAmount(QString(100000, u'9')), 0.0);
    EXPECT_EQ(ParseAmount(QStringLiteral("99999999999999999999")), 0.0);
    EXPECT_EQ(ParseAmount(QString(5000, u'.')), 0.0);
    EXPECT_EQ(ParseAmount(QString(5000, u',') + u'1'), 0.0);
    EXPECT_EQ(ParseAmount(QString(QChar(0xD800))), 0.0);
    EXPECT_DOUBLE_EQ(ParseAmount(QStringLiteral("900000000000000")), 9e14);
}

TEST(ParseAmount, MoneyFormIsExact)
{
    EXPECT_EQ(ParseAmountMoney(QStringLiteral("-1 234,56")).raw(), -12345600);
    EXPECT_EQ(ParseAmountMoney(QStringLiteral("1.234,5678")).raw(), 12345678);
    EXPECT_EQ(ParseAmountMoney(QStringLiteral("0.00005")).raw(), 0); // tie to even
    EXPECT_EQ(ParseAmountMoney(QStringLiteral("0.00015")).raw(), 2);
    EXPECT_EQ(ParseAmountMoney(QStringLiteral(".50")).raw(), 5000);
    EXPECT_EQ(ParseAmountMoney(QStringLiteral("garbage")).raw(), 0);
    EXPECT_EQ(ParseAmountMoney(QString(100000, u'9')).raw(), 0);
}

TEST(TextToCurrency, EitherDecimalConvention)
{
    EXPECT_EQ(TextToCurrency(QStringLiteral("12,34")).raw(), 123400);
    EXPECT_EQ(TextToCurrency(QStringLiteral("12.34")).raw(), 123400);
    EXPECT_EQ(TextToCurrency(QStringLiteral("-0,5")).raw(), -5000);
    EXPECT_EQ(TextToCurrency(QStringLiteral(" 3 ")).raw(), 30000);
    EXPECT_EQ(TextToCurrency(QStringLiteral("4,12345")).raw(), 41234); // half even at four decimals
    EXPECT_EQ(TextToCurrency(QStringLiteral("12.34"), u',').raw(), 123400);
    EXPECT_EQ(TextToCurrency(QStringLiteral("12,34"), u',').raw(), 123400);
}

TEST(TextToCurrency, Failures)
{
    for (const char *bad : {"", "abc", "1,234.56", "1.2.3", "12 34", "1e3"})
        EXPECT_THROW(TextToCurrency(QString::fromUtf8(bad)), std::runtime_error) << bad;
    try {
        TextToCurrency(QStringLiteral("12,3x"));
        FAIL() << "no exception";
    } catch (const std::runtime_error &e) {
        EXPECT_EQ(QString::fromUtf8(e.what()), QStringLiteral("Nieprawidłowa kwota: 12,3x"));
    }
    try {
        TextToCurrency(QStringLiteral("1"), u'\'');
        FAIL() << "no exception";
    } catch (const std::runtime_error &e) {
        EXPECT_STREQ(e.what(), "Invalid decimal symbol");
    }
}

TEST(CurrencyToSQL, TwoDecimalsWithPoint)
{
    struct Case {
        qint64 raw;
        const char *sql;
    };
    const Case cases[] = {
        {-12345000, "-1234.50"}, {0, "0.00"},
        {10000, "1.00"},         {12350, "1.24"},
        {12250, "1.22"},         {-12350, "-1.24"},
        {-50, "0.00"},           {-51, "-0.01"},
        {99999950, "10000.00"},  {123456789012, "12345678.90"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(CurrencyToSQL(Money::fromRaw(c.raw)), QString::fromUtf8(c.sql)) << c.raw;
}

TEST(CurrencyToSQL, PointWhateverTheLocale)
{
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::Polish, QLocale::Poland));
    EXPECT_EQ(CurrencyToSQL(Money::fromRaw(-12345000)), QStringLiteral("-1234.50"));
    EXPECT_EQ(FloatToSQL(1.5, 2), QStringLiteral("1.50"));
    QLocale::setDefault(before);
}

TEST(FloatToSQL, FixedNotation)
{
    EXPECT_EQ(FloatToSQL(1.5, 0), QStringLiteral("1.50"));
    EXPECT_EQ(FloatToSQL(1.5, -3), QStringLiteral("1.50"));
    EXPECT_EQ(FloatToSQL(3.14159, 4), QStringLiteral("3.1416"));
    EXPECT_EQ(FloatToSQL(-1234567.891, 2), QStringLiteral("-1234567.89"));
    EXPECT_EQ(FloatToSQL(1e20, 1), QStringLiteral("100000000000000000000.0"));
    EXPECT_EQ(FloatToSQL(std::numeric_limits<double>::quiet_NaN(), 2), QStringLiteral("0.00"));
    EXPECT_EQ(FloatToSQL(std::numeric_limits<double>::infinity(), 3), QStringLiteral("0.000"));
}

TEST(CurrencyToText, PolishForm)
{
    const QString nb(QChar(0x00A0));
    EXPECT_EQ(CurrencyToText(Money::fromRaw(12345000)),
              QStringLiteral("1") + nb + QStringLiteral("234,50 PLN"));
    EXPECT_EQ(CurrencyToText(Money::fromRaw(12345000), QStringLiteral("EUR")),
              QStringLiteral("1") + nb + QStringLiteral("234,50 EUR"));
    EXPECT_EQ(CurrencyToText(Money::fromRaw(-12345678900)),
              QStringLiteral("-1") + nb + QStringLiteral("234") + nb + QStringLiteral("567,89 PLN"));
    EXPECT_EQ(CurrencyToText(Money()), QStringLiteral("0,00 PLN"));
    EXPECT_EQ(CurrencyToText(Money::fromRaw(9999000)), QStringLiteral("999,90 PLN"));
    EXPECT_EQ(CurrencyToText(Money::fromRaw(-40)), QStringLiteral("0,00 PLN")); // no "-0,00"
    EXPECT_EQ(CurrencyToText(Money::fromRaw(100000000), QStringLiteral(" zł ")),
              QStringLiteral("10") + nb + QStringLiteral("000,00  zł"));
}

// The decimal mark is the process's own: Polish until a program sets "." (Kasomir), the grouping
// stays the no-break space, and the statement values keep "." whatever it is.
TEST(CurrencyToText, ProcessDecimalSeparator)
{
    const QString nb(QChar(0x00A0));
    EXPECT_EQ(DecimalSeparator(), PolishDecimalSeparator());
    EXPECT_EQ(PolishDecimalSeparator(), QChar(u','));
    SetDecimalSeparator(u'.');
    EXPECT_EQ(CurrencyToText(Money::fromUnits(-50)), QStringLiteral("-50.00 PLN"));
    EXPECT_EQ(CurrencyToText(Money::fromRaw(12345000), QStringLiteral("EUR")),
              QStringLiteral("1") + nb + QStringLiteral("234.50 EUR"));
    EXPECT_EQ(CurrencyToSQL(Money::fromRaw(-12345000)), QStringLiteral("-1234.50"));
    SetDecimalSeparator(PolishDecimalSeparator());
    EXPECT_EQ(CurrencyToText(Money::fromUnits(-50)), QStringLiteral("-50,00 PLN"));
}

TEST(Rounding, TruncRound)
{
    struct Case {
        double x;
        qint64 result;
    };
    const Case cases[] = {
        {0, 0},   {1, 1},     {1.4, 1},  {1.5, 1},   {1.98, 1},   {2.0, 2},
        {-1, -1}, {-1.2, -2}, {3.49, 3}, {-0.5, -1}, {10.01, 10},
    };
    for (const auto &c : cases)
        EXPECT_EQ(TruncRound(c.x), c.result) << c.x;
    EXPECT_EQ(TruncRound(std::numeric_limits<double>::quiet_NaN()), 0);
    EXPECT_EQ(TruncRound(1e300), std::numeric_limits<qint64>::max());
}

TEST(Rounding, RoundHalfUp)
{
    struct Case {
        double x;
        qint64 result;
    };
    const Case cases[] = {
        {2.5, 3}, {-2.5, -3}, {2.4, 2}, {-2.4, -2}, {0.5, 1}, {3.0, 3}, {2.75, 3}, {-0.49, 0},
    };
    for (const auto &c : cases)
        EXPECT_EQ(RoundHalfUp(c.x), c.result) << c.x;
}

TEST(Rounding, SignHelpers)
{
    EXPECT_EQ(NegativeOf(5.0), -5.0);
    EXPECT_EQ(NegativeOf(-5.0), -5.0);
    EXPECT_TRUE(IsNotPositive(0.0));
    EXPECT_TRUE(IsNotPositive(-0.01));
    EXPECT_FALSE(IsNotPositive(0.01));
}
