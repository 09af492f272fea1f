// kasomir-cli init, profile and settings commands, run as the user runs them.
#include "support/cli_runner.h"
#include "support/temp_home.h"

#include "datastore/database_location.h"

#include <QProcessEnvironment>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <csignal>
#include <functional>
#include <sys/resource.h>

namespace
{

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
    // The database it made: the file of the home, or the server (never with a password).
    DatabaseLocation server;
    if (TempHome::onServer() && ConfiguredDatabase(&server))
        EXPECT_EQ(r.out.trimmed(), DatabaseUrl(server));
    else
        EXPECT_EQ(r.out.trimmed(), home + QStringLiteral("/Shared/kasomir.sqlite"));
    EXPECT_EQ(cli(home, {QStringLiteral("init")}).code, 0);

    r = cli(home,
            {QStringLiteral("profile"), QStringLiteral("set"), QStringLiteral("--first"),
             QStringLiteral("Jan"), QStringLiteral("--last"), QStringLiteral("Kowalski"),
             QStringLiteral("--city"), QStringLiteral("Kraków"), QStringLiteral("--address"),
             QStringLiteral("ul. Długa 5"), QStringLiteral("--postal"), QStringLiteral("30-001"),
             QStringLiteral("--tax"), QStringLiteral("85010112345"), QStringLiteral("--password"),
             QStringLiteral("-")},
            "Tajne\n");
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    // Without --profile the logon name is the profile.
    EXPECT_TRUE(r.out.startsWith(QStringLiteral("jan\tJan\tKowalski\t85010112345\tKraków")))
        << r.out.toStdString();
    EXPECT_TRUE(r.out.trimmed().endsWith(QStringLiteral("\ttak")));
    EXPECT_FALSE(r.out.contains(QStringLiteral("Tajne")));

    // The same checks as the dialog.
    r = cli(home, {QStringLiteral("--profile"), QStringLiteral("Dom"), QStringLiteral("profile"),
                   QStringLiteral("set"), QStringLiteral("--first"), QStringLiteral("Anna")});
    EXPECT_EQ(r.code, 1);
    EXPECT_TRUE(r.err.contains(QStringLiteral("Nieprawidłowe informacje"))) << r.err.toStdString();

    r = cli(home, {QStringLiteral("profile"), QStringLiteral("list")});
    EXPECT_EQ(r.out, QStringLiteral("jan\tJan\tKowalski\n"));
    r = cli(home, {QStringLiteral("--json"), QStringLiteral("profile"), QStringLiteral("show"),
                   QStringLiteral("jan")});
    EXPECT_TRUE(r.out.contains(QStringLiteral("\"password\":\"tak\""))) << r.out.toStdString();
    EXPECT_EQ(cli(home, {QStringLiteral("profile"), QStringLiteral("show"), QStringLiteral("nikt")}).code, 1);

    {
        HomeDatabase database(home);
        ASSERT_TRUE(database.isOpen()) << database.error().toStdString();
        QSqlQuery q(database.db());
        ASSERT_TRUE(q.exec(QStringLiteral("SELECT MSP FROM Managers")) && q.next());
        EXPECT_TRUE(q.value(0).toString().startsWith(QLatin1String("$argon2id$")));
    }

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
    EXPECT_EQ(cli(home, {QStringLiteral("settings"), QStringLiteral("set"), QStringLiteral("Support")}).code,
              2);
}

