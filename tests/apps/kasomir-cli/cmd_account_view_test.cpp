// kasomir-cli account view, account delete and account correct, run as the user runs them.
#include "support/cli_runner.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace
{

CliRun cli(const QString &home, const QStringList &args)
{
    return RunCliOnHome(home, QStringLiteral("Jan"), args);
}

} // namespace

TEST(CliAccountView, ViewCorrectDelete)
{
    QTemporaryDir dir;
    const QString home = dir.path();
    ASSERT_EQ(cli(home, {QStringLiteral("init")}).code, 0);
    ASSERT_EQ(cli(home, CliWords(QStringLiteral(
                            "account add bank --name Konto --bank PKO --balance 100 --date 2026-01-01")))
                  .code,
              0);
    ASSERT_EQ(cli(home, CliWords(QStringLiteral("account add cash --name Portfel"))).code, 0);
    ASSERT_EQ(cli(home, CliWords(QStringLiteral("account card add --account Konto --name Visa"))).code, 0);

    CliRun r = cli(home, CliWords(QStringLiteral("account correct Konto --balance 250.5 --date 2026-01-10")));
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_TRUE(r.out.startsWith(QStringLiteral("Konto\t2026-01-10\t100.0000\t150.5000\t250.5000\t")))
        << r.out.toStdString();
    r = cli(home, CliWords(QStringLiteral("account balance Konto --date 2026-01-10")));
    EXPECT_TRUE(r.out.contains(QStringLiteral("250.5000"))) << r.out.toStdString();
    EXPECT_EQ(cli(home, CliWords(QStringLiteral("account correct Konto --balance abc"))).code, 2);
    EXPECT_EQ(cli(home, CliWords(QStringLiteral("account correct Konto --balance 1 --date 2026-13-01"))).code,
              2);
    r = cli(home, CliWords(QStringLiteral("account correct Brak --balance 1")));
    EXPECT_EQ(r.code, 1);
    EXPECT_TRUE(r.err.contains(QStringLiteral("Nieprawidłowe konto")));

    r = cli(home, CliWords(QStringLiteral("account view")));
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    const QStringList lines = r.out.split(u'\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 3) << r.out.toStdString();
    EXPECT_TRUE(lines.at(0).startsWith(QStringLiteral("AKonto\tKonto\tPKO ()\tSaldo: 250.50 PLN")));
    EXPECT_TRUE(lines.at(2).startsWith(QStringLiteral("PVisa\tVisa\tkarta bankowa: debetowa / płatnicza ")))
        << r.out.toStdString();

    // The account goes with its card and its documents.
    r = cli(home, CliWords(QStringLiteral("account delete Konto")));
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    r = cli(home, CliWords(QStringLiteral("account view")));
    EXPECT_TRUE(r.out.trimmed().startsWith(
        QStringLiteral("APortfel\tPortfel\tPieniądze w postaci gotówki\tSaldo: 0.00 PLN\tWolne: 0.00 PLN\t")))
        << r.out.toStdString();
    EXPECT_EQ(cli(home, CliWords(QStringLiteral("account delete Konto"))).code, 1);
    EXPECT_EQ(cli(home, CliWords(QStringLiteral("account delete Portfel --card --investment"))).code, 2);
    EXPECT_EQ(cli(home, CliWords(QStringLiteral("account delete Portfel --card"))).code, 1);
    EXPECT_EQ(cli(home, CliWords(QStringLiteral("account delete Portfel"))).code, 0);
}

namespace
{

QStringList outLines(const CliRun &r)
{
    return r.out.split(u'\n', Qt::SkipEmptyParts);
}

} // namespace

// One small household: a bank account with documents around one month, a wallet and a card.
class CliAccountViewScenario : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        home = dir.path();
        for (const QString &c :
             {QStringLiteral("init"),
              QStringLiteral(
                  "account add bank --name Konto --bank mBank --number 12_1020_5558_0000 --balance 1000 "
                  "--date 2026-02-01"),
              QStringLiteral("account add cash --name Portfel"),
              QStringLiteral("account card add --account Konto --name Visa"),
              QStringLiteral("doc add --account Konto --category Żywność --contact Lidl --date 2026-03-05 "
                             "--value -200 --paid -200"),
              QStringLiteral(
                  "doc add --account Konto --category Pensja --contact Firma --date 2026-03-10 --value 3000 "
                  "--paid 0"),
              QStringLiteral("transfer --from Konto --to Portfel --value 100 --date 2026-03-12")}) {
            QStringList args = CliWords(c);
            for (QString &a : args)
                a.replace(u'_', u' ');
            const CliRun r = cli(home, args);
            ASSERT_EQ(r.code, 0) << c.toStdString() << ": " << r.err.toStdString();
        }
    }
    QTemporaryDir dir;
    QString home;
};

