#include "archive_routines.h"

#include "common/file_routines.h"
#include "common/folder_routines.h"
#include "common/log_routines.h"
#include "datastore/database_location.h"
#include "datastore/database_routines.h"
#include "datastore/settings_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

#include <sqlite3.h>

namespace
{

// A connection of the engine closed on every path.
struct Handle {
    sqlite3 *db = nullptr;
    ~Handle()
    {
        if (db)
            sqlite3_close_v2(db);
    }
    QString error() const
    {
        return db ? QString::fromUtf8(sqlite3_errmsg(db)) : QStringLiteral("brak pamięci");
    }
};

bool Open(Handle &h, const QString &path, int flags, QString *error)
{
    const int rc = sqlite3_open_v2(QFile::encodeName(path).constData(), &h.db, flags, nullptr);
    if (rc != SQLITE_OK) {
        if (error)
            *error = h.error();
        return false;
    }
    sqlite3_busy_timeout(h.db, kBusyTimeoutMs);
    return true;
}

bool Exec(Handle &h, const char *sql, QString *error)
{
    char *message = nullptr;
    const int rc = sqlite3_exec(h.db, sql, nullptr, nullptr, &message);
    if (rc != SQLITE_OK) {
        if (error)
            *error = message ? QString::fromUtf8(message) : h.error();
        sqlite3_free(message);
        return false;
    }
    return true;
}

// Copies every page of the main database of "from" into "to".
bool CopyPages(Handle &from, Handle &to, QString *error)
{
    sqlite3_backup *backup = sqlite3_backup_init(to.db, "main", from.db, "main");
    if (!backup) {
        if (error)
            *error = to.error();
        return false;
    }
    int rc = SQLITE_OK;
    do {
        rc = sqlite3_backup_step(backup, -1);
        if (rc == SQLITE_BUSY || rc == SQLITE_LOCKED)
            sqlite3_sleep(50);
    } while (rc == SQLITE_OK || rc == SQLITE_BUSY || rc == SQLITE_LOCKED);
    sqlite3_backup_finish(backup);
    if (rc != SQLITE_DONE) {
        if (error)
            *error = QString::fromUtf8(sqlite3_errstr(rc));
        return false;
    }
    return true;
}

bool QuickCheck(Handle &h, QString *error)
{
    sqlite3_stmt *stmt = nullptr;
    if (sqlite3_prepare_v2(h.db, "PRAGMA quick_check", -1, &stmt, nullptr) != SQLITE_OK) {
        if (error)
            *error = h.error();
        return false;
    }
    bool ok = false;
    if (sqlite3_step(stmt) == SQLITE_ROW) {
        const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(stmt, 0));
        ok = text && qstrcmp(text, "ok") == 0;
        if (!ok && error)
            *error = QString::fromUtf8(text ? text : "quick_check");
    } else if (error) {
        *error = h.error();
    }
    sqlite3_finalize(stmt);
    return ok;
}

bool HasTable(Handle &h, const char *table)
{
    sqlite3_stmt *stmt = nullptr;
    if (sqlite3_prepare_v2(h.db, "SELECT 1 FROM sqlite_master WHERE type='table' AND name=?", -1, &stmt,
                           nullptr) != SQLITE_OK)
        return false;
    sqlite3_bind_text(stmt, 1, table, -1, SQLITE_STATIC);
    const bool found = sqlite3_step(stmt) == SQLITE_ROW;
    sqlite3_finalize(stmt);
    return found;
}

// Writes a self-contained copy of "source" at "target" through a temporary file.
bool WriteCopy(const QString &source, const QString &target, QString *error)
{
    const QString temporary = target + QStringLiteral(".tmp");
    QFile::remove(temporary);
    // Private from the first byte: SQLite keeps the mode of a file that is there.
    CreatePrivateFile(temporary);
    bool copied = false;
    {
        Handle from;
        Handle to;
        copied = Open(from, source, SQLITE_OPEN_READONLY, error) &&
                 Open(to, temporary, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, error) &&
                 CopyPages(from, to, error) && Exec(to, "PRAGMA journal_mode=DELETE", error) &&
                 QuickCheck(to, error);
    }
    if (!copied) {
        QFile::remove(temporary);
        return false;
    }
    MakePrivate(temporary);
    QFile::remove(target);
    if (!QFile::rename(temporary, target)) {
        if (error)
            *error = QStringLiteral("Nie można zapisać pliku %1").arg(QDir::toNativeSeparators(target));
        QFile::remove(temporary);
        return false;
    }
    return true;
}

