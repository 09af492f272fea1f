// kasomir-cli transfer and charge, run as the user runs them.
#include "support/cli_runner.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace
{

// The words of a command line; what it prints trimmed.
CliRun run(const QString &home, const QString &line)
{
    CliRun r = RunCliOnHome(home, QStringLiteral("Jan"), line.split(u' ', Qt::SkipEmptyParts));
    r.out = r.out.trimmed();
    return r;
}

} // namespace

TEST(CliTransfers, TransferAndCharges)
{
    QTemporaryDir dir;
    const QString home = dir.path();
    for (const char *line :
         {"init",
          "account add bank --name Konto --bank PKO --branch Centrum --same-bank 0.5 2 --other-bank 1 5 "
          "--balance 1000 --date 2008-01-01",
          "account add bank --name Drugie --bank pko", "account add bank --name Obce --bank mBank",
          "account add cash --name Euro --currency EUR", "rates set EUR 4.0 3.9",
          "account card add --account Konto --name Visa --interval 30 --first-settlement 2008-01-31 "
          "--cashless 1.5 1 "
          "--atm-own 0 4"}) {
        const CliRun r = run(home, QString::fromLatin1(line));
        ASSERT_EQ(r.code, 0) << line << ": " << r.err.toStdString();
    }

    CliRun r = run(
        home,
        QStringLiteral("transfer --from Konto --to Drugie --value 100 --date 2008-03-10 --form transfer"));
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    QStringList f = r.out.split(u'\t');
    ASSERT_EQ(f.size(), 8);
    EXPECT_EQ(f[0].size(), 14);
    EXPECT_EQ(f.mid(1),
              QStringList({QStringLiteral("Konto"), QStringLiteral("Drugie"), QStringLiteral("102.0000"),
                           QStringLiteral("PLN"), QStringLiteral("100.0000"), QStringLiteral("PLN"),
                           QStringLiteral("1.0000")}));
    r = run(home,
            QStringLiteral("transfer --from Konto --to Euro --value 100 --date 2008-03-10 --commission 2 3"));
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    f = r.out.split(u'\t');
    EXPECT_EQ(f.mid(3),
              QStringList({QStringLiteral("103.0000"), QStringLiteral("PLN"), QStringLiteral("25.0000"),
                           QStringLiteral("EUR"), QStringLiteral("0.2500")}));
    r = run(home, QStringLiteral("account balance Konto --date 2008-03-10"));
    EXPECT_TRUE(r.out.contains(QStringLiteral("795.0000"))) << r.out.toStdString();

    r = run(home, QStringLiteral("transfer --from Konto --to Konto --value 10 --date 2008-03-10"));
    EXPECT_EQ(r.code, 1);
    EXPECT_TRUE(r.err.contains(QStringLiteral("to samo konto"))) << r.err.toStdString();
    EXPECT_EQ(
        run(home, QStringLiteral("transfer --from Konto --to Drugie --value 10 --date 2008-02-30")).code, 2);
    EXPECT_EQ(run(home, QStringLiteral("transfer --from Konto --to Drugie --value 10 --form post")).code, 2);

    EXPECT_EQ(run(home, QStringLiteral("charge msp --from Konto --to Drugie --value -1000")).out,
              QStringLiteral("5.0000"));
    EXPECT_EQ(run(home, QStringLiteral("charge msp --from Konto --to Obce --value -1000")).out,
              QStringLiteral("10.0000"));
    EXPECT_EQ(run(home, QStringLiteral("charge msp --from Konto --to Obce --value 1000")).out,
              QStringLiteral("0.0000"));
    EXPECT_EQ(run(home, QStringLiteral("charge esp --card Visa --date 2008-03-10 --value -100")).out,
              QStringLiteral("1.5000\t2008-03-29"));
    EXPECT_EQ(run(home, QStringLiteral("charge atm --card Visa --value 5")).out, QStringLiteral("4.0000"));
    EXPECT_EQ(run(home, QStringLiteral("charge cashin --account Konto --value 5")).out,
              QStringLiteral("0.0000"));
    EXPECT_EQ(run(home, QStringLiteral("charge cashout --account Nikt --value 5")).code, 1);
    EXPECT_EQ(run(home, QStringLiteral("charge msp --from Konto --value 5")).code, 2);
}
