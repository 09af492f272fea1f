#include "core/shell/archive_routines.h"
#include "datastore/app_context.h"
#include "datastore/database_location.h"
#include "datastore/database_routines.h"
#include "datastore/settings_file.h"

#include "support/temp_home.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace
{

void AddDocument(const QSqlDatabase &db, const QString &name, qint64 value)
{
    QSqlQuery q(db);
    q.prepare(QStringLiteral("INSERT INTO Documents (DWN, DNM, DDT, DVL) VALUES (?, ?, '2024-03-01', ?)"));
    q.addBindValue(App().profile);
    q.addBindValue(name);
    q.addBindValue(value);
    ASSERT_TRUE(q.exec());
}

QStringList DocumentNames(const QSqlDatabase &db)
{
    QStringList names;
    QSqlQuery q(db);
    q.exec(QStringLiteral("SELECT DNM, DVL FROM Documents ORDER BY ID"));
    while (q.next())
        names << q.value(0).toString() + u'=' + q.value(1).toString();
    return names;
}

} // namespace

TEST(ArchiveRoutines, FileNameIsDated)
{
    EXPECT_EQ(ArchiveFileName(QDateTime(QDate(2024, 3, 5), QTime(7, 8, 9))),
              QStringLiteral("kasomir-2024-03-05-070809.db"));
}

TEST(ArchiveRoutines, BackupAndRestoreRoundTrip)
{
    SQLITE_ONLY_TEST();
    TempHome home(QStringLiteral("Dom"));
    ASSERT_TRUE(home.ok()) << home.error().toStdString();
    AddDocument(App().db(), QStringLiteral("Czynsz"), -12345600);
    AddDocument(App().db(), QStringLiteral("Pensja ąęś"), 50000000);
    const QStringList before = DocumentNames(App().db());

    QTemporaryDir target;
    const QString folder = target.filePath(QStringLiteral("kopie/nowy"));
    const ArchiveOutcome archived = ArchiveDatabase(home.databaseFile(), folder);
    ASSERT_TRUE(archived.ok) << archived.error.toStdString();
    EXPECT_TRUE(QFileInfo(archived.file).isFile());
    EXPECT_TRUE(QFileInfo(archived.file).fileName().startsWith(QStringLiteral("kasomir-")));
    // One self-contained file: no journal beside it, and no temporary left.
    EXPECT_EQ(QDir(folder).entryList(QDir::Files), QStringList{QFileInfo(archived.file).fileName()});
    QString error;
    EXPECT_TRUE(IsValidArchive(archived.file, &error)) << error.toStdString();

    // The data change after the backup, then the copy goes back.
    QSqlQuery q(App().db());
    ASSERT_TRUE(q.exec(QStringLiteral("DELETE FROM Documents")));
    AddDocument(App().db(), QStringLiteral("Po kopii"), 1);
    // The restore works on a closed database.
    CloseDatabase(App().connectionName);
    const ArchiveOutcome restored = RestoreDatabase(archived.file, home.databaseFile());
    ASSERT_TRUE(restored.ok) << restored.error.toStdString();
    EXPECT_TRUE(QFileInfo(home.databaseFile() + QStringLiteral(".przed-odtworzeniem")).isFile());
    ASSERT_TRUE(OpenDatabase(App().connectionName, home.databaseFile(), false, &error))
        << error.toStdString();
    EXPECT_EQ(DocumentNames(App().db()), before);

    // The safety copy holds the data before the restore.
    ASSERT_TRUE(OpenDatabase(QStringLiteral("safety"),
                             home.databaseFile() + QStringLiteral(".przed-odtworzeniem"), true, &error));
    EXPECT_EQ(DocumentNames(QSqlDatabase::database(QStringLiteral("safety"))),
              QStringList{QStringLiteral("Po kopii=1")});
    CloseDatabase(QStringLiteral("safety"));

    // The safety copy itself goes back (the data it replaces take its place).
    CloseDatabase(App().connectionName);
    const ArchiveOutcome undone =
        RestoreDatabase(home.databaseFile() + QStringLiteral(".przed-odtworzeniem"), home.databaseFile());
    ASSERT_TRUE(undone.ok) << undone.error.toStdString();
    ASSERT_TRUE(OpenDatabase(App().connectionName, home.databaseFile(), false, &error))
        << error.toStdString();
    EXPECT_EQ(DocumentNames(App().db()), QStringList{QStringLiteral("Po kopii=1")});
    EXPECT_EQ(QDir(home.sharedFolder()).entryList({QStringLiteral("*.odtwarzana")}, QDir::Files),
              QStringList());
}

