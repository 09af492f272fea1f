#include "kasomir_lock.h"

#include "common/message_routines.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QStandardPaths>
#include <QSysInfo>

#include <cerrno>
#include <csignal>

namespace synchro {

namespace {

// The program a process runs, from /proc; empty when it cannot be read.
QString processName(qint64 pid)
{
    const QString target = QFileInfo(QStringLiteral("/proc/%1/exe").arg(pid)).symLinkTarget();
    if (target.isEmpty())
        return QString();
    QString name = QFileInfo(target).fileName();
    name.remove(QLatin1String(" (deleted)"));
    return name;
}

} // namespace

QString KasomirLockPath()
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty())
        folder = QDir::tempPath();
    return folder + QStringLiteral("/VeltaroPersonalKasomir.lock");
}

bool IsKasomirRunning(const QString &lockPath)
{
    if (lockPath.isEmpty() || !QFile::exists(lockPath))
        return false;
    // getLockInfo only reads the file; the lock itself is never taken here.
    const QLockFile lock(lockPath);
    qint64 pid = 0;
    QString hostname;
    QString appname;
    if (!lock.getLockInfo(&pid, &hostname, &appname))
        return QFileInfo(lockPath).size() == 0; // being written this moment: Kasomir is starting
    if (pid <= 0)
        return false;
    if (!hostname.isEmpty() && hostname != QSysInfo::machineHostName())
        return true; // a process of another computer cannot be checked; the lock stands
    if (pid == QCoreApplication::applicationPid())
        return true;
    if (::kill(pid_t(pid), 0) != 0 && errno != EPERM) // EPERM: alive, only not ours to signal
        return false;
    // A process number taken again by an unrelated program is no Kasomir.
    const QString running = processName(pid);
    return running.isEmpty() || appname.isEmpty() || running == appname;
}

bool CheckStartedByKasomir(const QString &lockPath)
{
    if (IsKasomirRunning(lockPath))
        return true;
    ShowInfoDialog(QStringLiteral("Nieprawidłowe polecenie"),
                   QStringLiteral("Aplikacja może zostać uruchomiona tylko poprzez wywołanie z poziomu Kasomir"),
                   QStringLiteral("Użytkownik samodzielnie nie uruchamia tego programu"),
                   QStringLiteral("Invalid arguments"));
    return false;
}

} // namespace synchro
