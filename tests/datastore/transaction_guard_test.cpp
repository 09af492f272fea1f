// The one transaction idiom: a lock held by another program, joining an open transaction, rolling
// back what was not committed, and two writers that take turns holding the lock.
#include "support/temp_home.h"

#include "datastore/app_context.h"
#include "datastore/database_routines.h"
#include "datastore/transaction_guard.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QThread>
#include <atomic>
#include <gtest/gtest.h>
#include <thread>

namespace
{

int count(const QSqlDatabase &db, const QString &sql)
{
    QSqlQuery q(db);
    return q.exec(sql) && q.next() ? q.value(0).toInt() : -1;
}

bool insertInterval(const QSqlDatabase &db, const QString &day)
{
    QSqlQuery q(db);
    q.prepare(QStringLiteral("INSERT INTO Intervals (IWN, IDT) VALUES ('Test', ?)"));
    q.addBindValue(day);
    return q.exec();
}

const QString kIntervals = QStringLiteral("SELECT COUNT(*) FROM Intervals");

class Guard : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(home.ok()) << home.error().toStdString(); }
    TempHome home;
};

} // namespace

TEST_F(Guard, LockHeldByAnotherProgramIsNoTransaction)
{
    QSqlDatabase other = home.openSecondConnection(QStringLiteral("other"));
    ASSERT_TRUE(other.isValid());
    TransactionGuard hold(other); // the other program's write transaction
    ASSERT_TRUE(hold.ok()) << hold.error().toStdString();
    ASSERT_TRUE(SetBusyTimeout(home.db(), 200)); // instead of waiting half a minute

    {
        TransactionGuard tx(home.db());
        EXPECT_FALSE(tx.ok());
        EXPECT_FALSE(tx.nested());
        EXPECT_EQ(tx.message(), DatabaseBusyText());
        EXPECT_FALSE(tx.details().isEmpty()); // the engine's text, for the details only
        EXPECT_FALSE(tx.message().contains(QStringLiteral("locked")));
        EXPECT_FALSE(InTransaction(home.db()));
        EXPECT_FALSE(tx.commit()); // never reports a success it did not have
    }
    // Reading is never blocked while the other program writes.
    EXPECT_EQ(count(home.db(), kIntervals), 0);
    hold.rollback();
    EXPECT_FALSE(InTransaction(other));
    TransactionGuard after(home.db());
    EXPECT_TRUE(after.ok());
}

TEST_F(Guard, NestedGuardJoinsAndOnlyTheOwnerCommits)
{
    TransactionGuard outer(home.db());
    ASSERT_TRUE(outer.ok());
    EXPECT_FALSE(outer.nested());
    {
        TransactionGuard inner(home.db());
        ASSERT_TRUE(inner.ok());
        EXPECT_TRUE(inner.nested());
        ASSERT_TRUE(insertInterval(home.db(), QStringLiteral("2008-01-01")));
        EXPECT_TRUE(inner.commit());
        EXPECT_TRUE(InTransaction(home.db())); // still the outer one
    }
    QSqlDatabase other = home.openSecondConnection(QStringLiteral("other"));
    EXPECT_EQ(count(other, kIntervals), 0); // not committed yet
    EXPECT_TRUE(outer.commit());
    EXPECT_FALSE(InTransaction(home.db()));
    EXPECT_EQ(count(other, kIntervals), 1);
}

TEST_F(Guard, WhatIsNotCommittedIsRolledBack)
{
    {
        TransactionGuard tx(home.db());
        ASSERT_TRUE(tx.ok());
        ASSERT_TRUE(insertInterval(home.db(), QStringLiteral("2008-01-01")));
    } // left without commit: an error return, an exception
    EXPECT_FALSE(InTransaction(home.db()));
    EXPECT_EQ(count(home.db(), kIntervals), 0);

    // A joined guard that fails spoils the whole: the owner's commit cannot keep half of it.
    TransactionGuard outer(home.db());
    ASSERT_TRUE(outer.ok());
    ASSERT_TRUE(insertInterval(home.db(), QStringLiteral("2008-02-01")));
    {
        TransactionGuard inner(home.db());
        ASSERT_TRUE(inner.nested());
        inner.rollback();
    }
    EXPECT_FALSE(outer.commit());
    EXPECT_FALSE(outer.error().isEmpty());
    EXPECT_EQ(count(home.db(), kIntervals), 0);
}

// Two writers that each hold the lock for 6 s in turn: both wait and nothing fails.
TEST_F(Guard, WritersWaitForEachOtherBeyondFiveSeconds)
{
    std::atomic<int> failures{0};
    std::atomic<bool> firstHolds{false};
    auto writer = [&](const QString &name, const QString &day, bool signal) {
        QString error;
        if (!OpenConfiguredDatabase(name, false, &error)) {
            ++failures;
            return;
        }
        {
            QSqlDatabase db = QSqlDatabase::database(name, false);
            TransactionGuard tx(db);
            if (!tx.ok() || !insertInterval(db, day)) {
                ++failures;
            } else {
                if (signal)
                    firstHolds = true;
                QThread::msleep(6000);
                if (!tx.commit())
                    ++failures;
            }
        }
        CloseDatabase(name);
    };
    std::thread first(writer, QStringLiteral("first"), QStringLiteral("2008-01-01"), true);
    while (!firstHolds && failures == 0)
        QThread::msleep(10);
    std::thread second(writer, QStringLiteral("second"), QStringLiteral("2008-02-01"), false);
    first.join();
    second.join();
    EXPECT_EQ(failures, 0);
    EXPECT_EQ(count(home.db(), kIntervals), 2);
}
