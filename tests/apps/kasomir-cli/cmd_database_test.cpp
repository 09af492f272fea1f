// kasomir-cli database, database copy, the settings of the server engine and the backups of a
// server database, run as the user runs them.
#include "support/cli_runner.h"
#include "support/temp_home.h"

#include "datastore/database_location.h"
#include "datastore/database_routines.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace
{

// A run on the home's own SQLite file, whatever server the tests are given.
QProcessEnvironment fileEnvironment()
{
    QProcessEnvironment env = CliEnvironmentWithoutHome();
    env.remove(QStringLiteral("KASOMIR_DATABASE_URL"));
    return env;
}

CliRun onFile(const QString &home, const QStringList &args)
{
    return RunCli(
        QStringList{QStringLiteral("--home"), home, QStringLiteral("--profile"), QStringLiteral("Dom")} +
            args,
        fileEnvironment());
}

// A run on the database at url (sqlite:FILE or the server).
CliRun onDatabase(const QString &home, const QString &url, const QStringList &args)
{
    QProcessEnvironment env = fileEnvironment();
    env.insert(QStringLiteral("KASOMIR_DATABASE_URL"), url);
    return RunCli(
        QStringList{QStringLiteral("--home"), home, QStringLiteral("--profile"), QStringLiteral("Dom")} +
            args,
        env);
}

// Every row of every table as text (NULL apart from the empty text), rows sorted, per table.
QMap<QString, QStringList> tableContents(const QString &url)
{
    QMap<QString, QStringList> contents;
    DatabaseLocation location;
    QString error;
    const QString name = QStringLiteral("tableContents");
    EXPECT_TRUE(ParseDatabaseUrl(url, &location, &error)) << error.toStdString();
    const bool open = location.isServer() ? OpenServerDatabase(name, location, true, &error)
                                          : OpenDatabase(name, location.file, true, &error);
    EXPECT_TRUE(open) << error.toStdString();
    if (!open)
        return contents;
    {
        const QSqlDatabase db = QSqlDatabase::database(name, false);
        for (const QString &table : db.tables(QSql::Tables)) {
            if (table.startsWith(QLatin1String("sqlite_")))
                continue;
            QSqlQuery q(db);
            EXPECT_TRUE(q.exec(QStringLiteral("SELECT * FROM ") + table)) << table.toStdString();
            QStringList rows;
            while (q.next()) {
                QMap<QString, QString> fields; // by lower-case column name
                const QSqlRecord record = q.record();
                for (int i = 0; i < record.count(); ++i)
                    fields.insert(record.fieldName(i).toLower(),
                                  q.isNull(i) ? QStringLiteral("<NULL>") : q.value(i).toString());
                QStringList row;
                for (auto it = fields.cbegin(); it != fields.cend(); ++it)
                    row << it.key() + u'=' + it.value();
                rows << row.join(u'|');
            }
            rows.sort();
            contents.insert(table.toLower(), rows);
        }
    }
    CloseDatabase(name);
    return contents;
}

// A household: accounts (one in euro), contacts and documents with Polish letters, a foreign-currency
// factor, an empty text beside a NULL, a schedule and a currency rate.
// With `large`, 6000 documents more (a table whose copy shows its progress).
void seedHousehold(const QString &home, bool large = false)
{
    ASSERT_EQ(onFile(home, {QStringLiteral("init")}).code, 0);
    ASSERT_EQ(onFile(home, CliWords(QStringLiteral("account add cash --name Portfel"))).code, 0);
    ASSERT_EQ(
        onFile(home, {QStringLiteral("contact"), QStringLiteral("add"), QStringLiteral("--name"),
                      QStringLiteral("Spółdzielnia Żółw"), QStringLiteral("--city"), QStringLiteral("Łódź")})
            .code,
        0);
    const QString file = home + QStringLiteral("/Shared/kasomir.sqlite");
    QString error;
    ASSERT_TRUE(OpenDatabase(QStringLiteral("seedHousehold"), file, false, &error)) << error.toStdString();
    {
        QSqlQuery q(QSqlDatabase::database(QStringLiteral("seedHousehold"), false));
        for (const char *sql : {
                 "INSERT INTO Accounts (AWN, ANS, ACR) VALUES ('Dom', 'Konto w euro ĄĘ', 'EUR')",
                 "INSERT INTO Contacts (CWN, CSN, CF1, CCN) VALUES ('Dom', 'Zakład Gazowniczy', 'gęślą "
                 "jaźń', NULL)",
                 "INSERT INTO Categories (CWN, CNM, CCN) VALUES ('Dom', 'Mieszkanie – czynsz', '')",
                 "INSERT INTO CurrencyRates (CWN, CNM, CBV, CSV) VALUES ('Dom', 'EUR', 43125, 43980)",
                 "INSERT INTO Documents (ID, DWN, DAI, DCT, DNM, DCN, DDT, DVL, DPD, DCF, DCM) VALUES (41, "
                 "'Dom', 2, "
                 "1, 'Opłata za mieszkanie w €', 2, '2024-05-10', -1250000, -1250000, 4.3127, 'zażółć')",
                 "INSERT INTO Documents (DWN, DAI, DCT, DNM, DCN, DDT, DVL, DPD, DCF, DCM) VALUES ('Dom', 2, "
                 "1, "
                 "'Trzecia część', 2, '2024-05-11', -3333, 0, 0.1, NULL)",
                 "INSERT INTO Documents (DWN, DAI, DCT, DNM, DCN, DDT, DVL, DPD, DCF) VALUES ('Dom', 1, -1, "
                 "'Wpłata', 1, '2024-06-01', 9990000, 9990000, 0.333333333333333315)",
             })
            ASSERT_TRUE(q.exec(QString::fromUtf8(sql))) << sql;
        if (large)
            ASSERT_TRUE(q.exec(QStringLiteral(
                "INSERT INTO Documents (DWN, DAI, DCT, DNM, DCN, DDT, DVL, DPD, DCF) WITH RECURSIVE n(i) AS "
                "(SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 6000) SELECT 'Dom', 1 + i % 2, -1, "
                "'Zakupy nr ' || i, 1, date('2023-01-01', '+' || (i % 365) || ' days'), -i * 100, -i * 50, "
                "i / 7.0 FROM n")));
    }
    CloseDatabase(QStringLiteral("seedHousehold"));
    const CliRun r = onFile(
        home, {QStringLiteral("doc"), QStringLiteral("add"), QStringLiteral("--account"),
               QStringLiteral("Portfel"), QStringLiteral("--category"), QStringLiteral("Mieszkanie – czynsz"),
               QStringLiteral("--contact"), QStringLiteral("Spółdzielnia Żółw"), QStringLiteral("--date"),
               QStringLiteral("2024-06-03"), QStringLiteral("--value"), QStringLiteral("-12,34")});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
}

// The database in the middle of a round trip: the server of the tests, else another file.
QString middleUrl(const QTemporaryDir &dir)
{
    const QString server = qEnvironmentVariable("KASOMIR_DATABASE_URL");
    return server.isEmpty()
               ? QStringLiteral("sqlite:") + dir.path() + QStringLiteral("/srodek/kasomir.sqlite")
               : server;
}

} // namespace

