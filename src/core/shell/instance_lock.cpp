#include "instance_lock.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QStandardPaths>
#include <QSysInfo>

#include <cerrno>
#include <csignal>
#include <sys/types.h>
#include <unistd.h>

namespace {

const QByteArray kRaise = QByteArrayLiteral("raise\n");

bool ProcessAlive(qint64 pid)
{
    if (pid <= 0)
        return false;
    if (pid == qint64(QCoreApplication::applicationPid()))
        return true;
    if (::kill(pid_t(pid), 0) == 0)
        return true;
    return errno == EPERM; // it exists, it is only someone else's
}

// The program name a process runs, from /proc; empty when it cannot be read.
QString ProcessName(qint64 pid)
{
    const QFileInfo exe(QStringLiteral("/proc/%1/exe").arg(pid));
    const QString target = exe.symLinkTarget();
    if (target.isEmpty())
        return QString();
    QString name = QFileInfo(target).fileName();
    name.remove(QLatin1String(" (deleted)"));
    return name;
}

TInstanceLock &KasomirLock()
{
    static TInstanceLock lock(KasomirInstanceName());
    return lock;
}

} // namespace

QString KasomirInstanceName() { return QStringLiteral("VeltaroPersonalKasomir"); }
QString ReminderInstanceName() { return QStringLiteral("VeltaroPersonalKasomirReminder"); }

QString InstanceRuntimeFolder()
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty())
        folder = QDir::tempPath();
    QDir().mkpath(folder);
    if (!folder.endsWith(u'/'))
        folder += u'/';
    return folder;
}

QString InstanceLockPath(const QString &name) { return InstanceRuntimeFolder() + name + QStringLiteral(".lock"); }

bool IsInstanceRunning(const QString &name)
{
    const QString path = InstanceLockPath(name);
    if (!QFileInfo::exists(path))
        return false;
    QLockFile probe(path);
    qint64 pid = 0;
    QString host;
    QString application;
    if (!probe.getLockInfo(&pid, &host, &application)) {
        // A lock being written this very moment has no content yet: someone is starting.
        return QFileInfo(path).size() == 0;
    }
    if (!host.isEmpty() && host != QSysInfo::machineHostName())
        return true; // another machine on a shared folder; its process cannot be checked
    if (!ProcessAlive(pid))
        return false;
    // A process id used again by an unrelated program is no Kasomir.
    const QString running = ProcessName(pid);
    if (!running.isEmpty() && !application.isEmpty() && running != application)
        return false;
    return true;
}

TInstanceLock::TInstanceLock(QString name) : m_name(std::move(name)) {}

TInstanceLock::~TInstanceLock() { release(); }

QString TInstanceLock::path() const { return InstanceLockPath(m_name); }

bool TInstanceLock::acquire()
{
    if (held())
        return true;
    delete m_lock;
    m_lock = new QLockFile(path());
    // A lock that never ages: only the death of its process frees it.
    m_lock->setStaleLockTime(0);
    if (m_lock->tryLock(0))
        return true;
    delete m_lock;
    m_lock = nullptr;
    return false;
}

bool TInstanceLock::held() const { return m_lock && m_lock->isLocked(); }

void TInstanceLock::release()
{
    if (m_lock) {
        m_lock->unlock();
        delete m_lock;
        m_lock = nullptr;
    }
}

bool TInstanceLock::isHeld() const { return held() || IsInstanceRunning(m_name); }

bool IsKasomirRunning() { return KasomirLock().isHeld(); }
bool AcquireKasomirLock() { return KasomirLock().acquire(); }
void ReleaseKasomirLock() { KasomirLock().release(); }
bool HoldsKasomirLock() { return KasomirLock().held(); }

QString InstanceServerName(const QString &name)
{
    const QByteArray hash =
        QCryptographicHash::hash(InstanceLockPath(name).toUtf8(), QCryptographicHash::Sha1).toHex().left(12);
    return name + u'-' + QString::fromLatin1(hash);
}

TInstanceServer::TInstanceServer(const QString &name, QObject *parent) : QObject(parent), m_name(name) {}

bool TInstanceServer::listen()
{
    if (m_server && m_server->isListening())
        return true;
    delete m_server;
    m_server = new QLocalServer(this);
    m_server->setSocketOptions(QLocalServer::AbstractNamespaceOption);
    connect(m_server, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket *socket = m_server->nextPendingConnection()) {
            connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
            connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
                const QByteArray data = socket->readAll();
                if (data.contains("raise")) {
                    socket->write("ok\n");
                    socket->flush();
                    Q_EMIT raiseRequested();
                }
            });
        }
    });
    return m_server->listen(InstanceServerName(m_name));
}

bool TInstanceServer::isListening() const { return m_server && m_server->isListening(); }

bool NotifyRunningInstance(const QString &name, int timeoutMs)
{
    QLocalSocket socket;
    socket.setSocketOptions(QLocalSocket::AbstractNamespaceOption);
    socket.connectToServer(InstanceServerName(name));
    if (!socket.waitForConnected(timeoutMs))
        return false;
    socket.write(kRaise);
    if (!socket.waitForBytesWritten(timeoutMs))
        return false;
    const bool answered = socket.waitForReadyRead(timeoutMs) && socket.readAll().contains("ok");
    socket.disconnectFromServer();
    return answered;
}
