#include "common/validation_routines.h"

#include "qstring_printer.h"

#include <gtest/gtest.h>

TEST(ValidationRoutines, IsValidNIP)
{
    struct Case {
        const char *text;
        bool valid;
    };
    const Case cases[] = {
        {"123-456-32-18", true},  {"1234563218", true},
        {"123-45-63-218", true},  {"1234563219", false}, // wrong check digit
        {"123456321", false},                            // too short
        {"12345632180", false},                          // too long
        {"123 456 32 18", false},                        // only dashes are removed
        {"12345632a8", false},    {"", false},
        {"----------", false},    {"0000000000", true}, // weighted sum 0, check digit 0
        {"0000000010", false},                          // weighted sum 7, check digit 0
    };
    for (const auto &c : cases)
        EXPECT_EQ(IsValidNIP(QString::fromUtf8(c.text)), c.valid) << c.text;
}

TEST(ValidationRoutines, RemainderTenIsNeverValid)
{
    // 3 in the ninth place weighs 21, which leaves 10: no tenth digit can match.
    for (int last = 0; last <= 9; ++last)
        EXPECT_FALSE(IsValidNIP(QStringLiteral("000000003") + QString::number(last))) << last;
}

TEST(ValidationRoutines, VersionPart)
{
    EXPECT_EQ(VersionPart(1, QStringLiteral("2.5.17.300")), 2);
    EXPECT_EQ(VersionPart(2, QStringLiteral("2.5.17.300")), 5);
    EXPECT_EQ(VersionPart(3, QStringLiteral("2.5.17.300")), 17);
    EXPECT_EQ(VersionPart(4, QStringLiteral("2.5.17.300")), 255); // held at the byte's top
    EXPECT_EQ(VersionPart(5, QStringLiteral("1.2.3.4.5")), 0);
    EXPECT_EQ(VersionPart(0, QStringLiteral("1.2")), 0);
    EXPECT_EQ(VersionPart(3, QStringLiteral("1.2")), 0);
    EXPECT_EQ(VersionPart(2, QStringLiteral("1.beta")), 0);
    EXPECT_EQ(VersionPart(2, QStringLiteral("1,7"), QStringLiteral(",")), 7);
    EXPECT_EQ(VersionPart(2, QStringLiteral("1..7")), 7);
}

TEST(ValidationRoutines, CompareVersions)
{
    struct Case {
        const char *a, *b;
        int result;
    };
    const Case cases[] = {
        {"1.0.0", "1.0.0", 0}, {"1.0", "1.0.0", 0},     {"1", "1.0.0", 0},         {"1.2.3", "1.2.4", -1},
        {"1.3.0", "1.2.9", 1}, {"2.0.0", "10.0.0", -1}, {"1.2.3.9", "1.2.3.1", 0}, {"", "0.0.1", -1},
        {"x.y", "0.0", 0},     {"3.1", "3", 1},         {"1.2.300", "1.2.299", 1},
    };
    for (const auto &c : cases)
        EXPECT_EQ(CompareVersions(QString::fromUtf8(c.a), QString::fromUtf8(c.b)), c.result)
            << c.a << " " << c.b;
}
