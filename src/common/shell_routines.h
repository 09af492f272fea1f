#pragma once
#include <QString>
#include <QStringList>

// Starts a program with an argument list (never through a shell). Reports failures when asked.
bool RunProgram(const QString &path, const QStringList &arguments, bool report);
// Opens a web address (http/https only) or a local document with the desktop's handler.
bool OpenLocation(const QString &location);
bool IsOnline();
bool ShowHelp();
bool ShowGlossary();
QString WindowsVersionText(); // the operating system's version text here
