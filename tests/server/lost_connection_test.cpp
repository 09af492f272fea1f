// A session the server ends in the middle of a posting (pg_terminate_backend, as a restarted
// server or a broken network does): nothing of the posting stays, and the program's next
// operation works on a connection opened again.
#include "server_fixture.h"

#include "core/importexport/import_posting.h"
#include "core/importexport/payments_table.h"
#include "datastore/ledger/document_store.h"
#include "support/scripted_prompt.h"

namespace
{

class LostConnection : public ServerTest
{
protected:
    QSqlDatabase killer;

    void SetUp() override
    {
        ServerTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        killer = home.openSecondConnection(QStringLiteral("killer"));
        ASSERT_TRUE(killer.isValid()) << home.error().toStdString();
    }
    static qint64 backendOf(QSqlDatabase db)
    {
        QSqlQuery q(db);
        return q.exec(QStringLiteral("SELECT pg_backend_pid()")) && q.next() ? q.value(0).toLongLong() : -1;
    }
    // Ends the program's session from the other connection and waits until it is gone.
    void killProgramSession(qint64 pid)
    {
        QSqlQuery q(killer);
        q.prepare(QStringLiteral("SELECT pg_terminate_backend(CAST(? AS INTEGER))"));
        q.addBindValue(pid);
        ASSERT_TRUE(q.exec() && q.next() && q.value(0).toBool()) << q.lastError().text().toStdString();
        QDeadlineTimer deadline(60000);
        QSqlQuery alive(killer);
        alive.prepare(QStringLiteral("SELECT COUNT(*) FROM pg_stat_activity WHERE pid = CAST(? AS INTEGER)"));
        alive.addBindValue(pid);
        while (alive.exec() && alive.next() && alive.value(0).toInt() > 0 && !deadline.hasExpired())
            QThread::msleep(20);
    }
    // Seen from the other connection, which lived through it all.
    int killerCount(const QString &sql)
    {
        QSqlQuery q(killer);
        return q.exec(sql) && q.next() ? q.value(0).toInt() : -1;
    }
    Ledger::DocumentRow document(int i) const
    {
        Ledger::DocumentRow row = Ledger::SettledDocument(
            QStringLiteral("Test"), account, QStringLiteral("Opłata %1").arg(i), QDate(2024, 5, 1 + i % 28),
            Money::fromUnits(-i), Ledger::DocumentOrigin::Imported);
        row.reference = QString::number(i);
        return row;
    }
    bool insertDocuments(Ledger::DocumentStore &store, int rows) const
    {
        for (int i = 1; i <= rows; ++i) {
            Ledger::DocumentRow row = document(i);
            if (!store.insert(row).ok())
                return false;
        }
        return true;
    }
    static PaymentsTable statement(int rows)
    {
        PaymentsTable table;
        for (int i = 1; i <= rows; ++i) {
            PaymentRow row;
            row.ID = i;
            row.Date = QDate(2024, 1 + i % 3, 1 + i % 28);
            row.Name = QStringLiteral("Zakupy %1").arg(i);
            row.Contact = QStringLiteral("Sklep numer %1").arg(i); // a new contact every row
            row.Category = QStringLiteral("Wydatki");
            row.Value = Money::fromRaw(-(i * 12345 + 7));
            table.append(row);
        }
        return table;
    }
};

TEST_F(LostConnection, SessionEndedInsideTheTransactionLeavesNothingAndTheNextOneWorks)
{
    QSqlDatabase db = App().db();
    const qint64 first = backendOf(db);
    ASSERT_GT(first, 0);
    {
        TransactionGuard tx(db);
        ASSERT_TRUE(tx.ok()) << tx.error().toStdString();
        Ledger::DocumentStore store(tx);
        ASSERT_TRUE(insertDocuments(store, 20));
        killProgramSession(first);
        Ledger::DocumentRow more = document(21);
        EXPECT_FALSE(store.insert(more).ok());
        EXPECT_FALSE(tx.commit());
        EXPECT_TRUE(tx.message().contains(QStringLiteral("zostało przerwane"))) << tx.error().toStdString();
        EXPECT_TRUE(tx.message().contains(QStringLiteral("nic nie zostało zapisane")));
        EXPECT_TRUE(tx.message().contains(db.databaseName())) << tx.error().toStdString();
    }
    EXPECT_EQ(killerCount(QStringLiteral("SELECT COUNT(*) FROM Documents")), 0);
    EXPECT_EQ(killerCount(QStringLiteral("SELECT COUNT(*) FROM AccountMonths WHERE AMPD <> 0")), 0);

    // The failed commit opened the connection again, with the session settings of the programs.
    QSqlQuery settings(db);
    ASSERT_TRUE(settings.exec(QStringLiteral("SHOW search_path")) && settings.next())
        << settings.lastError().text().toStdString();
    EXPECT_EQ(settings.value(0).toString().remove(u' '), QStringLiteral("public,pg_catalog"));
    ASSERT_TRUE(settings.exec(QStringLiteral("SHOW lock_timeout")) && settings.next());
    EXPECT_EQ(settings.value(0).toString(), QStringLiteral("%1s").arg(kBusyTimeoutMs / 1000));
    settings.finish();
    EXPECT_NE(backendOf(db), first);

    // Ended again while idle: the next guard finds it gone and opens it again before it begins.
    killProgramSession(backendOf(db));
    {
        TransactionGuard tx(db);
        ASSERT_TRUE(tx.ok()) << tx.error().toStdString();
        Ledger::DocumentStore store(tx);
        ASSERT_TRUE(insertDocuments(store, 20));
        ASSERT_TRUE(tx.commit()) << tx.error().toStdString();
    }
    EXPECT_EQ(killerCount(QStringLiteral("SELECT COUNT(*) FROM Documents")), 20);
    EXPECT_EQ(keptMonths(), recountedMonths());
}

TEST_F(LostConnection, ImportEndedHalfWayPostsNothingAndTheRetryPostsAll)
{
    ScriptedPrompt prompt;
    const int rows = 120;
    const PaymentsTable table = statement(rows);
    const int contactsBefore = killerCount(QStringLiteral("SELECT COUNT(*) FROM Contacts"));
    const qint64 session = backendOf(App().db());
    ImportPosting::PostingOptions options;
    options.showCount = false;
    bool killed = false;
    // Forty rows in, their contacts written inside the posting's transaction: the server ends it.
    options.progress = [&](int done, int) {
        if (done == 40 && !killed) {
            killed = true;
            killProgramSession(session);
        }
    };
    const ImportPosting::PostingResult broken = ImportPosting::PostPayments(table, account, options);
    ASSERT_TRUE(killed);
    EXPECT_FALSE(broken.completed);
    EXPECT_EQ(broken.posted, 0);
    EXPECT_EQ(killerCount(QStringLiteral("SELECT COUNT(*) FROM Documents")), 0);
    EXPECT_EQ(killerCount(QStringLiteral("SELECT COUNT(*) FROM Contacts")), contactsBefore);
    EXPECT_EQ(killerCount(QStringLiteral("SELECT COUNT(*) FROM AccountMonths WHERE AMPD <> 0")), 0);

    // The user imports again: from the account check on, everything works.
    prompt.clear();
    const ImportPosting::PostingResult retry = ImportPosting::PostPayments(table, account, {});
    EXPECT_TRUE(retry.completed) << prompt.lastText().toStdString() << " "
                                 << prompt.lastDetail().toStdString();
    EXPECT_EQ(retry.posted, rows);
    EXPECT_EQ(killerCount(QStringLiteral("SELECT COUNT(*) FROM Documents")), rows);
    EXPECT_EQ(killerCount(QStringLiteral("SELECT COUNT(*) FROM Contacts")), contactsBefore + rows);
    EXPECT_EQ(keptMonths(), recountedMonths());
}

TEST_F(LostConnection, OnlyALostConnectionIsOpenedAgainAndItKeepsItsSettings)
{
    // A lock not granted and a failed statement are no lost connection: the session stays.
    QSqlDatabase db = App().db();
    const qint64 session = backendOf(db);
    ASSERT_TRUE(SetBusyTimeout(db, 300));
    {
        LockHolder lock(home);
        ASSERT_TRUE(lock.ok());
        TransactionGuard tx(db);
        EXPECT_FALSE(tx.ok());
        EXPECT_EQ(tx.message(), DatabaseBusyText());
    }
    {
        TransactionGuard tx(db);
        ASSERT_TRUE(tx.ok()) << tx.error().toStdString();
        QSqlQuery bad(db);
        EXPECT_FALSE(bad.exec(QStringLiteral("SELECT no_such_column FROM Documents")));
        EXPECT_FALSE(ServerConnectionLost(db));
    }
    EXPECT_EQ(backendOf(db), session);
    QSqlQuery timeout(db);
    ASSERT_TRUE(timeout.exec(QStringLiteral("SHOW lock_timeout")) && timeout.next());
    EXPECT_EQ(timeout.value(0).toString(), QStringLiteral("300ms"));
    timeout.finish();

    // A read-only connection (Reminder's) opened again is read-only still.
    QSqlDatabase reader = home.openSecondConnection(QStringLiteral("reader"), true);
    ASSERT_TRUE(reader.isValid());
    killProgramSession(backendOf(reader));
    EXPECT_TRUE(ServerConnectionLost(reader));
    ASSERT_TRUE(ReopenServerDatabase(reader));
    QSqlQuery write(reader);
    EXPECT_FALSE(write.exec(QStringLiteral("DELETE FROM Documents")));
    QSqlQuery read(reader);
    EXPECT_TRUE(read.exec(QStringLiteral("SELECT COUNT(*) FROM Documents")) && read.next());
}

} // namespace
