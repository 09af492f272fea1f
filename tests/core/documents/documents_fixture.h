#pragma once
// A fresh database with the profile "Test", one PLN account, the demonstration category tree and the
// budget month March 2024; a scripted prompt records every message.

#include "core/documents/category_routines.h"
#include "core/documents/document_routines.h"
#include "core/documents/document_seams.h"
#include "datastore/app_context.h"
#include "support/scripted_prompt.h"
#include "support/temp_home.h"
#include "support/test_sql.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>
#include <gtest/gtest.h>
#include <ostream>

using namespace DocumentRoutines;
using namespace CategoryRoutines;

inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }

class DocumentsTest : public ::testing::Test, protected TestSql {
protected:
    TempHome home;
    ScriptedPrompt prompt;
    int account = 0;

    void SetUp() override
    {
        ASSERT_TRUE(home.ok()) << home.error().toStdString();
        App().intervalFirst = QDate(2024, 3, 1);
        App().intervalLast = QDate(2024, 3, 31);
        DocumentSeams::ResetDocumentSeams();
        ASSERT_TRUE(CopyDemonstrationCategories(QStringLiteral("Test")));
        account = addAccount(QStringLiteral("Konto"), QStringLiteral("PLN"));
        prompt.clear();
    }
    void TearDown() override { DocumentSeams::ResetDocumentSeams(); }


    int addAccount(const QString &name, const QString &currency, const QString &profile = QStringLiteral("Test"))
    {
        return lastId(run(QStringLiteral("INSERT INTO Accounts (ATI,AWN,ANS,ACR) VALUES (1,?,?,?)"),
                          {profile, name, currency}));
    }
    int addContact(const QString &name, const QString &profile = QStringLiteral("Test"))
    {
        return lastId(run(QStringLiteral("INSERT INTO Contacts (CWN,CSN) VALUES (?,?)"), {profile, name}));
    }
    int addCategory(const QString &name, const QString &parent, int level,
                    const QString &profile = QStringLiteral("Test"))
    {
        return lastId(run(QStringLiteral("INSERT INTO Categories (CWN,CNM,CCN,CLV) VALUES (?,?,?,?)"),
                          {profile, name, parent, level}));
    }
    int categoryId(const QString &name, const QString &profile = QStringLiteral("Test"))
    {
        return scalar(QStringLiteral("SELECT ID FROM Categories WHERE CWN=? AND CNM=?"), {profile, name}).toInt();
    }

    struct Doc {
        QString name = QStringLiteral("Dokument");
        QString date = QStringLiteral("2024-03-10");
        double value = -10;
        double paid = -10;
        int category = 0;  // 0: "Wydatki"
        int contact = 0;   // 0: a contact "Sklep"
        int accountId = 0; // 0: the fixture's account
        QString number;
        QString method = QStringLiteral("Płatność gotówką");
        QString comment;
        double factor = 0;
        QString profile = QStringLiteral("Test");
    };
    int addDocument(Doc d)
    {
        if (d.category == 0)
            d.category = categoryId(QStringLiteral("Wydatki"));
        if (d.contact == 0) {
            d.contact = scalar(QStringLiteral("SELECT ID FROM Contacts WHERE CWN=? AND CSN='Sklep'"), {d.profile}).toInt();
            if (d.contact == 0)
                d.contact = addContact(QStringLiteral("Sklep"), d.profile);
        }
        if (d.accountId == 0)
            d.accountId = account;
        return lastId(run(QStringLiteral("INSERT INTO Documents (DWN,DAI,DPI,DCT,DNM,DNB,DCN,DDT,DVL,DPD,DCF,DPT,DCM) "
                                         "VALUES (?,?,0,?,?,?,?,?,?,?,?,?,?)"),
                          {d.profile, d.accountId, d.category, d.name, d.number.isNull() ? QStringLiteral("") : d.number,
                           d.contact, d.date, Money::fromDouble(d.value).raw(), Money::fromDouble(d.paid).raw(),
                           d.factor, d.method, d.comment.isNull() ? QStringLiteral("") : d.comment}));
    }
    int documentCount(const QString &profile = QStringLiteral("Test"))
    {
        return scalar(QStringLiteral("SELECT COUNT(*) FROM Documents WHERE DWN=?"), {profile}).toInt();
    }
    bool documentExists(int id)
    {
        return scalar(QStringLiteral("SELECT COUNT(*) FROM Documents WHERE ID=?"), {id}).toInt() == 1;
    }
};
