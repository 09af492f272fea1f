#pragma once
// The colour scheme of the interface: "pictures/colours.ini" of the program folder, or the copy
// compiled into the program. Values are colour numbers written as "$00BBGGRR" (blue, green, red).

#include <QColor>
#include <QString>

struct ColourScheme {
    // "ButtonColours"
    QColor colour;          // "Colour": button face, start of list selection gradients
    QColor colourBorder;    // "ColourBorder"
    QColor colourDown;      // "ColourDown"
    QColor colourFocused;   // "ColourFocused"
    QColor colourHighLight; // "ColourHighLight"
    QColor colourShadow;    // "ColourShadow"
    QColor colourText;      // "ColourText"
    QColor linkText;        // "LinkText"
    QColor linkHover;       // "LinkHover"
    // "CalendarColours"
    QColor incomeTrack;  // "IncomeTrack"
    QColor expenseTrack; // "ExpenseTrack"
    QColor unpaidTrack;  // "UnpaidTrack"
    // "ListColours"
    QColor listBackground; // "Background"

    ColourScheme(); // the defaults
};

// "$00FCE4CB" -> the colour red 0xCB, green 0xE4, blue 0xFC. Also plain decimal numbers.
// An invalid QColor when the text is no colour number.
QColor ColourFromText(const QString &text);
// The inverse: "$00BBGGRR".
QString ColourToText(const QColor &colour);

// The colour file in force: program folder + "pictures/colours.ini" when it exists, else the
// compiled ":/pictures/colours.ini".
QString ColourFilePath();
// Reads a scheme from a file; a missing file, key or unreadable value keeps the default.
ColourScheme ReadColourScheme(const QString &path);
// Reads ColourFilePath() into the scheme of the run.
bool LoadColours();
// The scheme of the run (the defaults until LoadColours).
ColourScheme &Colours();
