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
