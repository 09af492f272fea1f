// kasomir-cli account add, account card add, account investment add and account set, run as the
// user runs them.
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

TEST(CliAccountCreate, HoldersWithTheDialogsChecks)
{
    QTemporaryDir dir;
    const QString home = dir.path();
    ASSERT_EQ(cli(home, {QStringLiteral("init")}).code, 0);

    CliRun r =
        cli(home, CliWords(QStringLiteral(
                      "account add cash --name Portfel --balance 100,50 --date 2008-03-01 --default")));
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_EQ(r.out.trimmed(), QStringLiteral("cash\t1\tPortfel"));
    r = cli(home, CliWords(QStringLiteral(
                      "account add bank --name Konto/X --bank PKO --branch Centrum --currency EUR "
                      "--same-bank 0.5 2 --other-bank 1 5")));
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_EQ(r.out.trimmed(), QStringLiteral("bank\t2\tKontoX"));

    // The name of the wallet is taken; a bank account without a bank is refused.
    r = cli(home, CliWords(QStringLiteral("account add bank --name Portfel --bank PKO")));
    EXPECT_EQ(r.code, 1);
    EXPECT_TRUE(r.err.contains(QStringLiteral("Konto o podanej nazwie już istnieje.")))
        << r.err.toStdString();
    // The bank's name is required, as in the dialog: without --bank a usage error that says so and
    // nothing stored; a blank one the dialog's refusal.
    r = cli(home, CliWords(QStringLiteral("account add bank --name Nowe")));
    EXPECT_EQ(r.code, 2);
    EXPECT_TRUE(r.err.contains(QStringLiteral("--bank NAME (nazwa banku jest wymagana)")))
        << r.err.toStdString();
    r = cli(home, {QStringLiteral("account"), QStringLiteral("add"), QStringLiteral("bank"),
                   QStringLiteral("--name"), QStringLiteral("Nowe"), QStringLiteral("--bank"),
                   QStringLiteral(" ")});
    EXPECT_EQ(r.code, 1);
    EXPECT_TRUE(r.err.contains(QStringLiteral("Nieprawidłowe informacje")));
    r = cli(home, CliWords(QStringLiteral("help")));
    EXPECT_TRUE(r.out.contains(QStringLiteral("account add bank|cash --name N --bank NAME (tylko bank)")))
        << r.out.toStdString();
    EXPECT_EQ(cli(home, CliWords(QStringLiteral("account add bank --name Y --same-bank 1"))).code, 2);
    EXPECT_EQ(cli(home, CliWords(QStringLiteral("account add savings --name Y"))).code, 2);

    r = cli(home, CliWords(QStringLiteral("account list")));
    EXPECT_TRUE(r.out.contains(QStringLiteral("1\tbudżet domowy\tPortfel\tPLN\ttrue\t100.5000")))
        << r.out.toStdString();

    r = cli(home, CliWords(QStringLiteral(
                      "account card add --account KontoX --name Visa --type credit --interval 30 "
                      "--first-settlement 2008-01-31 --cashless 1.5 0.5")));
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_EQ(cli(home, CliWords(QStringLiteral("account card add --account KontoX --name Visa"))).code, 1);
    EXPECT_EQ(cli(home, CliWords(QStringLiteral("account card add --account Portfel --name Maestro"))).code,
              1);
    EXPECT_EQ(
        cli(home, CliWords(QStringLiteral("account card add --account KontoX --name M --interval 14"))).code,
        1);

    r = cli(home, CliWords(QStringLiteral("account investment add --name Makler --account KontoX")));
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_EQ(r.out.trimmed(), QStringLiteral("investment\t1\tMakler"));

    r = cli(home, CliWords(QStringLiteral("account set KontoX --name Portfel")));
    EXPECT_EQ(r.code, 1);
    r = cli(home, CliWords(QStringLiteral("account set KontoX --name Główne")));
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_EQ(r.out.trimmed(), QStringLiteral("bank\t2\tGłówne"));
    r = cli(home, CliWords(QStringLiteral("account list")));
    EXPECT_TRUE(r.out.contains(QStringLiteral("2\trachunek bankowy\tGłówne\tEUR\tfalse")))
        << r.out.toStdString();
    r = cli(home, CliWords(QStringLiteral("account set Visa --card --interval 7")));
    EXPECT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_EQ(cli(home, CliWords(QStringLiteral("account set Brak"))).code, 1);
}
