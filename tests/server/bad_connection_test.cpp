// Connection settings that cannot work: no server at the address, a wrong password, a database
// of another program. Each gives a Polish message naming the server and the database, never the
// password; nothing is written; the same program connects once the setting is right.
#include "server_fixture.h"

#include <QDirIterator>
#include <QFile>
#include <QTcpServer>
#include <QUrl>

namespace
{

const QString kSecret = QStringLiteral("Tajne-Haslo-7319");

// The server of the tests, and the same database reached over TCP with a password of our own
// (the cluster asks every TCP client for its password).
struct ServerAddress {
    DatabaseLocation location;
    QString tcpUrl(int port, const QString &password) const
    {
        return QStringLiteral("postgresql://%1:%2@127.0.0.1:%3/%4")
            .arg(location.user.isEmpty() ? QStringLiteral("kasomir") : location.user, password,
                 QString::number(port), location.name);
    }
};

int freePort()
{
    QTcpServer server;
    return server.listen(QHostAddress::LocalHost, 0) ? server.serverPort() : 0;
}

// Every file a machine left in its home (its log above all).
QString filesOf(const QString &folder)
{
    QString all;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile f(it.next());
        if (f.open(QIODevice::ReadOnly))
            all += QString::fromUtf8(f.readAll());
    }
    return all;
}

class BadConnection : public ::testing::Test
{
protected:
    ServerAddress server;

    void SetUp() override
    {
        SERVER_ONLY_TEST();
        ASSERT_TRUE(ConfiguredDatabase(&server.location));
        ASSERT_GT(server.location.port, 0);
        ASSERT_FALSE(server.location.name.isEmpty());
    }
    void TearDown() override { CloseDatabase(QStringLiteral("other")); }
    static QProcessEnvironment withUrl(const QString &url)
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("KASOMIR_DATABASE_URL"), url);
        return env;
    }
    // The refusal of a connection in the program and in kasomir-cli: Polish, naming the server and
    // the database, never the password, also not in the machine's log.
    void expectRefused(const QString &url, const QString &host, const QString &database,
                       const QString &reason)
    {
        DatabaseLocation location;
        ASSERT_TRUE(ParseDatabaseUrl(url, &location));
        QString error;
        EXPECT_FALSE(OpenServerDatabase(QStringLiteral("badConnection"), location, false, &error));
        EXPECT_FALSE(QSqlDatabase::contains(QStringLiteral("badConnection")));
        EXPECT_TRUE(error.contains(QStringLiteral("nie powiodło się"))) << error.toStdString();
        EXPECT_TRUE(error.contains(host)) << error.toStdString();
        EXPECT_TRUE(error.contains(database)) << error.toStdString();
        EXPECT_TRUE(error.contains(reason)) << error.toStdString();
        EXPECT_FALSE(error.contains(kSecret)) << error.toStdString();

        Machine machine;
        ASSERT_TRUE(machine.start({QStringLiteral("account"), QStringLiteral("list")}, withUrl(url)));
        EXPECT_EQ(machine.finish(), 1);
        EXPECT_TRUE(machine.err().startsWith(QStringLiteral("Problem podłączenia: ")))
            << machine.err().toStdString();
        EXPECT_TRUE(machine.err().contains(host)) << machine.err().toStdString();
        EXPECT_TRUE(machine.err().contains(database)) << machine.err().toStdString();
        EXPECT_FALSE(machine.err().contains(kSecret));
        EXPECT_FALSE(machine.out().contains(kSecret));
        EXPECT_FALSE(filesOf(machine.home()).contains(kSecret));
    }
    // The same machine with the right setting.
    void expectRetryWorks()
    {
        Machine machine;
        ASSERT_TRUE(machine.start({QStringLiteral("account"), QStringLiteral("list")}));
        EXPECT_EQ(machine.finish(), 0) << machine.err().toStdString();
    }
};

