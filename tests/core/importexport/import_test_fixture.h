#pragma once
// A fresh database with the profile "Test", a bank account "Konto", a few categories and a
// scripted prompt recording every message: the ground of the keyword and posting tests.

#include "statement_test_support.h"

#include "core/importexport/import_posting.h"
#include "core/importexport/keywords.h"
#include "core/importexport/payments_table.h"
#include "datastore/app_context.h"
#include "support/scripted_prompt.h"
#include "support/temp_home.h"
#include "support/test_sql.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>
#include <gtest/gtest.h>

class ImportTest : public ::testing::Test, protected TestSql
{
protected:
    TempHome home;
    ScriptedPrompt prompt;
    int account = 0;

    void SetUp() override
    {
        ASSERT_TRUE(home.ok()) << home.error().toStdString();
        account = addAccount(QStringLiteral("Konto"));
        for (const char *name : {"Dochody", "Wydatki"})
            addCategory(QString::fromUtf8(name));
        prompt.clear();
    }

    static int count(const QString &table, const QString &where = QString(), const QVariantList &values = {})
    {
        return scalar(QStringLiteral("SELECT COUNT(*) FROM ") + table +
                          (where.isEmpty() ? QString() : QStringLiteral(" WHERE ") + where),
                      values)
            .toInt();
    }

    static int addAccount(const QString &name, int kind = 1, const QString &profile = QStringLiteral("Test"))
    {
        return lastId(run(QStringLiteral("INSERT INTO Accounts (ATI, AWN, ANS, ACR) VALUES (?, ?, ?, 'PLN')"),
                          {kind, profile, name}));
    }
    static int addCategory(const QString &name, const QString &profile = QStringLiteral("Test"))
    {
        return lastId(run(QStringLiteral("INSERT INTO Categories (CWN, CNM, CCN, CLV) VALUES (?, ?, '', 0)"),
                          {profile, name}));
    }
    static int categoryId(const QString &name, const QString &profile = QStringLiteral("Test"))
    {
        return scalar(QStringLiteral("SELECT ID FROM Categories WHERE CWN=? AND CNM=?"), {profile, name})
            .toInt();
    }
    static void addKeyword(const QString &word, int category, const QString &profile = QStringLiteral("Test"))
    {
        run(QStringLiteral("INSERT INTO Keywords (KWN, KCI, KNM) VALUES (?, ?, ?)"),
            {profile, category, word});
    }
    // The keywords of the profile as "word=category name", in the order stored.
    static QStringList keywords(const QString &profile = QStringLiteral("Test"))
    {
        QStringList list;
        QSqlQuery q =
            run(QStringLiteral("SELECT K.KNM, C.CNM FROM Keywords K LEFT JOIN Categories C ON C.ID=K.KCI "
                               "WHERE K.KWN=? ORDER BY K.ID"),
                {profile});
        while (q.next())
            list << q.value(0).toString() + u'=' + q.value(1).toString();
        return list;
    }

    static PaymentRow payment(int id, const QString &date, const QString &name, const QString &contact,
                              const QString &value, const QString &category = QString())
    {
        PaymentRow r;
        r.ID = id;
        r.Date = QDate::fromString(date, Qt::ISODate);
        r.Name = name;
        r.Contact = contact;
        r.Value = *Money::fromDecimalText(value);
        r.Category = category;
        return r;
    }
    static PaymentsTable table(std::initializer_list<PaymentRow> rows)
    {
        PaymentsTable t;
        t.open();
        for (const PaymentRow &r : rows)
            t.append(r);
        return t;
    }
};
