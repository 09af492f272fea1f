// kasomir-cli loan and credit commands, run as the user runs them.
#include "support/cli_runner.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace
{

CliRun Cli(const QString &home, const QStringList &args)
{
    return RunCliOnHome(home, QStringLiteral("Dom"), args);
}

void Seed(const QString &home)
{
    {
        HomeDatabase database(home);
        ASSERT_TRUE(database.isOpen()) << database.error().toStdString();
        QSqlQuery q(database.db());
        for (const char *sql :
             {"INSERT INTO Accounts (ATI, AWN, ANS, ACR, ADF) VALUES (6, 'Dom', 'Portfel', '', 1)",
              "INSERT INTO Accounts (ATI, AWN, ANS, ACR, ADF) VALUES (1, 'Dom', 'Konto', '', 0)",
              "INSERT INTO Categories (CWN, CNM) VALUES ('Dom', 'Dochody')",
              "INSERT INTO Categories (CWN, CNM) VALUES ('Dom', 'Wydatki')",
              "INSERT INTO Contacts (CWN, CSN) VALUES ('Dom', 'Bank')"})
            ASSERT_TRUE(q.exec(QString::fromUtf8(sql))) << q.lastError().text().toStdString();
    }
}

QStringList Lines(const CliRun &r)
{
    return r.out.split(u'\n', Qt::SkipEmptyParts);
}

TEST(CliCredit, LoanAndCreditRoundTrip)
{
    QTemporaryDir dir;
    const QString home = dir.path();
    ASSERT_EQ(Cli(home, {QStringLiteral("init")}).code, 0);
    Seed(home);

    CliRun r =
        Cli(home, QStringList{"loan", "add", "--name", "Dla brata", "--value", "-500", "--contact", "Jan",
                              "--account", "Portfel", "--month", "2008-01", "--today", "2008-03-31"});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    QStringList lines = Lines(r);
    ASSERT_EQ(lines.size(), 2);
    // The budget month unlike today's: the same day of that month; the return a month later.
    EXPECT_TRUE(lines[0].contains(
        QStringLiteral("\t2008-01-31\tZaciągnięcie pożyczki Dla brata\tDochody\t-500.0000\t-500.0000\t0")))
        << lines[0].toStdString();
    EXPECT_TRUE(lines[1].contains(
        QStringLiteral("\t2008-02-29\tSpłata pożyczki Dla brata\tWydatki\t500.0000\t500.0000\t0")))
        << lines[1].toStdString();
    EXPECT_EQ(
        Cli(home, QStringList{"loan", "add", "--name", "X", "--value", "123456789", "--contact", "Jan"}).code,
        1);

    r = Cli(home, QStringList{"credit",     "add",     "--name",    "Auto",      "--lender", "Bank",
                              "--category", "Wydatki", "--account", "Konto",     "--value",  "12000",
                              "--rate",     "12",      "--months",  "12",        "--every",  "miesiąc",
                              "--kind",     "equal",   "--start",   "2008-01-15"});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    lines = Lines(r);
    ASSERT_EQ(lines.size(), 14);
    EXPECT_TRUE(lines[0].endsWith(QStringLiteral("\tAuto\tKonto\t2008-01-15\t2009-01-09")));
    EXPECT_TRUE(lines[2].contains(QStringLiteral("\t-1066.1900\t0.0000\t1"))) << lines[2].toStdString();
    // The same name again is refused.
    EXPECT_EQ(Cli(home, QStringList{"credit", "add", "--name", "auto", "--lender", "Bank", "--category",
                                    "Wydatki", "--account", "Konto", "--value", "1", "--every", "rok"})
                  .code,
              1);

    r = Cli(home,
            QStringList{"credit", "repayment", "Auto", "--row", "1", "--date", "2008-02-20", "--value", "0"});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    r = Cli(home, QStringList{"credit", "repayments", "Auto"});
    lines = Lines(r);
    ASSERT_EQ(lines.size(), 11);
    EXPECT_EQ(lines[0], QStringLiteral("1\t2008-03-15\t1066.1900"));

    EXPECT_EQ(Cli(home, QStringList{"credit", "delete", "Auto"}).code, 0);
    EXPECT_TRUE(Cli(home, QStringList{"credit", "list"}).out.isEmpty());
    EXPECT_EQ(
        Cli(home, QStringList{"credit", "plan", "--value", "1", "--months", "10", "--every", "kwartał"}).code,
        1);
}

} // namespace
