#pragma once
// Rows for the account tests, written straight into the tables of the test's database.

#include "common/money.h"
#include "datastore/app_context.h"

#include <QDate>
#include <QSqlError>
#include <QSqlQuery>
#include <QString>
#include <QVariant>
#include <gtest/gtest.h>

#include <ostream>

// Money in test messages as decimal text.
inline void PrintTo(const Money &m, std::ostream *os) { *os << m.toDecimalText().toStdString(); }

namespace rows {

inline int lastId(QSqlQuery &q) { return q.lastInsertId().toInt(); }

inline int account(const QString &name, int kind = 1, const QString &currency = QString(), bool isDefault = false,
                   const QString &profile = App().profile, const QString &bank = QString(),
                   const QString &number = QString())
{
    QSqlQuery q(App().db());
    q.prepare(QStringLiteral("INSERT INTO Accounts (ATI, AWN, ANS, ACR, ADF, ABN, ABC) VALUES (?, ?, ?, ?, ?, ?, ?)"));
    q.addBindValue(kind);
    q.addBindValue(profile);
    q.addBindValue(name);
    q.addBindValue(currency);
    q.addBindValue(isDefault ? 1 : 0);
    q.addBindValue(bank);
    q.addBindValue(number);
    EXPECT_TRUE(q.exec()) << q.lastError().text().toStdString();
    return lastId(q);
}

inline int card(const QString &name, int accountId, const QString &profile = App().profile)
{
    QSqlQuery q(App().db());
    q.prepare(QStringLiteral("INSERT INTO Paycards (CWN, CNM, CAI) VALUES (?, ?, ?)"));
    q.addBindValue(profile);
    q.addBindValue(name);
    q.addBindValue(accountId);
    EXPECT_TRUE(q.exec()) << q.lastError().text().toStdString();
    return lastId(q);
}

inline int exchange(const QString &name, int accountId, const QString &profile = App().profile)
{
    QSqlQuery q(App().db());
    q.prepare(QStringLiteral("INSERT INTO Exchanges (EWN, ENM, EAI) VALUES (?, ?, ?)"));
    q.addBindValue(profile);
    q.addBindValue(name);
    q.addBindValue(accountId);
    EXPECT_TRUE(q.exec()) << q.lastError().text().toStdString();
    return lastId(q);
}

inline int document(int accountId, const QDate &date, Money value, Money paid,
                    const QString &profile = App().profile)
{
    QSqlQuery q(App().db());
    q.prepare(QStringLiteral("INSERT INTO Documents (DWN, DAI, DNM, DDT, DVL, DPD) VALUES (?, ?, ?, ?, ?, ?)"));
    q.addBindValue(profile);
    q.addBindValue(accountId);
    q.addBindValue(QStringLiteral("dokument"));
    q.addBindValue(date.toString(Qt::ISODate));
    q.addBindValue(value.raw());
    q.addBindValue(paid.raw());
    EXPECT_TRUE(q.exec()) << q.lastError().text().toStdString();
    return lastId(q);
}

inline int rate(const QString &symbol, Money buy, Money sell, const QString &profile = App().profile)
{
    QSqlQuery q(App().db());
    q.prepare(QStringLiteral("INSERT INTO CurrencyRates (CWN, CNM, CBV, CSV) VALUES (?, ?, ?, ?)"));
    q.addBindValue(profile);
    q.addBindValue(symbol);
    q.addBindValue(buy.raw());
    q.addBindValue(sell.raw());
    EXPECT_TRUE(q.exec()) << q.lastError().text().toStdString();
    return lastId(q);
}

inline int count(const QString &sql)
{
    QSqlQuery q(App().db());
    EXPECT_TRUE(q.exec(sql)) << q.lastError().text().toStdString();
    return q.next() ? q.value(0).toInt() : -1;
}

inline Money M(const char *text) { return *Money::fromDecimalText(QString::fromLatin1(text)); }

} // namespace rows
