#include "app_version.h"

#ifndef KASOMIR_VERSION
#define KASOMIR_VERSION "0.0.0.0"
#endif

QString KasomirVersion()
{
    return QStringLiteral(KASOMIR_VERSION);
}
