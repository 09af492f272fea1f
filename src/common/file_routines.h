#pragma once
#include <QString>
#include <QStringList>

// Lists the entries of a folder matching a mask (breadth-first with recursion).
class TFileFind {
public:
    QString folder;
    QString mask = QStringLiteral("*.*");
    bool recurse = false;
    QStringList files; // full paths
    int folderCount = 0;
    int fileCount = 0;
    qint64 totalSize = 0;
    void execute();
};

// true when every match was deleted (also when there was none); stops at the first failure.
bool DeleteFiles(const QString &folder, const QString &mask, bool recurse);

// The files of the data folder hold a household's finances: folders 0700, files 0600, whatever
// the umask. MakePrivate sets that mode on one file or folder (false when it cannot).
bool MakePrivate(const QString &path);
// Every entry of the folder and of its subfolders that others may read, write or enter gets the
// private mode, each with a log line (on start, for files of older versions). Links are not
// followed. The number of entries tightened.
int TightenPrivateFolder(const QString &folder);

// Creates an empty file of mode 0600 when there is none (for a program that then opens it, as
// SQLite keeps the mode of a file it finds). False with errno set when it could not be made.
bool CreatePrivateFile(const QString &path);

// Replaces the file with bytes as one step: a temporary file beside it is written, flushed and
// synced, then renamed over the file (mode 0600). On any failure (a full disk, a size limit) the
// old file stays as it was and *error holds the system's text.
bool WriteFileAtomically(const QString &path, const QByteArray &bytes, QString *error = nullptr);
