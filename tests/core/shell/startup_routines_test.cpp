#include "core/shell/shell_seams.h"
#include "core/shell/startup_routines.h"
#include "datastore/app_context.h"

#include "support/scripted_prompt.h"
#include "support/temp_home.h"

#include <QFile>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

int CountCategories(const QString &profile)
{
    QSqlQuery q(App().db());
    q.prepare(QStringLiteral("SELECT COUNT(*) FROM Categories WHERE CWN=?"));
    q.addBindValue(profile);
    q.exec();
    q.next();
    return q.value(0).toInt();
}

} // namespace

TEST(DefaultDocumentDate, FollowsTheCurrentMonth)
{
    // This month: today.
    EXPECT_EQ(DefaultDocumentDate(QDate(2024, 3, 1), QDate(2024, 3, 30)), QDate(2024, 3, 30));
    // February of a leap year, today the 30th: the first of February.
    EXPECT_EQ(DefaultDocumentDate(QDate(2008, 2, 1), QDate(2024, 3, 30)), QDate(2008, 2, 1));
    // The 29th exists in a leap February.
    EXPECT_EQ(DefaultDocumentDate(QDate(2008, 2, 1), QDate(2024, 3, 29)), QDate(2008, 2, 29));
    // 31 in a 30-day month.
    EXPECT_EQ(DefaultDocumentDate(QDate(2024, 4, 1), QDate(2024, 5, 31)), QDate(2024, 4, 1));
    EXPECT_EQ(DefaultDocumentDate(QDate(2024, 4, 1), QDate(2024, 5, 12)), QDate(2024, 4, 12));
    // No month yet.
    EXPECT_EQ(DefaultDocumentDate(QDate(), QDate(2024, 5, 12)), QDate(2024, 5, 12));
}

