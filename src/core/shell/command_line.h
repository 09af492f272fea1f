#pragma once
// Kasomir's command line: empty, "/C" (empty the database), "/M" followed by a profile name, or the
// path of an existing file (a statement opened from the desktop).

#include <QString>
#include <QStringList>

struct KasomirCommandLine {
    QString first;  // the first argument, as given
    QString second; // the second argument, as given
    // Program-internal options taken out before the check (not shown to users).
    QString screenshotFile; // --screenshot FILE: grab the window after start-up and quit
    bool autoEnter = false; // --enter: leave the start page at once
    // A statement file handed over by the desktop ("Open with Kasomir"): the program starts as usual.
    QString statementFile;

    bool isValid() const;       // first is empty, "/C" or "/M"
    bool clearDatabase() const; // first is exactly "/C"
    // "/M" anywhere in the first argument takes the second as the profile.
    bool profileSwitch() const;
};

// The arguments after the program's own name.
KasomirCommandLine ParseCommandLine(const QStringList &arguments);

// The dialog for a refused first argument ("Nieprawidłowy parametr").
void ReportInvalidArgument(const QString &argument);
