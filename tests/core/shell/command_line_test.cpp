#include "core/shell/command_line.h"
#include "core/shell/screen_check.h"

#include "support/scripted_prompt.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

TEST(CommandLine, AcceptsEmptyClearAndProfileSwitch)
{
    struct Case {
        QStringList args;
        bool valid, clear, profile;
    };
    const Case cases[] = {
        {{}, true, false, false},
        {{QStringLiteral("/C")}, true, true, false},
        {{QStringLiteral("/M"), QStringLiteral("Dom")}, true, false, true},
        {{QStringLiteral("/X")}, false, false, false},
        {{QStringLiteral("/c")}, false, false, false},  // exactly "/C"
        {{QStringLiteral("/MM")}, false, false, true},  // refused, though it holds "/M"
        {{QStringLiteral("--screenshot"), QStringLiteral("x.png"), QStringLiteral("/C")}, true, true, false},
    };
    for (const Case &c : cases) {
        const KasomirCommandLine line = ParseCommandLine(c.args);
        EXPECT_EQ(line.isValid(), c.valid) << c.args.join(u' ').toStdString();
        EXPECT_EQ(line.clearDatabase(), c.clear) << c.args.join(u' ').toStdString();
        EXPECT_EQ(line.profileSwitch(), c.profile) << c.args.join(u' ').toStdString();
    }
}

TEST(CommandLine, TakesInternalOptionsOut)
{
    const KasomirCommandLine line = ParseCommandLine(
        {QStringLiteral("--enter"), QStringLiteral("/M"), QStringLiteral("--screenshot"), QStringLiteral("a.png"),
         QStringLiteral("Dom")});
    EXPECT_TRUE(line.autoEnter);
    EXPECT_EQ(line.screenshotFile, QStringLiteral("a.png"));
    EXPECT_EQ(line.first, QStringLiteral("/M"));
    EXPECT_EQ(line.second, QStringLiteral("Dom"));
}

TEST(CommandLine, AnExistingFileIsAStatementFromTheDesktop)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString statement = dir.filePath(QStringLiteral("Moje/wyciag.ofx")); // holds "/M"
    ASSERT_TRUE(QDir().mkpath(dir.filePath(QStringLiteral("Moje"))));
    QFile file(statement);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();

    const KasomirCommandLine opened = ParseCommandLine({statement});
    EXPECT_TRUE(opened.isValid());
    EXPECT_FALSE(opened.profileSwitch());
    EXPECT_EQ(opened.statementFile, statement);

    // A folder or a missing file stays an invalid argument.
    for (const QString &other : {dir.path(), dir.filePath(QStringLiteral("brak.ofx"))}) {
        const KasomirCommandLine line = ParseCommandLine({other});
        EXPECT_FALSE(line.isValid()) << other.toStdString();
        EXPECT_TRUE(line.statementFile.isEmpty());
    }
}

TEST(CommandLine, InvalidArgumentDialog)
{
    ScriptedPrompt prompt;
    ReportInvalidArgument(QStringLiteral("/X"));
    ASSERT_EQ(prompt.infoCount(), 1);
    EXPECT_EQ(prompt.lastTitle(), QStringLiteral("Nieprawidłowy parametr"));
    EXPECT_EQ(prompt.lastText(),
              QStringLiteral("Nie możesz uruchamiać programu z tym parametrem. Sprawdź dokumentację produktu online "
                             "w celu poznania prawidłowych parametrów uruchomieniowych."));
    EXPECT_EQ(prompt.lastDetail(), QStringLiteral("Nieprawidłowy parametr uruchomieniowy programu"));
    EXPECT_EQ(prompt.lastSecondDetail(), QStringLiteral("/X"));
}

TEST(ScreenCheck, EightBitsOrLessIsRefused)
{
    EXPECT_FALSE(ScreenColourDepthSufficient(1));
    EXPECT_FALSE(ScreenColourDepthSufficient(8));
    EXPECT_TRUE(ScreenColourDepthSufficient(16));
    EXPECT_TRUE(ScreenColourDepthSufficient(24));
    ScriptedPrompt prompt;
    ReportScreenColourDepth(QStringLiteral("1.0.0"));
    EXPECT_EQ(prompt.lastTitle(), QStringLiteral("Ustawienia systemu"));
    EXPECT_TRUE(prompt.lastText().startsWith(QStringLiteral("Aktualnie twój system używa zbyt mało kolorów w swojej "
                                                            "palecie.\n\nAplikacja nie może pracować")));
    EXPECT_EQ(prompt.lastDetail(), QStringLiteral("Nieprawidłowe ustawienia środowiskowe"));
    EXPECT_EQ(prompt.lastSecondDetail(), QStringLiteral("1.0.0"));
}
