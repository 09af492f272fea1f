#include "common/folder_routines.h"
#include "common/shell_routines.h"
#include "common/sound_routines.h"
#include "support/scripted_prompt.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>
#include <QUrl>

#include <gtest/gtest.h>

namespace {

// Nothing reaches the desktop: every "open" is recorded and answered as told.
class Shell : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(tmp.isValid());
        SetUrlOpenerForTests([this](const QUrl &url) {
            opened.append(url);
            return openerAnswer;
        });
    }
    void TearDown() override
    {
        SetUrlOpenerForTests(nullptr);
        SetProgramFolderForTests(QString());
    }
    QString file(const QString &name)
    {
        const QString path = tmp.path() + u'/' + name;
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write("x");
        return path;
    }
    QTemporaryDir tmp;
    ScriptedPrompt prompt;
    QList<QUrl> opened;
    bool openerAnswer = true;
};

} // namespace

TEST_F(Shell, RunProgramEmptyPathIsFalseWithoutDialog)
{
    EXPECT_FALSE(RunProgram(QString(), {}, true));
    EXPECT_EQ(prompt.count(), 0);
}

TEST_F(Shell, RunProgramMissingReportsWhenAsked)
{
    const QString path = tmp.path() + QStringLiteral("/brak.exe");
    EXPECT_FALSE(RunProgram(path, {QStringLiteral("a")}, false));
    EXPECT_EQ(prompt.count(), 0);
    EXPECT_FALSE(RunProgram(path, {}, true));
    ASSERT_EQ(prompt.infoCount(), 1);
    EXPECT_EQ(prompt.lastTitle(), QStringLiteral("Problem programu"));
    EXPECT_EQ(prompt.lastText(), QStringLiteral("Uruchomienie programu jest niemożliwe."));
    EXPECT_EQ(prompt.lastDetail(), QStringLiteral("Podczas otwierania pliku %1 wystąpił błąd.").arg(path));
    EXPECT_EQ(prompt.lastSecondDetail(), QStringLiteral("Numer błędu: 2"));
}

TEST_F(Shell, RunProgramStartsAnExecutableWithArguments)
{
    // The arguments reach the program as they are, never through a shell.
    const QString marker = tmp.path() + QStringLiteral("/a b; touch nic");
    EXPECT_TRUE(RunProgram(QStringLiteral("/usr/bin/touch"), {marker}, true));
    for (int i = 0; i < 200 && !QFile::exists(marker); ++i)
        QThread::msleep(10);
    EXPECT_TRUE(QFile::exists(marker));
    EXPECT_FALSE(QFile::exists(tmp.path() + QStringLiteral("/nic")));
    EXPECT_EQ(prompt.count(), 0);
    EXPECT_TRUE(opened.isEmpty());
}

TEST_F(Shell, RunProgramOpensADocumentWithItsHandler)
{
    const QString doc = file(QStringLiteral("raport.pdf"));
    EXPECT_TRUE(RunProgram(doc, {}, true));
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened[0], QUrl::fromLocalFile(doc));
    openerAnswer = false;
    EXPECT_FALSE(RunProgram(doc, {}, true));
    EXPECT_EQ(prompt.lastSecondDetail(), QStringLiteral("Numer błędu: 31"));
}

TEST_F(Shell, OpenLocationAcceptsWebAddressesAndExistingFiles)
{
    const QString doc = file(QStringLiteral("strona.html"));
    EXPECT_TRUE(OpenLocation(QStringLiteral("https://www.example.com/kursy?d=2024-01-01")));
    EXPECT_TRUE(OpenLocation(QStringLiteral("HTTP://example.com")));
    EXPECT_TRUE(OpenLocation(doc));
    EXPECT_TRUE(OpenLocation(QUrl::fromLocalFile(doc).toString()));
    ASSERT_EQ(opened.size(), 4);
    EXPECT_EQ(opened[0].host(), QStringLiteral("www.example.com"));
    EXPECT_EQ(opened[2], QUrl::fromLocalFile(doc));
    EXPECT_EQ(prompt.count(), 0);
}

TEST_F(Shell, OpenLocationRefusesOtherKinds)
{
    EXPECT_FALSE(OpenLocation(QString()));
    EXPECT_EQ(prompt.count(), 0) << "an empty location is just false";

    const char *refused[] = {
        "javascript:alert(1)", "mailto:a@b.pl", "ftp://example.com/x", "smb://server/share",
        "/nie/ma/takiego/pliku.html", "http:///bez-hosta",
    };
    for (const char *loc : refused) {
        SCOPED_TRACE(loc);
        prompt.clear();
        EXPECT_FALSE(OpenLocation(QString::fromLatin1(loc)));
        ASSERT_EQ(prompt.infoCount(), 1);
        EXPECT_EQ(prompt.lastTitle(), QStringLiteral("Problem programu"));
        EXPECT_EQ(prompt.lastText(),
                  QStringLiteral("Otworzenie przeglądararki internetowej jest niemożliwe."));
        EXPECT_EQ(prompt.lastDetail(),
                  QStringLiteral("Podczas otwierania lokalizacji %1 wystąpił problem.")
                      .arg(QString::fromLatin1(loc)));
        EXPECT_TRUE(prompt.lastSecondDetail().startsWith(QStringLiteral("Numer błędu uruchomienia: ")));
    }
    EXPECT_TRUE(opened.isEmpty());
}

TEST_F(Shell, HelpAbsentShowsTheFailure)
{
    SetProgramFolderForTests(tmp.path());
    EXPECT_FALSE(ShowHelp());
    EXPECT_EQ(prompt.lastText(), QStringLiteral("Otworzenie pomocy programu okazało się niemożliwe."));
    EXPECT_EQ(prompt.lastDetail(), QStringLiteral("Wystąpił problem oznaczony \"2\""));
    EXPECT_EQ(prompt.lastSecondDetail(), QStringLiteral("Uruchomienie programu zostało anulowane"));
    EXPECT_FALSE(ShowGlossary());
    EXPECT_EQ(prompt.lastText(), QStringLiteral("Otworzenie glosariusza okazało się niemożliwe."));
    EXPECT_TRUE(opened.isEmpty());
}

TEST_F(Shell, HelpPresentOpens)
{
    SetProgramFolderForTests(tmp.path());
    const QString help = file(QStringLiteral("help/index.html"));
    const QString glossary = file(QStringLiteral("glossary/index.html"));
    EXPECT_TRUE(ShowHelp());
    EXPECT_TRUE(ShowGlossary());
    ASSERT_EQ(opened.size(), 2);
    EXPECT_EQ(opened[0], QUrl::fromLocalFile(help));
    EXPECT_EQ(opened[1], QUrl::fromLocalFile(glossary));
    EXPECT_EQ(prompt.count(), 0);
}

TEST(ShellPlain, VersionTextHasThreeNumbers)
{
    int major = -1, minor = -1, build = -1;
    ASSERT_TRUE(GetWindowsVersion(major, minor, build));
    EXPECT_GT(major, 0);
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d+\\.\\d+\\.\\d+$"))
                    .match(WindowsVersionText())
                    .hasMatch())
        << qPrintable(WindowsVersionText());
}

TEST(ShellPlain, IsOnlineAnswersWithoutFailing)
{
    // The answer depends on the machine; the query itself must come back, twice (backend loaded once).
    const bool first = IsOnline();
    EXPECT_EQ(IsOnline(), first);
}

TEST(ShellPlain, NoSoundsInThisBuild)
{
    EXPECT_FALSE(PlaySoundFile(QStringLiteral("Notify.wav")));
}