TEST(ArchiveRoutines, BackupWhileAnotherConnectionWrites)
{
    SQLITE_ONLY_TEST();
    TempHome home(QStringLiteral("Dom"));
    ASSERT_TRUE(home.ok());
    AddDocument(App().db(), QStringLiteral("A"), 1);
    QSqlDatabase db = App().db();
    ASSERT_TRUE(db.transaction());
    AddDocument(db, QStringLiteral("nie zatwierdzony"), 2);
    QTemporaryDir target;
    const ArchiveOutcome archived = ArchiveDatabase(home.databaseFile(), target.path());
    db.rollback();
    ASSERT_TRUE(archived.ok) << archived.error.toStdString();
    QString error;
    ASSERT_TRUE(OpenDatabase(QStringLiteral("copy"), archived.file, true, &error));
    // The copy holds what was committed, not the open transaction.
    EXPECT_EQ(DocumentNames(QSqlDatabase::database(QStringLiteral("copy"))),
              QStringList{QStringLiteral("A=1")});
    CloseDatabase(QStringLiteral("copy"));
}

TEST(ArchiveRoutines, RefusesWhatIsNoBackup)
{
    SQLITE_ONLY_TEST();
    TempHome home(QStringLiteral("Dom"));
    ASSERT_TRUE(home.ok());
    QTemporaryDir dir;
    const QString junk = dir.filePath(QStringLiteral("junk.db"));
    QFile file(junk);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("to nie jest baza danych");
    file.close();
    QString error;
    EXPECT_FALSE(IsValidArchive(junk, &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(IsValidArchive(dir.filePath(QStringLiteral("brak.db")), &error));
    CloseDatabase(App().connectionName);
    const QStringList before = QDir(home.sharedFolder()).entryList(QDir::Files);
    const ArchiveOutcome restored = RestoreDatabase(junk, home.databaseFile());
    EXPECT_FALSE(restored.ok);
    // Nothing was touched.
    EXPECT_EQ(QDir(home.sharedFolder()).entryList(QDir::Files), before);
    const ArchiveOutcome missing = ArchiveDatabase(dir.filePath(QStringLiteral("brak.sqlite")), dir.path());
    EXPECT_FALSE(missing.ok);
}

TEST(ArchiveRoutines, RecordsTheBackupDay)
{
    TempHome home(QStringLiteral("Dom"));
    ASSERT_TRUE(home.ok());
    ASSERT_TRUE(RecordBackupDate(QDate(2024, 2, 29)));
    EXPECT_EQ(ReadBackupArchiveDate(), QDate(2024, 2, 29));
    EXPECT_EQ(ReadSetting(QStringLiteral("Backup"), QStringLiteral("prgmBackupArchive")),
              QStringLiteral("2024-02-29"));
}

// On a server: pg_dump's copy under the same name, what was committed only; the restore puts it
// back in one transaction and keeps the data it replaced as a copy of the same kind.
TEST(ArchiveRoutines, ServerDumpAndRestoreRoundTrip)
{
    if (!TempHome::onServer())
        GTEST_SKIP() << "needs a PostgreSQL server";
    TempHome home(QStringLiteral("Dom"));
    ASSERT_TRUE(home.ok()) << home.error().toStdString();
    DatabaseLocation location;
    ASSERT_TRUE(ConfiguredDatabase(&location));
    AddDocument(App().db(), QStringLiteral("Czynsz"), -12345600);
    AddDocument(App().db(), QStringLiteral("Pensja ąęś"), 50000000);
    const QStringList before = DocumentNames(App().db());

    QTemporaryDir target;
    const QString folder = target.filePath(QStringLiteral("kopie"));
    ArchiveOutcome archived;
    {
        QSqlDatabase other = home.openSecondConnection();
        ASSERT_TRUE(other.transaction());
        AddDocument(other, QStringLiteral("nie zatwierdzony"), 2);
        archived = ArchiveDatabase(location, folder, QDateTime(QDate(2024, 3, 5), QTime(7, 8, 9)));
        other.rollback();
    }
    home.closeConnection(QStringLiteral("secondConnection"));
    ASSERT_TRUE(archived.ok) << archived.error.toStdString();
    EXPECT_EQ(QDir(folder).entryList(QDir::Files),
              QStringList{QStringLiteral("kasomir-2024-03-05-070809.db")});
    EXPECT_EQ(archived.database, location.displayName());
    QString error;
    EXPECT_TRUE(IsValidArchive(archived.file, location, &error)) << error.toStdString();
    EXPECT_EQ(NewestArchive(folder), archived.file);

    QSqlQuery q(App().db());
    ASSERT_TRUE(q.exec(QStringLiteral("DELETE FROM Documents")));
    AddDocument(App().db(), QStringLiteral("Po kopii"), 1);
    const ArchiveOutcome restored = RestoreDatabase(archived.file, location);
    ASSERT_TRUE(restored.ok) << restored.error.toStdString();
    EXPECT_EQ(DocumentNames(App().db()), before);
    // The keys go on after the restored ones.
    AddDocument(App().db(), QStringLiteral("Nowy"), 3);

    ASSERT_FALSE(restored.previous.isEmpty());
    EXPECT_TRUE(IsValidArchive(restored.previous, location, &error)) << error.toStdString();
    const ArchiveOutcome undone = RestoreDatabase(restored.previous, location);
    ASSERT_TRUE(undone.ok) << undone.error.toStdString();
    EXPECT_EQ(DocumentNames(App().db()), QStringList{QStringLiteral("Po kopii=1")});
}

// A server that does not answer: the message names it, no file is left, nothing is restored.
TEST(ArchiveRoutines, AServerThatDoesNotAnswerLeavesNoFile)
{
    TempHome home(QStringLiteral("Dom"));
    ASSERT_TRUE(home.ok()) << home.error().toStdString();
    QTemporaryDir nowhere;
    DatabaseLocation location;
    location.engine = DatabaseEngine::PostgreSql;
    location.host = nowhere.path(); // a socket folder without a server
    location.port = 5999;
    location.name = QStringLiteral("brak");
    location.password = QStringLiteral("tajne");
    QTemporaryDir target;
    const ArchiveOutcome archived = ArchiveDatabase(location, target.path());
    EXPECT_FALSE(archived.ok);
    EXPECT_TRUE(archived.error.contains(location.displayName())) << archived.error.toStdString();
    EXPECT_FALSE(archived.error.contains(QStringLiteral("tajne")));
    EXPECT_TRUE(QDir(target.path()).entryList(QDir::Files).isEmpty());

    // A file of the SQLite engine is no copy for a server.
    const QString file = target.filePath(QStringLiteral("kasomir-2024-01-01-000000.db"));
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray("SQLite format 3\0", 16) + QByteArray(4080, '\0'));
    }
    const ArchiveOutcome restored = RestoreDatabase(file, location);
    EXPECT_FALSE(restored.ok);
    EXPECT_TRUE(restored.previous.isEmpty());
    EXPECT_TRUE(restored.error.contains(QStringLiteral("database copy"))) << restored.error.toStdString();
}
