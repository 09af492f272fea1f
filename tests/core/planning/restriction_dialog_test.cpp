#include "core/planning/restriction_dialog.h"
#include "core/planning/restriction_fixture.h"

#include "support/scripted_prompt.h"

#include <gtest/gtest.h>

using namespace restriction_fixture;

namespace {

class RestrictionDialogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(home.ok()) << home.error().toStdString();
        f = build();
        ASSERT_TRUE(f.ok);
        insertAccount(QStringLiteral("Cudze"), QString(), QStringLiteral("Inny"));
    }
    TempHome home;
    Fixture f;
};

RestrictionDialogFields good(const QString &name)
{
    return {name, QStringLiteral("większa"), QStringLiteral("500.00"), QStringLiteral("miesięcznie"),
            QStringLiteral("  Uważaj  ")};
}

} // namespace

TEST_F(RestrictionDialogTest, ListsOfTheProfileInOrder)
{
    EXPECT_EQ(RestrictionAccountNames(), (QStringList{QStringLiteral("Dolary"), QStringLiteral("Dzienne"),
                                                      QStringLiteral("Miesięczne"), QStringLiteral("Tygodniowe"),
                                                      QStringLiteral("Zerowe")}));
    EXPECT_EQ(RestrictionCategoryNames(),
              (QStringList{QStringLiteral("Jedzenie"), QStringLiteral("Paliwo"), QStringLiteral("Puste")}));
    EXPECT_EQ(RestrictionComparisonItems(), (QStringList{QStringLiteral("mniejsza"), QStringLiteral("większa")}));
    EXPECT_EQ(RestrictionPeriodItems(),
              (QStringList{QStringLiteral("dziennie"), QStringLiteral("tygodniowo"), QStringLiteral("miesięcznie")}));
    EXPECT_EQ(RestrictionTargetName(QStringLiteral("AC"), f.dollars), QStringLiteral("Dolary"));
    EXPECT_EQ(RestrictionTargetName(QStringLiteral("CT"), f.fuel), QStringLiteral("Paliwo"));
    EXPECT_TRUE(RestrictionTargetName(QStringLiteral("CT"), 99999).isEmpty());
}

TEST_F(RestrictionDialogTest, TextsOfRowsAndBack)
{
    EXPECT_EQ(RestrictionComparisonText(5), QStringLiteral("większa"));
    EXPECT_EQ(RestrictionComparisonText(-1), QStringLiteral("mniejsza"));
    EXPECT_TRUE(RestrictionComparisonText(0).isEmpty());
    EXPECT_EQ(RestrictionPeriodText(1), QStringLiteral("dziennie"));
    EXPECT_EQ(RestrictionPeriodText(7), QStringLiteral("tygodniowo"));
    EXPECT_EQ(RestrictionPeriodText(30), QStringLiteral("miesięcznie"));
    EXPECT_TRUE(RestrictionPeriodText(31).isEmpty());
    EXPECT_EQ(RestrictionComparisonValue(QStringLiteral("WIĘKSZA")), 1);
    EXPECT_EQ(RestrictionComparisonValue(QStringLiteral("Mniejsza")), -1);
    EXPECT_EQ(RestrictionPeriodValue(QStringLiteral("MIESIĘCZNIE")), 30);
    EXPECT_EQ(RestrictionPeriodValue(QStringLiteral("Tygodniowo")), 7);
    EXPECT_EQ(RestrictionDialogTextsFor(QStringLiteral("AC")).caption, QStringLiteral("Ograniczenie dla konta"));
    EXPECT_EQ(RestrictionDialogTextsFor(QStringLiteral("CT")).header, QStringLiteral("Wprowadź regułę ograniczenia kategorii"));
    EXPECT_EQ(ParseRestrictionLimit(QStringLiteral("12,5")), Money::fromRaw(125000));
    EXPECT_EQ(ParseRestrictionLimit(QStringLiteral("-3.25")), Money::fromRaw(-32500));
    EXPECT_FALSE(ParseRestrictionLimit(QStringLiteral("abc")));
    EXPECT_FALSE(ParseRestrictionLimit(QString()));
}

