#include "assistant.h"

#include "core/shell/shell_context.h"
#include "core/shell/shell_seams.h"

TAssistant::TAssistant(CharacterFactory factory, SwitchesSource switches)
    : m_factory(std::move(factory)), m_switches(std::move(switches))
{
}

TAssistant::~TAssistant() = default;

AssistantSwitches TAssistant::switches() const
{
    if (m_switches)
        return m_switches();
    return {Shell().preferences.prgmAssistantAnimate, Shell().preferences.prgmAssistantMessage};
}

bool TAssistant::LoadAssistant()
{
    if (m_character)
        return true;
    if (!m_factory)
        return false;
    std::unique_ptr<IAssistantCharacter> character = m_factory();
    if (!character || !character->load())
        return false;
    m_character = std::move(character);
    m_lastAnimation = -1;
    m_lastBalloon = -1;
    return true;
}

bool TAssistant::ShowAssistant()
{
    return m_character ? m_character->show() : true;
}
bool TAssistant::HideAssistant()
{
    return m_character ? m_character->hide() : true;
}

bool TAssistant::UnloadAssistant()
{
    m_character.reset();
    return true;
}

bool TAssistant::request(bool switchedOn, int &last, const std::function<int()> &start)
{
    if (!switchedOn)
        return false;
    if (!m_character)
        return true;
    if (last >= 0)
        m_character->stop(last);
    last = start();
    return last >= 0;
}

bool TAssistant::PlayAssistantAnimation(const QString &animation)
{
    return request(switches().animations, m_lastAnimation, [&] { return m_character->play(animation); });
}

bool TAssistant::AssistantThink(const QString &text)
{
    return request(switches().messages, m_lastBalloon, [&] { return m_character->think(text); });
}

bool TAssistant::MoveAssistant(int, int)
{
    return true;
}

void InstallAssistantSeams(IAssistant *a)
{
    ShellSeams &s = Seams();
    if (!a) {
        s.loadAssistant = {};
        s.showAssistant = {};
        s.hideAssistant = {};
        s.unloadAssistant = {};
        s.playAnimation = {};
        s.assistantThink = {};
        return;
    }
    s.loadAssistant = [a] { return a->LoadAssistant(); };
    s.showAssistant = [a] { return a->ShowAssistant(); };
    s.hideAssistant = [a] { return a->HideAssistant(); };
    s.unloadAssistant = [a] { return a->UnloadAssistant(); };
    s.playAnimation = [a](const QString &name) { return a->PlayAssistantAnimation(name); };
    s.assistantThink = [a](const QString &text) { return a->AssistantThink(text); };
}
