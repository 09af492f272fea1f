#pragma once
#include <QString>
#include <QStringList>

// Creates this run's log "yyyymmddhhnnss.log" in the settings folder; false when impossible.
bool OpenLog();
// Opens the log at an explicit path (tests, other programs).
bool OpenLogAt(const QString &path);
QString LogFilePath();
// One line "yyyymmddhhnnss,message" with line breaks removed, flushed at once.
bool WriteLog(const QString &message);
// Many lines at once (one write and one flush): long loops buffer their lines and write them here.
bool WriteLogLines(const QStringList &messages);
// Whether a log is open: loops that would only format lines for it ask first.
bool IsLogOpen();
void CloseLog();