TEST(CliDatabase, CopyThereAndBackKeepsEveryTable)
{
    QTemporaryDir dir;
    const QString home = dir.path() + QStringLiteral("/dom");
    seedHousehold(home, true);
    const QString original = QStringLiteral("sqlite:") + home + QStringLiteral("/Shared/kasomir.sqlite");
    const QString middle = middleUrl(dir);
    const QString back =
        QStringLiteral("sqlite:") + dir.path() + QStringLiteral("/z powrotem/kasomir.sqlite");

    CliRun r =
        onFile(home, {QStringLiteral("database"), QStringLiteral("copy"), QStringLiteral("--to"), middle});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_TRUE(r.out.contains(QStringLiteral("Documents\t6005\n"))) << r.out.toStdString();
    // Progress of the large table on stderr, nothing of it on stdout.
    EXPECT_TRUE(r.err.contains(QStringLiteral("Documents 5000/6005\n"), Qt::CaseInsensitive))
        << r.err.toStdString();
    EXPECT_TRUE(r.err.contains(QStringLiteral("Documents 6005/6005\n"), Qt::CaseInsensitive))
        << r.err.toStdString();
    EXPECT_TRUE(r.out.contains(QStringLiteral("Accounts\t2\n"))) << r.out.toStdString();

    r = onDatabase(home, middle,
                   {QStringLiteral("database"), QStringLiteral("copy"), QStringLiteral("--to"), back});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();

    const QMap<QString, QStringList> before = tableContents(original);
    const QMap<QString, QStringList> after = tableContents(back);
    ASSERT_EQ(before.keys(), after.keys());
    EXPECT_GE(before.size(), 30);
    for (auto it = before.cbegin(); it != before.cend(); ++it) {
        SCOPED_TRACE(it.key().toStdString());
        EXPECT_EQ(it.value(), after.value(it.key()));
    }
    EXPECT_TRUE(before.value(QStringLiteral("documents")).join(u'\n').contains(QStringLiteral("dcf=4.3127")));
    EXPECT_EQ(QFileInfo(dir.path() + QStringLiteral("/z powrotem/kasomir.sqlite")).permissions() &
                  (QFileDevice::ReadGroup | QFileDevice::ReadOther),
              0);
    // The programs work on the copy: the keys go on after the copied ones.
    r = onDatabase(home, middle, CliWords(QStringLiteral("account add cash --name Trzeci")));
    EXPECT_EQ(r.out, QStringLiteral("cash\t3\tTrzeci\n")) << r.err.toStdString();
}

