#include "log_routines.h"

#include "folder_routines.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QMutexLocker>

#include <memory>

namespace {

QMutex g_mutex;
std::unique_ptr<QFile> g_log;

QString Moment() { return QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMddHHmmss")); }

bool OpenLocked(const QString &path)
{
    g_log.reset();
    if (path.isEmpty())
        return false;
    auto file = std::make_unique<QFile>(path);
    // Append: a log of the same second (another program's run) is never wiped.
    if (!file->open(QIODevice::WriteOnly | QIODevice::Append))
        return false;
    // A log tells what the user did with his money: for his eyes only.
    file->setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    g_log = std::move(file);
    return true;
}

} // namespace

bool OpenLog()
{
    const QString name = Moment() + QStringLiteral(".log");
    const QString path = DataFilePath(QStringLiteral("veltaro"), QStringLiteral("kasomir"), name);
    QMutexLocker lock(&g_mutex);
    return OpenLocked(path);
}

bool OpenLogAt(const QString &path)
{
    QMutexLocker lock(&g_mutex);
    return OpenLocked(path);
}

QString LogFilePath()
{
    QMutexLocker lock(&g_mutex);
    return g_log ? QFileInfo(*g_log).absoluteFilePath() : QString();
}

bool WriteLog(const QString &message)
{
    QString text = message;
    text.remove(QStringLiteral("\r\n"));
    text.remove(u'\r');
    text.remove(u'\n');
    const QByteArray line = (Moment() + u',' + text + u'\n').toUtf8();
    QMutexLocker lock(&g_mutex);
    if (!g_log || !g_log->isOpen())
        return false;
    if (g_log->write(line) != line.size())
        return false;
    return g_log->flush();
}

bool WriteLogLines(const QStringList &messages)
{
    if (messages.isEmpty())
        return true;
    const QString moment = Moment() + u',';
    QByteArray block;
    for (const QString &message : messages) {
        QString text = message;
        text.remove(QStringLiteral("\r\n"));
        text.remove(u'\r');
        text.remove(u'\n');
        block += (moment + text + u'\n').toUtf8();
    }
    QMutexLocker lock(&g_mutex);
    if (!g_log || !g_log->isOpen())
        return false;
    if (g_log->write(block) != block.size())
        return false;
    return g_log->flush();
}

bool IsLogOpen()
{
    QMutexLocker lock(&g_mutex);
    return g_log && g_log->isOpen();
}

void CloseLog()
{
    QMutexLocker lock(&g_mutex);
    g_log.reset();
}
