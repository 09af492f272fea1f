// kasomir-cli statistic, run as the user runs it on a small profile.
#include "support/cli_runner.h"
#include "support/temp_home.h"
#include "support/test_sql.h"

#include <QFile>
#include <gtest/gtest.h>

namespace
{

CliRun statistic(const TempHome &home, const QStringList &args)
{
    return RunCliOnHome(home.path(), QStringLiteral("Dom"), QStringList{QStringLiteral("statistic")} + args);
}

void fill()
{
    TestSql::run(QStringLiteral("DELETE FROM Categories"));
    TestSql::run(QStringLiteral(
        "INSERT INTO Intervals (IWN, IDT) VALUES ('Dom', '2024-01-01'), ('Dom', '2024-02-01')"));
    const int cat = TestSql::lastId(TestSql::run(
        QStringLiteral("INSERT INTO Categories (CWN, CNM, CCN, CLV) VALUES ('Dom', 'Jedzenie', '', 0)")));
    const int acc = TestSql::lastId(
        TestSql::run(QStringLiteral("INSERT INTO Accounts (ATI, AWN, ANS) VALUES (6, 'Dom', 'Portfel')")));
    TestSql::run(QStringLiteral("INSERT INTO Documents (DWN, DAI, DCT, DCN, DDT, DVL, DPD, DCF, DNM) VALUES "
                                "('Dom', ?, ?, -1, '2024-01-05', -333, -333, 4.5, 'Obiad'), "
                                "('Dom', ?, ?, -1, '2024-01-06', -333, -333, 4.5, 'Obiad'), "
                                "('Dom', ?, ?, -1, '2024-01-07', -1200000, -1200000, 4.5, 'Obiad')"),
                 {acc, cat, acc, cat, acc, cat});
}

} // namespace

TEST(CliStatistic, LinesUsageAndXml)
{
    TempHome home(QStringLiteral("Dom"));
    ASSERT_TRUE(home.ok());
    fill();

    CliRun r = statistic(home, {"category", "--sign", "expenses", "--month", "2024-01"});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_EQ(r.out, QStringLiteral(
                         "Jedzenie\t540.2996\tJedzenie (540.30 PLN)\t540.2996\t0.5402996\t0.54 tys PLN\n"));

    r = statistic(home, {"month", "--json"});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_EQ(r.out.count(u'\n'), 2);
    EXPECT_TRUE(r.out.contains(QStringLiteral("\"tower_value\":\"0.5402996\""))) << r.out.toStdString();

    r = statistic(home, {"summary", "--today", "2024-01-06"});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_TRUE(r.out.endsWith(QStringLiteral("Aktualne saldo na wszystkich kontach: -0.30 PLN\n")))
        << r.out.toStdString();

    const QString xml = home.path() + QStringLiteral("wykres.xml");
    r = statistic(home, {"category", "--sign", "expenses", "--all", "--xml", xml});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    QFile f(xml);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.readAll().contains("<point label=\"Jedzenie (540.30 PLN)\" value=\"540.2996\"/>"));

    // A month the profile has not, a selection not in its list, a wrong period: usage.
    EXPECT_EQ(statistic(home, {"category", "--sign", "expenses", "--month", "2023-05"}).code, 2);
    EXPECT_EQ(
        statistic(home, {"category", "--sign", "expenses", "--from", "2024-01-01", "--to", "2024-13-01"})
            .code,
        2);
    EXPECT_EQ(statistic(home, {"company", "--sign", "incomes"}).code, 2);
    EXPECT_EQ(statistic(home, {"month", "--category", "Brak"}).code, 2);
    EXPECT_EQ(statistic(home, {"contact", "--contact", "Nikt"}).code, 2);
}