TEST_F(CliAccountViewScenario, ViewChartBrowseBalances)
{
    // A document of the next day is left out of today's balance.
    CliRun r = cli(home, CliWords(QStringLiteral("account view --today 2026-03-11 --json")));
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    QStringList lines = outLines(r);
    ASSERT_EQ(lines.size(), 3) << r.out.toStdString();
    EXPECT_TRUE(lines.at(0).contains(QStringLiteral("\"balance\":\"800.00\""))) << lines.at(0).toStdString();
    EXPECT_TRUE(lines.at(0).contains(QStringLiteral("\"available\":\"800.00\"")));
    EXPECT_TRUE(lines.at(2).contains(QStringLiteral("\"balance\":\"\"")))
        << lines.at(2).toStdString(); // the card
    r = cli(home, CliWords(QStringLiteral("account view --today 2026-03-12")));
    EXPECT_TRUE(outLines(r).at(0).endsWith(QStringLiteral("\t700.00\t700.00"))) << r.out.toStdString();

    // Chart: the unpaid income adds nothing, the transfer's half counts on its day.
    r = cli(home, CliWords(QStringLiteral("account chart Konto --month 2026-03")));
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    lines = outLines(r);
    ASSERT_EQ(lines.size(), 31);
    EXPECT_EQ(lines.at(0), QStringLiteral("2026-03-01\t1-3-2026\t1000.00\t1.0000"));
    EXPECT_EQ(lines.at(4), QStringLiteral("2026-03-05\t5-3-2026\t800.00\t0.8000"));
    EXPECT_EQ(lines.at(10), QStringLiteral("2026-03-11\t11-3-2026\t800.00\t0.8000"));
    EXPECT_EQ(lines.at(30), QStringLiteral("2026-03-31\t31-3-2026\t700.00\t0.7000"));
    EXPECT_EQ(cli(home, CliWords(QStringLiteral("account chart Brak --month 2026-03"))).code, 1);
    EXPECT_EQ(cli(home, CliWords(QStringLiteral("account chart Konto --month 2026-13"))).code, 2);

    // Browse: payments with a paid part, then the transfer; the unclassified filter leaves the
    // classified payment out but not the transfer.
    r = cli(home, CliWords(QStringLiteral("account browse Konto --from 2026-03-01 --to 2026-03-31")));
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    lines = outLines(r);
    ASSERT_EQ(lines.size(), 3) << r.out.toStdString();
    EXPECT_TRUE(lines.at(0).contains(QStringLiteral("\tŻywność\t"))) << lines.at(0).toStdString();
    EXPECT_TRUE(lines.at(1).contains(QStringLiteral("2026-03-12"))) << lines.at(1).toStdString();
    EXPECT_TRUE(lines.at(2).startsWith(QStringLiteral("summary\t1\t-300.00\t"))) << lines.at(2).toStdString();
    r = cli(home, CliWords(QStringLiteral(
                      "account browse Konto --from 2026-03-01 --to 2026-03-31 --unclassified")));
    lines = outLines(r);
    ASSERT_EQ(lines.size(), 2) << r.out.toStdString();
    EXPECT_TRUE(lines.at(1).startsWith(QStringLiteral("summary\t0\t-100.00\t"))) << lines.at(1).toStdString();
    EXPECT_EQ(
        cli(home, CliWords(QStringLiteral("account browse Konto --from 2026-03-31 --to 2026-03-01"))).code,
        2);
    EXPECT_EQ(
        cli(home, CliWords(QStringLiteral("account browse Konto --from 2026-03-01 --to 2026-02-30"))).code,
        2);
    EXPECT_EQ(
        cli(home, CliWords(QStringLiteral("account browse --card Brak --from 2026-03-01 --to 2026-03-31")))
            .code,
        1);

    // Balances: the opening balance and the transfer half, each with the balance of its day.
    r = cli(home, CliWords(QStringLiteral("account balances Konto --from 2026-01-01 --to 2026-03-31")));
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    lines = outLines(r);
    ASSERT_EQ(lines.size(), 2) << r.out.toStdString();
    EXPECT_TRUE(lines.at(0).contains(QStringLiteral("\t2026-02-01\t")) &&
                lines.at(0).endsWith(QStringLiteral("\t1000.00\t1000.00")))
        << lines.at(0).toStdString();
    EXPECT_TRUE(lines.at(1).endsWith(QStringLiteral("\t-100.00\t700.00"))) << lines.at(1).toStdString();
}

TEST_F(CliAccountViewScenario, DefaultAndImportFormat)
{
    CliRun r = cli(home, CliWords(QStringLiteral("account default Visa --card")));
    EXPECT_EQ(r.code, 1);
    EXPECT_TRUE(r.err.contains(QStringLiteral("jedynie dla rachunków bankowych"))) << r.err.toStdString();
    r = cli(home, CliWords(QStringLiteral("account default Brak")));
    EXPECT_EQ(r.code, 1);
    EXPECT_TRUE(r.err.contains(QStringLiteral("Nieprawidłowe konto")));
    r = cli(home, CliWords(QStringLiteral("account default Portfel")));
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_TRUE(r.out.startsWith(QStringLiteral("Ustawiono konto \"Portfel\" jako domyślne")))
        << r.out.toStdString();

    // The number's digits 3-10 (Inteligo) beat the bank's name (mBank).
    r = cli(home, CliWords(QStringLiteral("account import-format Konto")));
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_EQ(r.out.trimmed(), QStringLiteral("2\tImportAccountInteligo"));
    r = cli(home, CliWords(QStringLiteral("account import-format Portfel")));
    EXPECT_EQ(r.out.trimmed(), QStringLiteral("0\tImportAccount"));
    r = cli(home, CliWords(QStringLiteral("account import-format Visa --card")));
    EXPECT_EQ(r.code, 1);
    EXPECT_TRUE(r.err.startsWith(QStringLiteral("Importowanie wyciągów bankowych"))) << r.err.toStdString();
    EXPECT_EQ(cli(home, CliWords(QStringLiteral("account import-format Brak"))).code, 1);
    EXPECT_EQ(cli(home, CliWords(QStringLiteral("account import-format Visa --card --investment"))).code, 2);
}
