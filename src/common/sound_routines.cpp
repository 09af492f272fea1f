#include "sound_routines.h"

bool PlaySoundFile(const QString &name)
{
    Q_UNUSED(name);
    return false;
}
