#include "screen_check.h"

#include "common/message_routines.h"

bool ScreenColourDepthSufficient(int bitsPerPixel) { return bitsPerPixel > 8; }

void ReportScreenColourDepth(const QString &version)
{
    ShowInfoDialog(QStringLiteral("Ustawienia systemu"),
                   QStringLiteral("Aktualnie twój system używa zbyt mało kolorów w swojej palecie.\n\n"
                                  "Aplikacja nie może pracować w bieżącym trybie graficznym. Zmień ustawienia "
                                  "wyświetlania lub skontaktuj się z pomocą techniczną."),
                   QStringLiteral("Nieprawidłowe ustawienia środowiskowe"), version);
}
