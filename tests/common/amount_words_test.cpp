#include "common/pln_currency_routines.h"

#include "qstring_printer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace
{

struct WordsCase {
    double amount;
    const char *words; // UTF-8, with the leading blank of every word
};

void expectWords(const WordsCase &c)
{
    EXPECT_EQ(AmountInWords(c.amount), QString::fromUtf8(c.words)) << c.amount;
}

} // namespace

TEST(AmountInWords, UnitsTeensTensAndForms)
{
    const WordsCase cases[] = {
        {0, ""},
        {1, " jeden złoty"},
        {2, " dwa złote"},
        {4, " cztery złote"},
        {5, " pięć złotych"},
        {11, " jedenaście złotych"},
        {12, " dwanaście złotych"},
        {19, " dziewiętnaście złotych"},
        {20, " dwadzieścia złotych"},
        {21, " dwadzieścia jeden złotych"},
        {22, " dwadzieścia dwa złote"},
        {99, " dziewięćdziesiąt dziewięć złotych"},
        {100, " sto złotych"},
        {101, " sto jeden złotych"},
        {112, " sto dwanaście złotych"},
        {114, " sto czternaście złotych"},
        {122, " sto dwadzieścia dwa złote"},
        {999, " dziewięćset dziewięćdziesiąt dziewięć złotych"},
        {13.99, " trzynaście złotych dziewięćdziesiąt dziewięć groszy"},
        {0.01, " jeden grosz"},
        {0.22, " dwadzieścia dwa grosze"},
        {0.50, " pięćdziesiąt groszy"},
        {0.12, " dwanaście groszy"},
        {1.01, " jeden złoty jeden grosz"},
        {2.03, " dwa złote trzy grosze"},
    };
    for (const auto &c : cases)
        expectWords(c);
}

TEST(AmountInWords, ThousandsAndMillions)
{
    const WordsCase cases[] = {
        {1001, " jeden tysiąc jeden złoty"},
        {1234, " jeden tysiąc dwieście trzydzieści cztery złote"},
        {2500, " dwa tysiące pięćset złotych"},
        {12345, " dwanaście tysięcy trzysta czterdzieści pięć złotych"},
        {22001, " dwadzieścia dwa tysiące jeden złoty"},
        {112113, " sto dwanaście tysięcy sto trzynaście złotych"},
        {1234567.89, " jeden milion dwieście trzydzieści cztery tysiące pięćset sześćdziesiąt siedem złotych"
                     " osiemdziesiąt dziewięć groszy"},
        {3000001, " trzy miliony jeden złoty"},
        {999999999.99,
         " dziewięćset dziewięćdziesiąt dziewięć milionów dziewięćset dziewięćdziesiąt dziewięć"
         " tysięcy dziewięćset dziewięćdziesiąt dziewięć złotych dziewięćdziesiąt dziewięć groszy"},
    };
    for (const auto &c : cases)
        expectWords(c);
}

// A złoty count ending in 000 still names the złoty, or the form would print a wrong amount.
TEST(AmountInWords, RoundThousandsKeepTheZlotyWord)
{
    const WordsCase cases[] = {
        {1000, " jeden tysiąc złotych"},
        {2000, " dwa tysiące złotych"},
        {5000, " pięć tysięcy złotych"},
        {5000.50, " pięć tysięcy złotych pięćdziesiąt groszy"},
        {1000000, " jeden milion złotych"},
        {2000000, " dwa miliony złotych"},
        {7003000, " siedem milionów trzy tysiące złotych"},
        {1000000.01, " jeden milion złotych jeden grosz"},
    };
    for (const auto &c : cases)
        expectWords(c);
}

TEST(AmountInWords, BillionsHaveTheirOwnGroup)
{
    const WordsCase cases[] = {
        {1e9, " jeden miliard złotych"},
        {2e9 + 5, " dwa miliardy pięć złotych"},
        {5e9, " pięć miliardów złotych"},
        {12345678901.0,
         " dwanaście miliardów trzysta czterdzieści pięć milionów sześćset siedemdziesiąt osiem"
         " tysięcy dziewięćset jeden złotych"},
        {1e12, " jeden bilion złotych"},
        {3e12 + 2e9, " trzy biliony dwa miliardy złotych"},
    };
    for (const auto &c : cases)
        expectWords(c);
}

TEST(AmountInWords, GroszeAreRoundedBeforeSplitting)
{
    const WordsCase cases[] = {
        {1.999, " dwa złote"},        // 2.00, not "jeden złoty" without grosze
        {0.004, ""},                  // rounds to nothing
        {0.125, " dwanaście groszy"}, // an exact tie goes to the even grosz
        {0.375, " trzydzieści osiem groszy"},
        {0.1 + 0.2, " trzydzieści groszy"}, // 0.30000000000000004
        {-5, " pięć złotych"},              // the absolute value
    };
    for (const auto &c : cases)
        expectWords(c);
}

TEST(AmountInWords, OutOfRangeGivesEmptyText)
{
    EXPECT_TRUE(AmountInWords(std::numeric_limits<double>::quiet_NaN()).isEmpty());
    EXPECT_TRUE(AmountInWords(std::numeric_limits<double>::infinity()).isEmpty());
    EXPECT_TRUE(AmountInWords(1e15).isEmpty());
    EXPECT_TRUE(AmountInWords(1e300).isEmpty());
}
