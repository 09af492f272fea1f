// kasomir-cli restriction list, add and delete, run as the user runs them.
#include "support/cli_runner.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace
{

CliRun restrictionCli(const QString &home, const QStringList &args)
{
    return RunCliOnHome(home, QStringLiteral("Dom"), args);
}

bool seed(const QString &home)
{
    const char *statements[] = {
        "INSERT INTO Accounts (AWN, ANS, ACR) VALUES ('Dom', 'Portfel', '')",
        "INSERT INTO Accounts (AWN, ANS, ACR) VALUES ('Dom', 'Dolary', 'USD')",
        "INSERT INTO Categories (CWN, CNM) VALUES ('Dom', 'Jedzenie')",
        // 620 PLN spent in May; 50 USD at 4.0 in the same category.
        "INSERT INTO Documents (DWN, DAI, DCT, DDT, DVL, DCF) VALUES ('Dom', 1, -1, '2024-05-01', "
        "-4000000, 0)",
        "INSERT INTO Documents (DWN, DAI, DCT, DDT, DVL, DCF) VALUES ('Dom', 1, -1, '2024-05-31', "
        "-2200000, 0)",
        "INSERT INTO Documents (DWN, DAI, DCT, DDT, DVL, DCF) VALUES ('Dom', 1, -1, '2024-06-01', "
        "-9990000, 0)",
        "INSERT INTO Documents (DWN, DAI, DCT, DDT, DVL, DCF) VALUES ('Dom', 1, (SELECT ID FROM "
        "Categories WHERE CWN = 'Dom'), '2024-05-13', -1000000, 0)",
        "INSERT INTO Documents (DWN, DAI, DCT, DDT, DVL, DCF) VALUES ('Dom', 2, (SELECT ID FROM "
        "Categories WHERE CWN = 'Dom'), '2024-05-19', -500000, 4.0)",
    };
    QStringList seeds;
    for (const char *s : statements)
        seeds << QString::fromUtf8(s);
    return SeedHomeDatabase(home, seeds);
}

} // namespace

