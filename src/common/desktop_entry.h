#pragma once
// Desktop entries (".desktop" files of the applications folders): finding the desktop's
// calculator and the program line of an entry, so that a program is started the way the
// desktop's menu starts it.

#include <QString>
#include <QStringList>

#include <optional>

struct DesktopEntry {
    QString file;          // the entry's path
    QString name;          // Name
    QString program;       // the first word of Exec
    QStringList arguments; // the rest of Exec, field codes ("%f", "%U", …) removed
    QStringList categories;
};

// The applications folders of the desktop, the user's first.
QStringList DesktopApplicationFolders();
// Reads the "[Desktop Entry]" group of a file: an application entry that is shown and has a
// program line. Nothing for hidden entries, links and unreadable files.
std::optional<DesktopEntry> ReadDesktopEntry(const QString &file);
// The first shown application entry whose Categories hold "Calculator", folder by folder and
// by file name within a folder (an entry of an earlier folder hides one of the same name later).
std::optional<DesktopEntry> FindCalculatorEntry(const QStringList &folders = DesktopApplicationFolders());
