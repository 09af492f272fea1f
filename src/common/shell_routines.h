#pragma once
#include <QString>
#include <QStringList>

#include <functional>

class QUrl;

// Codes shown in the failure dialogs ("Numer błędu: %d"), as the system's "open" action numbers them.
constexpr int kShellFileNotFound = 2;  // no such file or program
constexpr int kShellAccessDenied = 5;  // refused: not a program, or a location of a refused kind
constexpr int kShellNoHandler = 31;    // no handler for the document's type

// Starts a program with an argument list (never through a shell); a document that is no program
// opens with the desktop's handler of its type (the arguments are then not used). Empty path:
// false. Failures are reported when asked.
bool RunProgram(const QString &path, const QStringList &arguments, bool report);
// Opens a web address (http/https only) or an existing local document with the desktop's handler.
// Empty: false. Anything else is refused: false and the failure dialog.
bool OpenLocation(const QString &location);
// Whether the system reports an internet connection; false when it cannot tell.
bool IsOnline();
// Open program folder + "help/index.html" / "glossary/index.html"; when absent, the failure dialog.
bool ShowHelp();
bool ShowGlossary();
// The operating system's version (the kernel's here) as "%d.%d.%d"; empty when not reported.
QString WindowsVersionText();
bool GetWindowsVersion(int &major, int &minor, int &build);

// The desktop's "open" of a URL (a page, a document, a new e-mail), through the test hook below.
bool OpenDesktopUrl(const QUrl &url);

// Tests route the desktop's "open" to a function of their own (nullptr restores the desktop).
void SetUrlOpenerForTests(std::function<bool(const QUrl &)> opener);