// --- The server: PostgreSQL's own dump and restore programs ---------------------------------

// A dump file of pg_dump --format=custom begins so.
constexpr char kDumpSignature[] = "PGDMP";

struct ToolRun {
    bool ok = false;
    QString output;
    QString error;
};

// Runs one of libpq's tools on the server of the location: the connection in arguments and PG*
// variables (a password only from the location's environment URL, as PGPASSWORD, never as an
// argument), no prompt for a password (a batch would hang on it).
ToolRun RunServerTool(const QString &tool, const DatabaseLocation &location, QStringList args)
{
    ToolRun run;
    const QString program = QStandardPaths::findExecutable(tool);
    if (program.isEmpty()) {
        run.error = QStringLiteral("Brak programu %1; zainstaluj pakiet postgresql-client, aby zapisywać i "
                                   "odtwarzać kopie bazy danych na serwerze (%2).")
                        .arg(tool, location.displayName());
        return run;
    }
    QStringList connection{QStringLiteral("--no-password")};
    if (!location.host.isEmpty())
        connection << QStringLiteral("--host=") + location.host;
    if (location.port > 0)
        connection << QStringLiteral("--port=") + QString::number(location.port);
    if (!location.user.isEmpty())
        connection << QStringLiteral("--username=") + location.user;
    if (!location.name.isEmpty())
        connection << QStringLiteral("--dbname=") + location.name;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("PGAPPNAME"), QStringLiteral("kasomir-archive"));
    env.insert(QStringLiteral("PGCONNECT_TIMEOUT"), QString::number(location.connectTimeout));
    // Other machines' programs holding a table make the restore fail after the programs' own
    // busy time-out instead of waiting for ever.
    const QString options = env.value(QStringLiteral("PGOPTIONS"));
    env.insert(
        QStringLiteral("PGOPTIONS"),
        QString(options + QStringLiteral(" -c lock_timeout=") + QString::number(kBusyTimeoutMs)).trimmed());
    if (!location.sslMode.isEmpty())
        env.insert(QStringLiteral("PGSSLMODE"), location.sslMode);
    if (!location.service.isEmpty())
        env.insert(QStringLiteral("PGSERVICE"), location.service);
    if (!location.password.isEmpty())
        env.insert(QStringLiteral("PGPASSWORD"), location.password);
    // Files are named by absolute paths (a name beginning with "-" is then never an option).
    QProcess process;
    process.setProcessEnvironment(env);
    process.start(program, connection + args);
    if (!process.waitForStarted(30000) || !process.waitForFinished(-1)) {
        run.error = QStringLiteral("Uruchomienie programu %1 nie powiodło się.").arg(tool);
        return run;
    }
    run.output = QString::fromUtf8(process.readAllStandardOutput());
    const QString errors = QString::fromUtf8(process.readAllStandardError()).trimmed();
    run.ok = process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
    if (!run.ok)
        run.error = QStringLiteral("Program %1 zakończył się błędem (%2): %3")
                        .arg(tool, location.displayName(),
                             errors.isEmpty() ? QStringLiteral("kod %1").arg(process.exitCode()) : errors);
    return run;
}

// A dump of the database written under a temporary name, read back, then renamed.
bool WriteServerDump(const DatabaseLocation &location, const QString &target, QString *error)
{
    const QString temporary = target + QStringLiteral(".tmp");
    QFile::remove(temporary);
    CreatePrivateFile(temporary);
    ToolRun run = RunServerTool(QStringLiteral("pg_dump"), location,
                                {QStringLiteral("--format=custom"),
                                 QStringLiteral("--lock-wait-timeout=") + QString::number(kBusyTimeoutMs),
                                 QStringLiteral("--file=") + temporary});
    if (run.ok)
        run = RunServerTool(QStringLiteral("pg_restore"), DatabaseLocation(),
                            {QStringLiteral("--list"), QFileInfo(temporary).absoluteFilePath()});
    if (!run.ok) {
        *error = run.error;
        QFile::remove(temporary);
        return false;
    }
    MakePrivate(temporary);
    QFile::remove(target);
    if (!QFile::rename(temporary, target)) {
        *error = QStringLiteral("Nie można zapisać pliku %1").arg(QDir::toNativeSeparators(target));
        QFile::remove(temporary);
        return false;
    }
    return true;
}

