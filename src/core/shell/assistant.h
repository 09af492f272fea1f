#pragma once
// The assistant: an animated character that accompanies commands. IAssistant is what the shell's
// hooks (Seams().loadAssistant ...) call; TAssistant keeps the described rules (the switches, the
// character not loaded, the last animation and balloon requests) over an IAssistantCharacter that
// draws: the GUI's own assistant window, a fake in tests.

#include <QString>
#include <functional>
#include <memory>

class IAssistantCharacter
{
public:
    virtual ~IAssistantCharacter() = default;
    // Loads the character; false when it cannot be loaded.
    virtual bool load() = 0;
    virtual bool show() = 0;
    virtual bool hide() = 0;
    // Starts a request; its number (>= 0), or -1 when it failed.
    virtual int play(const QString &animation) = 0;
    virtual int think(const QString &text) = 0;
    // Stops a request that may still run.
    virtual void stop(int request) = 0;
};

class IAssistant
{
public:
    virtual ~IAssistant() = default;
    virtual bool LoadAssistant() = 0;
    virtual bool ShowAssistant() = 0;
    virtual bool HideAssistant() = 0;
    virtual bool UnloadAssistant() = 0;
    virtual bool PlayAssistantAnimation(const QString &animation) = 0;
    virtual bool AssistantThink(const QString &text) = 0;
    virtual bool MoveAssistant(int x, int y) = 0;
};

struct AssistantSwitches {
    bool animations = false; // "Pokazuj animacje"
    bool messages = false;   // "Pokazuj komunikaty"
};

class TAssistant : public IAssistant
{
public:
    using CharacterFactory = std::function<std::unique_ptr<IAssistantCharacter>()>;
    using SwitchesSource = std::function<AssistantSwitches()>;
    // switches empty: the preferences of the run (Shell().preferences).
    explicit TAssistant(CharacterFactory factory, SwitchesSource switches = {});
    ~TAssistant() override;

    // True when already loaded; false (silently) when the character cannot be made or loaded.
    bool LoadAssistant() override;
    // True when not loaded.
    bool ShowAssistant() override;
    bool HideAssistant() override;
    // Frees the character; true.
    bool UnloadAssistant() override;
    // False when "Pokazuj animacje" is off or the request failed; true when not loaded.
    bool PlayAssistantAnimation(const QString &animation) override;
    // False when "Pokazuj komunikaty" is off or the request failed; true when not loaded.
    bool AssistantThink(const QString &text) override;
    // The character stays where it is; true.
    bool MoveAssistant(int x, int y) override;

    bool loaded() const { return bool(m_character); }
    IAssistantCharacter *character() const { return m_character.get(); }

private:
    AssistantSwitches switches() const;
    // A request of one kind: refused when its switch is off, stops the previous one of its kind.
    bool request(bool switchedOn, int &last, const std::function<int()> &start);

    CharacterFactory m_factory;
    SwitchesSource m_switches;
    std::unique_ptr<IAssistantCharacter> m_character;
    int m_lastAnimation = -1;
    int m_lastBalloon = -1;
};

// Puts an assistant behind the shell's hooks (Seams()); nullptr empties them.
void InstallAssistantSeams(IAssistant *assistant);
