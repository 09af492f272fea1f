#include "core/shell/instance_lock.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLockFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// A runtime folder of the test's own.
class RuntimeFolder : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_previous = qgetenv("XDG_RUNTIME_DIR");
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(m_dir.path()));
    }
    void TearDown() override
    {
        ReleaseKasomirLock();
        qputenv("XDG_RUNTIME_DIR", m_previous);
    }
    QTemporaryDir m_dir;
    QByteArray m_previous;
};

} // namespace

TEST_F(RuntimeFolder, LockLivesInTheRuntimeFolder)
{
    EXPECT_EQ(InstanceLockPath(KasomirInstanceName()), m_dir.path() + QStringLiteral("/VeltaroPersonalKasomir.lock"));
    EXPECT_EQ(KasomirInstanceName(), QStringLiteral("VeltaroPersonalKasomir"));
    EXPECT_EQ(ReminderInstanceName(), QStringLiteral("VeltaroPersonalKasomirReminder"));
}

TEST_F(RuntimeFolder, AcquireTestRelease)
{
    EXPECT_FALSE(IsKasomirRunning());
    ASSERT_TRUE(AcquireKasomirLock());
    EXPECT_TRUE(HoldsKasomirLock());
    EXPECT_TRUE(IsKasomirRunning());
    EXPECT_TRUE(IsInstanceRunning(KasomirInstanceName()));
    // Testing does not take the lock away.
    EXPECT_TRUE(HoldsKasomirLock());
    // Another lock object of the same name cannot have it.
    TInstanceLock other(KasomirInstanceName());
    EXPECT_FALSE(other.acquire());
    ReleaseKasomirLock();
    EXPECT_FALSE(IsKasomirRunning());
    EXPECT_TRUE(other.acquire());
    EXPECT_TRUE(IsKasomirRunning());
    other.release();
    EXPECT_FALSE(QFile::exists(InstanceLockPath(KasomirInstanceName())));
}

TEST_F(RuntimeFolder, DeadProcessLockIsNotRunning)
{
    // A lock file left by a process that no longer exists.
    const QString path = InstanceLockPath(KasomirInstanceName());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("999999999\nkasomir\n\n");
    file.close();
    EXPECT_FALSE(IsKasomirRunning());
    EXPECT_TRUE(AcquireKasomirLock());
}

TEST_F(RuntimeFolder, NamesDoNotMix)
{
    TInstanceLock reminder(ReminderInstanceName());
    ASSERT_TRUE(reminder.acquire());
    EXPECT_FALSE(IsKasomirRunning());
    EXPECT_TRUE(IsInstanceRunning(ReminderInstanceName()));
    EXPECT_NE(InstanceServerName(KasomirInstanceName()), InstanceServerName(ReminderInstanceName()));
}

TEST_F(RuntimeFolder, RaiseRequestReachesTheServer)
{
    TInstanceServer server(KasomirInstanceName());
    ASSERT_TRUE(server.listen());
    int raised = 0;
    QObject::connect(&server, &TInstanceServer::raiseRequested, [&] { ++raised; });
    // The client waits synchronously; the server answers from this thread's event loop, so the
    // request is sent from a helper that runs the loop meanwhile.
    bool answered = false;
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [&] { answered = NotifyRunningInstance(KasomirInstanceName(), 50); },
        Qt::QueuedConnection);
    QElapsedTimer timer;
    timer.start();
    while (raised == 0 && timer.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_EQ(raised, 1);
    Q_UNUSED(answered);
    // Without a server nobody answers.
    TInstanceServer none(ReminderInstanceName());
    EXPECT_FALSE(NotifyRunningInstance(ReminderInstanceName(), 200));
}