bool IsValidServerArchive(const QString &file, QString *error)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("Nie odnaleziono pliku %1").arg(QDir::toNativeSeparators(file));
        return false;
    }
    if (f.read(sizeof kDumpSignature - 1) != QByteArray(kDumpSignature)) {
        *error = QStringLiteral("Plik nie jest kopią zapasową bazy danych na serwerze (pg_dump); kopię pliku "
                                "bazy przenosi na serwer polecenie kasomir-cli database copy");
        return false;
    }
    const ToolRun run = RunServerTool(QStringLiteral("pg_restore"), DatabaseLocation(),
                                      {QStringLiteral("--list"), QFileInfo(file).absoluteFilePath()});
    if (!run.ok) {
        *error = run.error;
        return false;
    }
    if (!run.output.contains(QStringLiteral(" TABLE public documents "), Qt::CaseInsensitive)) {
        *error = QStringLiteral("Plik nie jest kopią zapasową danych programu Kasomir");
        return false;
    }
    return true;
}

// The copy a restore reads. Restoring the safety copy of an earlier restore must not read it after
// the current data were saved in its place: it is then read from a private copy of its own,
// removed when the restore ends.
class RestoreSource
{
public:
    RestoreSource(const QString &archiveFile, const QString &safety) : m_path(archiveFile)
    {
        if (QFileInfo(archiveFile).canonicalFilePath() != QFileInfo(safety).canonicalFilePath())
            return;
        m_aside = safety + QStringLiteral(".odtwarzana");
        QFile::remove(m_aside);
        if (CreatePrivateFile(m_aside) && QFile::remove(m_aside) && QFile::copy(archiveFile, m_aside)) {
            MakePrivate(m_aside);
            m_path = m_aside;
        } else {
            m_failed = true;
        }
    }
    ~RestoreSource()
    {
        if (!m_aside.isEmpty())
            QFile::remove(m_aside);
    }
    RestoreSource(const RestoreSource &) = delete;
    RestoreSource &operator=(const RestoreSource &) = delete;
    bool ok(QString *error) const
    {
        if (m_failed)
            *error = QStringLiteral("Nie można zapisać pliku %1").arg(QDir::toNativeSeparators(m_aside));
        return !m_failed;
    }
    QString path() const { return m_path; }

private:
    QString m_path;
    QString m_aside;
    bool m_failed = false;
};

} // namespace

QString ArchiveFileName(const QDateTime &moment)
{
    return QStringLiteral("kasomir-") + moment.toString(QStringLiteral("yyyy-MM-dd-HHmmss")) +
           QStringLiteral(".db");
}

ArchiveOutcome ArchiveDatabase(const QString &databaseFile, const QString &targetFolder,
                               const QDateTime &moment)
{
    ArchiveOutcome outcome;
    if (!QFileInfo(databaseFile).isFile()) {
        outcome.error =
            QStringLiteral("Nie odnaleziono bazy danych %1").arg(QDir::toNativeSeparators(databaseFile));
        return outcome;
    }
    if (targetFolder.trimmed().isEmpty() || !EnsureFolder(targetFolder)) {
        outcome.error =
            QStringLiteral("Nie można utworzyć folderu %1").arg(QDir::toNativeSeparators(targetFolder));
        return outcome;
    }
    const QString target = QDir(targetFolder).absoluteFilePath(ArchiveFileName(moment));
    if (QFileInfo(target).canonicalFilePath() == QFileInfo(databaseFile).canonicalFilePath() &&
        QFileInfo::exists(target)) {
        outcome.error = QStringLiteral("Kopia nie może zastąpić bazy danych");
        return outcome;
    }
    // Copies of a killed run are as large as the database: they go before the next one is written.
    const QFileInfoList stale =
        QDir(targetFolder).entryInfoList({QStringLiteral("kasomir-*.db.tmp")}, QDir::Files);
    for (const QFileInfo &file : stale) {
        if (QFile::remove(file.absoluteFilePath()))
            WriteLog(QStringLiteral("ArchiveDatabase: stale temporary copy removed: ") +
                     file.absoluteFilePath());
    }
    // A damaged database is not copied over the good copies of earlier days.
    QString damage;
    if (!QuickCheckDatabase(databaseFile, &damage)) {
        outcome.damaged = true;
        outcome.error = DamagedDatabaseText(
            QDir::toNativeSeparators(databaseFile),
            QStringLiteral("jest uszkodzony (%1); kopia nie została zapisana.").arg(damage));
        return outcome;
    }
    outcome.ok = WriteCopy(databaseFile, target, &outcome.error);
    if (outcome.ok)
        outcome.file = target;
    return outcome;
}

