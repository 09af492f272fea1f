#include "file_routines.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QQueue>
#include <QSaveFile>

#include "log_routines.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// "*.*" (and an empty mask) mean every entry, with or without a dot in its name.
QStringList NameFilters(const QString &mask)
{
    const QString m = mask.trimmed();
    if (m.isEmpty() || m == QStringLiteral("*.*") || m == QStringLiteral("*"))
        return {QStringLiteral("*")};
    return {m};
}

void LetInterfaceBreathe(int entries)
{
    // Long searches keep the window painting, without taking user input in the middle.
    if (entries % 64 == 0 && QCoreApplication::instance())
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

} // namespace

void TFileFind::execute()
{
    files.clear();
    folderCount = 0;
    fileCount = 0;
    totalSize = 0;
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        return;

    const QStringList filters = NameFilters(mask);
    const QDir::Filters entryFilter = QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System;
    QQueue<QString> pending;
    pending.enqueue(QDir::cleanPath(QFileInfo(folder).absoluteFilePath()));
    int seen = 0;
    while (!pending.isEmpty()) {
        QDir dir(pending.dequeue());
        const QFileInfoList entries =
            dir.entryInfoList(filters, entryFilter, QDir::Name | QDir::IgnoreCase);
        for (const QFileInfo &entry : entries) {
            files.append(entry.absoluteFilePath());
            if (entry.isDir()) {
                ++folderCount;
            } else {
                ++fileCount;
                totalSize += entry.size();
            }
            LetInterfaceBreathe(++seen);
        }
        if (!recurse)
            continue;
        // Every subfolder is visited, whether or not its own name matches the mask; links to
        // folders are not followed, so a loop of links cannot trap the search.
        const QFileInfoList subfolders =
            dir.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                              QDir::Name | QDir::IgnoreCase);
        for (const QFileInfo &sub : subfolders) {
            if (!sub.isSymLink())
                pending.enqueue(sub.absoluteFilePath());
        }
    }
}

bool DeleteFiles(const QString &folder, const QString &mask, bool recurse)
{
    // An empty folder would mean the current folder: nothing is deleted on such a call.
    if (folder.trimmed().isEmpty())
        return false;
    TFileFind find;
    find.folder = folder;
    find.mask = mask;
    find.recurse = recurse;
    find.execute();
    for (const QString &path : std::as_const(find.files)) {
        const QFileInfo info(path);
        // Folders found by the mask stay; only files are deleted.
        if (info.isDir() && !info.isSymLink())
            continue;
        if (!QFile::remove(path))
            return false;
    }
    return true;
}

bool MakePrivate(const QString &path)
{
    const QByteArray native = QFile::encodeName(path);
    struct stat st;
    if (::lstat(native.constData(), &st) != 0 || S_ISLNK(st.st_mode))
        return false;
    const mode_t wanted = S_ISDIR(st.st_mode) ? S_IRWXU : (S_IRUSR | S_IWUSR);
    if ((st.st_mode & 07777) == wanted)
        return true;
    return ::chmod(native.constData(), wanted) == 0;
}

int TightenPrivateFolder(const QString &folder)
{
    int tightened = 0;
    QQueue<QString> pending;
    pending.enqueue(folder);
    while (!pending.isEmpty()) {
        const QString path = pending.dequeue();
        const QByteArray native = QFile::encodeName(path);
        struct stat st;
        if (::lstat(native.constData(), &st) != 0 || S_ISLNK(st.st_mode))
            continue;
        if (S_ISDIR(st.st_mode)) {
            const QFileInfoList entries = QDir(path).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot |
                                                                   QDir::Hidden | QDir::System);
            for (const QFileInfo &entry : entries)
                pending.enqueue(entry.filePath());
        } else if (!S_ISREG(st.st_mode)) {
            continue;
        }
        if ((st.st_mode & (S_IRWXG | S_IRWXO)) == 0)
            continue;
        if (MakePrivate(path)) {
            ++tightened;
            WriteLog(QStringLiteral("TightenPrivateFolder: %1 mode %2 -> %3")
                         .arg(path, QString::number(st.st_mode & 07777, 8),
                              S_ISDIR(st.st_mode) ? QStringLiteral("700") : QStringLiteral("600")));
        } else {
            WriteLog(QStringLiteral("TightenPrivateFolder: %1 mode %2 cannot be changed: %3")
                         .arg(path, QString::number(st.st_mode & 07777, 8),
                              QString::fromLocal8Bit(std::strerror(errno))));
        }
    }
    return tightened;
}

bool CreatePrivateFile(const QString &path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, S_IRUSR | S_IWUSR);
    if (fd < 0)
        return errno == EEXIST;
    ::close(fd);
    return true;
}

bool WriteFileAtomically(const QString &path, const QByteArray &bytes, QString *error)
{
    const auto fail = [error](const QString &text) {
        if (error)
            *error = text;
        return false;
    };
    QSaveFile file(path);
    // Unbuffered: a failing write is seen at the write, not lost in a flush at close.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return fail(file.errorString());
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    qint64 written = 0;
    while (written < bytes.size()) {
        const qint64 n = file.write(bytes.constData() + written, bytes.size() - written);
        if (n <= 0) {
            const QString text = file.errorString();
            file.cancelWriting();
            return fail(text);
        }
        written += n;
    }
    if (file.error() != QFileDevice::NoError) {
        const QString text = file.errorString();
        file.cancelWriting();
        return fail(text);
    }
    if (!file.commit())
        return fail(file.errorString());
    MakePrivate(path);
    return true;
}
