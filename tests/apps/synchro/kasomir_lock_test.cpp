// Synchro runs only beside Kasomir: the lock file is read, never taken.
#include "apps/synchro/core/kasomir_lock.h"

#include "core/shell/instance_lock.h"
#include "support/scripted_prompt.h"

#include <QCoreApplication>
#include <QFile>
#include <QLockFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace synchro;

TEST(KasomirLock, LockPathIsInTheRuntimeFolder)
{
    EXPECT_TRUE(KasomirLockPath().endsWith(QStringLiteral("/VeltaroPersonalKasomir.lock")));
}

TEST(KasomirLock, RefusesToStartWithoutKasomir)
{
    QTemporaryDir dir;
    const QString path = dir.path() + QStringLiteral("/VeltaroPersonalKasomir.lock");
    ScriptedPrompt prompt;
    EXPECT_FALSE(IsKasomirRunning(path));
    EXPECT_FALSE(CheckStartedByKasomir(path));
    ASSERT_EQ(prompt.infoCount(), 1);
    EXPECT_EQ(prompt.lastTitle(), QStringLiteral("Nieprawidłowe polecenie"));
    EXPECT_EQ(prompt.lastText(), QStringLiteral("Aplikacja może zostać uruchomiona tylko poprzez wywołanie z poziomu Kasomir"));
    EXPECT_EQ(prompt.lastDetail(), QStringLiteral("Użytkownik samodzielnie nie uruchamia tego programu"));
    EXPECT_EQ(prompt.lastSecondDetail(), QStringLiteral("Invalid arguments"));
    EXPECT_FALSE(QFile::exists(path)); // the check created nothing
}

TEST(KasomirLock, RunsWhileKasomirHoldsTheLockAndLeavesIt)
{
    QTemporaryDir dir;
    const QString path = dir.path() + QStringLiteral("/VeltaroPersonalKasomir.lock");
    QLockFile kasomir(path);
    ASSERT_TRUE(kasomir.tryLock(0));
    ScriptedPrompt prompt;
    EXPECT_TRUE(IsKasomirRunning(path));
    EXPECT_TRUE(CheckStartedByKasomir(path));
    EXPECT_TRUE(prompt.empty());
    // Still Kasomir's: another taker is refused, and after Kasomir ends the lock is gone.
    QLockFile other(path);
    EXPECT_FALSE(other.tryLock(0));
    kasomir.unlock();
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_FALSE(IsKasomirRunning(path));
}

TEST(KasomirLock, StaleLockOfAnEndedProcessDoesNotCount)
{
    QTemporaryDir dir;
    const QString path = dir.path() + QStringLiteral("/VeltaroPersonalKasomir.lock");
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // A process number that is never alive on Linux (above the largest pid_max).
    f.write("4194305\nkasomir\n\n");
    f.close();
    EXPECT_FALSE(IsKasomirRunning(path));
    QFile g(path);
    ASSERT_TRUE(g.open(QIODevice::WriteOnly));
    g.write("garbage");
    g.close();
    EXPECT_FALSE(IsKasomirRunning(path));
}

TEST(KasomirLock, ProcessNumberOfAnotherProgramDoesNotCount)
{
    QTemporaryDir dir;
    const QString path = dir.path() + QStringLiteral("/VeltaroPersonalKasomir.lock");
    QProcess other;
    other.start(QStringLiteral("sleep"), {QStringLiteral("30")});
    ASSERT_TRUE(other.waitForStarted());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The process is alive, but it is not Kasomir.
    f.write(QByteArray::number(other.processId()) + "\nkasomir\n\n");
    f.close();
    EXPECT_FALSE(IsKasomirRunning(path));
    QFile g(path);
    ASSERT_TRUE(g.open(QIODevice::WriteOnly));
    g.write(QByteArray::number(other.processId()) + "\nsleep\n\n");
    g.close();
    EXPECT_TRUE(IsKasomirRunning(path));
    other.kill();
    other.waitForFinished();
}

TEST(KasomirLock, SeesTheLockKasomirTakes)
{
    QTemporaryDir runtime;
    const QByteArray previous = qgetenv("XDG_RUNTIME_DIR");
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
    EXPECT_EQ(synchro::KasomirLockPath(), InstanceLockPath(KasomirInstanceName()));
    EXPECT_FALSE(synchro::IsKasomirRunning());
    ASSERT_TRUE(AcquireKasomirLock());
    EXPECT_TRUE(synchro::IsKasomirRunning());
    ReleaseKasomirLock();
    EXPECT_FALSE(synchro::IsKasomirRunning());
    if (previous.isEmpty())
        qunsetenv("XDG_RUNTIME_DIR");
    else
        qputenv("XDG_RUNTIME_DIR", previous);
}