TEST_F(BadConnection, NoServerAtTheAddress)
{
    TempHome home;
    ASSERT_TRUE(home.ok()) << home.error().toStdString();
    const int port = freePort();
    ASSERT_GT(port, 0);
    expectRefused(server.tcpUrl(port, kSecret), QStringLiteral("127.0.0.1:%1").arg(port),
                  server.location.name, QStringLiteral("serwer nie odpowiada"));
    expectRetryWorks();
}

TEST_F(BadConnection, WrongPassword)
{
    TempHome home;
    ASSERT_TRUE(home.ok()) << home.error().toStdString();
    expectRefused(server.tcpUrl(server.location.port, kSecret),
                  QStringLiteral("127.0.0.1:%1").arg(server.location.port), server.location.name,
                  QStringLiteral("serwer odrzucił hasło"));
    expectRetryWorks();
}

TEST_F(BadConnection, DatabaseOfAnotherProgram)
{
    TempHome home(QStringLiteral("Test"), false); // an empty database
    ASSERT_TRUE(home.ok()) << home.error().toStdString();
    {
        ASSERT_TRUE(OpenConfiguredDatabase(QStringLiteral("other"), false));
        QSqlQuery q(QSqlDatabase::database(QStringLiteral("other"), false));
        ASSERT_TRUE(q.exec(QStringLiteral("CREATE TABLE faktury (numer TEXT PRIMARY KEY, kwota NUMERIC)")));
        ASSERT_TRUE(q.exec(QStringLiteral("INSERT INTO faktury VALUES ('FV 1/2025', 100)")));
    }
    auto tables = [] {
        QSqlQuery q(QSqlDatabase::database(QStringLiteral("other"), false));
        return q.exec(QStringLiteral("SELECT string_agg(table_name, ' ' ORDER BY table_name) FROM "
                                     "information_schema.tables WHERE table_schema = 'public'")) &&
                       q.next()
                   ? q.value(0).toString()
                   : QStringLiteral("?");
    };

    QString error;
    ASSERT_TRUE(OpenConfiguredDatabase(App().connectionName, false, &error)) << error.toStdString();
    EXPECT_FALSE(InitializeDatabase(App().connectionName, &error));
    EXPECT_TRUE(error.contains(QStringLiteral("nie jest bazą programu Kasomir"))) << error.toStdString();
    EXPECT_TRUE(error.contains(server.location.name)) << error.toStdString();
    EXPECT_TRUE(
        error.contains(server.location.host.isEmpty() ? QStringLiteral("localhost") : server.location.host))
        << error.toStdString();
    CloseDatabase(App().connectionName);

    for (const QString &command : {QStringLiteral("init"), QStringLiteral("account list")}) {
        Machine machine;
        ASSERT_TRUE(machine.start(command.split(u' ')));
        EXPECT_EQ(machine.finish(), 1) << command.toStdString();
        EXPECT_TRUE(machine.err().contains(QStringLiteral("nie jest bazą programu Kasomir")))
            << machine.err().toStdString();
        EXPECT_TRUE(machine.err().contains(server.location.name)) << machine.err().toStdString();
    }
    // "Sprawdź połączenie" of the preferences says the same before anyone starts the program.
    QString report;
    EXPECT_FALSE(CheckServerDatabase(server.location, &report));
    EXPECT_TRUE(report.contains(QStringLiteral("nie jest baza programu Kasomir"))) << report.toStdString();
    EXPECT_EQ(tables(), QStringLiteral("faktury"));

    // Pointed at an empty database (here: the other program's table moved away) it works.
    {
        QSqlQuery q(QSqlDatabase::database(QStringLiteral("other"), false));
        ASSERT_TRUE(q.exec(QStringLiteral("DROP TABLE faktury")));
    }
    Machine init;
    ASSERT_TRUE(init.start({QStringLiteral("init")}));
    EXPECT_EQ(init.finish(), 0) << init.err().toStdString();
    expectRetryWorks();
    EXPECT_TRUE(CheckServerDatabase(server.location, &report)) << report.toStdString();
    EXPECT_TRUE(report.contains(QStringLiteral("baza programu Kasomir w wersji %1").arg(kSchemaVersion)))
        << report.toStdString();
}

} // namespace
