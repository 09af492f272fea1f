#pragma once
// Reminder's start at login: an autostart entry of the desktop ("kasomir-reminder.desktop" in
// $XDG_CONFIG_HOME/autostart, ~/.config/autostart when the variable is unset or not absolute).
// The entry exists exactly while autorun is on; its Exec line names the reminder program by its
// full path, quoted as desktop entries require.

#include <QString>
#include <QStringList>

// The folder of the entries, ending with "/".
QString AutostartFolder();
// AutostartFolder() + "kasomir-reminder.desktop".
QString AutorunEntryPath();

// One argument of an Exec line: enclosed in double quotes with '"', '`', '$' and '\' escaped by a
// backslash, '%' doubled (a field code otherwise), then the escapes of a string value applied
// ('\' doubled; newline, tab and carriage return as \n, \t, \r).
QString DesktopExecArgument(const QString &argument);
// The whole entry for the program (its Exec line holds the quoted path only).
QString AutorunEntryText(const QString &program);

// Whether the entry exists.
bool IsAutorunEnabled();
// Writes the entry for the program (atomically; the folder is created when missing). A program
// path that is not absolute is refused. False with the reason.
bool WriteAutorunEntry(const QString &program, QString *error = nullptr);
// Removes the entry; true when it is gone afterwards.
bool RemoveAutorunEntry(QString *error = nullptr);
// chkAutorunClick: writes the entry for the program when on, removes it when off.
bool SetAutorun(bool on, const QString &program, QString *error = nullptr);
