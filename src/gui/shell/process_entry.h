#pragma once
// Kasomir's process entry: one instance, number format, splash, the main window's start-up, the
// message loop. main() creates the TKasomirApplication and calls RunKasomir.
//
// KASOMIR_BATCH=1 in the environment: no dialog is shown (messages go to stderr), for scripts
// and the tests of the real program.

class TKasomirApplication;

int RunKasomir(TKasomirApplication &app);

// The exit codes of the process.
inline constexpr int kExitNormal = 0;
inline constexpr int kExitStopped = 1;        // a fatal start-up check failed
inline constexpr int kExitAlreadyRunning = 3; // another Kasomir runs
