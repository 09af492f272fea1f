#include "message_routines.h"

#include <cstdio>

namespace {

class StderrPrompt : public Prompt {
public:
    int message(const QString &title, const QString &text, int kind) override
    {
        std::fprintf(stderr, "%s: %s\n", qUtf8Printable(title), qUtf8Printable(text));
        if (kind == mkQuestion)
            return mrNo;
        if (kind == mkWarning)
            return mrCancel;
        return mrOk;
    }
    void info(const QString &title, const QString &text, const QString &detail,
              const QString &secondDetail) override
    {
        std::fprintf(stderr, "%s: %s %s %s\n", qUtf8Printable(title), qUtf8Printable(text),
                     qUtf8Printable(detail), qUtf8Printable(secondDetail));
    }
};

StderrPrompt g_default;
Prompt *g_prompt = nullptr;

} // namespace

void SetPrompt(Prompt *prompt) { g_prompt = prompt; }

Prompt *CurrentPrompt() { return g_prompt ? g_prompt : &g_default; }

int ShowMessageDialog(const QString &title, const QString &text, int kind)
{
    return CurrentPrompt()->message(title, text, kind);
}

int ShowInfoDialog(const QString &title, const QString &text, const QString &detail,
                   const QString &secondDetail)
{
    CurrentPrompt()->info(title, text, detail, secondDetail);
    return 0;
}