TEST(StartupChecks, OlderGenerationAndOutputFolder)
{
    QTemporaryDir dir;
    const QString folder = dir.path() + u'/';
    EXPECT_FALSE(OlderGenerationPresent(folder));
    QFile file(folder + QStringLiteral("Globals.mdb"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    EXPECT_TRUE(OlderGenerationPresent(folder));
    ScriptedPrompt prompt;
    ReportOlderGeneration();
    EXPECT_EQ(prompt.lastTitle(), QStringLiteral("Wcześniejsze dane użytkownika"));
    EXPECT_TRUE(prompt.lastText().contains(QStringLiteral("\n\nSprawdź dostępność narzędzi konwertujących")));

    EXPECT_TRUE(ProgramFolderInOutput(QStringLiteral("/home/x/Output/kasomir/")));
    EXPECT_FALSE(ProgramFolderInOutput(QStringLiteral("/opt/kasomir/")));
    ReportOutputFolder();
    EXPECT_EQ(prompt.lastTitle(), QStringLiteral("Problem otwierania"));
    EXPECT_EQ(prompt.lastText(), QStringLiteral("Aplikacja nie może być uruchamiana w ścieżce zawierającej katalog output."));
}

TEST(EnterProgramSteps, ProfileRowCategoriesAccounts)
{
    TempHome home(QStringLiteral("Nowy"));
    ASSERT_TRUE(home.ok()) << home.error().toStdString();
    ScriptedPrompt prompt;
    const QSqlDatabase db = App().db();
    EXPECT_EQ(CheckProfileRow(db, QStringLiteral("Nowy")), ProfileRowState::Missing);
    QSqlQuery q(db);
    q.prepare(QStringLiteral("INSERT INTO Managers (MSN, MFI, MLA) VALUES (?, 'Jan', 'Nowak')"));
    q.addBindValue(QStringLiteral("Nowy"));
    ASSERT_TRUE(q.exec());
    EXPECT_EQ(CheckProfileRow(db, QStringLiteral("Nowy")), ProfileRowState::Present);

    EXPECT_EQ(CheckProfileCategories(db, QStringLiteral("Nowy")), CategoriesState::Empty);
    const int demonstration = CountCategories(QStringLiteral("Demonstracja"));
    ASSERT_GT(demonstration, 0);
    SeamCopyDefaultCategories(QStringLiteral("Nowy"));
    EXPECT_EQ(CountCategories(QStringLiteral("Nowy")), demonstration);
    EXPECT_EQ(CheckProfileCategories(db, QStringLiteral("Nowy")), CategoriesState::Present);
    // The tree keeps names, parents and levels.
    QSqlQuery same(db);
    same.exec(QStringLiteral("SELECT COUNT(*) FROM Categories a JOIN Categories b ON a.CNM=b.CNM AND a.CCN=b.CCN "
                             "AND a.CLV=b.CLV WHERE a.CWN='Nowy' AND b.CWN='Demonstracja'"));
    same.next();
    EXPECT_EQ(same.value(0).toInt(), demonstration);

    EXPECT_EQ(CheckProfileAccounts(db, QStringLiteral("Nowy")), AccountsState::None);
    QSqlQuery a(db);
    a.prepare(QStringLiteral("INSERT INTO Accounts (AWN, ANS) VALUES (?, 'Portfel')"));
    a.addBindValue(QStringLiteral("Nowy"));
    ASSERT_TRUE(a.exec());
    EXPECT_EQ(CheckProfileAccounts(db, QStringLiteral("Nowy")), AccountsState::Present);
    EXPECT_TRUE(prompt.empty());
}

TEST(EnterProgramSteps, NoDemonstrationCategoriesLeavesProfileEmpty)
{
    TempHome home(QStringLiteral("Pusty"));
    ASSERT_TRUE(home.ok());
    QSqlQuery q(App().db());
    ASSERT_TRUE(q.exec(QStringLiteral("DELETE FROM Categories")));
    EXPECT_EQ(CopyDemonstrationCategories(App().db(), QStringLiteral("Pusty")), 0);
    EXPECT_EQ(CountCategories(QStringLiteral("Pusty")), 0);
}

TEST(EnterProgramSteps, QueryFailuresAreReported)
{
    TempHome home(QStringLiteral("Zly"));
    ASSERT_TRUE(home.ok());
    ScriptedPrompt prompt;
    QSqlQuery q(App().db());
    ASSERT_TRUE(q.exec(QStringLiteral("DROP TABLE Managers")));
    ASSERT_TRUE(q.exec(QStringLiteral("DROP TABLE Accounts")));
    EXPECT_EQ(CheckProfileRow(App().db(), QStringLiteral("Zly")), ProfileRowState::Failed);
    EXPECT_EQ(prompt.lastTitle(), QStringLiteral("Problem kwerendy"));
    EXPECT_EQ(prompt.lastText(), QStringLiteral("Otworzenie kartoteki użytkowników jest niemożliwe."));
    EXPECT_EQ(CheckProfileAccounts(App().db(), QStringLiteral("Zly")), AccountsState::Failed);
    EXPECT_EQ(prompt.lastText(), QStringLiteral("Wystąpił problem wykonywania kwerendy"));
}

TEST(ArchiveTool, ArgumentsOfModes)
{
    EXPECT_EQ(ArchiveToolArguments(QStringLiteral("Archive")), QStringList{QStringLiteral("/archive")});
    EXPECT_EQ(ArchiveToolArguments(QStringLiteral("RESTORE")), QStringList{QStringLiteral("/restore")});
    EXPECT_TRUE(ArchiveToolArguments(QString()).isEmpty());
    EXPECT_TRUE(ArchiveToolArguments(QStringLiteral("x")).isEmpty());
}

TEST(Seams, DefaultMonthIsTheCalendarMonth)
{
    Seams().selectMonth = nullptr;
    App().intervalFirst = QDate();
    ASSERT_TRUE(SeamSelectMonth());
    const QDate today = QDate::currentDate();
    EXPECT_EQ(App().intervalFirst, QDate(today.year(), today.month(), 1));
    EXPECT_EQ(App().intervalLast, QDate(today.year(), today.month(), today.daysInMonth()));
    bool called = false;
    Seams().selectMonth = [&] {
        called = true;
        return false;
    };
    EXPECT_FALSE(SeamSelectMonth());
    EXPECT_TRUE(called);
    Seams().selectMonth = nullptr;
    EXPECT_TRUE(AssistantAnimate(QStringLiteral("Greet")));
    EXPECT_TRUE(AssistantThink(QStringLiteral("x")));
}
