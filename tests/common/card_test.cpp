#include "common/credit_card_routines.h"

#include "qstring_printer.h"

#include <gtest/gtest.h>

TEST(CheckCardNumber, Verdicts)
{
    struct Case {
        const char *number;
        bool valid;
        const char *message;
    };
    const Case cases[] = {
        {"4111111111111111", true, "Rodzaj karty: Visa"},
        {"4111111111111112", false, "wadliwa suma kontrolna"},
        {"4222222222222", true, "Rodzaj karty: Visa"},              // 13 digits
        {"411111111111111", false, "Nieprawidłowa długosc numeru"}, // 15 digits
        {"5500000000000004", true, "Rodzaj karty: MasterCard"},
        {"5105105105105100", true, "Rodzaj karty: MasterCard"},
        {"378282246310005", true, "Rodzaj karty: American Express"},
        {"341111111111111", true, "Rodzaj karty: American Express"},
        {"30569309025904", true, "Rodzaj karty: Diner Club/Carte Blanche"},
        {"38520000023237", true, "Rodzaj karty: Diner Club/Carte Blanche"},
        {"6011111111111117", true, "Rodzaj karty: Discover"},
        {"201400000000009", false, "Nieprawidłowa długosc numeru"}, // enRoute: no length allowed
        {"214900000000000", false, "Nieprawidłowa długosc numeru"},
        {"9111111111111111", false, "Nieznany rodzaj karty "},
        {"5611111111111111", false, "Nieznany rodzaj karty "},
        {"4111 1111 1111 1111", false, "Nieprawidłowe znaki w numerze"},
        {"4111-1111-1111-1111", false, "Nieprawidłowe znaki w numerze"},
        {"41111a", false, "Nieprawidłowe znaki w numerze"},
        {"41111111111", false, "Nieprawidłowa długosc numeru"},                   // 11 digits
        {"41111111111111111111111111111", false, "Numer karty jest zbyt długi "}, // 29 digits
        {"4111111111111111111111111111", false, "Nieprawidłowa długosc numeru"},  // 28 digits
        {"9111111111111111111111111111111", false, "Nieznany rodzaj karty "},     // kind before length
    };
    for (const auto &c : cases) {
        QString message = QStringLiteral("previous");
        EXPECT_EQ(CheckCardNumber(QString::fromUtf8(c.number), message), c.valid) << c.number;
        EXPECT_EQ(message, QString::fromUtf8(c.message)) << c.number;
    }
}

TEST(CheckCardNumber, NonAsciiDigitsAreNotDigits)
{
    QString message;
    EXPECT_FALSE(CheckCardNumber(QStringLiteral("٤١١١١١١١١١١١١١١١"), message));
    EXPECT_EQ(message, QStringLiteral("Nieprawidłowe znaki w numerze"));
}

TEST(CheckCardNumber, EmptyNumberIsValidAndKeepsTheMessage)
{
    QString message = QStringLiteral("poprzedni komunikat");
    EXPECT_TRUE(CheckCardNumber(QString(), message));
    EXPECT_EQ(message, QStringLiteral("poprzedni komunikat"));
}
