#pragma once
#include <QString>

bool IsValidNIP(const QString &text);
// n-th component (1..4) of a version, 0 when not numeric.
quint8 VersionPart(int n, const QString &version, const QString &delimiters = QStringLiteral("."));
// -1 when a is older, 0 equal, 1 newer (major, minor, third component).
int CompareVersions(const QString &a, const QString &b);
