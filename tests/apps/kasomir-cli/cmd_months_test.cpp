// kasomir-cli month and today, run as the user runs them.
#include "support/cli_runner.h"

#include "datastore/sql_dialect.h"

#include <QDate>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace
{

using MonthRun = CliRun;

MonthRun cli(const QString &home, const QStringList &args)
{
    return RunCliOnHome(home, QStringLiteral("Dom"), args);
}

} // namespace

TEST(CliMonths, AddListAndCurrentWithTheDialogsChecks)
{
    QTemporaryDir dir;
    const QString home = dir.path();
    ASSERT_EQ(cli(home, {QStringLiteral("init")}).code, 0);

    MonthRun r = cli(home, {QStringLiteral("month"), QStringLiteral("add"), QStringLiteral("2008"),
                            QStringLiteral("luty")});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_EQ(r.out, QStringLiteral("2008 Luty\t2008-02-01\t2008-02-29\n"));
    for (const char *year : {"1900", "2100", "20 8", "rok"}) {
        r = cli(home, {QStringLiteral("month"), QStringLiteral("add"), QString::fromLatin1(year),
                       QStringLiteral("Maj")});
        EXPECT_EQ(r.code, 1) << year;
        EXPECT_TRUE(r.err.contains(QStringLiteral("Wprowadź prawidłowy numer roku budżetowego."))) << year;
    }
    EXPECT_EQ(cli(home, {QStringLiteral("month"), QStringLiteral("add"), QStringLiteral("1901"),
                         QStringLiteral("Maj")})
                  .code,
              0);
    EXPECT_EQ(cli(home, {QStringLiteral("month"), QStringLiteral("add"), QStringLiteral("2099"),
                         QStringLiteral("Maj")})
                  .code,
              0);
    r = cli(home,
            {QStringLiteral("month"), QStringLiteral("add"), QStringLiteral("2008"), QStringLiteral("Luty")});
    EXPECT_EQ(r.code, 1);
    EXPECT_TRUE(r.err.contains(QStringLiteral("Wprowadzany miesiąc został już zarejestrowany.")));
    r = cli(home, {QStringLiteral("month"), QStringLiteral("add"), QStringLiteral("2008"),
                   QStringLiteral("Lutyy")});
    EXPECT_EQ(r.code, 1);
    EXPECT_TRUE(r.err.contains(QStringLiteral("Nieprawidłowa nazwa wybranego miesiąca.")));
    EXPECT_EQ(cli(home, {QStringLiteral("month"), QStringLiteral("add"), QStringLiteral("2008")}).code, 2);

    r = cli(home, {QStringLiteral("month"), QStringLiteral("list")});
    ASSERT_EQ(r.code, 0);
    EXPECT_EQ(r.out, QStringLiteral("2099 Maj\t2099-05-01\t2099-05-31\n2008 Luty\t2008-02-01\t2008-02-29\n"
                                    "1901 Maj\t1901-05-01\t1901-05-31\n"));
    r = cli(home, {QStringLiteral("month"), QStringLiteral("current")});
    EXPECT_EQ(r.out, QStringLiteral("2099 Maj\t2099-05-01\t2099-05-31\n"));
    r = cli(home, {QStringLiteral("--json"), QStringLiteral("month"), QStringLiteral("current"),
                   QStringLiteral("2008"), QStringLiteral("LUTY")});
    EXPECT_EQ(r.out.trimmed(),
              QStringLiteral("{\"first\":\"2008-02-01\",\"last\":\"2008-02-29\",\"month\":\"2008 Luty\"}"));
    r = cli(home, {QStringLiteral("month"), QStringLiteral("current"), QStringLiteral("2008"),
                   QStringLiteral("Marzec")});
    EXPECT_EQ(r.code, 1);
    EXPECT_TRUE(r.err.contains(QStringLiteral("Wprowadzony miesiąc jest nieprawidłowy.")));
}

