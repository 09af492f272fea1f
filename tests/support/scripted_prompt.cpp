#include "scripted_prompt.h"

ScriptedPrompt::ScriptedPrompt(int defaultAnswer)
    : m_previous(CurrentPrompt()), m_default(defaultAnswer)
{
    SetPrompt(this);
}

ScriptedPrompt::~ScriptedPrompt()
{
    // Only the prompt that is still installed is replaced; a nested double restores its own.
    if (CurrentPrompt() == this)
        SetPrompt(m_previous);
}

int ScriptedPrompt::message(const QString &title, const QString &text, int kind)
{
    Call call;
    call.title = title;
    call.text = text;
    call.kind = kind;
    if (!m_answers.isEmpty())
        call.answer = m_answers.dequeue();
    else if (kind == mkQuestion || kind == mkWarning)
        call.answer = m_default;
    else
        call.answer = mrOk;
    m_calls.append(call);
    return call.answer;
}

void ScriptedPrompt::info(const QString &title, const QString &text, const QString &detail,
                          const QString &secondDetail)
{
    Call call;
    call.isInfo = true;
    call.title = title;
    call.text = text;
    call.detail = detail;
    call.secondDetail = secondDetail;
    m_calls.append(call);
}

void ScriptedPrompt::answer(std::initializer_list<int> results)
{
    for (int r : results)
        m_answers.enqueue(r);
}

int ScriptedPrompt::messageCount() const
{
    int n = 0;
    for (const Call &c : m_calls)
        n += c.isInfo ? 0 : 1;
    return n;
}

int ScriptedPrompt::infoCount() const { return count() - messageCount(); }

bool ScriptedPrompt::saw(const QString &text) const
{
    for (const Call &c : m_calls) {
        if (c.title.contains(text) || c.text.contains(text) || c.detail.contains(text) ||
            c.secondDetail.contains(text))
            return true;
    }
    return false;
}

void ScriptedPrompt::clear()
{
    m_calls.clear();
    m_answers.clear();
}