TEST(CliDatabase, RefusesATargetThatHoldsData)
{
    QTemporaryDir dir;
    const QString home = dir.path() + QStringLiteral("/dom");
    seedHousehold(home);
    const QString middle = middleUrl(dir);
    ASSERT_EQ(
        onFile(home, {QStringLiteral("database"), QStringLiteral("copy"), QStringLiteral("--to"), middle})
            .code,
        0);
    const QMap<QString, QStringList> copied = tableContents(middle);

    // Into the copy again, and into another home's file that holds a profile's account.
    const QString other = dir.path() + QStringLiteral("/inny");
    ASSERT_EQ(onFile(other, {QStringLiteral("init")}).code, 0);
    ASSERT_EQ(onFile(other, CliWords(QStringLiteral("account add cash --name Cudzy"))).code, 0);
    const QString otherUrl = QStringLiteral("sqlite:") + other + QStringLiteral("/Shared/kasomir.sqlite");
    const QMap<QString, QStringList> otherBefore = tableContents(otherUrl);
    for (const QString &target : {middle, otherUrl}) {
        SCOPED_TRACE(target.toStdString());
        const CliRun r = onFile(
            home, {QStringLiteral("database"), QStringLiteral("copy"), QStringLiteral("--to"), target});
        EXPECT_EQ(r.code, 1);
        EXPECT_TRUE(r.err.startsWith(QStringLiteral("Problem kopiowania: Baza docelowa")))
            << r.err.toStdString();
        EXPECT_TRUE(r.err.contains(QStringLiteral("nie jest pusta"))) << r.err.toStdString();
        EXPECT_TRUE(r.err.contains(QStringLiteral("nic nie zostało zmienione"))) << r.err.toStdString();
    }
    EXPECT_EQ(tableContents(middle), copied);
    EXPECT_EQ(tableContents(otherUrl), otherBefore);

    // A copy onto itself, a password in the command line, a foreign address, no address.
    const QString self = QStringLiteral("sqlite:") + home + QStringLiteral("/Shared/kasomir.sqlite");
    CliRun r =
        onFile(home, {QStringLiteral("database"), QStringLiteral("copy"), QStringLiteral("--to"), self});
    EXPECT_EQ(r.code, 1);
    EXPECT_TRUE(r.err.contains(QStringLiteral("jest bieżącą bazą danych"))) << r.err.toStdString();
    r = onFile(home, {QStringLiteral("database"), QStringLiteral("copy"), QStringLiteral("--to"),
                      QStringLiteral("postgresql://jan:tajne@localhost/dom")});
    EXPECT_EQ(r.code, 1);
    EXPECT_TRUE(r.err.contains(QStringLiteral("~/.pgpass"))) << r.err.toStdString();
    EXPECT_FALSE(r.err.contains(QStringLiteral("tajne")));
    r = onFile(home, {QStringLiteral("database"), QStringLiteral("copy"), QStringLiteral("--to"),
                      QStringLiteral("mysql://localhost/dom")});
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(onFile(home, {QStringLiteral("database"), QStringLiteral("copy")}).code, 2);
}