TEST(CliMonths, TodayListsOverdueAndTodaysPayments)
{
    QTemporaryDir dir;
    const QString home = dir.path();
    ASSERT_EQ(cli(home, {QStringLiteral("init")}).code, 0);
    {
        HomeDatabase database(home);
        ASSERT_TRUE(database.isOpen()) << database.error().toStdString();
        QSqlQuery q(database.db());
        ASSERT_TRUE(
            q.exec(QStringLiteral("INSERT INTO Accounts (AWN, ANS, ACR) VALUES ('Dom', 'Portfel', 'EUR')")));
        const int account = int(SqlDialect::lastInsertId(database.db(), q));
        const struct {
            const char *title;
            int days;
            qint64 value;
            qint64 paid;
        } rows[] = {{"Czynsz", -1, -5000000, 0},
                    {"Prąd", 0, -1200000, 0},
                    {"Jutro", 1, -10000, 0},
                    {"Zapłacone", -1, -10000, -10000}};
        for (const auto &row : rows) {
            q.prepare(QStringLiteral(
                "INSERT INTO Documents (DWN, DAI, DNM, DDT, DVL, DPD) VALUES ('Dom', ?, ?, ?, ?, ?)"));
            q.addBindValue(account);
            q.addBindValue(QString::fromUtf8(row.title));
            q.addBindValue(QDate(2024, 3, 15).addDays(row.days).toString(Qt::ISODate));
            q.addBindValue(row.value);
            q.addBindValue(row.paid);
            ASSERT_TRUE(q.exec());
        }
    }
    const MonthRun r =
        cli(home, {QStringLiteral("today"), QStringLiteral("--today"), QStringLiteral("2024-03-15")});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    const QStringList lines = r.out.trimmed().split(u'\n');
    ASSERT_EQ(lines.size(), 2) << r.out.toStdString();
    EXPECT_TRUE(lines.at(0).startsWith(QStringLiteral("zaległa\t2024-03-14\tCzynsz\t-500.00\tEUR\t")));
    EXPECT_TRUE(lines.at(1).startsWith(QStringLiteral("dzisiejsza\t2024-03-15\tPrąd\t-120.00\tEUR\t")));
    const MonthRun counts = cli(home, {QStringLiteral("today"), QStringLiteral("--counts"),
                                       QStringLiteral("--today"), QStringLiteral("2024-03-15")});
    ASSERT_EQ(counts.code, 0) << counts.err.toStdString();
    EXPECT_EQ(counts.out, QStringLiteral("zaległe\t1\ndzisiejsze\t1\n"));
    EXPECT_EQ(cli(home, {QStringLiteral("today"), QStringLiteral("--today"), QStringLiteral("jutro")}).code,
              2);
}

TEST(CliMonths, AddingAMonthGeneratesItsScheduledDocuments)
{
    QTemporaryDir dir;
    const QString home = dir.path();
    ASSERT_EQ(cli(home, {QStringLiteral("init")}).code, 0);
    {
        HomeDatabase database(home);
        ASSERT_TRUE(database.isOpen()) << database.error().toStdString();
        QSqlQuery q(database.db());
        for (const char *sql : {"INSERT INTO Accounts (AWN, ANS) VALUES ('Dom', 'Konto')",
                                "INSERT INTO Categories (CWN, CNM) VALUES ('Dom', 'Mieszkanie')",
                                "INSERT INTO Contacts (CWN, CSN) VALUES ('Dom', 'Spółdzielnia')"})
            ASSERT_TRUE(q.exec(QString::fromUtf8(sql)));
    }
    MonthRun r =
        cli(home, {QStringLiteral("schedule"), QStringLiteral("add"), QStringLiteral("--name"),
                   QStringLiteral("Czynsz"), QStringLiteral("--account"), QStringLiteral("Konto"),
                   QStringLiteral("--category"), QStringLiteral("Mieszkanie"), QStringLiteral("--contact"),
                   QStringLiteral("Spółdzielnia"), QStringLiteral("--start"), QStringLiteral("2008-01-10"),
                   QStringLiteral("--every"), QStringLiteral("month"), QStringLiteral("--count"),
                   QStringLiteral("-1"), QStringLiteral("--value"), QStringLiteral("-900")});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    r = cli(home, {QStringLiteral("month"), QStringLiteral("add"), QStringLiteral("2008"),
                   QStringLiteral("Marzec")});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    // Refused the second time: nothing generated twice.
    EXPECT_EQ(cli(home, {QStringLiteral("month"), QStringLiteral("add"), QStringLiteral("2008"),
                         QStringLiteral("Marzec")})
                  .code,
              1);
    QStringList days;
    {
        HomeDatabase database(home);
        ASSERT_TRUE(database.isOpen()) << database.error().toStdString();
        QSqlQuery q(database.db());
        ASSERT_TRUE(q.exec(QStringLiteral("SELECT DDT FROM Documents WHERE DWN='Dom' ORDER BY DDT")));
        while (q.next())
            days << q.value(0).toString();
    }
    EXPECT_EQ(days, QStringList{QStringLiteral("2008-03-10")});
}