TEST_F(RestrictionDialogTest, ChecksInOrder)
{
    const QStringList accounts = RestrictionAccountNames();
    struct Bad {
        const char *label;
        RestrictionDialogFields fields;
    };
    const Bad bad[] = {
        {"unknown name", {QStringLiteral("Brak"), QStringLiteral("większa"), QStringLiteral("5"), QStringLiteral("dziennie"), QStringLiteral("m")}},
        {"name of another profile", {QStringLiteral("Cudze"), QStringLiteral("większa"), QStringLiteral("5"), QStringLiteral("dziennie"), QStringLiteral("m")}},
        {"empty name", {QString(), QStringLiteral("większa"), QStringLiteral("5"), QStringLiteral("dziennie"), QStringLiteral("m")}},
        {"unknown comparison", {QStringLiteral("Dzienne"), QStringLiteral("równa"), QStringLiteral("5"), QStringLiteral("dziennie"), QStringLiteral("m")}},
        {"zero limit", {QStringLiteral("Dzienne"), QStringLiteral("większa"), QStringLiteral("0.00"), QStringLiteral("dziennie"), QStringLiteral("m")}},
        {"not a number", {QStringLiteral("Dzienne"), QStringLiteral("większa"), QStringLiteral("dużo"), QStringLiteral("dziennie"), QStringLiteral("m")}},
        {"unknown period", {QStringLiteral("Dzienne"), QStringLiteral("większa"), QStringLiteral("5"), QStringLiteral("rocznie"), QStringLiteral("m")}},
        {"blank message", {QStringLiteral("Dzienne"), QStringLiteral("większa"), QStringLiteral("5"), QStringLiteral("dziennie"), QStringLiteral("   ")}},
    };
    for (const Bad &b : bad) {
        SCOPED_TRACE(b.label);
        ScriptedPrompt prompt;
        RestrictionRow row;
        row.RID = 77;
        EXPECT_FALSE(ConfirmRestrictionDialog(QStringLiteral("AC"), b.fields, accounts, &row));
        ASSERT_EQ(prompt.infoCount(), 1);
        EXPECT_EQ(prompt.lastTitle(), QStringLiteral("Nieprawidłowe informacje"));
        EXPECT_EQ(prompt.lastText(), QStringLiteral("Niektóre pola nie zostały poprawnie wypełnione."));
        EXPECT_EQ(row.RID, 77);
    }
}

TEST_F(RestrictionDialogTest, NameThatNoLongerResolvesIsRefused)
{
    ScriptedPrompt prompt;
    // The list was filled before the account went away.
    const QStringList accounts = RestrictionAccountNames();
    QSqlQuery q(App().db());
    ASSERT_TRUE(q.exec(QStringLiteral("DELETE FROM Accounts WHERE ANS = 'Zerowe'")));
    RestrictionRow row;
    EXPECT_FALSE(ConfirmRestrictionDialog(QStringLiteral("AC"), good(QStringLiteral("Zerowe")), accounts, &row));
    EXPECT_EQ(prompt.lastTitle(), QStringLiteral("Nieprawidłowe informacje"));
}

TEST_F(RestrictionDialogTest, ConfirmedFieldsBecomeTheRow)
{
    ScriptedPrompt prompt;
    RestrictionRow row;
    ASSERT_TRUE(ConfirmRestrictionDialog(QStringLiteral("AC"), good(QStringLiteral("dolary")), RestrictionAccountNames(), &row));
    EXPECT_EQ(row.RTP, QStringLiteral("AC"));
    EXPECT_EQ(row.RID, f.dollars);
    EXPECT_EQ(row.RFC, 1);
    EXPECT_EQ(row.RVL, Money::fromUnits(500));
    EXPECT_EQ(row.RIT, 30);
    EXPECT_EQ(row.RNM, QStringLiteral("Uważaj"));

    RestrictionDialogFields fields{QStringLiteral("Paliwo"), QStringLiteral("MNIEJSZA"), QStringLiteral("-25,50"),
                                   QStringLiteral("Tygodniowo"), QStringLiteral("Tankuj")};
    ASSERT_TRUE(ConfirmRestrictionDialog(QStringLiteral("CT"), fields, RestrictionCategoryNames(), &row));
    EXPECT_EQ(row.RTP, QStringLiteral("CT"));
    EXPECT_EQ(row.RID, f.fuel);
    EXPECT_EQ(row.RFC, -1);
    EXPECT_EQ(row.RVL, Money::fromRaw(-255000)); // a negative limit is accepted, only zero is not
    EXPECT_EQ(row.RIT, 7);
    EXPECT_TRUE(prompt.empty());
}
