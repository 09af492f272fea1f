// The data folder holds a household's finances: folders 0700 and files 0600 whatever the umask,
// older files tightened on start; backups leave no stale temporary copies and never copy a
// damaged database.
#include "common/log_routines.h"
#include "core/shell/archive_routines.h"
#include "core/shell/start_page_routines.h"
#include "datastore/app_context.h"
#include "datastore/database_routines.h"
#include "datastore/settings_file.h"

#include "support/scripted_prompt.h"
#include "support/temp_home.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlQuery>
#include <gtest/gtest.h>

#include <sys/stat.h>

namespace
{

int modeOf(const QString &path)
{
    struct stat st;
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? int(st.st_mode & 0777) : -1;
}

class Umask022 : public ::testing::Test
{
protected:
    void SetUp() override { m_old = ::umask(022); }
    void TearDown() override { ::umask(m_old); }
    mode_t m_old = 0;
};

} // namespace

TEST_F(Umask022, EveryFileOfTheDataFolderIsPrivate)
{
    TempHome home(QStringLiteral("Test"), false);
    QDir(home.sharedFolder()).removeRecursively();
    OpenLogAt(home.path() + QStringLiteral("20240101000000.log"));
    ScriptedPrompt prompt;
    QString error;
    ASSERT_TRUE(ConnectKasomirDatabase(&error)) << error.toStdString();
    {
        QSqlQuery q(App().db());
        ASSERT_TRUE(q.exec(QStringLiteral("INSERT INTO Intervals (IWN, IDT) VALUES ('Test', '2024-01-01')")));
    }
    ASSERT_TRUE(
        WriteSetting(QStringLiteral("Backup"), QStringLiteral("prgmBackupAutostart"), QStringLiteral("1")));
    ASSERT_TRUE(
        WriteStartPageFile(home.path() + QStringLiteral("internet/default.htm"), {QStringLiteral("<p>")}));
    const ArchiveOutcome backup = ArchiveDatabase(home.databaseFile(), home.path() + QStringLiteral("kopie"));
    ASSERT_TRUE(backup.ok) << backup.error.toStdString();
    CloseLog();

    EXPECT_EQ(modeOf(home.sharedFolder()), 0700);
    EXPECT_EQ(modeOf(home.path() + QStringLiteral("internet")), 0700);
    EXPECT_EQ(modeOf(home.path() + QStringLiteral("kopie")), 0700);
    for (const QString &file :
         QStringList{home.databaseFile(), home.databaseFile() + QStringLiteral("-wal"),
                     home.databaseFile() + QStringLiteral("-shm"), home.settingsFile(),
                     home.path() + QStringLiteral("20240101000000.log"),
                     home.path() + QStringLiteral("internet/default.htm"), backup.file}) {
        SCOPED_TRACE(file.toStdString());
        EXPECT_EQ(modeOf(file), 0600);
    }
}

TEST_F(Umask022, OlderFilesAreTightenedOnStartWithALogLine)
{
    TempHome home(QStringLiteral("Test"));
    ASSERT_TRUE(home.ok());
    CloseDatabase(App().connectionName);
    const QString log = home.path() + QStringLiteral("20240101000000.log");
    QFile(log).open(QIODevice::WriteOnly);
    QFile(home.settingsFile()).open(QIODevice::WriteOnly);
    ASSERT_TRUE(QDir().mkpath(home.path() + QStringLiteral("internet")));
    for (const QString &file : QStringList{home.databaseFile(), home.settingsFile(), log})
        ::chmod(QFile::encodeName(file).constData(), 0644);
    ::chmod(QFile::encodeName(home.sharedFolder()).constData(), 0755);
    ::chmod(QFile::encodeName(home.path() + QStringLiteral("internet")).constData(), 0755);

    // A file of the user's own beside the data (KASOMIR_HOME may be any folder) is left alone.
    const QString own = home.path() + QStringLiteral("notatki.txt");
    QFile(own).open(QIODevice::WriteOnly);
    ::chmod(QFile::encodeName(own).constData(), 0644);

    OpenLogAt(log);
    QString error;
    ASSERT_TRUE(ConnectDatabase(&error)) << error.toStdString();
    EXPECT_EQ(modeOf(own), 0644);
    CloseLog();
    EXPECT_EQ(modeOf(home.databaseFile()), 0600);
    EXPECT_EQ(modeOf(home.settingsFile()), 0600);
    EXPECT_EQ(modeOf(log), 0600);
    EXPECT_EQ(modeOf(home.sharedFolder()), 0700);
    EXPECT_EQ(modeOf(home.path() + QStringLiteral("internet")), 0700);
    QFile file(log);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(file.readAll());
    EXPECT_TRUE(text.contains(QStringLiteral("TightenPrivateFolder: ") + home.databaseFile() +
                              QStringLiteral(" mode 644 -> 600")))
        << text.toStdString();
}

TEST(Backup, StaleTemporaryCopiesGoAndADamagedDatabaseIsNotCopied)
{
    SQLITE_ONLY_TEST();
    TempHome home(QStringLiteral("Test"));
    ASSERT_TRUE(home.ok());
    const QString folder = home.path() + QStringLiteral("kopie/");
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString stale = folder + QStringLiteral("kasomir-2024-01-01-120000.db.tmp");
    {
        QFile f(stale);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(100000, 'x'));
    }
    const QString unrelated = folder + QStringLiteral("notatki.tmp");
    QFile(unrelated).open(QIODevice::WriteOnly);
    const ArchiveOutcome first = ArchiveDatabase(home.databaseFile(), folder);
    ASSERT_TRUE(first.ok) << first.error.toStdString();
    EXPECT_FALSE(QFile::exists(stale));
    EXPECT_TRUE(QFile::exists(unrelated)); // only the backup's own leftovers
    EXPECT_EQ(NewestArchive(folder), first.file);

    // Pages of a table overwritten behind a sound header: the check before the backup finds it.
    {
        QSqlQuery q(App().db());
        ASSERT_TRUE(q.exec(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)")));
    }
    CloseDatabase(App().connectionName);
    QFile db(home.databaseFile());
    ASSERT_TRUE(db.open(QIODevice::ReadWrite));
    const qint64 size = db.size();
    ASSERT_TRUE(db.seek(4096));
    db.write(QByteArray(int(size - 4096), char(0x5a)));
    db.close();
    const ArchiveOutcome second =
        ArchiveDatabase(home.databaseFile(), folder, QDateTime(QDate(2030, 1, 1), QTime(12, 0)));
    EXPECT_FALSE(second.ok);
    EXPECT_TRUE(second.damaged);
    EXPECT_TRUE(second.error.contains(QStringLiteral("kasomir-archive /restore")))
        << second.error.toStdString();
    EXPECT_EQ(NewestArchive(folder), first.file); // the good copy stays the newest

    // The newest copy goes back over the damaged file, whose bytes are kept beside it.
    QFile damaged(home.databaseFile());
    ASSERT_TRUE(damaged.open(QIODevice::ReadOnly));
    const QByteArray damagedBytes = damaged.readAll();
    damaged.close();
    const ArchiveOutcome restored = RestoreDatabase(NewestArchive(folder), home.databaseFile());
    ASSERT_TRUE(restored.ok) << restored.error.toStdString();
    QString findings;
    EXPECT_TRUE(QuickCheckDatabase(home.databaseFile(), &findings)) << findings.toStdString();
    QFile kept(home.databaseFile() + QStringLiteral(".przed-odtworzeniem"));
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), damagedBytes);
}