QString DamagedDatabaseQuestion(const QString &databaseFile, const QString &damage, const QString &newest)
{
    const QString head = QStringLiteral("Baza danych %1 jest uszkodzona (%2).\n\n")
                             .arg(QDir::toNativeSeparators(databaseFile), damage);
    if (newest.isEmpty())
        return head +
               QStringLiteral("Nie odnaleziono kopii zapasowej. Zamknij program i odtwórz dane z kopii "
                              "zapasowej narzędziem kasomir-archive (kasomir-archive /restore).");
    return head +
           QStringLiteral("Odtworzyć dane z najnowszej kopii zapasowej?\n\n%1\n\nProgram zostanie zamknięty, "
                          "a narzędzie kasomir-archive odtworzy dane; bieżący plik zostanie zachowany obok.")
               .arg(QDir::toNativeSeparators(newest));
}

QString NewestArchive(const QString &folder)
{
    // The names sort as their moments do.
    const QStringList names =
        QDir(folder).entryList({QStringLiteral("kasomir-????-??-??-??????.db")}, QDir::Files, QDir::Name);
    return names.isEmpty() ? QString() : QDir(folder).absoluteFilePath(names.last());
}

bool IsValidArchive(const QString &file, QString *error)
{
    if (!QFileInfo(file).isFile()) {
        if (error)
            *error = QStringLiteral("Nie odnaleziono pliku %1").arg(QDir::toNativeSeparators(file));
        return false;
    }
    Handle h;
    if (!Open(h, file, SQLITE_OPEN_READONLY, error))
        return false;
    if (!QuickCheck(h, error))
        return false;
    if (!HasTable(h, "Documents")) {
        if (error)
            *error = QStringLiteral("Plik nie jest kopią zapasową danych programu Kasomir");
        return false;
    }
    return true;
}

ArchiveOutcome RestoreDatabase(const QString &archiveFile, const QString &databaseFile)
{
    ArchiveOutcome outcome;
    outcome.file = archiveFile;
    if (!IsValidArchive(archiveFile, &outcome.error))
        return outcome;
    if (QFileInfo(archiveFile).canonicalFilePath() == QFileInfo(databaseFile).canonicalFilePath()) {
        outcome.error = QStringLiteral("Wybrany plik jest bieżącą bazą danych");
        return outcome;
    }
    const RestoreSource source(archiveFile, databaseFile + QStringLiteral(".przed-odtworzeniem"));
    if (!source.ok(&outcome.error))
        return outcome;
    if (QFileInfo(databaseFile).isFile()) {
        const QString safety = databaseFile + QStringLiteral(".przed-odtworzeniem");
        QString damage;
        if (QuickCheckDatabase(databaseFile, &damage)) {
            if (!WriteCopy(databaseFile, safety, &outcome.error))
                return outcome;
        } else {
            // A damaged file cannot be copied page by page; its bytes are kept as they are, then
            // the copy goes into a new file in its place.
            WriteLog(QStringLiteral("RestoreDatabase: damaged database kept as ") + safety +
                     QStringLiteral(": ") + damage);
            QFile::remove(safety);
            if (!QFile::copy(databaseFile, safety)) {
                outcome.error =
                    QStringLiteral("Nie można zapisać pliku %1").arg(QDir::toNativeSeparators(safety));
                return outcome;
            }
            MakePrivate(safety);
            for (const QString &side : {QStringLiteral("-wal"), QStringLiteral("-shm")}) {
                if (QFileInfo::exists(databaseFile + side)) {
                    QFile::remove(safety + side);
                    QFile::copy(databaseFile + side, safety + side);
                    QFile::remove(databaseFile + side);
                }
            }
            QFile::remove(databaseFile);
            CreatePrivateFile(databaseFile);
        }
    } else {
        EnsureFolder(QFileInfo(databaseFile).absolutePath());
        CreatePrivateFile(databaseFile);
    }
    Handle from;
    if (!Open(from, source.path(), SQLITE_OPEN_READONLY, &outcome.error))
        return outcome;
    Handle to;
    if (!Open(to, databaseFile, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, &outcome.error))
        return outcome;
    // The backup writes the pages in one transaction of the target: either all or none.
    if (!CopyPages(from, to, &outcome.error))
        return outcome;
    // The programs open the database in write-ahead mode.
    Exec(to, "PRAGMA journal_mode=WAL", nullptr);
    outcome.ok = QuickCheck(to, &outcome.error);
    MakeDatabasePrivate(databaseFile);
    return outcome;
}

