#pragma once
// One running instance per user session. The lock is a QLockFile in the runtime folder
// (XDG_RUNTIME_DIR), so a crashed process leaves no stale lock: the lock of a dead process is taken
// over at once. A second start asks the running one, through a local socket in the abstract
// namespace, to raise its window.

#include <QObject>
#include <QString>

class QLocalServer;
class QLockFile;

// "VeltaroPersonalKasomir" and "VeltaroPersonalKasomirReminder".
QString KasomirInstanceName();
QString ReminderInstanceName();

// A named instance lock of the runtime folder.
class TInstanceLock {
public:
    explicit TInstanceLock(QString name);
    ~TInstanceLock();
    TInstanceLock(const TInstanceLock &) = delete;
    TInstanceLock &operator=(const TInstanceLock &) = delete;

    QString name() const { return m_name; }
    // Runtime folder + name + ".lock".
    QString path() const;
    // Takes the lock without waiting; true when this object now holds it.
    bool acquire();
    bool held() const;
    void release();
    // Whether a living process holds the lock (this one included), without taking it.
    bool isHeld() const;

private:
    QString m_name;
    QLockFile *m_lock = nullptr;
};

// The runtime folder of the locks and sockets, ending with "/".
QString InstanceRuntimeFolder();
// The lock file path of a named instance.
QString InstanceLockPath(const QString &name);
// Whether a living process holds the named lock, tested without taking it: the lock's process id
// is read and that process must still exist.
bool IsInstanceRunning(const QString &name);

// Kasomir's lock. IsKasomirRunning is what Synchro asks before it works.
bool IsKasomirRunning();
// Takes Kasomir's lock for this process (kept until ReleaseKasomirLock or the process ends);
// false when another living process holds it.
bool AcquireKasomirLock();
void ReleaseKasomirLock();
bool HoldsKasomirLock();

// The socket name of a named instance: the name plus a hash of the lock path, so that two
// runtime folders (two users, or tests) never answer each other.
QString InstanceServerName(const QString &name);

// Listens for "raise" requests of later starts.
class TInstanceServer : public QObject {
    Q_OBJECT
public:
    explicit TInstanceServer(const QString &name, QObject *parent = nullptr);
    bool listen();
    bool isListening() const;

Q_SIGNALS:
    void raiseRequested();

private:
    QString m_name;
    QLocalServer *m_server = nullptr;
};

// Asks the running instance to raise its window; true when it answered.
bool NotifyRunningInstance(const QString &name, int timeoutMs = 1000);
