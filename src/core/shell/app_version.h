#pragma once
#include <QString>

// The version of the three programs, as the version check compares it.
inline QString KasomirVersion() { return QStringLiteral("1.0.0"); }
