#pragma once
#include <QString>

// Creates this run's log "yyyymmddhhnnss.log" in the settings folder; false when impossible.
bool OpenLog();
// Opens the log at an explicit path (tests, other programs).
bool OpenLogAt(const QString &path);
QString LogFilePath();
// One line "yyyymmddhhnnss,message" with line breaks removed, flushed at once.
bool WriteLog(const QString &message);
void CloseLog();
