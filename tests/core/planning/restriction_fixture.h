#pragma once
// A small profile for the restriction tests: accounts in PLN and USD, three categories and
// documents on the bounds of a day (2024-05-15, a Wednesday), its week (Monday 13th to Sunday
// 19th) and the budget month April 2024, plus a document of another profile.

#include "core/planning/restriction_routines.h"
#include "datastore/app_context.h"
#include "support/temp_home.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>
#include <gtest/gtest.h>

namespace restriction_fixture {

inline Money pln(double v) { return Money::fromDouble(v); }

inline int insertAccount(const QString &name, const QString &currency, const QString &profile = QStringLiteral("Test"))
{
    QSqlQuery q(App().db());
    q.prepare(QStringLiteral("INSERT INTO Accounts (ATI, AWN, ANS, ACR) VALUES (1, ?, ?, ?)"));
    q.addBindValue(profile);
    q.addBindValue(name);
    q.addBindValue(currency);
    if (!q.exec())
        return -1;
    return q.lastInsertId().toInt();
}

inline int insertCategory(const QString &name, const QString &profile = QStringLiteral("Test"))
{
    QSqlQuery q(App().db());
    q.prepare(QStringLiteral("INSERT INTO Categories (CWN, CNM, CCN, CLV) VALUES (?, ?, '', 0)"));
    q.addBindValue(profile);
    q.addBindValue(name);
    if (!q.exec())
        return -1;
    return q.lastInsertId().toInt();
}

inline bool insertDocument(int account, int category, const QString &date, double value, double factor = 0,
                           const QString &profile = QStringLiteral("Test"), double paid = 0)
{
    QSqlQuery q(App().db());
    q.prepare(QStringLiteral("INSERT INTO Documents (DWN, DAI, DCT, DNM, DCN, DDT, DVL, DPD, DCF, DPT) "
                             "VALUES (?, ?, ?, ?, -1, ?, ?, ?, ?, 'Płatność gotówką')"));
    q.addBindValue(profile);
    q.addBindValue(account);
    q.addBindValue(category);
    q.addBindValue(QString(QStringLiteral("Płatność ") + date));
    q.addBindValue(date);
    q.addBindValue(Money::fromDouble(value).raw());
    q.addBindValue(Money::fromDouble(paid).raw());
    q.addBindValue(factor);
    return q.exec();
}

inline int insertRestriction(const QString &kind, int target, int rfc, double limit, int rit,
                             const QString &message, const QString &profile = QStringLiteral("Test"))
{
    RestrictionRow row;
    row.RWN = profile;
    row.RNM = message;
    row.RTP = kind;
    row.RID = target;
    row.RFC = rfc;
    row.RVL = Money::fromDouble(limit);
    row.RIT = rit;
    return InsertRestriction(row);
}

struct Fixture {
    int daily = -1;    // account "Dzienne" (PLN)
    int weekly = -1;   // account "Tygodniowe" (PLN)
    int monthly = -1;  // account "Miesięczne" (PLN)
    int zero = -1;     // account "Zerowe" (PLN): +800 and -800 on the day
    int dollars = -1;  // account "Dolary" (USD)
    int food = -1;     // category "Jedzenie": documents on the PLN and the USD account
    int fuel = -1;     // category "Paliwo": on the month's bounds
    int empty = -1;    // category "Puste": nothing
    bool ok = false;
};

inline Fixture build()
{
    Fixture f;
    App().intervalFirst = QDate(2024, 4, 1);
    App().intervalLast = QDate(2024, 4, 30);
    f.daily = insertAccount(QStringLiteral("Dzienne"), QString());
    f.weekly = insertAccount(QStringLiteral("Tygodniowe"), QStringLiteral("PLN"));
    f.monthly = insertAccount(QStringLiteral("Miesięczne"), QString());
    f.zero = insertAccount(QStringLiteral("Zerowe"), QString());
    f.dollars = insertAccount(QStringLiteral("Dolary"), QStringLiteral("USD"));
    f.food = insertCategory(QStringLiteral("Jedzenie"));
    f.fuel = insertCategory(QStringLiteral("Paliwo"));
    f.empty = insertCategory(QStringLiteral("Puste"));
    const int other = -1;
    bool ok = f.daily > 0 && f.weekly > 0 && f.monthly > 0 && f.zero > 0 && f.dollars > 0 && f.food > 0 && f.fuel > 0;
    // The day: the 14th and the 16th stay out; planned and paid count alike.
    ok = ok && insertDocument(f.daily, other, QStringLiteral("2024-05-14"), -10);
    ok = ok && insertDocument(f.daily, other, QStringLiteral("2024-05-15"), -100, 0, QStringLiteral("Test"), -100);
    ok = ok && insertDocument(f.daily, other, QStringLiteral("2024-05-15"), 30);
    ok = ok && insertDocument(f.daily, other, QStringLiteral("2024-05-16"), -1000);
    // Another profile's document on the same account and day never counts.
    ok = ok && insertDocument(f.daily, other, QStringLiteral("2024-05-15"), -5555, 0, QStringLiteral("Inny"));
    // The week: Sunday 12th and Monday 20th stay out of the week of the 15th.
    ok = ok && insertDocument(f.weekly, other, QStringLiteral("2024-05-12"), -1000);
    ok = ok && insertDocument(f.weekly, other, QStringLiteral("2024-05-13"), -200);
    ok = ok && insertDocument(f.weekly, other, QStringLiteral("2024-05-19"), -300);
    ok = ok && insertDocument(f.weekly, other, QStringLiteral("2024-05-20"), -5000);
    // The month: April's first and last day count, the days around them do not.
    ok = ok && insertDocument(f.monthly, other, QStringLiteral("2024-03-31"), -1);
    ok = ok && insertDocument(f.monthly, other, QStringLiteral("2024-04-01"), -400);
    ok = ok && insertDocument(f.monthly, other, QStringLiteral("2024-04-30"), -220);
    ok = ok && insertDocument(f.monthly, other, QStringLiteral("2024-05-01"), -7000);
    ok = ok && insertDocument(f.monthly, other, QStringLiteral("2024-05-31"), -3);
    ok = ok && insertDocument(f.monthly, other, QStringLiteral("2024-06-01"), -9);
    ok = ok && insertDocument(f.zero, other, QStringLiteral("2024-05-15"), 800);
    ok = ok && insertDocument(f.zero, other, QStringLiteral("2024-05-15"), -800);
    // One category over two currencies: 100 PLN (factor 0 = 1) and 50 USD at 4.0000 = 200 PLN.
    ok = ok && insertDocument(f.zero, f.food, QStringLiteral("2024-04-10"), -100, 0);
    ok = ok && insertDocument(f.dollars, f.food, QStringLiteral("2024-04-11"), -50, 4.0);
    ok = ok && insertDocument(f.dollars, f.food, QStringLiteral("2024-05-11"), -70, 4.0);
    ok = ok && insertDocument(f.daily, f.fuel, QStringLiteral("2024-04-01"), -150, 1.0);
    ok = ok && insertDocument(f.daily, f.fuel, QStringLiteral("2024-04-30"), -150, 0);
    ok = ok && insertDocument(f.daily, f.fuel, QStringLiteral("2024-05-01"), -999, 0);
    f.ok = ok;
    return f;
}

// A test on a fresh home with the fixture built.
class FixtureTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(home.ok()) << home.error().toStdString();
        f = build();
        ASSERT_TRUE(f.ok);
    }
    TempHome home;
    Fixture f;
};

} // namespace restriction_fixture
