// kasomir-cli schedule commands, run as the user runs them.
#include "support/cli_runner.h"

#include <QJsonDocument>
#include <QJsonObject>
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

// Rows the other areas' commands would make, written straight into the file.
void Seed(const QString &home)
{
    {
        HomeDatabase database(home);
        ASSERT_TRUE(database.isOpen()) << database.error().toStdString();
        QSqlQuery q(database.db());
        for (const char *sql :
             {"INSERT INTO Accounts (AWN, ANS, ACR) VALUES ('Dom', 'Konto', 'USD')",
              "INSERT INTO Categories (CWN, CNM) VALUES ('Dom', 'Mieszkanie')",
              "INSERT INTO Contacts (CWN, CSN) VALUES ('Dom', 'Spółdzielnia')",
              "INSERT INTO CurrencyRates (CWN, CNM, CBV, CSV) VALUES ('Dom', 'USD', 30000, 31000)"})
            ASSERT_TRUE(q.exec(QString::fromUtf8(sql))) << q.lastError().text().toStdString();
    }
}

QStringList Documents(const QString &home)
{
    QStringList rows;
    {
        HomeDatabase database(home);
        EXPECT_TRUE(database.isOpen()) << database.error().toStdString();
        QSqlQuery q(database.db());
        EXPECT_TRUE(q.exec(QStringLiteral("SELECT DDT, DVL, DCF FROM Documents ORDER BY DDT")));
        while (q.next())
            rows << q.value(0).toString() + u' ' + q.value(1).toString() + u' ' +
                        QString::number(q.value(2).toDouble());
    }
    return rows;
}

TEST(CliSchedules, AddListGenerateDelete)
{
    QTemporaryDir dir;
    const QString home = dir.path();
    ASSERT_EQ(Cli(home, {QStringLiteral("init")}).code, 0);
    Seed(home);

    CliRun r =
        Cli(home, {QStringLiteral("schedule"), QStringLiteral("add"), QStringLiteral("--name"),
                   QStringLiteral("Czynsz"), QStringLiteral("--account"), QStringLiteral("konto"),
                   QStringLiteral("--category"), QStringLiteral("Mieszkanie"), QStringLiteral("--contact"),
                   QStringLiteral("Spółdzielnia"), QStringLiteral("--start"), QStringLiteral("2008-01-31"),
                   QStringLiteral("--every"), QStringLiteral("month"), QStringLiteral("--count"),
                   QStringLiteral("3"), QStringLiteral("--value"), QStringLiteral("-900,50")});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_EQ(r.out, QStringLiteral("1\tCzynsz\tKonto\t2008-01-31\tmonth\t31\t3\t-900.50\tUSD\t\n"));

    r = Cli(home, {QStringLiteral("--json"), QStringLiteral("schedule"), QStringLiteral("list")});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    const QJsonObject o = QJsonDocument::fromJson(r.out.toUtf8()).object();
    EXPECT_EQ(o.value(QStringLiteral("name")).toString(), QStringLiteral("Czynsz"));
    EXPECT_EQ(o.value(QStringLiteral("count")).toInt(), 3);
    EXPECT_EQ(o.value(QStringLiteral("every")).toString(), QStringLiteral("month"));

    for (const char *month : {"2008-01", "2008-02", "2008-03", "2008-04", "2008-05"}) {
        r = Cli(home, {QStringLiteral("schedule"), QStringLiteral("generate"), QString::fromLatin1(month)});
        EXPECT_EQ(r.code, 0) << month << r.err.toStdString();
    }
    EXPECT_EQ(Documents(home),
              (QStringList{QStringLiteral("2008-02-29 -9005000 3"), QStringLiteral("2008-03-31 -9005000 3"),
                           QStringLiteral("2008-04-30 -9005000 3")}));

    r = Cli(home, {QStringLiteral("schedule"), QStringLiteral("delete"), QStringLiteral("Czynsz")});
    EXPECT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_EQ(Documents(home).size(), 3); // documents generated earlier stay
    r = Cli(home, {QStringLiteral("schedule"), QStringLiteral("delete"), QStringLiteral("Czynsz")});
    EXPECT_EQ(r.code, 1);
    EXPECT_TRUE(r.err.contains(QStringLiteral("Nie odnaleziono płatności powtarzanej")))
        << r.err.toStdString();
}

