#pragma once
// The screen check of the start: a palette of 8 bits per pixel or less is refused.

#include <QString>

// true when a colour depth (bits per pixel) is enough for the program.
bool ScreenColourDepthSufficient(int bitsPerPixel);
// The dialog "Ustawienia systemu" with the program's version.
void ReportScreenColourDepth(const QString &version);
