#pragma once
// The two dialogs every message of the programs goes through. Logic calls ShowMessageDialog and
// ShowInfoDialog; what answers is the installed Prompt: real Qt dialogs in the GUI programs
// (gui/common), stderr in kasomir-cli, a scripted double in tests.

#include <QString>

enum MessageKind : int {
    mkMessage = 1,     // "zwróć uwagę, komunikat", OK
    mkInformation = 2, // "zwróć uwagę, potwierdzenie", OK
    mkQuestion = 3,    // "zwróć uwagę, zapytanie", Nie/Tak
    mkWarning = 4,     // "zwróć uwagę, ostrzeżenie", Anuluj/Nie/Tak
};

enum ModalResult : int {
    mrNone = 0,
    mrOk = 1,
    mrCancel = 2,
    mrYes = 6,
    mrNo = 7,
};

class Prompt {
public:
    virtual ~Prompt() = default;
    virtual int message(const QString &title, const QString &text, int kind) = 0;
    virtual void info(const QString &title, const QString &text, const QString &detail,
                      const QString &secondDetail) = 0;
};

// Installs the prompt for the process (not owned). nullptr restores the default, which writes to
// stderr and answers questions with "Nie" / warnings with "Anuluj".
void SetPrompt(Prompt *prompt);
Prompt *CurrentPrompt();

int ShowMessageDialog(const QString &title, const QString &text, int kind);
// Always returns 0.
int ShowInfoDialog(const QString &title, const QString &text, const QString &detail = QString(),
                   const QString &secondDetail = QString());
