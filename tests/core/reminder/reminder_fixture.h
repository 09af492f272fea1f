#pragma once
// A small profile "Dom" for Reminder's list, seen on Wednesday 2024-05-15: an account in PLN and
// one in USD, two contacts, one account restriction, and documents that are and are not due
// (incomes, paid and future expenses, a transfer, a document whose account is gone), plus the
// rows of another profile.

#include "common/money.h"
#include "datastore/app_context.h"
#include "support/temp_home.h"

#include <QDate>
#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QString>
#include <QVariant>

namespace reminder_fixture {

inline const QDate kToday(2024, 5, 15);
inline const QString kProfile = QStringLiteral("Dom");
inline const QString kOther = QStringLiteral("Obcy");

inline int insertAccount(const QString &profile, const QString &name, const QString &currency)
{
    QSqlQuery q(App().db());
    q.prepare(QStringLiteral("INSERT INTO Accounts (ATI, AWN, ANS, ACR) VALUES (1, ?, ?, ?)"));
    q.addBindValue(profile);
    q.addBindValue(name);
    q.addBindValue(currency);
    return q.exec() ? q.lastInsertId().toInt() : -1;
}

inline int insertContact(const QString &profile, const QString &name)
{
    QSqlQuery q(App().db());
    q.prepare(QStringLiteral("INSERT INTO Contacts (CWN, CSN) VALUES (?, ?)"));
    q.addBindValue(profile);
    q.addBindValue(name);
    return q.exec() ? q.lastInsertId().toInt() : -1;
}

inline int insertDocument(const QString &profile, int account, int contact, const QString &date, const Money &value,
                          const Money &paid, const QString &method = QStringLiteral("Płatność gotówką"))
{
    QSqlQuery q(App().db());
    q.prepare(QStringLiteral("INSERT INTO Documents (DWN, DAI, DCT, DNM, DCN, DDT, DVL, DPD, DCF, DPT) "
                             "VALUES (?, ?, -1, 'Płatność', ?, ?, ?, ?, 0, ?)"));
    q.addBindValue(profile);
    q.addBindValue(account);
    q.addBindValue(contact);
    q.addBindValue(date);
    q.addBindValue(value.raw());
    q.addBindValue(paid.raw());
    q.addBindValue(method);
    return q.exec() ? q.lastInsertId().toInt() : -1;
}

inline int insertRestriction(const QString &profile, int account, int rfc, const Money &limit, int rit,
                             const QString &message)
{
    QSqlQuery q(App().db());
    q.prepare(QStringLiteral("INSERT INTO Restricts (RWN, RNM, RTP, RID, RFC, RVL, RIT) VALUES (?, ?, 'AC', ?, ?, ?, ?)"));
    q.addBindValue(profile);
    q.addBindValue(message);
    q.addBindValue(account);
    q.addBindValue(rfc);
    q.addBindValue(limit.raw());
    q.addBindValue(rit);
    return q.exec() ? q.lastInsertId().toInt() : -1;
}

inline Money pln(double v) { return Money::fromDouble(v); }

inline bool writeSettings(const TempHome &home, const QByteArray &text)
{
    QFile file(home.settingsFile());
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(text) == text.size();
}

struct Fixture {
    int konto = -1;       // "Konto" (PLN)
    int dolary = -1;      // "Dolary" (USD)
    int sklep = -1;       // contact "Sklep"
    int szkola = -1;      // contact "Szkoła"
    int restriction = -1; // "większa" 100 monthly on "Konto"
    // Listed, in date order:
    int oldDollars = -1;  // 2024-04-30, -12.50 USD unpaid: 15 days
    int fourDecimals = -1; // 2024-05-14, -10.1234 unpaid: 1 day
    int partlyToday = -1; // today, -50 with -20 paid: 30 still due, 0 days
    bool ok = false;
};

inline Fixture build()
{
    Fixture f;
    // Kasomir's budget month: Reminder never uses it.
    App().intervalFirst = QDate(2024, 4, 1);
    App().intervalLast = QDate(2024, 4, 30);
    f.konto = insertAccount(kProfile, QStringLiteral("Konto"), QStringLiteral("PLN"));
    f.dolary = insertAccount(kProfile, QStringLiteral("Dolary"), QStringLiteral("USD"));
    const int foreignAccount = insertAccount(kOther, QStringLiteral("Obce"), QString());
    f.sklep = insertContact(kProfile, QStringLiteral("Sklep"));
    f.szkola = insertContact(kProfile, QStringLiteral("Szkoła"));
    const int foreignContact = insertContact(kOther, QStringLiteral("Inny"));
    bool ok = f.konto > 0 && f.dolary > 0 && foreignAccount > 0 && f.sklep > 0 && f.szkola > 0 && foreignContact > 0;
    const QString today = QStringLiteral("2024-05-15");
    f.partlyToday = insertDocument(kProfile, f.konto, f.sklep, today, pln(-50), pln(-20));
    f.oldDollars = insertDocument(kProfile, f.dolary, f.szkola, QStringLiteral("2024-04-30"), pln(-12.5), Money(),
                                  QStringLiteral("Płatność przelewem"));
    f.fourDecimals = insertDocument(kProfile, f.konto, f.sklep, QStringLiteral("2024-05-14"), Money::fromRaw(-101234),
                                    Money());
    ok = ok && f.partlyToday > 0 && f.oldDollars > 0 && f.fourDecimals > 0;
    // Not listed: fully paid, an income, tomorrow's, a transfer (no contact), an account that is
    // gone, another profile's documents (on its own and on this profile's account).
    ok = ok && insertDocument(kProfile, f.konto, f.sklep, today, pln(-50), pln(-50)) > 0;
    ok = ok && insertDocument(kProfile, f.konto, f.sklep, today, pln(50), Money()) > 0;
    ok = ok && insertDocument(kProfile, f.konto, f.sklep, QStringLiteral("2024-05-16"), pln(-70), Money()) > 0;
    ok = ok && insertDocument(kProfile, f.konto, -1, QStringLiteral("2024-05-10"), pln(-300), Money(),
                              QStringLiteral("Płatność przelewem")) > 0;
    ok = ok && insertDocument(kProfile, 9999, f.sklep, QStringLiteral("2024-05-10"), pln(-40), Money()) > 0;
    ok = ok && insertDocument(kOther, foreignAccount, foreignContact, QStringLiteral("2024-05-10"), pln(-90), Money()) > 0;
    ok = ok && insertDocument(kOther, f.konto, f.sklep, QStringLiteral("2024-05-10"), pln(-80), Money()) > 0;
    // May on "Konto": -50 -50 +50 -70 -300 -10.1234 = -430.1234; April's documents do not count.
    ok = ok && insertDocument(kProfile, f.konto, f.sklep, QStringLiteral("2024-04-20"), pln(-1000), pln(-1000)) > 0;
    f.restriction = insertRestriction(kProfile, f.konto, 1, pln(100), 30, QStringLiteral("Uważaj na konto"));
    ok = ok && f.restriction > 0;
    ok = ok && insertRestriction(kOther, foreignAccount, 1, pln(5), 30, QStringLiteral("Cudze")) > 0;
    f.ok = ok;
    return f;
}

} // namespace reminder_fixture