// A copy that fails half-way leaves the target as it was before: a new file is gone again, a server
// database holds the new schema only and takes a second attempt.
TEST(CliDatabase, AFailedCopyLeavesNothingHalfWritten)
{
    QTemporaryDir dir;
    const QString home = dir.path() + QStringLiteral("/dom");
    seedHousehold(home);
    const QString file = home + QStringLiteral("/Shared/kasomir.sqlite");
    // A column the target's schema does not have, in a table copied after the documents.
    const auto changeSource = [&](const char *sql) {
        QString error;
        ASSERT_TRUE(OpenDatabase(QStringLiteral("changeSource"), file, false, &error)) << error.toStdString();
        {
            QSqlQuery q(QSqlDatabase::database(QStringLiteral("changeSource"), false));
            ASSERT_TRUE(q.exec(QString::fromLatin1(sql)));
        }
        CloseDatabase(QStringLiteral("changeSource"));
    };
    changeSource("ALTER TABLE ImportMappings ADD COLUMN IXX TEXT");
    const QString newFile = dir.path() + QStringLiteral("/nowy/kasomir.sqlite");
    for (const QString &target : QStringList{QStringLiteral("sqlite:") + newFile, middleUrl(dir)}) {
        SCOPED_TRACE(target.toStdString());
        const CliRun r = onFile(
            home, {QStringLiteral("database"), QStringLiteral("copy"), QStringLiteral("--to"), target});
        EXPECT_EQ(r.code, 1);
        EXPECT_TRUE(r.err.contains(QStringLiteral("IXX"))) << r.err.toStdString();
    }
    EXPECT_FALSE(QFile::exists(newFile));
    if (TempHome::onServer()) {
        const QMap<QString, QStringList> middle = tableContents(middleUrl(dir));
        EXPECT_TRUE(middle.value(QStringLiteral("documents")).isEmpty());
        EXPECT_TRUE(middle.value(QStringLiteral("accounts")).isEmpty());
        EXPECT_FALSE(middle.value(QStringLiteral("categories")).isEmpty()); // the new schema's own rows
    }

    changeSource("ALTER TABLE ImportMappings DROP COLUMN IXX");
    const CliRun r = onFile(
        home, {QStringLiteral("database"), QStringLiteral("copy"), QStringLiteral("--to"), middleUrl(dir)});
    EXPECT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_EQ(tableContents(middleUrl(dir)).value(QStringLiteral("documents")).size(), 5);
}

TEST(CliDatabase, ServerSettingsAndTheDatabaseShown)
{
    QTemporaryDir dir;
    const QString home = dir.path();
    const auto set = [&](const QString &key, const QString &value) {
        return onFile(home, {QStringLiteral("settings"), QStringLiteral("set"), QStringLiteral("Database"),
                             key, value});
    };
    CliRun r = onFile(home, {QStringLiteral("--json"), QStringLiteral("database")});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    QJsonObject shown = QJsonDocument::fromJson(r.out.toUtf8()).object();
    EXPECT_EQ(shown[QStringLiteral("engine")].toString(), QStringLiteral("sqlite"));
    EXPECT_EQ(shown[QStringLiteral("url")].toString(),
              QStringLiteral("sqlite:") + home + QStringLiteral("/Shared/kasomir.sqlite"));

    for (const auto &[key, value] : {std::pair{"host", "db.example.pl"},
                                     {"Port", "5433"},
                                     {"name", "dom"},
                                     {"User", "jan"},
                                     {"sslmode", "require"},
                                     {"Engine", "postgresql"}})
        EXPECT_EQ(set(QString::fromLatin1(key), QString::fromLatin1(value)).code, 0) << key;
    r = onFile(home, {QStringLiteral("--json"), QStringLiteral("database")});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    shown = QJsonDocument::fromJson(r.out.toUtf8()).object();
    EXPECT_EQ(shown[QStringLiteral("engine")].toString(), QStringLiteral("postgresql"));
    EXPECT_EQ(shown[QStringLiteral("url")].toString(),
              QStringLiteral("postgresql://jan@db.example.pl:5433/dom?sslmode=require"));
    EXPECT_EQ(shown[QStringLiteral("where")].toString(),
              QStringLiteral("serwer db.example.pl:5433, baza dom"));
    EXPECT_EQ(shown[QStringLiteral("source")].toString(), QStringLiteral("ustawienia"));
    // Written under the setting's own names.
    EXPECT_EQ(onFile(home, {QStringLiteral("settings"), QStringLiteral("get"), QStringLiteral("Database"),
                            QStringLiteral("SslMode")})
                  .out,
              QStringLiteral("require\n"));

    struct Refused {
        const char *key;
        const char *value;
        const char *says;
    };
    for (const Refused &c :
         {Refused{"Port", "piętnaście", "portu"}, Refused{"Port", "70000", "portu"},
          Refused{"SslMode", "zawsze", "sslmode"}, Refused{"Engine", "oracle", "rodzaj"},
          Refused{"Host", "a b", "znak"}, Refused{"Name", "dom;user=x", "znak"},
          Refused{"Password", "tajne", "~/.pgpass"}, Refused{"PgPassword", "tajne", "PGPASSFILE"}}) {
        SCOPED_TRACE(c.key);
        r = set(QString::fromLatin1(c.key), QString::fromUtf8(c.value));
        EXPECT_EQ(r.code, 1);
        EXPECT_TRUE(r.err.startsWith(QStringLiteral("Nieprawidłowe ustawienie: "))) << r.err.toStdString();
        EXPECT_TRUE(r.err.contains(QString::fromUtf8(c.says))) << r.err.toStdString();
        EXPECT_FALSE(r.err.contains(QStringLiteral("tajne")));
    }
    QFile ini(home + QStringLiteral("/kasomir.ini"));
    ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(ini.readAll());
    EXPECT_FALSE(text.contains(QStringLiteral("tajne")));
    EXPECT_FALSE(text.contains(QStringLiteral("70000")));
    // Other keys of the section are written as before.
    EXPECT_EQ(set(QStringLiteral("prgmUserProfile"), QStringLiteral("jan")).code, 0);

    // The environment's address comes first.
    r = onDatabase(home, QStringLiteral("sqlite:/tmp/inna.sqlite"), {QStringLiteral("database")});
    EXPECT_EQ(r.out,
              QStringLiteral("sqlite\tsqlite:/tmp/inna.sqlite\t/tmp/inna.sqlite\tKASOMIR_DATABASE_URL\n"));
    EXPECT_EQ(set(QStringLiteral("Engine"), QStringLiteral("sqlite")).code, 0);
    r = onFile(home, {QStringLiteral("database")});
    EXPECT_TRUE(r.out.startsWith(QStringLiteral("sqlite\t"))) << r.out.toStdString();
}

