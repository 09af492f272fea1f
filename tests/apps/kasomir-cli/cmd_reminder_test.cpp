// kasomir-cli reminder: the list of Reminder's window, run as the user runs it.
#include "core/reminder/reminder_fixture.h"
#include "support/cli_runner.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QProcessEnvironment>
#include <gtest/gtest.h>

using namespace reminder_fixture;

namespace
{

CliRun reminderCli(const TempHome &home, const QStringList &args)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("KASOMIR_HOME"), home.path());
    return RunCli(args, env);
}

QList<QJsonObject> jsonLines(const QString &out)
{
    QList<QJsonObject> lines;
    for (const QString &line : out.split(u'\n', Qt::SkipEmptyParts))
        lines << QJsonDocument::fromJson(line.toUtf8()).object();
    return lines;
}

} // namespace

TEST(CliReminder, RestrictionsThenOverduePayments)
{
    TempHome home(kProfile);
    ASSERT_TRUE(home.ok());
    const Fixture f = build();
    ASSERT_TRUE(f.ok);
    // The profile comes from the settings file, as in Reminder.
    ASSERT_TRUE(writeSettings(home, "[database]\nprgmUserProfile=Dom\n"));

    const CliRun r = reminderCli(home, {QStringLiteral("reminder"), QStringLiteral("--today"),
                                        QStringLiteral("2024-05-15"), QStringLiteral("--json")});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    const QList<QJsonObject> lines = jsonLines(r.out);
    ASSERT_EQ(lines.size(), 4) << r.out.toStdString();
    EXPECT_EQ(lines[0][QStringLiteral("kind")].toString(), QStringLiteral("restriction"));
    EXPECT_EQ(lines[0][QStringLiteral("id")].toInt(), f.restriction);
    EXPECT_EQ(lines[0][QStringLiteral("message")].toString(), QStringLiteral("Uważaj na konto"));
    EXPECT_EQ(lines[0][QStringLiteral("state")].toString(), QStringLiteral("Przekroczono 330.12 PLN"));

    struct Expected {
        int id;
        const char *date;
        const char *due;
        const char *currency;
        int days;
    };
    const Expected payments[] = {
        {f.oldDollars, "2024-04-30", "12.50", "USD", 15},
        {f.fourDecimals, "2024-05-14", "10.12", "PLN", 1},
        {f.partlyToday, "2024-05-15", "30.00", "PLN", 0},
    };
    for (int i = 0; i < 3; ++i) {
        const QJsonObject &o = lines[i + 1];
        EXPECT_EQ(o[QStringLiteral("kind")].toString(), QStringLiteral("payment"));
        EXPECT_EQ(o[QStringLiteral("id")].toInt(), payments[i].id);
        EXPECT_EQ(o[QStringLiteral("date")].toString(), QString::fromLatin1(payments[i].date));
        EXPECT_EQ(o[QStringLiteral("due")].toString(), QString::fromLatin1(payments[i].due));
        EXPECT_EQ(o[QStringLiteral("currency")].toString(), QString::fromLatin1(payments[i].currency));
        EXPECT_EQ(o[QStringLiteral("days")].toInt(), payments[i].days);
    }
    EXPECT_EQ(lines[1][QStringLiteral("contact")].toString(), QStringLiteral("Szkoła"));
    EXPECT_EQ(lines[1][QStringLiteral("method")].toString(), QStringLiteral("Płatność przelewem"));

    // Tab-separated without --json.
    const CliRun plain = reminderCli(
        home, {QStringLiteral("reminder"), QStringLiteral("--today"), QStringLiteral("2024-05-15")});
    ASSERT_EQ(plain.code, 0);
    const QStringList rows = plain.out.split(u'\n', Qt::SkipEmptyParts);
    ASSERT_EQ(rows.size(), 4);
    EXPECT_EQ(
        rows[3],
        QStringLiteral("payment\t%1\t2024-05-15\tPłatność gotówką\tSklep\t30.00\tPLN\t0").arg(f.partlyToday));
}

TEST(CliReminder, NothingDueGivesTheEmptyLine)
{
    TempHome home(kProfile);
    ASSERT_TRUE(home.ok());
    ASSERT_TRUE(build().ok);
    const CliRun r = reminderCli(home, {QStringLiteral("--profile"), QStringLiteral("Nikt"),
                                        QStringLiteral("reminder"), QStringLiteral("--json")});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    const QList<QJsonObject> lines = jsonLines(r.out);
    ASSERT_EQ(lines.size(), 1);
    EXPECT_EQ(lines[0][QStringLiteral("kind")].toString(), QStringLiteral("none"));
    EXPECT_EQ(lines[0][QStringLiteral("text")].toString(),
              QStringLiteral("Nie ma płatności do uregulowania"));
}

TEST(CliReminder, UsageAndConnectionErrors)
{
    TempHome home(kProfile, false);
    ASSERT_TRUE(home.ok());
    EXPECT_EQ(reminderCli(
                  home, {QStringLiteral("reminder"), QStringLiteral("--today"), QStringLiteral("15.05.2024")})
                  .code,
              2);
    EXPECT_EQ(reminderCli(home, {QStringLiteral("reminder"), QStringLiteral("extra")}).code, 2);
    const CliRun r = reminderCli(home, {QStringLiteral("reminder")});
    EXPECT_EQ(r.code, 1);
    EXPECT_TRUE(r.err.contains(QStringLiteral("Nieprawidłowe połączenie"))) << r.err.toStdString();
    EXPECT_FALSE(QFile::exists(home.databaseFile()));
}
