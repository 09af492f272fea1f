// Creating a budget month is one transaction with its scheduled documents: a kill in the middle
// leaves nothing, two programs creating the same month at once register it once, and a month
// stored twice by an older version is merged on upgrade.
#include "core/planning/schedule_routines.h"
#include "core/shell/interval_routines.h"
#include "core/shell/shell_seams.h"
#include "datastore/app_context.h"
#include "datastore/database_routines.h"

#include "support/scripted_prompt.h"
#include "support/temp_home.h"

#include "common/log_routines.h"

#include <QDateTime>
#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QThread>
#include <gtest/gtest.h>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

namespace
{

int count(const QString &sql)
{
    QSqlQuery q(App().db());
    return q.exec(sql) && q.next() ? q.value(0).toInt() : -1;
}

bool exec(const QString &sql)
{
    QSqlQuery q(App().db());
    const bool ok = q.exec(sql);
    EXPECT_TRUE(ok) << q.lastError().text().toStdString() << " " << sql.toStdString();
    return ok;
}

class MonthCreation : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(home.ok()) << home.error().toStdString();
        Seams() = ShellSeams();
        exec(QStringLiteral(
            "INSERT INTO Accounts (ID, ATI, AWN, ANS, ACR) VALUES (1, 1, 'Dom', 'Konto', 'PLN')"));
        exec(QStringLiteral("INSERT INTO Categories (ID, CWN, CNM) VALUES (900, 'Dom', 'Czynsz')"));
        for (int i = 1; i <= 3; ++i)
            exec(QStringLiteral("INSERT INTO Schedules (SWN,SNM,SAC,SCT,SCN,SSD,SIT,SII,SQT,SVL,SCM) VALUES "
                                "('Dom','Opłata %1',1,1,-1,'2008-01-01',30,%1,-1,-1000000,'')")
                     .arg(i));
    }
    void TearDown() override { Seams() = ShellSeams(); }

    // Runs body in a child process on its own connection (the parent's is closed meanwhile, as a
    // connection must never cross a fork). Returns the child's wait status.
    template <typename Body> std::vector<int> inChildren(int children, Body body)
    {
        CloseDatabase(App().connectionName);
        std::vector<pid_t> pids;
        for (int i = 0; i < children; ++i) {
            const pid_t pid = fork();
            if (pid == 0) {
                QString error;
                if (!OpenConfiguredDatabase(App().connectionName, false, &error))
                    _exit(3);
                _exit(body(i) ? 0 : 1);
            }
            pids.push_back(pid);
        }
        std::vector<int> statuses;
        for (pid_t pid : pids) {
            int status = 0;
            waitpid(pid, &status, 0);
            statuses.push_back(status);
        }
        QString error;
        EXPECT_TRUE(OpenConfiguredDatabase(App().connectionName, false, &error)) << error.toStdString();
        return statuses;
    }

    TempHome home{QStringLiteral("Dom")};
    ScriptedPrompt prompt;
};

} // namespace

TEST_F(MonthCreation, KilledHalfWayLeavesNoMonthAndARetryCreatesItWhole)
{
    const std::vector<int> status = inChildren(1, [](int) {
        // Killed after the month's row and its documents, before anything is committed.
        Seams().generateScheduledDocuments = [](const QDate &day) {
            CreateScheduleDocuments(day);
            ::kill(::getpid(), SIGKILL);
            return true;
        };
        return ConfirmIntervalModify(QStringLiteral("2008"), QStringLiteral("Luty"));
    });
    ASSERT_TRUE(WIFSIGNALED(status[0]) && WTERMSIG(status[0]) == SIGKILL);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Intervals")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Documents")), 0);

    ASSERT_TRUE(ConfirmIntervalModify(QStringLiteral("2008"), QStringLiteral("Luty")))
        << prompt.lastText().toStdString();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Intervals")), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Documents WHERE DDT LIKE '2008-02-%'")), 3);
}

TEST_F(MonthCreation, TwoProgramsCreatingTheSameMonthRegisterItOnce)
{
    // Each child creates the same six months; the one that comes second finds them registered.
    const qint64 start = QDateTime::currentMSecsSinceEpoch() + 300;
    const std::vector<int> status = inChildren(2, [start](int) {
        while (QDateTime::currentMSecsSinceEpoch() < start)
            QThread::usleep(100);
        for (const char *month : {"Styczeń", "Luty", "Marzec", "Kwiecień", "Maj", "Czerwiec"})
            ConfirmIntervalModify(QStringLiteral("2009"), QString::fromUtf8(month));
        return true;
    });
    for (int s : status)
        EXPECT_TRUE(WIFEXITED(s) && WEXITSTATUS(s) == 0) << s;
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Intervals")), 6);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(DISTINCT IDT) FROM Intervals")), 6);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Documents")), 18); // 3 schedules x 6 months, once
}

TEST_F(MonthCreation, AMonthIsStoredOncePerProfile)
{
    exec(QStringLiteral("INSERT INTO Intervals (IWN, IDT) VALUES ('Dom', '2008-02-01')"));
    QSqlQuery q(App().db());
    EXPECT_FALSE(q.exec(QStringLiteral("INSERT INTO Intervals (IWN, IDT) VALUES ('Dom', '2008-02-01')")));
    EXPECT_TRUE(q.exec(QStringLiteral("INSERT INTO Intervals (IWN, IDT) VALUES ('Firma', '2008-02-01')")));
}

TEST_F(MonthCreation, UpgradeMergesMonthsStoredTwiceAndLogsThem)
{
    SQLITE_ONLY_TEST(); // an upgrade of an older SQLite file
    const QString log = home.path() + QStringLiteral("upgrade.log");
    OpenLogAt(log);
    // A file of version 4 with one month registered twice.
    exec(QStringLiteral("DROP INDEX idxIntervalsMonth"));
    exec(QStringLiteral("INSERT INTO Intervals (ID, IWN, IDT) VALUES (7, 'Dom', '2008-02-01'), "
                        "(9, 'Dom', '2008-02-01'), (8, 'Dom', '2008-03-01'), (10, 'Firma', '2008-02-01')"));
    exec(QStringLiteral("UPDATE SchemaVersion SET SVN = 4"));
    QString error;
    ASSERT_TRUE(InitializeDatabase(App().connectionName, &error)) << error.toStdString();
    CloseLog();
    EXPECT_EQ(StoredSchemaVersion(App().db()), kSchemaVersion);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Intervals")), 3);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Intervals WHERE ID = 7")), 1); // the first is kept
    QFile file(log);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(file.readAll());
    EXPECT_TRUE(text.contains(QStringLiteral("Intervals row 9 (Dom, 2008-02-01) stored twice")))
        << text.toStdString();
    QSqlQuery q(App().db());
    EXPECT_FALSE(q.exec(QStringLiteral("INSERT INTO Intervals (IWN, IDT) VALUES ('Dom', '2008-03-01')")));
}

TEST_F(MonthCreation, GenerateSkipsSchedulesWhoseDocumentIsThere)
{
    ScheduleGeneration first = GenerateScheduleDocuments(QDate(2008, 5, 1));
    EXPECT_EQ(first.created, 3);
    ScheduleGeneration again = GenerateScheduleDocuments(QDate(2008, 5, 1));
    EXPECT_TRUE(again.ok);
    EXPECT_EQ(again.created, 0);
    EXPECT_EQ(again.present.size(), 3);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Documents")), 3);
    // A paid document is still the schedule's own.
    exec(QStringLiteral("UPDATE Documents SET DPD = DVL"));
    EXPECT_EQ(GenerateScheduleDocuments(QDate(2008, 5, 1)).created, 0);
}
