// The connections of the three programs, two programs writing at once, the switch "/C".
#include "support/scripted_prompt.h"
#include "support/temp_home.h"

#include "datastore/app_context.h"
#include "datastore/database_routines.h"

#include "common/log_routines.h"

#include <QDir>
#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QTextStream>
#include <atomic>
#include <gtest/gtest.h>
#include <thread>

namespace
{

QStringList logLines(const QString &path, const QString &containing)
{
    QStringList lines;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return lines;
    for (const QString &line : QString::fromUtf8(f.readAll()).split(u'\n'))
        if (line.contains(containing))
            lines << line.section(u',', 1); // without the moment
    return lines;
}

int count(const QString &sql)
{
    QSqlQuery q(App().db());
    return q.exec(sql) && q.next() ? q.value(0).toInt() : -1;
}

class LogFile
{
public:
    explicit LogFile(const TempHome &home) : path(home.path() + QStringLiteral("test.log"))
    {
        OpenLogAt(path);
    }
    ~LogFile() { CloseLog(); }
    QString path;
};

} // namespace

TEST(Connection, KasomirCreatesTheDatabaseAndLogsTheFolder)
{
    TempHome home(QStringLiteral("Test"), false);
    QDir(home.sharedFolder()).removeRecursively();
    LogFile log(home);
    ScriptedPrompt prompt;
    QString error;
    DatabaseSettings settings;
    ASSERT_TRUE(ConnectKasomirDatabase(&error, &settings)) << error.toStdString();
    EXPECT_TRUE(prompt.empty());
    if (!TempHome::onServer()) {
        EXPECT_TRUE(QFile::exists(home.databaseFile()));
        EXPECT_EQ(DatabaseFile(), home.databaseFile());
    }
    EXPECT_EQ(settings.connectPath, home.sharedFolder());
    EXPECT_EQ(settings.caption, QStringLiteral("Veltaro Kasomir"));
    EXPECT_EQ(
        logLines(log.path, QStringLiteral("LoadDatabaseSettings")),
        (QStringList{
            QStringLiteral("LoadDatabaseSettings,UsesRegistry=False,ConnectPath=") + home.sharedFolder(),
            QStringLiteral("LoadDatabaseSettings,UsesRegistry=False,Application.Title=Kasomir"),
            QStringLiteral(
                "LoadDatabaseSettings,UsesRegistry=False,frmDefaultInterface.Caption=Veltaro Kasomir")}));
    EXPECT_TRUE(App().db().isOpen());
    EXPECT_GT(count(QStringLiteral("SELECT COUNT(*) FROM Currencies")), 0);
    if (TempHome::onServer())
        return; // the rest is about the SQLite file
    QSqlQuery q(App().db());
    ASSERT_TRUE(q.exec(QStringLiteral("PRAGMA journal_mode")) && q.next());
    EXPECT_EQ(q.value(0).toString(), QStringLiteral("wal"));
    ASSERT_TRUE(q.exec(QStringLiteral("PRAGMA busy_timeout")) && q.next());
    EXPECT_EQ(q.value(0).toInt(), kBusyTimeoutMs);
    ASSERT_TRUE(q.exec(QStringLiteral("PRAGMA foreign_keys")) && q.next());
    EXPECT_EQ(q.value(0).toInt(), 0);
}

