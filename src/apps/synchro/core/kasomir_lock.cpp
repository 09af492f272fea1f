#include "kasomir_lock.h"

#include "common/message_routines.h"

#include <QFile>
#include <QLockFile>
#include <QStandardPaths>
#include <QSysInfo>

#include <cerrno>
#include <csignal>

namespace synchro {

QString KasomirLockPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation)
           + QStringLiteral("/VeltaroPersonalKasomir.lock");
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
    if (!lock.getLockInfo(&pid, &hostname, &appname) || pid <= 0)
        return false;
    if (!hostname.isEmpty() && hostname != QSysInfo::machineHostName())
        return true; // a process of another computer cannot be checked; the lock stands
    if (::kill(pid_t(pid), 0) == 0)
        return true;
    return errno == EPERM; // alive, only not ours to signal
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
