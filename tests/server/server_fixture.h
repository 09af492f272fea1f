#pragma once
// Tests of what only a server makes possible: several machines writing one database at once, a
// session ended by the server, connection settings that cannot work. They skip on the SQLite file.
//
// A "machine" is a kasomir-cli process with a home of its own (its own settings, log and lock
// file) on the one server database of KASOMIR_DATABASE_URL. To make two of them meet inside the
// same operation, the test takes the write lock first (LockHolder), starts both, waits until both
// wait for it, and lets go.

#include "datastore/app_context.h"
#include "datastore/database_location.h"
#include "datastore/database_routines.h"
#include "datastore/transaction_guard.h"
#include "support/temp_home.h"

#include <QDeadlineTimer>
#include <QProcess>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QThread>
#include <QVariant>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

#define SERVER_ONLY_TEST()                                                                                   \
    do {                                                                                                     \
        if (!TempHome::onServer())                                                                           \
            GTEST_SKIP() << "needs a PostgreSQL server (KASOMIR_DATABASE_URL)";                              \
    } while (false)

// kasomir-cli started on a home of its own; the server is the one of this process's environment.
class Machine
{
public:
    explicit Machine(const QString &profile = QStringLiteral("Test")) : m_profile(profile) {}
    bool start(const QStringList &args,
               const QProcessEnvironment &env = QProcessEnvironment::systemEnvironment())
    {
        QProcessEnvironment e = env;
        e.remove(QStringLiteral("KASOMIR_HOME"));
        m_code = -2;
        m_process.setProcessEnvironment(e);
        m_process.start(
            QStringLiteral(KASOMIR_BINARY_DIR "/bin/kasomir-cli"),
            QStringList{QStringLiteral("--home"), m_home.path(), QStringLiteral("--profile"), m_profile} +
                args);
        return m_process.waitForStarted(30000);
    }
    bool running() const { return m_process.state() != QProcess::NotRunning; }
    // Waits up to two minutes; the exit code, or -1 when it did not end.
    int finish()
    {
        if (m_code == -2) {
            const bool ended = m_process.waitForFinished(120000);
            m_out = QString::fromUtf8(m_process.readAllStandardOutput());
            m_err = QString::fromUtf8(m_process.readAllStandardError());
            m_code = ended && m_process.exitStatus() == QProcess::NormalExit ? m_process.exitCode() : -1;
        }
        return m_code;
    }
    int code() { return finish(); }
    QString out() const { return m_out; }
    QString err() const { return m_err; }
    QString home() const { return m_home.path(); }

private:
    QString m_profile;
    QTemporaryDir m_home;
    QProcess m_process;
    QString m_out, m_err;
    int m_code = -2; // not finished yet
};

// The test's own second connection, holding the programs' write lock while it lives (or until
// release()).
class LockHolder
{
public:
    explicit LockHolder(TempHome &home) : m_db(home.openSecondConnection(QStringLiteral("lockHolder")))
    {
        if (m_db.isValid())
            m_guard = std::make_unique<TransactionGuard>(m_db);
    }
    bool ok() const { return m_guard && m_guard->ok(); }
    QSqlDatabase db() const { return m_db; }
    // Sessions of the database other than this one that wait for a lock.
    int waiters() const
    {
        QSqlQuery q(QSqlDatabase::database(App().connectionName, false));
        if (!q.exec(QStringLiteral("SELECT COUNT(*) FROM pg_stat_activity WHERE datname = current_database() "
                                   "AND wait_event_type = 'Lock'")) ||
            !q.next())
            return -1;
        return q.value(0).toInt();
    }
    // Until `count` sessions wait for it (or every machine has ended, or two minutes passed).
    bool waitForWaiters(int count, const std::vector<Machine *> &machines) const
    {
        QDeadlineTimer deadline(120000);
        while (!deadline.hasExpired()) {
            if (waiters() >= count)
                return true;
            bool anyRunning = false;
            for (const Machine *m : machines)
                anyRunning = anyRunning || m->running();
            if (!anyRunning)
                return false;
            QThread::msleep(50);
        }
        return false;
    }
    void release()
    {
        if (m_guard)
            m_guard->commit();
        m_guard.reset();
    }

private:
    QSqlDatabase m_db;
    std::unique_ptr<TransactionGuard> m_guard;
};

// A home on the server with the profile "Test", its bank account "Konto" and the demonstration
// categories (copied by a first command, as the first start of a machine does).
class ServerTest : public ::testing::Test
{
protected:
    TempHome home;
    int account = 0;

    void SetUp() override
    {
        SERVER_ONLY_TEST();
        ASSERT_TRUE(home.ok()) << home.error().toStdString();
        account = int(scalar(QStringLiteral("INSERT INTO Accounts (ATI, AWN, ANS, ACR) VALUES (1, 'Test', "
                                            "'Konto', 'PLN') RETURNING ID"))
                          .toLongLong());
        ASSERT_GT(account, 0);
        Machine first;
        ASSERT_TRUE(first.start({QStringLiteral("category"), QStringLiteral("list")}));
        ASSERT_EQ(first.finish(), 0) << first.err().toStdString();
    }

    static QVariant scalar(const QString &sql, const QVariantList &values = {})
    {
        QSqlQuery q(QSqlDatabase::database(App().connectionName, false));
        q.prepare(sql);
        for (const QVariant &v : values)
            q.addBindValue(v);
        if (!q.exec()) {
            ADD_FAILURE() << sql.toStdString() << ": " << q.lastError().text().toStdString();
            return {};
        }
        return q.next() ? q.value(0) : QVariant();
    }
    static int count(const QString &sql, const QVariantList &values = {})
    {
        return scalar(QStringLiteral("SELECT COUNT(*) FROM (") + sql + u')' + QStringLiteral(" AS counted"),
                      values)
            .toInt();
    }
    // AccountMonths as the triggers and batches keep it, and as the documents add up.
    static QString keptMonths()
    {
        return scalar(
                   QStringLiteral("SELECT string_agg(AMAI || ':' || AMYM || '=' || AMPD, ' ' ORDER BY AMAI, "
                                  "AMYM) FROM AccountMonths WHERE AMPD <> 0"))
            .toString();
    }
    static QString recountedMonths()
    {
        return scalar(
                   QStringLiteral("SELECT string_agg(DAI || ':' || M || '=' || P, ' ' ORDER BY DAI, M) FROM "
                                  "(SELECT DAI, substr(DDT, 1, 7) AS M, SUM(DPD) AS P FROM Documents "
                                  "GROUP BY DAI, substr(DDT, 1, 7) HAVING SUM(DPD) <> 0) AS sums"))
            .toString();
    }
    // The same command on two machines that meet inside it: both wait for the write lock the test
    // holds, then run one after the other as the lock lets them. False when they never met.
    bool runTogether(const QStringList &args, Machine &a, Machine &b)
    {
        LockHolder lock(home);
        if (!lock.ok()) {
            ADD_FAILURE() << "no write lock: " << home.error().toStdString();
            return false;
        }
        const int before = lock.waiters();
        if (!a.start(args) || !b.start(args)) {
            ADD_FAILURE() << "kasomir-cli did not start";
            return false;
        }
        const bool met = lock.waitForWaiters(before + 2, {&a, &b});
        lock.release();
        a.finish();
        b.finish();
        EXPECT_TRUE(met) << "the machines never waited together: " << a.err().toStdString() << " / "
                         << b.err().toStdString();
        return met;
    }
};
