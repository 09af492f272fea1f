#include "file_routines.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QQueue>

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
