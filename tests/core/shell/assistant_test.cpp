#include "core/shell/assistant.h"
#include "core/shell/shell_seams.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace
{

// A character that writes down what it is asked.
struct FakeCharacter : IAssistantCharacter {
    QStringList *log;
    bool loads = true;
    bool requestsFail = false;
    int next = 0;
    explicit FakeCharacter(QStringList *l) : log(l) {}
    ~FakeCharacter() override { log->append(QStringLiteral("unload")); }
    bool load() override
    {
        log->append(QStringLiteral("load"));
        return loads;
    }
    bool show() override
    {
        log->append(QStringLiteral("show"));
        return true;
    }
    bool hide() override
    {
        log->append(QStringLiteral("hide"));
        return true;
    }
    int play(const QString &a) override
    {
        log->append(QStringLiteral("play %1 #%2").arg(a).arg(next));
        return requestsFail ? -1 : next++;
    }
    int think(const QString &t) override
    {
        log->append(QStringLiteral("think %1 #%2").arg(t).arg(next));
        return requestsFail ? -1 : next++;
    }
    void stop(int request) override { log->append(QStringLiteral("stop #%1").arg(request)); }
};

struct Fixture {
    QStringList log;
    AssistantSwitches switches{true, true};
    bool loads = true;
    bool requestsFail = false;
    TAssistant assistant{[this] {
                             auto c = std::make_unique<FakeCharacter>(&log);
                             c->loads = loads;
                             c->requestsFail = requestsFail;
                             return c;
                         },
                         [this] { return switches; }};
};

TEST(Assistant, NotLoadedCallsSucceedAndDoNothing)
{
    Fixture f;
    EXPECT_TRUE(f.assistant.ShowAssistant());
    EXPECT_TRUE(f.assistant.HideAssistant());
    EXPECT_TRUE(f.assistant.PlayAssistantAnimation(QStringLiteral("Greet")));
    EXPECT_TRUE(f.assistant.AssistantThink(QStringLiteral("Witam")));
    EXPECT_TRUE(f.assistant.MoveAssistant(10, 10));
    EXPECT_TRUE(f.assistant.UnloadAssistant());
    EXPECT_TRUE(f.log.isEmpty());
}

TEST(Assistant, SwitchedOffRequestsAreRefused)
{
    Fixture f;
    f.switches = {false, false};
    // Even without a character the switch decides first.
    EXPECT_FALSE(f.assistant.PlayAssistantAnimation(QStringLiteral("Greet")));
    EXPECT_FALSE(f.assistant.AssistantThink(QStringLiteral("Witam")));
    ASSERT_TRUE(f.assistant.LoadAssistant());
    EXPECT_FALSE(f.assistant.PlayAssistantAnimation(QStringLiteral("Greet")));
    EXPECT_FALSE(f.assistant.AssistantThink(QStringLiteral("Witam")));
    f.switches = {true, false};
    EXPECT_TRUE(f.assistant.PlayAssistantAnimation(QStringLiteral("Wave")));
    EXPECT_FALSE(f.assistant.AssistantThink(QStringLiteral("Witam")));
    EXPECT_EQ(f.log, (QStringList{QStringLiteral("load"), QStringLiteral("play Wave #0")}));
}

TEST(Assistant, ANewRequestStopsThePreviousOfItsKind)
{
    Fixture f;
    ASSERT_TRUE(f.assistant.LoadAssistant());
    EXPECT_TRUE(f.assistant.PlayAssistantAnimation(QStringLiteral("Greet")));
    EXPECT_TRUE(f.assistant.AssistantThink(QStringLiteral("Pierwszy")));
    EXPECT_TRUE(f.assistant.PlayAssistantAnimation(QStringLiteral("Wave")));
    EXPECT_TRUE(f.assistant.AssistantThink(QStringLiteral("Drugi")));
    EXPECT_EQ(f.log, (QStringList{QStringLiteral("load"), QStringLiteral("play Greet #0"),
                                  QStringLiteral("think Pierwszy #1"), QStringLiteral("stop #0"),
                                  QStringLiteral("play Wave #2"), QStringLiteral("stop #1"),
                                  QStringLiteral("think Drugi #3")}));
}

TEST(Assistant, LoadingOnceFailingSilentlyAndFailedRequests)
{
    Fixture failing;
    failing.loads = false;
    EXPECT_FALSE(failing.assistant.LoadAssistant());
    EXPECT_FALSE(failing.assistant.loaded());
    // Later calls do nothing useful and report no error.
    EXPECT_TRUE(failing.assistant.ShowAssistant());
    EXPECT_TRUE(failing.assistant.PlayAssistantAnimation(QStringLiteral("Greet")));

    Fixture f;
    EXPECT_TRUE(f.assistant.LoadAssistant());
    EXPECT_TRUE(f.assistant.LoadAssistant());
    EXPECT_EQ(f.log.count(QStringLiteral("load")), 1);
    EXPECT_TRUE(f.assistant.ShowAssistant());
    EXPECT_TRUE(f.assistant.UnloadAssistant());
    EXPECT_EQ(f.log.last(), QStringLiteral("unload"));
    EXPECT_FALSE(f.assistant.loaded());

    Fixture refused;
    refused.requestsFail = true;
    ASSERT_TRUE(refused.assistant.LoadAssistant());
    EXPECT_FALSE(refused.assistant.PlayAssistantAnimation(QStringLiteral("Greet")));
    EXPECT_FALSE(refused.assistant.AssistantThink(QStringLiteral("x")));
    // A failed request is not stopped later.
    EXPECT_FALSE(refused.assistant.PlayAssistantAnimation(QStringLiteral("Wave")));
    EXPECT_FALSE(refused.log.contains(QStringLiteral("stop #-1")));
}

TEST(Assistant, TheShellHooksReachTheAssistant)
{
    Fixture f;
    InstallAssistantSeams(&f.assistant);
    EXPECT_TRUE(AssistantLoad());
    EXPECT_TRUE(AssistantAnimate(QStringLiteral("Blink")));
    EXPECT_TRUE(AssistantThink(QStringLiteral("Tekst")));
    EXPECT_TRUE(AssistantHide());
    EXPECT_TRUE(AssistantUnload());
    InstallAssistantSeams(nullptr);
    EXPECT_EQ(f.log, (QStringList{QStringLiteral("load"), QStringLiteral("play Blink #0"),
                                  QStringLiteral("think Tekst #1"), QStringLiteral("hide"),
                                  QStringLiteral("unload")}));
    EXPECT_TRUE(AssistantAnimate(QStringLiteral("Blink"))); // empty hooks: as an unloaded character
}

} // namespace
