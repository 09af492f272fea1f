// The real reminder program: a second start is refused while the first runs on, the window can
// be saved as a picture, and a start without a database ends with the connection failure.
#include "core/reminder/reminder_fixture.h"
#include "core/shell/instance_lock.h"

#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

using namespace reminder_fixture;

namespace {

const QString kReminder = QStringLiteral(KASOMIR_BINARY_DIR "/bin/reminder");

class ReminderProcess : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(home.ok()) << home.error().toStdString();
        ASSERT_TRUE(runtime.isValid() && config.isValid());
        QFile::setPermissions(runtime.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        m_oldRuntime = qgetenv("XDG_RUNTIME_DIR");
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
        ASSERT_TRUE(writeSettings(home, "[database]\nprgmUserProfile=Dom\n"));
    }
    void TearDown() override
    {
        for (QProcess *p : std::as_const(running)) {
            p->kill();
            p->waitForFinished(5000);
            delete p;
        }
        qputenv("XDG_RUNTIME_DIR", m_oldRuntime);
    }
    QProcessEnvironment environment() const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("KASOMIR_HOME"), home.path());
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), config.path());
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("KASOMIR_BATCH"), QStringLiteral("1"));
        return env;
    }
    // Runs reminder to its end: the exit code (-1 when it did not end), stderr in *err.
    int run(const QStringList &arguments, QString *err = nullptr)
    {
        QProcess p;
        p.setProcessEnvironment(environment());
        p.start(kReminder, arguments);
        if (!p.waitForFinished(60000)) {
            p.kill();
            p.waitForFinished();
            return -1;
        }
        if (err)
            *err = QString::fromUtf8(p.readAllStandardError());
        return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -2;
    }

    TempHome home{kProfile};
    QTemporaryDir runtime;
    QTemporaryDir config;
    QList<QProcess *> running;

private:
    QByteArray m_oldRuntime;
};

} // namespace

TEST_F(ReminderProcess, ASecondStartIsRefusedAndTheFirstRunsOn)
{
    auto *first = new QProcess;
    running << first;
    first->setProcessEnvironment(environment());
    first->start(kReminder, QStringList());
    ASSERT_TRUE(first->waitForStarted(10000));
    QElapsedTimer timer;
    timer.start();
    while (!IsInstanceRunning(ReminderInstanceName()) && first->state() == QProcess::Running && timer.elapsed() < 30000)
        QThread::msleep(20);
    ASSERT_TRUE(IsInstanceRunning(ReminderInstanceName()));

    QString err;
    EXPECT_EQ(run({}, &err), 3);
    EXPECT_TRUE(err.contains(QStringLiteral("Przypominacz Kasomir został już uruchomiony."))) << err.toStdString();
    EXPECT_EQ(first->state(), QProcess::Running);
    // Kasomir's own lock is another one: Reminder does not take it.
    EXPECT_FALSE(IsKasomirRunning());

    first->kill();
    first->waitForFinished(5000);
    // The lock of a killed Reminder does not outlive it.
    EXPECT_FALSE(IsInstanceRunning(ReminderInstanceName()));
}

TEST_F(ReminderProcess, TheLockHeldHereRefusesTheProgram)
{
    TInstanceLock lock(ReminderInstanceName());
    ASSERT_TRUE(lock.acquire());
    QString err;
    EXPECT_EQ(run({}, &err), 3);
    EXPECT_TRUE(err.contains(QStringLiteral("Przypominacz Kasomir został już uruchomiony.")));
    lock.release();
    // Free again: the program starts and saves its window.
    const QString picture = config.path() + QStringLiteral("/okno.png");
    EXPECT_EQ(run({QStringLiteral("--screenshot"), picture}), 0);
    const QImage image(picture);
    EXPECT_EQ(image.size(), QSize(382, 359));
}

TEST_F(ReminderProcess, WithoutADatabaseTheProgramEnds)
{
    home.closeConnection(App().connectionName);
    ASSERT_TRUE(QFile::remove(home.databaseFile()));
    QString err;
    EXPECT_EQ(run({}, &err), 1);
    EXPECT_TRUE(err.contains(QStringLiteral("Nieprawidłowe połączenie"))) << err.toStdString();
    EXPECT_FALSE(QFile::exists(home.databaseFile())); // Reminder creates nothing
}