TEST(CliSchedules, RefusesBadInput)
{
    QTemporaryDir dir;
    const QString home = dir.path();
    ASSERT_EQ(Cli(home, {QStringLiteral("init")}).code, 0);
    Seed(home);
    const QStringList base{QStringLiteral("schedule"),   QStringLiteral("add"),
                           QStringLiteral("--name"),     QStringLiteral("X"),
                           QStringLiteral("--account"),  QStringLiteral("Konto"),
                           QStringLiteral("--category"), QStringLiteral("Mieszkanie"),
                           QStringLiteral("--contact"),  QStringLiteral("Spółdzielnia"),
                           QStringLiteral("--start")};
    struct Case {
        QStringList tail;
        int code;
    };
    for (const Case &c :
         {Case{{QStringLiteral("2008-02-30"), QStringLiteral("--value"), QStringLiteral("5")}, 2},
          Case{{QStringLiteral("2008-02-01"), QStringLiteral("--value"), QStringLiteral("abc")}, 2},
          Case{{QStringLiteral("2008-02-01"), QStringLiteral("--value"), QStringLiteral("0")}, 1},
          Case{{QStringLiteral("2008-02-01"), QStringLiteral("--value"), QStringLiteral("5"),
                QStringLiteral("--count"), QStringLiteral("0")},
               2},
          // The dialog's bound: 1..100 or -1 without end.
          Case{{QStringLiteral("2008-02-01"), QStringLiteral("--value"), QStringLiteral("5"),
                QStringLiteral("--count"), QStringLiteral("101")},
               2},
          Case{{QStringLiteral("2008-02-01"), QStringLiteral("--value"), QStringLiteral("5"),
                QStringLiteral("--count"), QStringLiteral("-2")},
               2},
          Case{{QStringLiteral("2008-02-01"), QStringLiteral("--value"), QStringLiteral("5"),
                QStringLiteral("--every"), QStringLiteral("week")},
               2},
          Case{{QStringLiteral("2008-02-01"), QStringLiteral("--value"), QStringLiteral("5"),
                QStringLiteral("--every"), QStringLiteral("30")},
               2}}) {
        const CliRun r = Cli(home, base + c.tail);
        EXPECT_EQ(r.code, c.code) << c.tail.join(u' ').toStdString() << r.err.toStdString();
    }
    CliRun r = Cli(home, {QStringLiteral("schedule"), QStringLiteral("add"), QStringLiteral("--name"),
                          QStringLiteral("X"), QStringLiteral("--account"), QStringLiteral("Konto"),
                          QStringLiteral("--category"), QStringLiteral("Mieszkanie"),
                          QStringLiteral("--contact"), QStringLiteral("Nikt"), QStringLiteral("--start"),
                          QStringLiteral("2008-02-01"), QStringLiteral("--value"), QStringLiteral("5")});
    EXPECT_EQ(r.code, 1);
    EXPECT_TRUE(r.err.contains(QStringLiteral("Nie odnaleziono kontrahenta \"Nikt\"")))
        << r.err.toStdString();
    EXPECT_EQ(
        Cli(home, {QStringLiteral("schedule"), QStringLiteral("generate"), QStringLiteral("2008-13")}).code,
        2);
    r = Cli(home, {QStringLiteral("schedule"), QStringLiteral("list")});
    EXPECT_EQ(r.code, 0);
    EXPECT_TRUE(r.out.isEmpty()) << r.out.toStdString();
}

} // namespace
