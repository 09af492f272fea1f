#include "device_folder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStorageInfo>

#include <sys/stat.h>

namespace synchro {

namespace {

QStringList pathParts(const QString &devicePath)
{
    static const QRegularExpression separators(QStringLiteral("[\\\\/]"));
    return devicePath.split(separators, Qt::SkipEmptyParts);
}

// The entry of dir whose name equals name without regard to letter case; exact match first.
QString findEntry(const QDir &dir, const QString &name, QDir::Filters filters)
{
    if (QFileInfo::exists(dir.filePath(name)))
        return name;
    const QStringList entries = dir.entryList(filters | QDir::Hidden | QDir::System);
    for (const QString &e : entries)
        if (e.compare(name, Qt::CaseInsensitive) == 0)
            return e;
    return QString();
}

// Whether path, with every link resolved, lies in the root folder (or is it).
bool insideRoot(const QString &root, const QString &path)
{
    const QString base = QFileInfo(root).canonicalFilePath();
    const QString real = QFileInfo(path).canonicalFilePath();
    return !base.isEmpty() && !real.isEmpty() && (real == base || real.startsWith(base + u'/'));
}

// A regular file itself, not a link to one, nor a device, a pipe or a folder.
bool isPlainFile(const QString &path)
{
    struct stat st;
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 && S_ISREG(st.st_mode);
}

QString resolveFolder(const QString &root, const QStringList &parts)
{
    QDir dir(root);
    if (!dir.exists())
        return QString();
    for (const QString &part : parts) {
        if (!IsPlainFileName(part))
            return QString();
        const QString entry = findEntry(dir, part, QDir::Dirs | QDir::NoDotAndDotDot);
        if (entry.isEmpty() || !dir.cd(entry))
            return QString();
    }
    // A link inside the device folder may point anywhere: nothing outside it is ever read or deleted.
    if (!insideRoot(root, dir.absolutePath()))
        return QString();
    return dir.absolutePath();
}

bool sameParts(const QStringList &a, const QStringList &b)
{
    if (a.size() != b.size())
        return false;
    for (int i = 0; i < a.size(); ++i)
        if (a[i].compare(b[i], Qt::CaseInsensitive) != 0)
            return false;
    return true;
}

} // namespace

bool IsPlainFileName(const QString &name)
{
    return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..")
           && !name.contains(u'/') && !name.contains(u'\\') && !name.contains(QChar(0));
}

DeviceFolder::DeviceFolder(const QString &rootFolder) : m_root(rootFolder) {}

QString DeviceFolder::localFolder(const QString &deviceFolder) const
{
    if (m_root.isEmpty())
        return QString();
    const QStringList parts = pathParts(deviceFolder);
    const QString found = resolveFolder(m_root, parts);
    if (!found.isEmpty())
        return found;
    if (sameParts(parts, pathParts(kDeviceProgramFolder)))
        return resolveFolder(m_root, {});
    return QString();
}

QString DeviceFolder::localFile(const QString &deviceFile) const
{
    QStringList parts = pathParts(deviceFile);
    if (parts.isEmpty() || !IsPlainFileName(parts.last()))
        throw DeviceError(QStringLiteral("Nieprawidłowa nazwa pliku urządzenia: ") + deviceFile);
    const QString name = parts.takeLast();
    const QString folder = localFolder(parts.join(u'\\'));
    if (folder.isEmpty())
        return QString();
    const QString entry = findEntry(QDir(folder), name, QDir::Files);
    return QDir(folder).filePath(entry.isEmpty() ? name : entry);
}

bool DeviceFolder::connect(int timeoutMs)
{
    Q_UNUSED(timeoutMs); // a local folder answers at once or not at all
    if (m_root.isEmpty())
        return false;
    const QFileInfo info(m_root);
    return info.exists() && info.isDir() && info.isReadable();
}

DeviceProperties DeviceFolder::properties()
{
    DeviceProperties p;
    if (!connect(kConnectTimeout))
        throw DeviceError(QStringLiteral("Folder urządzenia jest niedostępny: ") + m_root);
    const QStorageInfo storage(m_root);
    if (storage.isValid() && storage.isReady() && storage.bytesTotal() > 0) {
        p.totalMemory = storage.bytesTotal();
        p.availableMemory = storage.bytesAvailable();
        const qint64 used = storage.bytesTotal() - storage.bytesFree();
        p.memoryLoadPercent = int(used * 100 / storage.bytesTotal());
    }
    const QString program = localFolder(kDeviceProgramFolder);
    if (!program.isEmpty())
        p.fileCount = int(QDir(program).entryList(QDir::Files | QDir::Hidden | QDir::System).size());
    return p;
}

void DeviceFolder::disconnect() {}

QStringList DeviceFolder::listFiles(const QString &deviceFolder, const QString &wildcard, int timeoutMs)
{
    Q_UNUSED(timeoutMs);
    const QString folder = localFolder(deviceFolder);
    if (folder.isEmpty())
        return {};
    const QDir dir(folder);
    if (!QFileInfo(folder).isReadable())
        throw DeviceError(QStringLiteral("Odczytanie folderu urządzenia jest niemożliwe: ") + folder);
    const QRegularExpression anchored(QRegularExpression::wildcardToRegularExpression(wildcard),
                                      QRegularExpression::CaseInsensitiveOption);
    QStringList names;
    const QStringList entries = dir.entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    for (const QString &e : entries)
        if (anchored.match(e).hasMatch() && isPlainFile(dir.filePath(e)))
            names << e;
    return names;
}

bool DeviceFolder::copyToDesktop(const QString &deviceFile, const QString &desktopPath, int timeoutMs)
{
    Q_UNUSED(timeoutMs);
    const QString source = localFile(deviceFile);
    if (source.isEmpty() || !isPlainFile(source))
        return false;
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        return false;
    // Written aside and renamed at the end, so a failed copy leaves nothing half written.
    QSaveFile out(desktopPath);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return false;
    out.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    char buffer[64 * 1024];
    for (;;) {
        const qint64 n = in.read(buffer, sizeof buffer);
        if (n < 0) {
            out.cancelWriting();
            out.commit();
            return false;
        }
        if (n == 0)
            break;
        if (out.write(buffer, n) != n) {
            out.cancelWriting();
            out.commit();
            return false;
        }
    }
    return out.commit();
}

bool DeviceFolder::deleteFile(const QString &deviceFile)
{
    const QString path = localFile(deviceFile);
    if (path.isEmpty() || !QFileInfo(path).exists() && !QFileInfo(path).isSymLink())
        return true;
    // Only a regular file of the device folder itself is removed.
    if (!isPlainFile(path))
        return false;
    return QFile::remove(path);
}

} // namespace synchro