bool RecordBackupDate(const QDate &day)
{
    return WriteSetting(QStringLiteral("Backup"), QStringLiteral("prgmBackupArchive"),
                        day.toString(Qt::ISODate));
}

ArchiveOutcome ArchiveDatabase(const DatabaseLocation &location, const QString &targetFolder,
                               const QDateTime &moment)
{
    if (!location.isServer()) {
        ArchiveOutcome outcome = ArchiveDatabase(location.file, targetFolder, moment);
        outcome.database = location.file;
        return outcome;
    }
    ArchiveOutcome outcome;
    outcome.database = location.displayName();
    if (targetFolder.trimmed().isEmpty() || !EnsureFolder(targetFolder)) {
        outcome.error =
            QStringLiteral("Nie można utworzyć folderu %1").arg(QDir::toNativeSeparators(targetFolder));
        return outcome;
    }
    const QString target = QDir(targetFolder).absoluteFilePath(ArchiveFileName(moment));
    const QFileInfoList stale =
        QDir(targetFolder).entryInfoList({QStringLiteral("kasomir-*.db.tmp")}, QDir::Files);
    for (const QFileInfo &file : stale)
        if (QFile::remove(file.absoluteFilePath()))
            WriteLog(QStringLiteral("ArchiveDatabase: stale temporary copy removed: ") +
                     file.absoluteFilePath());
    outcome.ok = WriteServerDump(location, target, &outcome.error);
    if (outcome.ok)
        outcome.file = target;
    return outcome;
}

bool IsValidArchive(const QString &file, const DatabaseLocation &location, QString *error)
{
    QString text;
    const bool ok = location.isServer() ? IsValidServerArchive(file, &text) : IsValidArchive(file, &text);
    if (!ok && error)
        *error = text;
    return ok;
}

ArchiveOutcome RestoreDatabase(const QString &archiveFile, const DatabaseLocation &location)
{
    if (!location.isServer()) {
        ArchiveOutcome outcome = RestoreDatabase(archiveFile, location.file);
        outcome.database = location.file;
        if (QFileInfo::exists(location.file + QStringLiteral(".przed-odtworzeniem")))
            outcome.previous = location.file + QStringLiteral(".przed-odtworzeniem");
        return outcome;
    }
    ArchiveOutcome outcome;
    outcome.file = archiveFile;
    outcome.database = location.displayName();
    if (!IsValidServerArchive(archiveFile, &outcome.error))
        return outcome;
    // The data as they are now, so a mistaken restore can be undone.
    const QString previous = DatabaseFolder() + QStringLiteral("kasomir-serwer.db.przed-odtworzeniem");
    const RestoreSource source(archiveFile, previous);
    if (!source.ok(&outcome.error))
        return outcome;
    if (!EnsureFolder(DatabaseFolder()) || !WriteServerDump(location, previous, &outcome.error))
        return outcome;
    outcome.previous = previous;
    const ToolRun run =
        RunServerTool(QStringLiteral("pg_restore"), location,
                      {QStringLiteral("--clean"), QStringLiteral("--if-exists"),
                       QStringLiteral("--single-transaction"), QStringLiteral("--no-owner"),
                       QStringLiteral("--no-privileges"), QFileInfo(source.path()).absoluteFilePath()});
    outcome.ok = run.ok;
    outcome.error = run.error;
    return outcome;
}