TEST(Connection, UnusableFolderFailsForEveryProgram)
{
    SQLITE_ONLY_TEST(); // the folder and file of the SQLite database
    TempHome home(QStringLiteral("Test"), false);
    // "Shared" is a file, so no database folder can be made.
    QDir(home.sharedFolder()).removeRecursively();
    {
        QFile blocker(home.path() + QStringLiteral("Shared"));
        ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    }
    ScriptedPrompt prompt;
    QString error;
    EXPECT_FALSE(ConnectKasomirDatabase(&error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_TRUE(prompt.empty()); // the caller shows "Problem podłączenia"
    EXPECT_FALSE(App().db().isOpen());

    error.clear();
    EXPECT_FALSE(ConnectSynchroDatabase(&error));
    EXPECT_EQ(SynchroConnectionFailureText(error),
              QStringLiteral("Połączenie z bazą danych programu nie powiodło się (") + error + u')');
    EXPECT_TRUE(prompt.empty());

    error.clear();
    EXPECT_FALSE(ConnectReminderDatabase(&error));
    ASSERT_EQ(prompt.infoCount(), 1);
    EXPECT_EQ(prompt.calls().first().title, QStringLiteral("Ładowanie sterownika"));
    EXPECT_EQ(prompt.calls().first().text,
              QStringLiteral("Ładowanie sterownika bazy danych zakończyło się niepowodzeniem."));
    EXPECT_FALSE(prompt.calls().first().detail.isEmpty());
    EXPECT_EQ(
        prompt.calls().first().secondDetail,
        QStringLiteral(
            "Załadowanie sterownika nie jest możliwe z powodu nieprawidłowej konfiguracji bazy danych"));
    EXPECT_EQ(ReminderConnectionFailureTitle(), QStringLiteral("Nieprawidłowe połączenie"));
    EXPECT_EQ(ReminderConnectionFailureText(QStringLiteral("x")),
              QStringLiteral("Połączenie z danymi użytkownika jest niemożliwe.\n(x)"));
}

TEST(Connection, DatabaseFileThatCannotBeOpenedFails)
{
    SQLITE_ONLY_TEST(); // the folder and file of the SQLite database
    TempHome home(QStringLiteral("Test"), false);
    ASSERT_TRUE(QDir().mkpath(home.databaseFile())); // a folder where the file should be
    QString error;
    EXPECT_FALSE(ConnectSynchroDatabase(&error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(QSqlDatabase::contains(App().connectionName));
    EXPECT_FALSE(OpenDatabase(QStringLiteral("ro"), home.sharedFolder() + QStringLiteral("none.sqlite"), true,
                              &error));
}

TEST(Connection, SynchroAndReminderShareKasomirsFile)
{
    TempHome home;
    ASSERT_TRUE(home.ok());
    {
        QSqlQuery q(App().db());
        ASSERT_TRUE(q.exec(QStringLiteral("INSERT INTO Accounts (AWN, ANS) VALUES ('Test', 'Portfel')")));
    }
    QSqlDatabase second = home.openSecondConnection(QStringLiteral("synchro"));
    ASSERT_TRUE(second.isValid()) << home.error().toStdString();
    QSqlQuery q(second);
    ASSERT_TRUE(q.exec(QStringLiteral("SELECT ANS FROM Accounts")) && q.next());
    EXPECT_EQ(q.value(0).toString(), QStringLiteral("Portfel"));
    QSqlDatabase reader = home.openSecondConnection(QStringLiteral("reader"), true);
    ASSERT_TRUE(reader.isValid()) << home.error().toStdString();
    QSqlQuery r(reader);
    EXPECT_TRUE(r.exec(QStringLiteral("SELECT COUNT(*) FROM Accounts")) && r.next());
    EXPECT_FALSE(r.exec(QStringLiteral("DELETE FROM Accounts")));
    // Every connection has the Unicode UPPER.
    ASSERT_TRUE(r.exec(QStringLiteral("SELECT UPPER('ćma')")) && r.next());
    EXPECT_EQ(r.value(0).toString(), QStringLiteral("ĆMA"));
}

TEST(Connection, TwoConnectionsWritingAtOnceBothSucceed)
{
    TempHome home;
    ASSERT_TRUE(home.ok());
    constexpr int kRows = 150;
    std::atomic<int> failures{0};
    auto writer = [&](const QString &name, const QString &profile) {
        QString error;
        if (!OpenConfiguredDatabase(name, false, &error)) {
            ++failures;
            return;
        }
        {
            QSqlDatabase db = QSqlDatabase::database(name, false);
            for (int i = 0; i < kRows; ++i) {
                // Half in write transactions of two statements, half as single statements.
                const bool inTransaction = i % 2 == 0;
                if (inTransaction && !BeginWriteTransaction(db)) {
                    ++failures;
                    continue;
                }
                QSqlQuery q(db);
                q.prepare(QStringLiteral("INSERT INTO Documents (DWN, DNM, DDT, DVL) VALUES (?, ?, ?, ?)"));
                q.addBindValue(profile);
                q.addBindValue(QStringLiteral("Płatność %1").arg(i));
                q.addBindValue(QStringLiteral("2024-01-15"));
                q.addBindValue(-1000000 - i);
                bool ok = q.exec();
                if (inTransaction) {
                    QSqlQuery u(db);
                    u.prepare(QStringLiteral("UPDATE Documents SET DPD=DVL WHERE DWN=? AND DNM=?"));
                    u.addBindValue(profile);
                    u.addBindValue(QStringLiteral("Płatność %1").arg(i));
                    ok = u.exec() && ok;
                    ok = (ok ? db.commit() : (db.rollback(), false));
                }
                if (!ok)
                    ++failures;
            }
        }
        CloseDatabase(name);
    };
    std::thread kasomir(writer, QStringLiteral("kasomirWriter"), QStringLiteral("A"));
    std::thread synchro(writer, QStringLiteral("synchroWriter"), QStringLiteral("B"));
    kasomir.join();
    synchro.join();
    EXPECT_EQ(failures.load(), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Documents WHERE DWN='A'")), kRows);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Documents WHERE DWN='B'")), kRows);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Documents WHERE DPD=DVL")), kRows);
}

TEST(Connection, InitializingFromTwoProgramsAtOnceCreatesOneSchema)
{
    TempHome home(QStringLiteral("Test"), false);
    std::atomic<int> failures{0};
    QString errors[2];
    auto starter = [&](const QString &name, int slot) {
        QString &error = errors[slot];
        if (!OpenConfiguredDatabase(name, false, &error) || !InitializeDatabase(name, &error))
            ++failures;
        CloseDatabase(name);
    };
    std::thread a(starter, QStringLiteral("first"), 0);
    std::thread b(starter, QStringLiteral("second"), 1);
    a.join();
    b.join();
    EXPECT_EQ(failures.load(), 0) << errors[0].toStdString() << " | " << errors[1].toStdString();
    QString error;
    ASSERT_TRUE(OpenConfiguredDatabase(App().connectionName, false, &error));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM AccountTypes")), 6);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM SchemaVersion")), 1);
}

