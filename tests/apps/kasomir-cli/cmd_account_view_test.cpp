// kasomir-cli account view, account delete and account correct, run as the user runs them.
#include "support/cli_runner.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

CliRun cli(const QString &home, const QStringList &args)
{
    return RunCliOnHome(home, QStringLiteral("Jan"), args);
}

QStringList words(const QString &line) { return line.split(u' ', Qt::SkipEmptyParts); }

} // namespace

TEST(CliAccountView, ViewCorrectDelete)
{
    QTemporaryDir dir;
    const QString home = dir.path();
    ASSERT_EQ(cli(home, {QStringLiteral("init")}).code, 0);
    ASSERT_EQ(cli(home, words(QStringLiteral("account add bank --name Konto --bank PKO --balance 100 --date 2026-01-01")))
                  .code,
              0);
    ASSERT_EQ(cli(home, words(QStringLiteral("account add cash --name Portfel"))).code, 0);
    ASSERT_EQ(cli(home, words(QStringLiteral("account card add --account Konto --name Visa"))).code, 0);

    CliRun r = cli(home, words(QStringLiteral("account correct Konto --balance 250.5 --date 2026-01-10")));
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_TRUE(r.out.startsWith(QStringLiteral("Konto\t2026-01-10\t100.0000\t150.5000\t250.5000\t"))) << r.out.toStdString();
    r = cli(home, words(QStringLiteral("account balance Konto --date 2026-01-10")));
    EXPECT_TRUE(r.out.contains(QStringLiteral("250.5000"))) << r.out.toStdString();
    EXPECT_EQ(cli(home, words(QStringLiteral("account correct Konto --balance abc"))).code, 2);
    EXPECT_EQ(cli(home, words(QStringLiteral("account correct Konto --balance 1 --date 2026-13-01"))).code, 2);
    r = cli(home, words(QStringLiteral("account correct Brak --balance 1")));
    EXPECT_EQ(r.code, 1);
    EXPECT_TRUE(r.err.contains(QStringLiteral("Nieprawidłowe konto")));

    r = cli(home, words(QStringLiteral("account view")));
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    const QStringList lines = r.out.split(u'\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 3) << r.out.toStdString();
    EXPECT_TRUE(lines.at(0).startsWith(QStringLiteral("AKonto\tKonto\tPKO ()\tSaldo: 250.50 PLN")));
    EXPECT_TRUE(lines.at(2).startsWith(QStringLiteral("PVisa\tVisa\tkarta bankowa: debetowa / płatnicza ")))
        << r.out.toStdString();

    // The account goes with its card and its documents.
    r = cli(home, words(QStringLiteral("account delete Konto")));
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    r = cli(home, words(QStringLiteral("account view")));
    EXPECT_EQ(
        r.out.trimmed(),
        QStringLiteral("APortfel\tPortfel\tPieniądze w postaci gotówki\tSaldo: 0.00 PLN\tWolne: 0.00 PLN"));
    EXPECT_EQ(cli(home, words(QStringLiteral("account delete Konto"))).code, 1);
    EXPECT_EQ(cli(home, words(QStringLiteral("account delete Portfel --card --investment"))).code, 2);
    EXPECT_EQ(cli(home, words(QStringLiteral("account delete Portfel --card"))).code, 1);
    EXPECT_EQ(cli(home, words(QStringLiteral("account delete Portfel"))).code, 0);
}
