// The real programs as processes: one instance, a lock that does not outlive a killed process,
// the command line's failures, and the archiving tool's round trip.
#include "core/shell/archive_routines.h"
#include "core/shell/instance_lock.h"
#include "datastore/app_context.h"
#include "datastore/database_routines.h"
#include "datastore/settings_file.h"

#include "support/temp_home.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

#include <csignal>

namespace {

QString Binary(const char *name) { return QStringLiteral(KASOMIR_BINARY_DIR "/bin/") + QString::fromLatin1(name); }

class ProcessTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_home.ok()) << m_home.error().toStdString();
        ASSERT_TRUE(m_runtime.isValid());
        m_previousRuntime = qgetenv("XDG_RUNTIME_DIR");
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(m_runtime.path()));
    }
    void TearDown() override
    {
        for (QProcess *p : std::as_const(m_running)) {
            p->kill();
            p->waitForFinished(5000);
            delete p;
        }
        qputenv("XDG_RUNTIME_DIR", m_previousRuntime);
    }
    QProcessEnvironment Environment() const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("KASOMIR_HOME"), m_home.path());
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_runtime.path());
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("KASOMIR_BATCH"), QStringLiteral("1"));
        env.insert(QStringLiteral("KASOMIR_ARCHIVE_WAIT"), QStringLiteral("1"));
        return env;
    }
    // Runs a program to its end; the exit code, stderr in *err.
    int Run(const char *program, const QStringList &arguments, QString *err = nullptr)
    {
        QProcess p;
        p.setProcessEnvironment(Environment());
        p.start(Binary(program), arguments);
        if (!p.waitForFinished(60000)) {
            p.kill();
            p.waitForFinished();
            return -1;
        }
        if (err)
            *err = QString::fromUtf8(p.readAllStandardError());
        return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -2;
    }
    // Starts Kasomir and waits until it holds its lock.
    QProcess *StartKasomir(const QStringList &arguments = {QStringLiteral("/M"), QStringLiteral("Dom")})
    {
        auto *p = new QProcess;
        p->setProcessEnvironment(Environment());
        p->start(Binary("kasomir"), arguments);
        m_running << p;
        if (!p->waitForStarted(10000))
            return nullptr;
        QElapsedTimer timer;
        timer.start();
        while (!IsKasomirRunning() && timer.elapsed() < 20000 && p->state() == QProcess::Running)
            QThread::msleep(50);
        return IsKasomirRunning() ? p : nullptr;
    }

    TempHome m_home{QStringLiteral("Dom")};
    QTemporaryDir m_runtime;
    QByteArray m_previousRuntime;
    QList<QProcess *> m_running;
};

} // namespace

TEST_F(ProcessTest, SecondInstanceIsRefused)
{
    QProcess *first = StartKasomir();
    ASSERT_NE(first, nullptr);
    QString err;
    EXPECT_EQ(Run("kasomir", {}, &err), 3);
    EXPECT_TRUE(err.contains(QStringLiteral("Program Kasomir został już uruchomiony."))) << err.toStdString();
    EXPECT_EQ(first->state(), QProcess::Running);
    // Synchro's question.
    EXPECT_TRUE(IsKasomirRunning());
    EXPECT_FALSE(AcquireKasomirLock());
}

TEST_F(ProcessTest, LockOfAKilledProcessIsNotStale)
{
    QProcess *first = StartKasomir();
    ASSERT_NE(first, nullptr);
    ::kill(pid_t(first->processId()), SIGKILL);
    ASSERT_TRUE(first->waitForFinished(10000));
    // The lock file is still there, but its process is gone.
    EXPECT_TRUE(QFileInfo::exists(InstanceLockPath(KasomirInstanceName())));
    EXPECT_FALSE(IsKasomirRunning());
    // A new start takes the lock over.
    QProcess *second = StartKasomir();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->state(), QProcess::Running);
}

TEST_F(ProcessTest, BadArgumentStops)
{
    QString err;
    EXPECT_EQ(Run("kasomir", {QStringLiteral("/X")}, &err), 1);
    EXPECT_TRUE(err.contains(QStringLiteral("Nieprawidłowy parametr"))) << err.toStdString();
    EXPECT_FALSE(IsKasomirRunning());
}

