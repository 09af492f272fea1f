#include "support/scripted_prompt.h"

#include <gtest/gtest.h>

TEST(ScriptedPrompt, AnswersFromTheQueueThenTheDefault)
{
    ScriptedPrompt prompt(mrNo);
    prompt.answer({mrYes, mrCancel});
    EXPECT_EQ(ShowMessageDialog(QStringLiteral("A"), QStringLiteral("a"), mkQuestion), mrYes);
    EXPECT_EQ(ShowMessageDialog(QStringLiteral("B"), QStringLiteral("b"), mkWarning), mrCancel);
    EXPECT_EQ(ShowMessageDialog(QStringLiteral("C"), QStringLiteral("c"), mkQuestion), mrNo);
    EXPECT_EQ(ShowMessageDialog(QStringLiteral("D"), QStringLiteral("d"), mkMessage), mrOk);
    EXPECT_EQ(ShowInfoDialog(QStringLiteral("E"), QStringLiteral("e"), QStringLiteral("x"), QStringLiteral("y")), 0);
    ASSERT_EQ(prompt.count(), 5);
    EXPECT_EQ(prompt.messageCount(), 4);
    EXPECT_EQ(prompt.infoCount(), 1);
    EXPECT_EQ(prompt.calls()[2].answer, mrNo);
    EXPECT_EQ(prompt.lastTitle(), QStringLiteral("E"));
    EXPECT_EQ(prompt.lastSecondDetail(), QStringLiteral("y"));
    EXPECT_TRUE(prompt.saw(QStringLiteral("x")));
    prompt.clear();
    EXPECT_EQ(prompt.count(), 0);
    EXPECT_TRUE(prompt.lastTitle().isEmpty());
}

TEST(ScriptedPrompt, DefaultIsYesAndNestingRestores)
{
    Prompt *before = CurrentPrompt();
    {
        ScriptedPrompt outer;
        EXPECT_EQ(ShowMessageDialog(QStringLiteral("Q"), QStringLiteral("q"), mkQuestion), mrYes);
        {
            ScriptedPrompt inner(mrNo);
            EXPECT_EQ(CurrentPrompt(), &inner);
            EXPECT_EQ(ShowMessageDialog(QStringLiteral("Q"), QStringLiteral("q"), mkWarning), mrNo);
        }
        EXPECT_EQ(CurrentPrompt(), &outer);
        EXPECT_EQ(outer.count(), 1);
    }
    EXPECT_EQ(CurrentPrompt(), before);
}
