#pragma once
#include <QString>

// The version of the three programs, four numbers ("1.0.0.0"), as the version check compares it.
// It is the project's version in the build files.
QString KasomirVersion();
