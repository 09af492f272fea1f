#include "core/investments/rate_file_reader.h"

#include <gtest/gtest.h>

namespace {

Money M(const char *text) { return *Money::fromDecimalText(QString::fromLatin1(text)); }

struct GoodCase {
    const char *name;
    const char *file;
    const char *symbol;
    const char *buy;
    const char *sell;
};

class GoodRateFile : public ::testing::TestWithParam<GoodCase> {};

TEST_P(GoodRateFile, GivesOneRate)
{
    const GoodCase &c = GetParam();
    const RateFileContents contents = ParseRateFile(QString::fromUtf8(c.file));
    ASSERT_EQ(contents.rates.size(), 1) << c.name;
    EXPECT_TRUE(contents.skipped.isEmpty()) << c.name;
    EXPECT_EQ(contents.rates[0].symbol, QString::fromLatin1(c.symbol)) << c.name;
    EXPECT_EQ(contents.rates[0].buy, M(c.buy)) << c.name;
    EXPECT_EQ(contents.rates[0].sell, M(c.sell)) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GoodRateFile,
    ::testing::Values(
        GoodCase{"plain", "{\nNAME=USD\nDATE=2008-03-05\nBUY VALUE=3.0000\nSELL VALUE=3.1000\n}\n", "USD", "3", "3.1"},
        GoodCase{"comma decimals", "{\nNAME=EUR\nBUY VALUE=3,5012\nSELL VALUE=3,6123\n}", "EUR", "3.5012", "3.6123"},
        GoodCase{"lower case", "{\nname=chf\nbuy value=2.1\nsell value=2.2\n}", "CHF", "2.1", "2.2"},
        GoodCase{"crlf and blanks", "  {  \r\n  NAME=GBP  \r\n BUY VALUE=6.1\r\nSELL VALUE=6.2 \r\n } \r\n", "GBP", "6.1", "6.2"},
        GoodCase{"blank after =", "{\nNAME= JPY\nBUY VALUE= 0.0301\nSELL VALUE= 0.0311\n}", "JPY", "0.0301", "0.0311"},
        GoodCase{"unknown lines ignored", "<html>\n{\nNAME=SEK\nFOO=BAR\nno equals\nBUY VALUE=0.4\nSELL VALUE=0.5\n}\n</html>",
                 "SEK", "0.4", "0.5"},
        GoodCase{"equals in value", "{\nNAME=NOK\nBUY VALUE=0.5\nSELL VALUE=0.6\nDATE=2008=03\n}", "NOK", "0.5", "0.6"}),
    [](const auto &info) {
        std::string n = info.param.name;
        for (char &ch : n)
            if (!isalnum(static_cast<unsigned char>(ch)))
                ch = '_';
        return n;
    });

struct BadCase {
    const char *name;
    const char *file;
    const char *problem; // part of the reported problem
};

class BadRateFile : public ::testing::TestWithParam<BadCase> {};

TEST_P(BadRateFile, IsSkippedWithAReason)
{
    const BadCase &c = GetParam();
    const RateFileContents contents = ParseRateFile(QString::fromUtf8(c.file));
    EXPECT_TRUE(contents.rates.isEmpty()) << c.name;
    ASSERT_EQ(contents.skipped.size(), 1) << c.name;
    EXPECT_TRUE(contents.skipped[0].problem.contains(QString::fromUtf8(c.problem)))
        << c.name << ": " << qPrintable(contents.skipped[0].problem);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BadRateFile,
    ::testing::Values(
        BadCase{"no name", "{\nBUY VALUE=3\nSELL VALUE=3.1\n}", "brak symbolu"},
        BadCase{"missing buy", "{\nNAME=USD\nSELL VALUE=3.1\n}", "brak ceny kupna"},
        BadCase{"missing sell", "{\nNAME=USD\nBUY VALUE=3\n}", "brak ceny sprzedaży"},
        BadCase{"space before = in name", "{\nNAME =USD\nBUY VALUE=3\nSELL VALUE=3.1\n}", "brak symbolu"},
        BadCase{"space before = in price", "{\nNAME=USD\nBUY VALUE =3\nSELL VALUE=3.1\n}", "brak ceny kupna"},
        BadCase{"two letters", "{\nNAME=US\nBUY VALUE=3\nSELL VALUE=3.1\n}", "nieprawidłowy symbol"},
        BadCase{"four letters", "{\nNAME=USDX\nBUY VALUE=3\nSELL VALUE=3.1\n}", "nieprawidłowy symbol"},
        BadCase{"digits", "{\nNAME=U5D\nBUY VALUE=3\nSELL VALUE=3.1\n}", "nieprawidłowy symbol"},
        BadCase{"zero buy", "{\nNAME=USD\nBUY VALUE=0\nSELL VALUE=3.1\n}", "cena kupna nie jest"},
        BadCase{"negative sell", "{\nNAME=USD\nBUY VALUE=3\nSELL VALUE=-3.1\n}", "cena sprzedaży nie jest"},
        BadCase{"unreadable price", "{\nNAME=USD\nBUY VALUE=abc\nSELL VALUE=3.1\n}", "nieprawidłowa wartość BUY VALUE"}),
    [](const auto &info) {
        std::string n = info.param.name;
        for (char &ch : n)
            if (!isalnum(static_cast<unsigned char>(ch)))
                ch = '_';
        return n;
    });

TEST(RateFile, OneBadBlockDoesNotDropTheRest)
{
    const QString file = QStringLiteral("{\nNAME=USD\nBUY VALUE=3\nSELL VALUE=3.1\n}\n"
                                        "{\nNAME=XX\nBUY VALUE=1\nSELL VALUE=1\n}\n"
                                        "{\nNAME=EUR\nBUY VALUE=x\nSELL VALUE=4\n}\n"
                                        "{\nNAME=CHF\nBUY VALUE=2,5\nSELL VALUE=2,6\n}\n");
    const RateFileContents contents = ParseRateFile(file);
    ASSERT_EQ(contents.rates.size(), 2);
    EXPECT_EQ(contents.rates[0].symbol, QStringLiteral("USD"));
    EXPECT_EQ(contents.rates[1].symbol, QStringLiteral("CHF"));
    ASSERT_EQ(contents.skipped.size(), 2);
    EXPECT_EQ(contents.skipped[0].firstLine, 6);
    EXPECT_EQ(contents.skipped[0].lastLine, 10);
    EXPECT_EQ(contents.lineCount, 20);
}

TEST(RateFile, OpeningBraceStartsAfresh)
{
    // A block that is never closed leaves nothing behind for the next one.
    const RateFileContents contents =
        ParseRateFile(QStringLiteral("{\nNAME=USD\nBUY VALUE=3\n{\nNAME=EUR\nSELL VALUE=4\n}"));
    EXPECT_TRUE(contents.rates.isEmpty());
    ASSERT_EQ(contents.skipped.size(), 1);
    EXPECT_EQ(contents.skipped[0].symbol, QStringLiteral("EUR"));
    EXPECT_EQ(contents.skipped[0].buy, Money());
}

TEST(RateFile, DateIsReadNotRequired)
{
    const RateFileContents contents =
        ParseRateFile(QStringLiteral("{\nNAME=USD\nDATE=2008-03-05\nBUY VALUE=3\nSELL VALUE=3.1\n}\n"));
    ASSERT_EQ(contents.rates.size(), 1);
    EXPECT_EQ(contents.rates[0].date, QDate(2008, 3, 5));
}

TEST(RateFile, EmptyAndGarbageFiles)
{
    EXPECT_TRUE(ParseRateFile(QString()).rates.isEmpty());
    const RateFileContents garbage = ParseRateFile(QStringLiteral("<html><body>404</body></html>"));
    EXPECT_TRUE(garbage.rates.isEmpty());
    EXPECT_TRUE(garbage.skipped.isEmpty());
    // A stray "}" is a block with nothing in it.
    const RateFileContents stray = ParseRateFile(QStringLiteral("}\n"));
    ASSERT_EQ(stray.skipped.size(), 1);
    EXPECT_EQ(stray.skipped[0].firstLine, 0);
}

TEST(RateFile, SymbolRule)
{
    EXPECT_TRUE(IsValidRateSymbol(QStringLiteral("USD")));
    EXPECT_FALSE(IsValidRateSymbol(QStringLiteral("usd")));
    EXPECT_FALSE(IsValidRateSymbol(QStringLiteral("ZŁO")));
    EXPECT_FALSE(IsValidRateSymbol(QString()));
}

} // namespace
