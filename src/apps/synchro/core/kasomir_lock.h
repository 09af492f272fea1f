#pragma once
// Whether Kasomir is running, seen from Synchro: Kasomir holds a lock file in the runtime folder
// for its whole run. Synchro only reads it; it never creates, takes or removes it.

#include <QString>

namespace synchro {

// The runtime folder + "/VeltaroPersonalKasomir.lock".
QString KasomirLockPath();
// true when the lock file names a process of this computer that is still alive.
bool IsKasomirRunning(const QString &lockPath = KasomirLockPath());
// The start-up rule: true when Kasomir runs; otherwise shows "Nieprawidłowe polecenie" and
// returns false (the program then ends).
bool CheckStartedByKasomir(const QString &lockPath = KasomirLockPath());

} // namespace synchro
