#pragma once
// Polish for the widgets of the three programs: the Polish locale for calendars, file choosers
// and the other standard dialogs, and Qt's own Polish texts (standard buttons, the edit menu of
// text fields, the print dialog), read from Qt's "qtbase_pl" translation.
//
// The programs' own number texts never go through the default locale (they are written by the
// money and number routines with their own decimal mark), so switching it changes no figure.

#include <QString>

// Sets the default locale to Polish and installs the translation on the application. Returns
// whether the translation was found (the program stays usable without it, with Qt's English).
bool InstallPolishInterface();
// Where the translation was looked for (Qt's translations folder).
QString QtTranslationsFolder();
