#pragma once
// Rows for the schedule tests, written straight into the tables of the test's database.

#include "common/money.h"
#include "core/planning/schedule_routines.h"
#include "datastore/app_context.h"

#include <QDate>
#include <QSqlError>
#include <QSqlQuery>
#include <QString>
#include <QVariant>
#include <gtest/gtest.h>

namespace schedule_rows {

inline int insert(const QString &sql, const QVariantList &values)
{
    QSqlQuery q(App().db());
    q.prepare(sql);
    for (const QVariant &v : values)
        q.addBindValue(v);
    EXPECT_TRUE(q.exec()) << q.lastError().text().toStdString() << " " << sql.toStdString();
    return q.lastInsertId().toInt();
}

inline int account(const QString &name, const QString &currency = QString(), const QString &profile = App().profile)
{
    return insert(QStringLiteral("INSERT INTO Accounts (ATI, AWN, ANS, ACR) VALUES (1, ?, ?, ?)"),
                  {profile, name, currency});
}

inline int category(const QString &name, const QString &profile = App().profile)
{
    return insert(QStringLiteral("INSERT INTO Categories (CWN, CNM) VALUES (?, ?)"), {profile, name});
}

inline int contact(const QString &name, const QString &profile = App().profile)
{
    return insert(QStringLiteral("INSERT INTO Contacts (CWN, CSN) VALUES (?, ?)"), {profile, name});
}

inline void rate(const QString &symbol, Money buy, Money sell, const QString &profile = App().profile)
{
    insert(QStringLiteral("INSERT INTO CurrencyRates (CWN, CNM, CBV, CSV) VALUES (?, ?, ?, ?)"),
           {profile, symbol, buy.raw(), sell.raw()});
}

// A Schedules row as stored, without the checks of InsertSchedule.
inline int schedule(const QString &name, int accountId, const QDate &start, int kind, int count, Money value,
                    const QString &profile = App().profile, int categoryId = 1, int contactId = 1,
                    const QString &comment = QString(), int day = 0)
{
    return insert(QStringLiteral("INSERT INTO Schedules (SWN,SNM,SAC,SCT,SCN,SSD,SIT,SII,SQT,SVL,SCM) "
                                 "VALUES (?,?,?,?,?,?,?,?,?,?,?)"),
                  {profile, name, accountId, categoryId, contactId, start.toString(Qt::ISODate), kind,
                   day > 0 ? day : start.day(), count, value.raw(), comment.isNull() ? QStringLiteral("") : comment});
}

inline Money money(const char *text) { return *Money::fromDecimalText(QString::fromLatin1(text)); }

// The dates of the profile's documents named so, in date order.
inline QStringList documentDates(const QString &name)
{
    QSqlQuery q(App().db());
    q.prepare(QStringLiteral("SELECT DDT FROM Documents WHERE (DWN=?) AND (DNM=?) ORDER BY DDT"));
    q.addBindValue(App().profile);
    q.addBindValue(name);
    EXPECT_TRUE(q.exec()) << q.lastError().text().toStdString();
    QStringList dates;
    while (q.next())
        dates << q.value(0).toString();
    return dates;
}

inline int documentCount()
{
    QSqlQuery q(App().db());
    EXPECT_TRUE(q.exec(QStringLiteral("SELECT COUNT(*) FROM Documents")));
    return q.next() ? q.value(0).toInt() : -1;
}

// Adds the months from..to (first days) one after the other, as the month dialog does.
inline bool addMonths(const QDate &from, const QDate &to)
{
    bool ok = true;
    for (QDate m = from; m <= to; m = m.addMonths(1))
        ok = CreateScheduleDocuments(m) && ok;
    return ok;
}

} // namespace schedule_rows
