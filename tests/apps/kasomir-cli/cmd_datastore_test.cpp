// kasomir-cli init, profile and settings commands, run as the user runs them.
#include "support/cli_runner.h"

#include <QProcessEnvironment>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

CliRun cli(const QString &home, const QStringList &args, const QByteArray &input = QByteArray(),
        const QString &user = QStringLiteral("jan"))
{
    QProcessEnvironment env = CliEnvironmentWithoutHome();
    env.insert(QStringLiteral("USER"), user);
    return RunCli(QStringList{QStringLiteral("--home"), home} + args, env, input);
}

} // namespace

TEST(CliDatastore, InitTwiceThenProfileAndSettings)
{
    QTemporaryDir dir;
    const QString home = dir.path();
    CliRun r = cli(home, {QStringLiteral("init")});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_EQ(r.out.trimmed(), home + QStringLiteral("/Shared/kasomir.sqlite"));
    EXPECT_EQ(cli(home, {QStringLiteral("init")}).code, 0);

    r = cli(home, {QStringLiteral("profile"), QStringLiteral("set"), QStringLiteral("--first"), QStringLiteral("Jan"),
                   QStringLiteral("--last"), QStringLiteral("Kowalski"), QStringLiteral("--city"), QStringLiteral("Kraków"),
                   QStringLiteral("--address"), QStringLiteral("ul. Długa 5"), QStringLiteral("--postal"),
                   QStringLiteral("30-001"), QStringLiteral("--tax"), QStringLiteral("85010112345"),
                   QStringLiteral("--password"), QStringLiteral("-")},
            "Tajne\n");
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    // Without --profile the logon name is the profile.
    EXPECT_TRUE(r.out.startsWith(QStringLiteral("jan\tJan\tKowalski\t85010112345\tKraków"))) << r.out.toStdString();
    EXPECT_TRUE(r.out.trimmed().endsWith(QStringLiteral("\ttak")));
    EXPECT_FALSE(r.out.contains(QStringLiteral("Tajne")));

    // The same checks as the dialog.
    r = cli(home, {QStringLiteral("--profile"), QStringLiteral("Dom"), QStringLiteral("profile"), QStringLiteral("set"),
                   QStringLiteral("--first"), QStringLiteral("Anna")});
    EXPECT_EQ(r.code, 1);
    EXPECT_TRUE(r.err.contains(QStringLiteral("Nieprawidłowe informacje"))) << r.err.toStdString();

    r = cli(home, {QStringLiteral("profile"), QStringLiteral("list")});
    EXPECT_EQ(r.out, QStringLiteral("jan\tJan\tKowalski\n"));
    r = cli(home, {QStringLiteral("--json"), QStringLiteral("profile"), QStringLiteral("show"), QStringLiteral("jan")});
    EXPECT_TRUE(r.out.contains(QStringLiteral("\"password\":\"tak\""))) << r.out.toStdString();
    EXPECT_EQ(cli(home, {QStringLiteral("profile"), QStringLiteral("show"), QStringLiteral("nikt")}).code, 1);

    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("check"));
        db.setDatabaseName(home + QStringLiteral("/Shared/kasomir.sqlite"));
        ASSERT_TRUE(db.open());
        QSqlQuery q(db);
        ASSERT_TRUE(q.exec(QStringLiteral("SELECT MSP FROM Managers")) && q.next());
        EXPECT_TRUE(q.value(0).toString().startsWith(QLatin1String("$argon2id$")));
    }
    QSqlDatabase::removeDatabase(QStringLiteral("check"));

    EXPECT_EQ(cli(home, {QStringLiteral("settings"), QStringLiteral("get"), QStringLiteral("database"),
                         QStringLiteral("prgmUserProfile")})
                  .out,
              QStringLiteral("jan\n"));
    EXPECT_EQ(cli(home, {QStringLiteral("settings"), QStringLiteral("set"), QStringLiteral("Support"),
                         QStringLiteral("prgmShowHint"), QStringLiteral("-1")})
                  .code,
              0);
    EXPECT_EQ(cli(home, {QStringLiteral("settings"), QStringLiteral("get"), QStringLiteral("Support"),
                         QStringLiteral("prgmShowHint")})
                  .out,
              QStringLiteral("-1\n"));
    EXPECT_EQ(cli(home, {QStringLiteral("settings"), QStringLiteral("get"), QStringLiteral("Support"),
                         QStringLiteral("brak")})
                  .code,
              1);
    EXPECT_EQ(cli(home, {QStringLiteral("settings"), QStringLiteral("set"), QStringLiteral("Support")}).code, 2);
}
