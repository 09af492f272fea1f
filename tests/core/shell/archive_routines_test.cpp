#include "core/shell/archive_routines.h"
#include "datastore/app_context.h"
#include "datastore/database_routines.h"
#include "datastore/settings_file.h"

#include "support/temp_home.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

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
    EXPECT_EQ(ArchiveFileName(QDateTime(QDate(2024, 3, 5), QTime(7, 8, 9))), QStringLiteral("kasomir-2024-03-05-070809.db"));
}

TEST(ArchiveRoutines, BackupAndRestoreRoundTrip)
{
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
    ASSERT_TRUE(OpenDatabase(App().connectionName, home.databaseFile(), false, &error)) << error.toStdString();
    EXPECT_EQ(DocumentNames(App().db()), before);

    // The safety copy holds the data before the restore.
    ASSERT_TRUE(OpenDatabase(QStringLiteral("safety"), home.databaseFile() + QStringLiteral(".przed-odtworzeniem"),
                             true, &error));
    EXPECT_EQ(DocumentNames(QSqlDatabase::database(QStringLiteral("safety"))),
              QStringList{QStringLiteral("Po kopii=1")});
    CloseDatabase(QStringLiteral("safety"));
}

TEST(ArchiveRoutines, BackupWhileAnotherConnectionWrites)
{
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
    EXPECT_EQ(DocumentNames(QSqlDatabase::database(QStringLiteral("copy"))), QStringList{QStringLiteral("A=1")});
    CloseDatabase(QStringLiteral("copy"));
}

TEST(ArchiveRoutines, RefusesWhatIsNoBackup)
{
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
    EXPECT_EQ(ReadSetting(QStringLiteral("Backup"), QStringLiteral("prgmBackupArchive")), QStringLiteral("2024-02-29"));
}