TEST_F(ProcessTest, DemonstrationProfileEntersAndScreenshot)
{
    const QString shot = m_home.path() + QStringLiteral("shot.png");
    QString err;
    EXPECT_EQ(Run("kasomir", {QStringLiteral("/M"), QStringLiteral("DEMONSTRATOR"), QStringLiteral("--enter"),
                              QStringLiteral("--screenshot"), shot},
                  &err),
              0)
        << err.toStdString();
    EXPECT_TRUE(QFileInfo(shot).size() > 0);
    // The log of the run names the profile.
    const QStringList logs = QDir(m_home.path()).entryList({QStringLiteral("*.log")}, QDir::Files);
    ASSERT_FALSE(logs.isEmpty());
    QFile log(m_home.path() + logs.last());
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromUtf8(log.readAll()).contains(QStringLiteral("Profile=Demonstracja")));
}

TEST_F(ProcessTest, ArchiveToolBackupAndRestore)
{
    QSqlQuery q(App().db());
    q.prepare(QStringLiteral("INSERT INTO Documents (DWN, DNM, DDT, DVL) VALUES ('Dom', ?, '2024-05-01', ?)"));
    q.addBindValue(QStringLiteral("Prąd"));
    q.addBindValue(-1503300);
    ASSERT_TRUE(q.exec());
    QTemporaryDir backups;
    QString err;
    ASSERT_EQ(Run("kasomir-archive", {QStringLiteral("/archive"), backups.path()}, &err), 0) << err.toStdString();
    const QStringList files = QDir(backups.path()).entryList({QStringLiteral("kasomir-*.db")}, QDir::Files);
    ASSERT_EQ(files.size(), 1);
    EXPECT_EQ(ReadBackupArchiveDate(), QDate::currentDate());

    ASSERT_TRUE(q.exec(QStringLiteral("DELETE FROM Documents")));
    q.finish();
    // Without confirmation (batch answers "Nie") nothing is restored.
    EXPECT_EQ(Run("kasomir-archive", {QStringLiteral("/restore"), backups.filePath(files.first())}), 1);
    QSqlQuery count(App().db());
    count.exec(QStringLiteral("SELECT COUNT(*) FROM Documents"));
    count.next();
    EXPECT_EQ(count.value(0).toInt(), 0);
    count.finish();

    // Refused while Kasomir runs.
    QProcess *kasomir = StartKasomir();
    ASSERT_NE(kasomir, nullptr);
    kasomir->kill();
    kasomir->waitForFinished();

    ASSERT_EQ(Run("kasomir-archive", {QStringLiteral("/restore"), backups.filePath(files.first()), QStringLiteral("--yes")}, &err), 0)
        << err.toStdString();
    QSqlQuery back(App().db());
    back.exec(QStringLiteral("SELECT DNM, DVL FROM Documents"));
    ASSERT_TRUE(back.next());
    EXPECT_EQ(back.value(0).toString(), QStringLiteral("Prąd"));
    EXPECT_EQ(back.value(1).toLongLong(), -1503300);
}

TEST_F(ProcessTest, ArchiveToolRefusesRestoreWhileKasomirRuns)
{
    QTemporaryDir backups;
    ASSERT_TRUE(ArchiveDatabase(m_home.databaseFile(), backups.path()).ok);
    const QString file = QDir(backups.path()).entryList({QStringLiteral("*.db")}, QDir::Files).value(0);
    QProcess *kasomir = StartKasomir();
    ASSERT_NE(kasomir, nullptr);
    // The tool waits for Kasomir to end; this one does not.
    QString err;
    EXPECT_EQ(Run("kasomir-archive", {QStringLiteral("/restore"), backups.filePath(file), QStringLiteral("--yes")}, &err), 1);
    EXPECT_TRUE(err.contains(QStringLiteral("nie jest uruchomiony"))) << err.toStdString();
}

// KASOMIR_BATCH=1: Synchro started on its own shows no box (it would wait forever for a click):
// the message goes to stderr and the program ends.
TEST_F(ProcessTest, SynchroInBatchModeOpensNoBox)
{
    QString err;
    EXPECT_EQ(Run("synchro", {QStringLiteral("Dom")}, &err), 1);
    EXPECT_TRUE(err.contains(
        QStringLiteral("Aplikacja może zostać uruchomiona tylko poprzez wywołanie z poziomu Kasomir")))
        << err.toStdString();
}
