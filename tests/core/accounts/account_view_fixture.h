#pragma once
// A profile for the accounts view tests: a temporary home, the scripted prompt and a few helpers.

#include "account_rows.h"
#include "support/scripted_prompt.h"
#include "support/temp_home.h"
#include "support/test_sql.h"

#include "core/accounts/account_view_routines.h"

#include <gtest/gtest.h>

class AccountView : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(home.ok()) << home.error().toStdString(); }

    static void exec(const QString &sql)
    {
        QSqlQuery q(App().db());
        EXPECT_TRUE(q.exec(sql)) << q.lastError().text().toStdString() << " " << sql.toStdString();
    }
    static void setLimits(int accountId, Money debit, Money credit)
    {
        QSqlQuery q(App().db());
        q.prepare(QStringLiteral("UPDATE Accounts SET ADV = ?, ACV = ? WHERE ID = ?"));
        q.addBindValue(debit.raw());
        q.addBindValue(credit.raw());
        q.addBindValue(accountId);
        EXPECT_TRUE(q.exec()) << q.lastError().text().toStdString();
    }
    static QStringList keys(const AccountViewRoutines::AccountViewList &list)
    {
        QStringList k;
        for (const auto &e : list.entries)
            k << e.key;
        return k;
    }

    TempHome home;
    ScriptedPrompt prompt;
};
