#pragma once
// The hint of the day: rows of Supports whose SLI holds the program's hint set, one drawn at
// random per showing, and what closing the window changes in the preferences.

#include <QList>
#include <QSqlDatabase>
#include <QString>

class QRandomGenerator;

// The hint set of the rows delivered with the program.
QString HintSetName();

struct HintRow {
    QString title; // SST
    QString text;  // SFM, formatted text
};

// The rows of a set in table order; ok false (and the error logged) when the query fails.
struct HintRows {
    bool ok = true;
    QString error;
    QList<HintRow> rows;
};
HintRows LoadHints(const QSqlDatabase &db, const QString &setName = HintSetName());

// The row to show among rowCount rows, never lastShown when another exists: -1 without rows, 0
// with one, otherwise one of the others with equal chance (so a window that starts with
// lastShown 0 never shows the first of several rows). Always ends.
int DrawHintNumber(int rowCount, int lastShown, QRandomGenerator &random);

struct HintOfTheDay {
    int number = -1; // the row shown, -1 when there is none
    QString title;
    QString text;
};
// One draw over the rows (a window opening: the last shown is 0). Without rows, the header
// "Porady użytkowe" and its fixed text.
HintOfTheDay DrawHint(const QList<HintRow> &rows, QRandomGenerator &random, int lastShown = 0);

// What the preferences become when the hint window closes.
struct HintClosing {
    int prgmShowHint = 0;
    bool assistantVisible = false; // "Pokazuj asystenta"
};
// showHint: the number in force (set by the draw); the two check boxes as the user left them.
HintClosing CloseHintWindow(int showHint, bool showAtStart, bool showAssistant);