namespace
{

void fillProfileRows()
{
    QSqlQuery q(App().db());
    for (const char *sql :
         {"INSERT INTO Accounts (AWN, ANS) VALUES ('Dom', 'Konto')",
          "INSERT INTO Categories (CWN, CNM, CCN, CLV) VALUES ('Dom', 'Dochody', '', 0)",
          "INSERT INTO Contacts (CWN, CSN) VALUES ('Dom', 'Sklep')",
          "INSERT INTO Documents (DWN, DNM, DDT, DVL) VALUES ('Dom', 'Chleb', '2024-01-02', -45000)",
          "INSERT INTO Managers (MSN, MFI) VALUES ('Dom', 'Jan')",
          "INSERT INTO Keywords (KWN, KCI, KNM) VALUES ('Dom', 1, 'CHLEB')",
          "INSERT INTO Intervals (IWN, IDT) VALUES ('Dom', '2024-01-01')"})
        ASSERT_TRUE(q.exec(QString::fromLatin1(sql))) << sql;
}

} // namespace

TEST(ClearDatabase, KeepsDemonstrationCategoriesAndLogsEveryTable)
{
    TempHome home(QStringLiteral("Dom"));
    ASSERT_TRUE(home.ok());
    fillProfileRows();
    const int demo = count(QStringLiteral("SELECT COUNT(*) FROM Categories WHERE CWN='Demonstracja'"));
    const int currencies = count(QStringLiteral("SELECT COUNT(*) FROM Currencies"));
    LogFile log(home);
    EXPECT_TRUE(ClearDatabaseSettings());
    const QStringList lines = logLines(log.path, QStringLiteral("ClearDatabaseSettings: "));
    ASSERT_EQ(lines.size(), 22);
    const QStringList tables = ClearedTables();
    for (int i = 0; i < 22; ++i)
        EXPECT_EQ(lines[i], QStringLiteral("ClearDatabaseSettings: ") + tables[i] +
                                QStringLiteral(" table truncated = True"));
    EXPECT_EQ(lines.first(), QStringLiteral("ClearDatabaseSettings: Accounts table truncated = True"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Categories WHERE CWN='Demonstracja'")), demo);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Categories")), demo);
    for (const char *table : {"Accounts", "Contacts", "Documents", "Managers", "Keywords", "Intervals"})
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM ") + QString::fromLatin1(table)), 0) << table;
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Currencies")), currencies);
    EXPECT_GT(count(QStringLiteral("SELECT COUNT(*) FROM Supports")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM AccountTypes")), 6);
}

TEST(ClearDatabase, FailureOfOneTableEmptiesNothing)
{
    TempHome home(QStringLiteral("Dom"));
    ASSERT_TRUE(home.ok());
    fillProfileRows();
    {
        QSqlQuery q(App().db());
        ASSERT_TRUE(q.exec(QStringLiteral("DROP TABLE ReadingUnits")));
    }
    LogFile log(home);
    EXPECT_FALSE(ClearDatabaseSettings());
    const QStringList lines = logLines(log.path, QStringLiteral(" table truncated = "));
    ASSERT_EQ(lines.size(), 22);
    EXPECT_EQ(lines[18], QStringLiteral("ClearDatabaseSettings: ReadingUnits table truncated = False"));
    EXPECT_EQ(lines[19], QStringLiteral("ClearDatabaseSettings: ReadingValues table truncated = True"));
    EXPECT_EQ(
        logLines(log.path, QStringLiteral("srcDatabaseRoutines TruncateTable(ReadingUnits) error: ")).size(),
        1);
    EXPECT_EQ(logLines(log.path, QStringLiteral("rolled back")).size(), 1);
    for (const char *table : {"Accounts", "Contacts", "Documents", "Managers", "Keywords", "Intervals"})
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM ") + QString::fromLatin1(table)), 1) << table;
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Categories WHERE CWN='Dom'")), 1);
}

TEST(ClearDatabase, TruncateTableRefusesAnythingButAName)
{
    TempHome home;
    ASSERT_TRUE(home.ok());
    LogFile log(home);
    EXPECT_FALSE(TruncateTable(QStringLiteral("Accounts; DROP TABLE Documents")));
    EXPECT_TRUE(App().db().tables().contains(QStringLiteral("Documents"), Qt::CaseInsensitive));
    EXPECT_EQ(
        logLines(log.path,
                 QStringLiteral("srcDatabaseRoutines TruncateTable(Accounts; DROP TABLE Documents) error: "))
            .size(),
        1);
    EXPECT_TRUE(TruncateTable(QStringLiteral("Documents")));
}