namespace
{

QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

// Only init creates a database; a file that is there but is no sound database is named, pointed to
// the backup tool, and left exactly as it was.
TEST(CliDatastore, DamagedDatabaseFileIsNeverTouched)
{
    SQLITE_ONLY_TEST();
    QTemporaryDir dir;
    const QString home = dir.path();
    const QString file = home + QStringLiteral("/Shared/kasomir.sqlite");
    ASSERT_EQ(cli(home, {QStringLiteral("init")}).code, 0);
    const QByteArray sound = readAll(file);
    ASSERT_GT(sound.size(), 4096);

    struct Case {
        const char *name;
        std::function<void()> damage;
    };
    const auto write = [&](const QByteArray &bytes) {
        QDir().rmpath(file);
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    };
    QByteArray pages = sound;
    for (qsizetype i = 100; i < pages.size(); ++i)
        pages[i] = char((i * 131) & 0xff); // the header kept, every page garbage
    const QList<Case> cases{
        {"empty", [&] { write(QByteArray()); }},
        {"header garbage", [&] { write(QByteArray("To nie jest baza danych.\n").repeated(400)); }},
        {"page garbage", [&] { write(pages); }},
        {"directory",
         [&] {
             QFile::remove(file);
             ASSERT_TRUE(QDir().mkpath(file));
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        for (const QString &suffix : {QStringLiteral("-wal"), QStringLiteral("-shm")})
            QFile::remove(file + suffix);
        c.damage();
        const QByteArray before = readAll(file);
        for (const QStringList &args :
             {QStringList{QStringLiteral("account"), QStringLiteral("list")},
              QStringList{QStringLiteral("doc"), QStringLiteral("add"), QStringLiteral("--account"),
                          QStringLiteral("Konto"), QStringLiteral("--category"), QStringLiteral("Inne"),
                          QStringLiteral("--contact"), QStringLiteral("Sklep"), QStringLiteral("--date"),
                          QStringLiteral("2024-01-02"), QStringLiteral("--value"), QStringLiteral("-5")},
              QStringList{QStringLiteral("init")}}) {
            const CliRun r = cli(home, args);
            EXPECT_EQ(r.code, 1) << r.out.toStdString();
            EXPECT_TRUE(r.err.contains(file)) << r.err.toStdString();
            EXPECT_TRUE(r.err.contains(QStringLiteral("kasomir-archive /restore"))) << r.err.toStdString();
        }
        EXPECT_EQ(readAll(file), before);
        EXPECT_EQ(QFileInfo(file + QStringLiteral("-wal")).size(), 0); // nothing written beside it either
        QDir(file).removeRecursively();
        QFile::remove(file);
    }
    // A missing file is created only by init.
    CliRun r = cli(home, {QStringLiteral("account"), QStringLiteral("list")});
    EXPECT_EQ(r.code, 1);
    EXPECT_TRUE(r.err.contains(QStringLiteral("kasomir-cli init"))) << r.err.toStdString();
    EXPECT_FALSE(QFile::exists(file));
    EXPECT_EQ(cli(home, {QStringLiteral("init")}).code, 0);
    EXPECT_EQ(cli(home, {QStringLiteral("account"), QStringLiteral("list")}).code, 0);
}

// A full disk while the settings are written: the old file stays, the system's reason is shown,
// exit 1.
TEST(CliDatastore, SettingsThatCannotBeWrittenFailLoudly)
{
    QTemporaryDir dir;
    const QString home = dir.path();
    const QString ini = home + QStringLiteral("/kasomir.ini");
    QByteArray old = "[Inne]\n";
    for (int i = 0; i < 200; ++i)
        old += "klucz" + QByteArray::number(i) + "=wartość, która zajmuje miejsce\n";
    {
        QFile f(ini);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(old);
    }
    rlimit saved{};
    ::getrlimit(RLIMIT_FSIZE, &saved);
    auto *handler = std::signal(SIGXFSZ, SIG_IGN); // kept ignored across exec
    rlimit small = saved;
    small.rlim_cur = 2048;
    ::setrlimit(RLIMIT_FSIZE, &small);
    const CliRun r = cli(home, {QStringLiteral("settings"), QStringLiteral("set"), QStringLiteral("Backup"),
                                QStringLiteral("prgmBackupAutostart"), QStringLiteral("1")});
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, handler);
    EXPECT_EQ(r.code, 1);
    EXPECT_TRUE(r.err.contains(QStringLiteral("Zapisanie ustawień nie powiodło się"))) << r.err.toStdString();
    EXPECT_EQ(readAll(ini), old);
}

TEST(CliDatastore, ArchiveAndRestoreFromTheCommandLine)
{
    SQLITE_ONLY_TEST();
    QTemporaryDir dir;
    const QString home = dir.path();
    ASSERT_EQ(cli(home, {QStringLiteral("init")}).code, 0);
    CliRun r =
        cli(home, {QStringLiteral("archive"), QStringLiteral("--to"), home + QStringLiteral("/kopie")});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    const QString copy = r.out.trimmed();
    EXPECT_TRUE(copy.startsWith(home + QStringLiteral("/kopie/kasomir-"))) << copy.toStdString();
    EXPECT_TRUE(QFileInfo(copy).isFile());
    // The restore holds Kasomir's lock in a runtime folder of its own (no other test's Kasomir).
    QTemporaryDir runtime;
    const QProcessEnvironment env = CliEnvironmentWithRuntime(runtime.path());
    r = RunCli({QStringLiteral("--home"), home, QStringLiteral("restore"), copy}, env);
    EXPECT_EQ(r.code, 0) << r.err.toStdString();
}