// Backups of a server database: pg_dump's file under the usual name, the server named in the
// result, the restore puts the data back and keeps the data it replaced.
TEST(CliDatabase, ArchiveAndRestoreOnTheServer)
{
    if (!TempHome::onServer())
        GTEST_SKIP() << "needs a PostgreSQL server (the backups of the file are tested apart)";
    QTemporaryDir dir;
    const QString home = dir.path();
    const QString server = qEnvironmentVariable("KASOMIR_DATABASE_URL");
    ASSERT_EQ(onDatabase(home, server, {QStringLiteral("init")}).code, 0);
    ASSERT_EQ(onDatabase(home, server, CliWords(QStringLiteral("account add cash --name Portfel"))).code, 0);
    DatabaseLocation location;
    ASSERT_TRUE(ParseDatabaseUrl(server, &location));

    CliRun r = onDatabase(
        home, server, {QStringLiteral("archive"), QStringLiteral("--to"), home + QStringLiteral("/kopie")});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    const QStringList fields = r.out.trimmed().split(u'\t');
    ASSERT_EQ(fields.size(), 2) << r.out.toStdString();
    const QString copy = fields[0];
    EXPECT_TRUE(QFileInfo(copy).fileName().contains(
        QRegularExpression(QStringLiteral("^kasomir-\\d{4}-\\d\\d-\\d\\d-\\d{6}\\.db$"))))
        << copy.toStdString();
    EXPECT_EQ(fields[1], location.displayName());
    EXPECT_EQ(QFileInfo(copy).permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther), 0);
    EXPECT_TRUE(QDir(home + QStringLiteral("/kopie")).entryList({QStringLiteral("*.tmp")}).isEmpty());

    ASSERT_EQ(onDatabase(home, server, CliWords(QStringLiteral("account add cash --name Drugi"))).code, 0);
    QTemporaryDir runtime;
    const QProcessEnvironment env = CliEnvironmentWithRuntime(runtime.path());
    r = RunCli({QStringLiteral("--home"), home, QStringLiteral("restore"), copy}, env);
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_TRUE(r.out.contains(location.displayName())) << r.out.toStdString();
    EXPECT_TRUE(r.out.contains(QStringLiteral(".przed-odtworzeniem"))) << r.out.toStdString();
    r = onDatabase(home, server, CliWords(QStringLiteral("account list")));
    EXPECT_TRUE(r.out.contains(QStringLiteral("Portfel")));
    EXPECT_FALSE(r.out.contains(QStringLiteral("Drugi"))) << r.out.toStdString();
    // The keys go on after the restored ones.
    r = onDatabase(home, server, CliWords(QStringLiteral("account add cash --name Trzeci")));
    EXPECT_EQ(r.code, 0) << r.err.toStdString();

    // A copy of a file is no copy of a server database; nothing changes.
    const QString file = dir.path() + QStringLiteral("/plik");
    ASSERT_EQ(onFile(file, {QStringLiteral("init")}).code, 0);
    r = RunCli({QStringLiteral("--home"), home, QStringLiteral("restore"),
                file + QStringLiteral("/Shared/kasomir.sqlite")},
               env);
    EXPECT_EQ(r.code, 1);
    EXPECT_TRUE(r.err.contains(QStringLiteral("database copy"))) << r.err.toStdString();
    EXPECT_TRUE(onDatabase(home, server, CliWords(QStringLiteral("account list")))
                    .out.contains(QStringLiteral("Trzeci")));
}
