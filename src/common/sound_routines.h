#pragma once
#include <QString>

// Plays a wave file of the program's sounds. This build links no multimedia module, so it plays
// nothing and returns false; callers treat a sound as optional.
bool PlaySoundFile(const QString &name);
