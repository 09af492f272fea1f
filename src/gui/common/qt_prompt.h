#pragma once
// The prompt of the GUI programs: every ShowMessageDialog and ShowInfoDialog opens the real
// dialogs. Each program's main installs it right after creating the QApplication:
//     QtPrompt prompt;
//     SetPrompt(&prompt);
// (or calls InstallQtPrompt()).

#include "common/message_routines.h"

class QtPrompt : public Prompt {
public:
    int message(const QString &title, const QString &text, int kind) override;
    void info(const QString &title, const QString &text, const QString &detail,
              const QString &secondDetail) override;
};

// Installs one process-wide QtPrompt with SetPrompt.
void InstallQtPrompt();
