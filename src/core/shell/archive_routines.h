#pragma once
// The backup copy of the database and its restoring, shared by the archiving tool and kasomir-cli.
// The copy is made with SQLite's online backup, so it is consistent even while another program
// writes; it is a single self-contained file (no write-ahead log beside it).

#include <QDateTime>
#include <QString>

struct DatabaseLocation;

struct ArchiveOutcome {
    bool ok = false;
    QString file;         // the copy written (archive) or the copy read (restore)
    QString error;        // the engine's or the file system's text on failure
    bool damaged = false; // the database failed its check: no copy was written (offer NewestArchive)
    QString database;     // what was saved or restored: the file, or "serwer HOST, baza NAME"
    QString previous;     // restore: the copy of the data as they were before it
};

// The name of a copy made at a moment: "kasomir-YYYY-MM-DD-hhmmss.db".
QString ArchiveFileName(const QDateTime &moment);
// Writes a copy of the database file into a folder (created when missing). The copy is first
// written under a temporary name, checked, then renamed, so a failed run leaves no half file;
// the temporary files of earlier killed runs are removed first. The database is checked first
// (PRAGMA quick_check): a damaged one is not copied (damaged set). Files are 0600, folders 0700.
ArchiveOutcome ArchiveDatabase(const QString &databaseFile, const QString &targetFolder,
                               const QDateTime &moment = QDateTime::currentDateTime());
// The newest copy "kasomir-*.db" of the folder (by the moment in its name); empty when none.
QString NewestArchive(const QString &folder);
// The text shown when the database failed its check: the file, the findings, and either the
// question whether to restore the newest copy or (none known) the way to restore one.
QString DamagedDatabaseQuestion(const QString &databaseFile, const QString &damage, const QString &newest);
// Checks that a file is a sound copy of this program's database (opens, passes the engine's check,
// holds the table Documents); the reason in error otherwise.
bool IsValidArchive(const QString &file, QString *error);
// Puts a copy back over the database file. The current data are first saved beside the database as
// databaseFile + ".przed-odtworzeniem" so a mistaken restore can be undone.
ArchiveOutcome RestoreDatabase(const QString &archiveFile, const QString &databaseFile);
// The same for the configured database (ConfiguredDatabase): the file as above, or on a PostgreSQL
// server a dump by pg_dump --format=custom under the same name (the password only from libpq's
// files or the environment, never in the arguments). The restore on a server first dumps the
// current data into the database folder (the copy in previous), then pg_restore --clean --if-exists
// --single-transaction puts the copy back: all of it or nothing.
ArchiveOutcome ArchiveDatabase(const DatabaseLocation &location, const QString &targetFolder,
                               const QDateTime &moment = QDateTime::currentDateTime());
ArchiveOutcome RestoreDatabase(const QString &archiveFile, const DatabaseLocation &location);
bool IsValidArchive(const QString &file, const DatabaseLocation &location, QString *error);
// Records the day of the last backup ("prgmBackupArchive" of section "Backup" of the settings file).
bool RecordBackupDate(const QDate &day);