TEST(CliRestrictions, AddListDelete)
{
    QTemporaryDir dir;
    const QString home = dir.path();
    ASSERT_EQ(restrictionCli(home, {QStringLiteral("init")}).code, 0);
    ASSERT_TRUE(seed(home));

    CliRun r = restrictionCli(
        home, {QStringLiteral("restriction"), QStringLiteral("add"), QStringLiteral("--name"),
               QStringLiteral("Za dużo"), QStringLiteral("--account"), QStringLiteral("Portfel"),
               QStringLiteral("--period"), QStringLiteral("month"), QStringLiteral("--kind"),
               QStringLiteral("more"), QStringLiteral("--limit"), QStringLiteral("500")});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    r = restrictionCli(home,
                       {QStringLiteral("restriction"), QStringLiteral("add"), QStringLiteral("--name"),
                        QStringLiteral("Jedzenie"), QStringLiteral("--category"), QStringLiteral("Jedzenie"),
                        QStringLiteral("--period"), QStringLiteral("week"), QStringLiteral("--kind"),
                        QStringLiteral("less"), QStringLiteral("--limit"), QStringLiteral("400,00")});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();

    // The dialog's checks: an unknown account, a zero limit.
    r = restrictionCli(home, {QStringLiteral("restriction"), QStringLiteral("add"), QStringLiteral("--name"),
                              QStringLiteral("X"), QStringLiteral("--account"), QStringLiteral("Brak"),
                              QStringLiteral("--period"), QStringLiteral("day"), QStringLiteral("--kind"),
                              QStringLiteral("more"), QStringLiteral("--limit"), QStringLiteral("5")});
    EXPECT_EQ(r.code, 1);
    EXPECT_TRUE(r.err.contains(QStringLiteral("Nieprawidłowe informacje"))) << r.err.toStdString();
    r = restrictionCli(home, {QStringLiteral("restriction"), QStringLiteral("add"), QStringLiteral("--name"),
                              QStringLiteral("X"), QStringLiteral("--account"), QStringLiteral("Portfel"),
                              QStringLiteral("--period"), QStringLiteral("day"), QStringLiteral("--kind"),
                              QStringLiteral("more"), QStringLiteral("--limit"), QStringLiteral("0")});
    EXPECT_EQ(r.code, 1);
    // Wrong usage.
    EXPECT_EQ(
        restrictionCli(home, {QStringLiteral("restriction"), QStringLiteral("add"), QStringLiteral("--name"),
                              QStringLiteral("X"), QStringLiteral("--account"), QStringLiteral("Portfel"),
                              QStringLiteral("--category"), QStringLiteral("Jedzenie"),
                              QStringLiteral("--period"), QStringLiteral("day"), QStringLiteral("--kind"),
                              QStringLiteral("more"), QStringLiteral("--limit"), QStringLiteral("5")})
            .code,
        2);
    EXPECT_EQ(restrictionCli(home, {QStringLiteral("restriction"), QStringLiteral("list"),
                                    QStringLiteral("--today"), QStringLiteral("jutro")})
                  .code,
              2);

    // Sunday the 19th: the week 13th..19th holds 100 PLN + 50 USD x 4 = 300 of the category.
    r = restrictionCli(home, {QStringLiteral("--json"), QStringLiteral("restriction"), QStringLiteral("list"),
                              QStringLiteral("--today"), QStringLiteral("2024-05-19")});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    const QStringList lines = r.out.split(u'\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 2) << r.out.toStdString();
    const QJsonObject account = QJsonDocument::fromJson(lines.at(0).toUtf8()).object();
    EXPECT_EQ(account.value(QStringLiteral("target")).toString(), QStringLiteral("Portfel"));
    EXPECT_EQ(account.value(QStringLiteral("current")).toString(), QStringLiteral("720.0000"));
    EXPECT_EQ(account.value(QStringLiteral("limit")).toString(), QStringLiteral("500.0000"));
    EXPECT_EQ(account.value(QStringLiteral("margin")).toString(), QStringLiteral("-220.0000"));
    EXPECT_EQ(account.value(QStringLiteral("state")).toString(), QStringLiteral("Przekroczono 220.00 PLN"));
    const QJsonObject food = QJsonDocument::fromJson(lines.at(1).toUtf8()).object();
    EXPECT_EQ(food.value(QStringLiteral("current")).toString(), QStringLiteral("300.0000"));
    EXPECT_EQ(food.value(QStringLiteral("margin")).toString(), QStringLiteral("-100.0000"));
    EXPECT_EQ(food.value(QStringLiteral("state")).toString(), QStringLiteral("Przekroczono: 100.00 PLN"));
    EXPECT_EQ(food.value(QStringLiteral("period")).toString(), QStringLiteral("tygodniowo"));

    // Monday the 20th opens a new week.
    r = restrictionCli(home, {QStringLiteral("restriction"), QStringLiteral("list"),
                              QStringLiteral("--today"), QStringLiteral("2024-05-20")});
    EXPECT_TRUE(r.out.contains(QStringLiteral("\tPrzekroczono: 400.00 PLN\tJedzenie")))
        << r.out.toStdString();

    r = restrictionCli(home,
                       {QStringLiteral("restriction"), QStringLiteral("delete"), QStringLiteral("Za dużo")});
    EXPECT_EQ(r.code, 0) << r.err.toStdString();
    r = restrictionCli(home,
                       {QStringLiteral("restriction"), QStringLiteral("delete"), QStringLiteral("Za dużo")});
    EXPECT_EQ(r.code, 1);
    r = restrictionCli(home, {QStringLiteral("restriction"), QStringLiteral("list"),
                              QStringLiteral("--today"), QStringLiteral("2024-05-19")});
    EXPECT_EQ(r.out.split(u'\n', Qt::SkipEmptyParts).size(), 1);
}
