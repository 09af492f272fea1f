#include "database_routines.h"

#include "app_context.h"
#include "database_location.h"
#include "holder_name_upgrade.h"
#include "profile_routines.h"
#include "settings_file.h"
#include "sql_dialect.h"
#include "transaction_guard.h"

#include "common/file_routines.h"
#include "common/folder_routines.h"
#include "common/log_routines.h"
#include "common/message_routines.h"
#include "common/money.h"

#include <QCollator>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLocale>
#include <QRegularExpression>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QThread>

#include <sqlite3.h>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{

QString errorText(const QSqlError &error)
{
    QString text = error.text().trimmed();
    return text.isEmpty() ? QStringLiteral("nieznany błąd bazy danych") : text;
}

void setError(QString *error, const QString &text)
{
    if (error)
        *error = text;
}

// --- SQL functions on the raw SQLite handle ------------------------------------------------

// UPPER and LOWER over the whole of Unicode. They run once per row of a name search over every
// document, so they work on the stored UTF-8 itself: ASCII byte by byte, and the characters of two
// bytes (Polish and the other Latin, Greek and Cyrillic letters) through a table made once from
// QString's own mapping. Text with longer characters, or with a character whose mapping is not a
// single two-byte character (as "ß" -> "SS"), goes through QString as a whole, so the result is
// always QString::toUpper / toLower of the text.
struct CaseTable {
    char16_t upper[0x800];
    char16_t lower[0x800]; // 0: no single two-byte mapping
    CaseTable()
    {
        for (char16_t c = 0x80; c < 0x800; ++c) {
            const QString u = QString(QChar(c)).toUpper();
            const QString l = QString(QChar(c)).toLower();
            upper[c] = u.size() == 1 && u.at(0).unicode() >= 0x80 && u.at(0).unicode() < 0x800
                           ? u.at(0).unicode()
                           : 0;
            lower[c] = l.size() == 1 && l.at(0).unicode() >= 0x80 && l.at(0).unicode() < 0x800
                           ? l.at(0).unicode()
                           : 0;
        }
    }
};

const CaseTable &caseTable()
{
    static const CaseTable table;
    return table;
}

// The mapped UTF-8 into out (room for bytes); false when the text needs QString.
bool mapUtf8(const unsigned char *text, int bytes, bool upper, char *out)
{
    const CaseTable &table = caseTable();
    for (int i = 0; i < bytes;) {
        const unsigned char c = text[i];
        if (c < 0x80) {
            out[i] = char(upper ? (c >= 'a' && c <= 'z' ? c - 32 : c) : (c >= 'A' && c <= 'Z' ? c + 32 : c));
            ++i;
            continue;
        }
        if ((c & 0xE0) != 0xC0 || i + 1 >= bytes || (text[i + 1] & 0xC0) != 0x80)
            return false;
        const char16_t code = char16_t(((c & 0x1F) << 6) | (text[i + 1] & 0x3F));
        if (code < 0x80)
            return false;
        const char16_t mapped = upper ? table.upper[code] : table.lower[code];
        if (!mapped)
            return false;
        out[i] = char(0xC0 | (mapped >> 6));
        out[i + 1] = char(0x80 | (mapped & 0x3F));
        i += 2;
    }
    return true;
}

void caseMapped(sqlite3_context *context, sqlite3_value *value, bool upper)
{
    if (sqlite3_value_type(value) == SQLITE_NULL) {
        sqlite3_result_null(context);
        return;
    }
    const auto *text = sqlite3_value_text(value);
    const int bytes = sqlite3_value_bytes(value);
    if (!text) {
        sqlite3_result_null(context);
        return;
    }
    // Copied by SQLite into the result's register, whose buffer is kept from row to row.
    char small[256];
    QByteArray large;
    char *out = small;
    if (bytes > int(sizeof small)) {
        large.resize(bytes);
        out = large.data();
    }
    if (mapUtf8(text, bytes, upper, out)) {
        sqlite3_result_text(context, out, bytes, SQLITE_TRANSIENT);
        return;
    }
    const QString source = QString::fromUtf8(reinterpret_cast<const char *>(text), bytes);
    const QByteArray mapped = (upper ? source.toUpper() : source.toLower()).toUtf8();
    sqlite3_result_text(context, mapped.constData(), int(mapped.size()), SQLITE_TRANSIENT);
}

void sqlUpper(sqlite3_context *context, int, sqlite3_value **argv)
{
    caseMapped(context, argv[0], true);
}

void sqlLower(sqlite3_context *context, int, sqlite3_value **argv)
{
    caseMapped(context, argv[0], false);
}

// amount_pln(value, factor): a stored money value (ten-thousandths) times its currency factor, 0
// counting as 1, rounded to the unit halves to even, so totals add up exactly per document.
void sqlAmountPln(sqlite3_context *context, int, sqlite3_value **argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_int64(context, 0);
        return;
    }
    const Money value = Money::fromRaw(sqlite3_value_int64(argv[0]));
    const double factor = sqlite3_value_type(argv[1]) == SQLITE_NULL ? 0.0 : sqlite3_value_double(argv[1]);
    sqlite3_result_int64(context, (factor == 0.0 ? value : value * factor).raw());
}

int polishCompare(void *arg, int length1, const void *text1, int length2, const void *text2)
{
    const auto *collator = static_cast<const QCollator *>(arg);
    const QString a = QString::fromUtf16(static_cast<const char16_t *>(text1), length1 / 2);
    const QString b = QString::fromUtf16(static_cast<const char16_t *>(text2), length2 / 2);
    const int result = collator->compare(a, b);
    return result < 0 ? -1 : (result > 0 ? 1 : 0);
}

void deleteCollator(void *arg)
{
    delete static_cast<QCollator *>(arg);
}

sqlite3 *sqliteHandle(const QSqlDatabase &db)
{
    if (!db.driver())
        return nullptr;
    const QVariant handle = db.driver()->handle();
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0)
        return nullptr;
    return *static_cast<sqlite3 *const *>(handle.data());
}

bool exec(QSqlDatabase &db, const QString &statement, QString *error)
{
    QSqlQuery query(db);
    if (query.exec(statement))
        return true;
    setError(error, errorText(query.lastError()) + QStringLiteral(" [") + statement + u']');
    return false;
}

QString readResource(const QString &path, QString *error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        setError(error, QStringLiteral("Brak pliku ") + path);
        return QString();
    }
    return QString::fromUtf8(file.readAll());
}

// The engine's schema file followed by the indexes both engines share.
QString readSchema(const QSqlDatabase &db, QString *error)
{
    const QString tables = readResource(SqlDialect::schemaResource(db), error);
    const QString indexes = readResource(QStringLiteral(":/schema/indexes.sql"), error);
    return tables.isEmpty() || indexes.isEmpty() ? QString() : tables + u'\n' + indexes;
}

bool isEmptyDatabase(const QSqlDatabase &db)
{
    const QStringList tables = db.tables(QSql::Tables);
    for (const QString &t : tables)
        if (!t.startsWith(QLatin1String("sqlite_")))
            return false;
    return true;
}

bool writeSchemaVersion(QSqlDatabase &db, int version, QString *error)
{
    QSqlQuery query(db);
    if (!query.exec(QStringLiteral("DELETE FROM SchemaVersion"))) {
        setError(error, errorText(query.lastError()));
        return false;
    }
    query.prepare(QStringLiteral("INSERT INTO SchemaVersion (SVN) VALUES (?)"));
    query.addBindValue(version);
    if (!query.exec()) {
        setError(error, errorText(query.lastError()));
        return false;
    }
    return true;
}

// Access passwords of older files are plain text; they become hashes.
bool hashClearPasswords(QSqlDatabase &db, QString *error)
{
    QSqlQuery select(db);
    if (!select.exec(QStringLiteral("SELECT MSN, MSP FROM Managers"))) {
        setError(error, errorText(select.lastError()));
        return false;
    }
    QList<std::pair<QString, QString>> clear;
    while (select.next()) {
        const QString stored = select.value(1).toString();
        if (!stored.trimmed().isEmpty() && !IsPasswordHash(stored))
            clear.append({select.value(0).toString(), stored});
    }
    select.finish();
    for (const auto &[name, password] : clear) {
        QSqlQuery update(db);
        update.prepare(QStringLiteral("UPDATE Managers SET MSP=? WHERE (MSN=?) AND (MSP=?)"));
        update.addBindValue(HashProfilePassword(password));
        update.addBindValue(name);
        update.addBindValue(password);
        if (!update.exec()) {
            setError(error, errorText(update.lastError()));
            return false;
        }
    }
    return true;
}

// Merges the rows of one profile's month stored more than once (the oldest is kept, each removed
// row logged), then the unique index that keeps it so.
bool uniqueIntervals(QSqlDatabase &db, QString *error)
{
    QSqlQuery doubled(db);
    if (!doubled.exec(
            QStringLiteral("SELECT ID, IWN, IDT FROM Intervals i WHERE EXISTS (SELECT 1 FROM Intervals k "
                           "WHERE k.IWN = i.IWN AND k.IDT = i.IDT AND k.ID < i.ID) ORDER BY ID"))) {
        setError(error, errorText(doubled.lastError()));
        return false;
    }
    QList<qint64> ids;
    while (doubled.next()) {
        ids << doubled.value(0).toLongLong();
        WriteLog(
            QStringLiteral("UpgradeSchema: Intervals row %1 (%2, %3) stored twice, merged into the first")
                .arg(doubled.value(0).toString(), doubled.value(1).toString(), doubled.value(2).toString()));
    }
    doubled.finish();
    QSqlQuery remove(db);
    remove.prepare(QStringLiteral("DELETE FROM Intervals WHERE ID=?"));
    for (qint64 id : ids) {
        remove.bindValue(0, id);
        if (!remove.exec()) {
            setError(error, errorText(remove.lastError()));
            return false;
        }
    }
    return exec(db,
                QStringLiteral("CREATE UNIQUE INDEX IF NOT EXISTS idxIntervalsMonth ON Intervals (IWN, IDT)"),
                error);
}

bool validTableName(const QString &name)
{
    static const QRegularExpression identifier(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    return identifier.match(name).hasMatch();
}

// The database folder of the three programs, created when missing.
bool prepareFolder(QString *error)
{
    const QString folder = DatabaseFolder();
    if (folder.isEmpty()) {
        setError(error, QStringLiteral("Nie ustalono folderu bazy danych"));
        return false;
    }
    if (!EnsureFolder(folder)) {
        setError(error, QStringLiteral("Nie można utworzyć folderu bazy danych ") + folder);
        return false;
    }
    return true;
}

// Files of older versions were made under the user's umask (0644, folders 0755).
void tightenDataFiles()
{
    // Only what the programs made themselves: the home may be a folder of the user's own choice
    // (KASOMIR_HOME, a portable copy's program folder) that holds other files too.
    const QString home = DataHomeFolder();
    TightenPrivateFolder(DatabaseFolder());
    TightenPrivateFolder(home + QStringLiteral("internet/"));
    if (home == LocalAppDataFolder() + QStringLiteral("veltaro/kasomir/"))
        MakePrivate(home);
    const QString settings = SettingsFile::defaultPath();
    const QString settingsFolder = QFileInfo(settings).absolutePath() + u'/';
    QStringList files{settings};
    // The logs are named by the moment of their run ("yyyymmddhhnnss.log").
    static const QRegularExpression logName(QStringLiteral("^\\d{14}\\.log$"));
    for (const QString &name : QDir(settingsFolder).entryList({QStringLiteral("*.log")}, QDir::Files))
        if (logName.match(name).hasMatch())
            files << settingsFolder + name;
    const QString backups = ReadSetting(QStringLiteral("Backup"), QStringLiteral("prgmBackupFolder"));
    if (!backups.trimmed().isEmpty())
        for (const QString &name : QDir(backups).entryList({QStringLiteral("kasomir-*.db")}, QDir::Files))
            files << QDir(backups).absoluteFilePath(name);
    for (const QString &file : std::as_const(files))
        if (QFileInfo(file).isFile())
            TightenPrivateFolder(file);
}

bool connectAndInitialize(QString *error, bool createWhenMissing)
{
    tightenDataFiles();
    QString text;
    DatabaseLocation location;
    if (!ConfiguredDatabase(&location, &text)) {
        setError(error, text);
        return false;
    }
    if (location.isServer()) {
        if (!OpenServerDatabase(App().connectionName, location, false, &text) ||
            !InitializeDatabase(App().connectionName, &text)) {
            CloseDatabase(App().connectionName);
            setError(error, text);
            return false;
        }
        return true;
    }
    const QString file = location.file;
    if (!CheckDatabaseFile(file, createWhenMissing, &text)) {
        setError(error, text);
        return false;
    }
    if (!OpenDatabase(App().connectionName, file, false, &text) ||
        !InitializeDatabase(App().connectionName, &text)) {
        CloseDatabase(App().connectionName);
        // Damaged pages behind a sound header: the engine's words alone do not tell the user what to do.
        QString damage;
        if (QFileInfo(file).size() > 0 && !QuickCheckDatabase(file, &damage))
            text = DamagedDatabaseText(file, QStringLiteral("jest uszkodzony (%1).").arg(damage));
        setError(error, text);
        return false;
    }
    MakeDatabasePrivate(file);
    return true;
}

const QString kDriverTitle = QStringLiteral("Ładowanie sterownika");
const QString kDriverMessage =
    QStringLiteral("Ładowanie sterownika bazy danych zakończyło się niepowodzeniem.");
const QString kDriverDetail = QStringLiteral(
    "Załadowanie sterownika nie jest możliwe z powodu nieprawidłowej konfiguracji bazy danych");

} // namespace

QString DamagedDatabaseText(const QString &file, const QString &reason)
{
    return QStringLiteral(
               "Plik bazy danych %1 %2 Plik nie został zmieniony. Odtwórz dane z kopii zapasowej "
               "narzędziem kasomir-archive (kasomir-archive /restore) albo przenieś plik w inne miejsce "
               "i utwórz nową bazę poleceniem kasomir-cli init.")
        .arg(file, reason);
}

bool CheckDatabaseFile(const QString &file, bool createWhenMissing, QString *error)
{
    if (file.isEmpty()) {
        setError(error, QStringLiteral("Nie podano pliku bazy danych"));
        return false;
    }
    const QByteArray native = QFile::encodeName(file);
    struct stat st;
    if (::stat(native.constData(), &st) != 0) {
        if (!createWhenMissing) {
            setError(error,
                     QStringLiteral("Brak pliku bazy danych %1. Utwórz bazę poleceniem kasomir-cli init albo "
                                    "odtwórz dane z kopii zapasowej narzędziem kasomir-archive "
                                    "(kasomir-archive /restore).")
                         .arg(file));
            return false;
        }
        // The new file is private from its first byte; SQLite gives its journals the same mode.
        if (!CreatePrivateFile(file)) {
            setError(error, QStringLiteral("Utworzenie pliku bazy danych %1 jest niemożliwe: %2")
                                .arg(file, QString::fromLocal8Bit(std::strerror(errno))));
            return false;
        }
        return true;
    }
    if (S_ISDIR(st.st_mode)) {
        setError(error,
                 DamagedDatabaseText(file, QStringLiteral("jest folderem, a nie plikiem bazy danych.")));
        return false;
    }
    if (!S_ISREG(st.st_mode)) {
        setError(error, DamagedDatabaseText(file, QStringLiteral("nie jest zwykłym plikiem.")));
        return false;
    }
    // An empty file is what a full disk or a failed copy leaves: never silently a new database.
    // A database just created by another program may still have all its pages in the
    // write-ahead log beside it.
    if (st.st_size == 0) {
        if (QFileInfo(file + QStringLiteral("-wal")).size() > 0)
            return true;
        setError(error, DamagedDatabaseText(file, QStringLiteral("jest pusty (ma 0 bajtów).")));
        return false;
    }
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly)) {
        setError(
            error,
            QStringLiteral("Odczytanie pliku bazy danych %1 jest niemożliwe: %2").arg(file, f.errorString()));
        return false;
    }
    const QByteArray header = f.read(16);
    if (header != QByteArray("SQLite format 3\0", 16)) {
        setError(error,
                 DamagedDatabaseText(file, QStringLiteral("nie jest bazą danych programu Kasomir albo jego "
                                                          "nagłówek jest uszkodzony.")));
        return false;
    }
    return true;
}

bool QuickCheckDatabase(const QString &file, QString *error)
{
    sqlite3 *handle = nullptr;
    const QByteArray native = QFile::encodeName(file);
    int rc = sqlite3_open_v2(native.constData(), &handle, SQLITE_OPEN_READONLY, nullptr);
    bool ok = false;
    QString text;
    if (rc == SQLITE_OK) {
        sqlite3_busy_timeout(handle, kBusyTimeoutMs);
        sqlite3_stmt *statement = nullptr;
        rc = sqlite3_prepare_v2(handle, "PRAGMA quick_check", -1, &statement, nullptr);
        if (rc == SQLITE_OK) {
            QStringList problems;
            while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
                const auto *row = reinterpret_cast<const char *>(sqlite3_column_text(statement, 0));
                const QString line = QString::fromUtf8(row ? row : "");
                if (line != QLatin1String("ok") && problems.size() < 5)
                    problems << line;
            }
            ok = rc == SQLITE_DONE && problems.isEmpty();
            text = problems.isEmpty() ? QString::fromUtf8(sqlite3_errmsg(handle))
                                      : problems.join(QStringLiteral("; "));
        } else {
            text = QString::fromUtf8(sqlite3_errmsg(handle));
        }
        sqlite3_finalize(statement);
    } else {
        text = QString::fromUtf8(sqlite3_errstr(rc));
    }
    sqlite3_close_v2(handle);
    if (!ok)
        setError(error, text);
    return ok;
}

void MakeDatabasePrivate(const QString &file)
{
    for (const QString &path :
         QStringList{file, file + QStringLiteral("-wal"), file + QStringLiteral("-shm")})
        if (QFileInfo::exists(path))
            MakePrivate(path);
}

QString DatabaseFile()
{
    const QString folder = DatabaseFolder();
    return folder.isEmpty() ? QString() : folder + QStringLiteral("kasomir.sqlite");
}

bool RegisterSqlFunctions(const QSqlDatabase &db)
{
    sqlite3 *handle = sqliteHandle(db);
    if (!handle)
        return false;
    const int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
    bool ok = sqlite3_create_function_v2(handle, "upper", 1, flags, nullptr, sqlUpper, nullptr, nullptr,
                                         nullptr) == SQLITE_OK;
    ok = sqlite3_create_function_v2(handle, "lower", 1, flags, nullptr, sqlLower, nullptr, nullptr,
                                    nullptr) == SQLITE_OK &&
         ok;
    ok = sqlite3_create_function_v2(handle, "amount_pln", 2, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr,
                                    sqlAmountPln, nullptr, nullptr, nullptr) == SQLITE_OK &&
         ok;
    auto *collator = new QCollator(QLocale(QLocale::Polish, QLocale::Poland));
    collator->setCaseSensitivity(Qt::CaseInsensitive);
    // On failure SQLite calls the destructor itself.
    ok = sqlite3_create_collation_v2(handle, "POLISH", SQLITE_UTF16, collator, polishCompare,
                                     deleteCollator) == SQLITE_OK &&
         ok;
    return ok;
}

namespace
{

// While another program switches a new file to the write-ahead journal or recovers it, SQLite
// answers "busy" at once, without waiting for the busy time-out; such a statement is tried again
// for as long as that time-out.
bool execWhileBusy(QSqlQuery &query, const QString &sql)
{
    QElapsedTimer clock;
    clock.start();
    for (;;) {
        if (query.exec(sql))
            return true;
        // The primary result code is the low byte of an extended one (261 is busy while recovering).
        bool numeric = false;
        const int primary = query.lastError().nativeErrorCode().toInt(&numeric) & 0xff;
        const bool busy = numeric && (primary == SQLITE_BUSY || primary == SQLITE_LOCKED);
        if (!busy || clock.elapsed() > kBusyTimeoutMs)
            return false;
        QThread::msleep(10);
    }
}

} // namespace

bool OpenDatabase(const QString &connectionName, const QString &file, bool readOnly, QString *error)
{
    CloseDatabase(connectionName);
    if (file.isEmpty()) {
        setError(error, QStringLiteral("Nie podano pliku bazy danych"));
        return false;
    }
    bool ok = false;
    QString text;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connectionName);
        db.setDatabaseName(file);
        QString options = QStringLiteral("QSQLITE_BUSY_TIMEOUT=") + QString::number(kBusyTimeoutMs);
        if (readOnly)
            options += QStringLiteral(";QSQLITE_OPEN_READONLY");
        db.setConnectOptions(options);
        if (!db.open()) {
            text = errorText(db.lastError());
        } else if (!RegisterSqlFunctions(db)) {
            text = QStringLiteral("Rejestracja funkcji bazy danych nie powiodła się");
        } else {
            ok = true;
            QSqlQuery query(db);
            // A read-only connection cannot change the journal; it reads a WAL file all the same.
            if (!readOnly && !execWhileBusy(query, QStringLiteral("PRAGMA journal_mode=WAL"))) {
                ok = false;
                text = errorText(query.lastError());
            }
            // Statement journals (a statement with a trigger keeps one) stay in memory instead of
            // a temporary file written page by page.
            if (ok && !execWhileBusy(query, QStringLiteral("PRAGMA temp_store=MEMORY"))) {
                ok = false;
                text = errorText(query.lastError());
            }
            if (ok && !execWhileBusy(query, QStringLiteral("PRAGMA foreign_keys=OFF"))) {
                ok = false;
                text = errorText(query.lastError());
            }
            // Without this a write to a file in a folder without access is found only later.
            if (ok && !execWhileBusy(query, QStringLiteral("SELECT count(*) FROM sqlite_master"))) {
                ok = false;
                text = errorText(query.lastError());
            }
        }
    }
    if (!ok) {
        CloseDatabase(connectionName);
        setError(error, text);
    }
    return ok;
}

namespace
{

// libpq's "options": the settings every session of the programs starts with (the search path that
// puts the programs' own UPPER/LOWER first, the lock time-out, read-only when asked).
QString serverSessionOptions(bool readOnly)
{
    QString options = QStringLiteral("-c search_path=public,pg_catalog -c lock_timeout=") +
                      QString::number(kBusyTimeoutMs) + QStringLiteral(" -c client_min_messages=warning");
    if (readOnly)
        options += QStringLiteral(" -c default_transaction_read_only=on");
    return options;
}

// Why a connection could not be made, in Polish first (libpq's own words, which never hold the
// password, follow for the administrator).
QString serverConnectFailure(const QString &where, const QString &user, const QSqlError &failure)
{
    const QString engine =
        failure.databaseText().trimmed().isEmpty() ? errorText(failure) : failure.databaseText().trimmed();
    QString reason;
    if (engine.contains(QLatin1String("password authentication failed")) ||
        engine.contains(QLatin1String("no password supplied")) ||
        engine.contains(QLatin1String("authentication failed")))
        reason = QStringLiteral("serwer odrzucił hasło użytkownika %1. Hasło program bierze z pliku "
                                "~/.pgpass (albo PGPASSFILE) lub z pliku usług PGSERVICE; sprawdź je "
                                "tam.")
                     .arg(user.isEmpty() ? QStringLiteral("(domyślnego)") : user);
    else if (engine.contains(QLatin1String("does not exist")) && engine.contains(QLatin1String("database")))
        reason = QStringLiteral("na serwerze nie ma takiej bazy danych.");
    else if (engine.contains(QLatin1String("Connection refused")) ||
             engine.contains(QLatin1String("No such file or directory")) ||
             engine.contains(QLatin1String("timeout expired")) ||
             engine.contains(QLatin1String("No route to host")))
        reason = QStringLiteral("serwer nie odpowiada pod tym adresem; sprawdź nazwę serwera i port oraz "
                                "czy serwer działa.");
    else if (engine.contains(QLatin1String("could not translate host name")))
        reason = QStringLiteral("nie ma serwera o tej nazwie; sprawdź nazwę serwera.");
    return reason.isEmpty()
               ? QStringLiteral("Połączenie z bazą danych (%1) nie powiodło się: %2").arg(where, engine)
               : QStringLiteral("Połączenie z bazą danych (%1) nie powiodło się: %2\n\n%3")
                     .arg(where, reason, engine);
}

// "serwer HOST[:PORT], baza NAME" of an open or lost server connection.
QString serverConnectionName(const QSqlDatabase &db)
{
    DatabaseLocation location;
    location.engine = DatabaseEngine::PostgreSql;
    location.host = db.hostName();
    location.port = db.port() > 0 ? db.port() : 0;
    location.name = db.databaseName();
    return location.displayName();
}

} // namespace

bool OpenServerDatabase(const QString &connectionName, const DatabaseLocation &location, bool readOnly,
                        QString *error)
{
    CloseDatabase(connectionName);
    const QString where = location.displayName();
    if (!QSqlDatabase::isDriverAvailable(QStringLiteral("QPSQL"))) {
        setError(error, QStringLiteral("Brak sterownika PostgreSQL (QPSQL) dla Qt; zainstaluj pakiet "
                                       "libqt6sql6-psql, aby połączyć się z: %1.")
                            .arg(where));
        return false;
    }
    QString text;
    bool ok = false;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), connectionName);
        db.setHostName(location.host);
        if (location.port > 0)
            db.setPort(location.port);
        db.setDatabaseName(location.name);
        db.setUserName(location.user);
        db.setPassword(location.password);
        // The session settings travel with the connection's options, so a connection opened again
        // after it was lost (ReopenServerDatabase) has them too.
        db.setConnectOptions(location.connectOptions() + QStringLiteral(";options='") +
                             serverSessionOptions(readOnly) + u'\'');
        if (!db.open()) {
            text = serverConnectFailure(where, location.user, db.lastError());
        } else {
            QSqlQuery query(db);
            const int version = query.exec(QStringLiteral("SHOW server_version_num")) && query.next()
                                    ? query.value(0).toInt()
                                    : 0;
            if (version < 130000) {
                text =
                    QStringLiteral("Serwer bazy danych (%1) ma wersję %2; program wymaga PostgreSQL 13 lub "
                                   "nowszego.")
                        .arg(where,
                             version > 0 ? QString::number(version / 10000) : QStringLiteral("nieznaną"));
            } else {
                ok = true;
            }
        }
    }
    if (!ok) {
        CloseDatabase(connectionName);
        setError(error, text);
    }
    return ok;
}

bool ServerConnectionLost(QSqlDatabase &db)
{
    if (!db.isValid() || SqlDialect::isSqlite(db))
        return false;
    if (!db.isOpen())
        return true;
    // Asked only after a failure: a connection that cannot answer this is gone (one inside a
    // failed transaction answers "transaction aborted" and is still there).
    QSqlQuery probe(db);
    return !probe.exec(QStringLiteral("SELECT 1")) &&
           probe.lastError().nativeErrorCode() != QLatin1String("25P02");
}

bool ReopenServerDatabase(QSqlDatabase &db, QString *error)
{
    if (!db.isValid() || SqlDialect::isSqlite(db)) {
        setError(error, QStringLiteral("Połączenie z bazą danych nie jest połączeniem z serwerem."));
        return false;
    }
    // The connection keeps its server, database, user and session options (OpenServerDatabase).
    db.close();
    if (db.open()) {
        WriteLog(QStringLiteral("ReopenServerDatabase,") + db.connectionName() + QStringLiteral(",") +
                 serverConnectionName(db) + QStringLiteral(",reconnected"));
        return true;
    }
    const QString text = serverConnectFailure(serverConnectionName(db), db.userName(), db.lastError());
    WriteLog(QStringLiteral("ReopenServerDatabase,") + db.connectionName() + QStringLiteral(",error: ") +
             text);
    setError(error, text);
    return false;
}

bool CheckServerDatabase(const DatabaseLocation &location, QString *report)
{
    const QString name = QStringLiteral("databaseCheck");
    QString text;
    if (!location.isServer()) {
        setError(report,
                 QStringLiteral("Wybrano bazę SQLite na tym komputerze; nie ma serwera do sprawdzenia."));
        return false;
    }
    if (!CheckDatabaseLocation(location, &text) || !OpenServerDatabase(name, location, true, &text)) {
        setError(report, text);
        return false;
    }
    bool usable = true;
    {
        QSqlDatabase db = QSqlDatabase::database(name, false);
        QSqlQuery query(db);
        const QString version = query.exec(QStringLiteral("SHOW server_version")) && query.next()
                                    ? query.value(0).toString().section(u' ', 0, 0)
                                    : QString();
        const QString where = location.displayName();
        const int stored = StoredSchemaVersion(db);
        if (stored > 0)
            text = QStringLiteral("Połączenie działa (%1, PostgreSQL %2): baza programu Kasomir w wersji %3.")
                       .arg(where, version, QString::number(stored));
        else if (isEmptyDatabase(db))
            text = QStringLiteral("Połączenie działa (%1, PostgreSQL %2): baza jest pusta; program utworzy w "
                                  "niej swoje tabele przy pierwszym uruchomieniu.")
                       .arg(where, version);
        else {
            usable = false;
            text = QStringLiteral("Połączenie działa (%1, PostgreSQL %2), ale to nie jest baza programu "
                                  "Kasomir (ma tabele, ale nie ma tabeli SchemaVersion); wskaż pustą bazę "
                                  "albo bazę programu Kasomir.")
                       .arg(where, version);
        }
    }
    CloseDatabase(name);
    setError(report, text);
    return usable;
}

bool OpenConfiguredDatabase(const QString &connectionName, bool readOnly, QString *error)
{
    DatabaseLocation location;
    if (!ConfiguredDatabase(&location, error))
        return false;
    return location.isServer() ? OpenServerDatabase(connectionName, location, readOnly, error)
                               : OpenDatabase(connectionName, location.file, readOnly, error);
}

void CloseDatabase(const QString &connectionName)
{
    if (!QSqlDatabase::contains(connectionName))
        return;
    {
        QSqlDatabase db = QSqlDatabase::database(connectionName, false);
        if (db.isOpen())
            db.close();
    }
    QSqlDatabase::removeDatabase(connectionName);
}

QStringList SplitSqlScript(const QString &script)
{
    QStringList statements;
    QString current;
    bool inQuote = false;
    bool inDollar = false;
    const qsizetype n = script.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = script.at(i);
        if (!inQuote && c == u'-' && i + 1 < n && script.at(i + 1) == u'-') {
            while (i < n && script.at(i) != u'\n')
                ++i;
            current += u'\n';
            continue;
        }
        // A server function's body between "$$" holds statements of its own.
        if (!inQuote && c == u'$' && i + 1 < n && script.at(i + 1) == u'$') {
            inDollar = !inDollar;
            current += QStringLiteral("$$");
            ++i;
            continue;
        }
        if (inDollar) {
            current += c;
            continue;
        }
        if (c == u'\'')
            inQuote = !inQuote; // a doubled apostrophe toggles twice
        if (!inQuote && c == u';') {
            // A trigger's body holds statements of its own; it ends with END.
            static const QRegularExpression trigger(QStringLiteral("^CREATE\\s+(TEMP\\w*\\s+)?TRIGGER\\b"),
                                                    QRegularExpression::CaseInsensitiveOption);
            static const QRegularExpression end(QStringLiteral("\\bEND$"),
                                                QRegularExpression::CaseInsensitiveOption);
            const QString statement = current.trimmed();
            if (trigger.match(statement).hasMatch() && !end.match(statement).hasMatch()) {
                current += c;
                continue;
            }
            if (!current.trimmed().isEmpty())
                statements << current.trimmed();
            current.clear();
            continue;
        }
        current += c;
    }
    if (!current.trimmed().isEmpty())
        statements << current.trimmed();
    return statements;
}

bool ExecuteSqlScript(QSqlDatabase &db, const QString &script, QString *error)
{
    for (const QString &statement : SplitSqlScript(script))
        if (!exec(db, statement, error))
            return false;
    return true;
}

bool BeginWriteTransaction(QSqlDatabase &db, QSqlError *failure)
{
    QSqlQuery query(db);
    if (!query.exec(SqlDialect::beginWriteTransaction(db))) {
        if (failure)
            *failure = query.lastError();
        return false;
    }
    const QString lock = SqlDialect::writeLock(db);
    if (lock.isEmpty() || query.exec(lock))
        return true;
    if (failure)
        *failure = query.lastError();
    QSqlQuery(db).exec(QStringLiteral("ROLLBACK"));
    return false;
}

bool SetBusyTimeout(const QSqlDatabase &db, int milliseconds)
{
    if (!SqlDialect::isSqlite(db)) {
        QSqlQuery query(db);
        return query.exec(QStringLiteral("SET lock_timeout = ") + QString::number(milliseconds));
    }
    sqlite3 *handle = sqliteHandle(db);
    return handle && sqlite3_busy_timeout(handle, milliseconds) == SQLITE_OK;
}

QString DatabaseBusyText()
{
    return QStringLiteral("Baza danych jest zajęta przez inny program (Kasomir, Synchro, Przypominacz albo "
                          "kopię zapisywaną przez kasomir-archive) dłużej niż %1 sekund. Nic nie zostało "
                          "zapisane; zakończ pracę tamtego programu albo spróbuj ponownie za chwilę.")
        .arg(kBusyTimeoutMs / 1000);
}

bool IsBusyError(const QSqlError &error)
{
    if (error.type() == QSqlError::NoError)
        return false;
    // The server's SQLSTATE: a lock not granted within lock_timeout, a deadlock, a serialization
    // failure; each leaves nothing written and may be tried again.
    const QString state = error.nativeErrorCode();
    if (state == QLatin1String("55P03") || state == QLatin1String("40P01") || state == QLatin1String("40001"))
        return true;
    bool numeric = false;
    const int primary = error.nativeErrorCode().toInt(&numeric) & 0xff;
    return numeric && (primary == SQLITE_BUSY || primary == SQLITE_LOCKED);
}

bool IsConnectionLostError(const QSqlError &error)
{
    if (error.type() == QSqlError::NoError)
        return false;
    // SQLSTATE class 08 (connection exception) and the server's own shutdowns (57P01..57P03);
    // libpq gives no SQLSTATE for a connection that is already gone.
    const QString state = error.nativeErrorCode();
    if (state.startsWith(QLatin1String("08")) || state == QLatin1String("57P01") ||
        state == QLatin1String("57P02") || state == QLatin1String("57P03"))
        return true;
    const QString text = error.databaseText();
    return state.isEmpty() && (text.contains(QLatin1String("server closed the connection")) ||
                               text.contains(QLatin1String("no connection to the server")) ||
                               text.contains(QLatin1String("terminating connection")));
}

QString ConnectionLostText(const QSqlDatabase &db)
{
    const QString where = db.isValid() && !SqlDialect::isSqlite(db)
                              ? QStringLiteral(" (") + serverConnectionName(db) + u')'
                              : QString();
    return QStringLiteral("Połączenie z serwerem bazy danych%1 zostało przerwane; nic nie zostało zapisane "
                          "(serwer wycofał rozpoczęty zapis). Spróbuj ponownie: program połączy się z "
                          "serwerem od nowa.")
        .arg(where);
}

QString DatabaseErrorText(const QSqlError &error, const QString &sentence)
{
    if (IsConnectionLostError(error))
        return ConnectionLostText(QSqlDatabase());
    return IsBusyError(error) ? DatabaseBusyText() : sentence;
}

QString DatabaseErrorDetails(const QSqlError &error)
{
    return errorText(error);
}

bool TableHasColumn(const QSqlDatabase &db, const QString &table, const QString &column)
{
    return db.record(SqlDialect::catalogName(db, table)).contains(column);
}

bool EnsureExchangeRatesType(QSqlDatabase &db, QString *error)
{
    if (TableHasColumn(db, QStringLiteral("ExchangeRates"), QStringLiteral("ETP")))
        return true;
    return exec(db, QStringLiteral("ALTER TABLE ExchangeRates ADD COLUMN ETP CHAR(8)"), error);
}

int StoredSchemaVersion(const QSqlDatabase &db)
{
    if (!db.tables(QSql::Tables).contains(QStringLiteral("SchemaVersion"), Qt::CaseInsensitive))
        return 0;
    QSqlQuery query(db);
    if (!query.exec(QStringLiteral("SELECT MAX(SVN) FROM SchemaVersion")))
        return -1;
    return query.next() ? query.value(0).toInt() : 0;
}

bool UpgradeSchema(QSqlDatabase &db, int fromVersion, QString *error)
{
    if (fromVersion < 1) {
        // The schema file creates only what is missing; the older file keeps its rows.
        const QString schema = readSchema(db, error);
        if (schema.isEmpty() || !ExecuteSqlScript(db, schema, error))
            return false;
        if (!EnsureExchangeRatesType(db, error) || !hashClearPasswords(db, error))
            return false;
        fromVersion = 1;
    }
    if (fromVersion < 2) {
        // Balances sum DPD per account up to a day; this index answers them without the rows.
        if (!ExecuteSqlScript(db,
                              QStringLiteral("CREATE INDEX IF NOT EXISTS idxDocumentsBalance ON Documents "
                                             "(DWN, DAI, DDT, DPD);"),
                              error))
            return false;
        fromVersion = 2;
    }
    if (fromVersion < 3) {
        // The monthly paid totals of the accounts, then filled from the documents already there.
        const QString schema = readSchema(db, error);
        if (schema.isEmpty() || !ExecuteSqlScript(db, schema, error) ||
            !ExecuteSqlScript(db,
                              QStringLiteral("DELETE FROM AccountMonths;"
                                             "INSERT INTO AccountMonths (AMWN, AMAI, AMYM, AMPD) "
                                             "SELECT DWN, DAI, substr(DDT, 1, 7), SUM(COALESCE(DPD, 0)) "
                                             "FROM Documents WHERE DDT IS NOT NULL AND DWN IS NOT NULL "
                                             "AND DAI IS NOT NULL GROUP BY DWN, DAI, substr(DDT, 1, 7);"),
                              error))
            return false;
        fromVersion = 3;
    }
    if (fromVersion < 4) {
        // The balance index begins with the same columns and serves every query this one did; one
        // index less makes every new document cheaper to write.
        if (!ExecuteSqlScript(db, QStringLiteral("DROP INDEX IF EXISTS idxDocumentsDWNDAI;"), error))
            return false;
        fromVersion = 4;
    }
    if (fromVersion < 5) {
        // Every statement that asks for a number (DNB) also names the day, which the index on
        // (DWN, DDT) answers; the number's own index only made every new document dearer.
        if (!ExecuteSqlScript(db, QStringLiteral("DROP INDEX IF EXISTS idxDocumentsDWNDNB;"), error))
            return false;
        fromVersion = 5;
    }
    if (fromVersion < 6) {
        // One row per profile and month: the rows two programs added at once are merged first.
        if (!uniqueIntervals(db, error))
            return false;
        fromVersion = 6;
    }
    if (fromVersion < 7) {
        // Holder names are stored cleaned, as the dialogs store them; older rows are renamed.
        if (!CleanStoredHolderNames(db, error))
            return false;
        fromVersion = 7;
    }
    if (fromVersion < 8) {
        // The user's own CSV statement formats.
        if (!ExecuteSqlScript(
                db,
                QStringLiteral("CREATE TABLE IF NOT EXISTS ImportMappings (ID INTEGER PRIMARY KEY "
                               "AUTOINCREMENT, IWN VARCHAR(255) NOT NULL DEFAULT '', INM VARCHAR(64) "
                               "NOT NULL DEFAULT '', IDF TEXT NOT NULL DEFAULT '');"
                               "CREATE UNIQUE INDEX IF NOT EXISTS idxImportMappingsIWN ON "
                               "ImportMappings (IWN, INM);"),
                error))
            return false;
        fromVersion = 8;
    }
    if (fromVersion < 10) {
        // The budget comparison sums a period's documents per category and month from the index
        // alone, without reading a table row per document. It begins with (DWN, DDT), so the index
        // of those two goes: every new document keeps the same number of indexes to update.
        if (!ExecuteSqlScript(db,
                              QStringLiteral("CREATE INDEX IF NOT EXISTS idxDocumentsBudget ON Documents "
                                             "(DWN, DDT, DCT, DCN, DVL);"
                                             "DROP INDEX IF EXISTS idxDocumentsDWNDDT;"),
                              error))
            return false;
        fromVersion = 10;
    }
    if (fromVersion < 11) {
        // A contact's documents by date (its payment history) come from the contact's index alone.
        if (!ExecuteSqlScript(db,
                              QStringLiteral("DROP INDEX IF EXISTS idxDocumentsDWNDCN;"
                                             "CREATE INDEX IF NOT EXISTS idxDocumentsDWNDCN ON Documents "
                                             "(DWN, DCN, DDT);"),
                              error))
            return false;
        fromVersion = 11;
    }
    if (fromVersion < 13) {
        // The lists of unpaid payments (today's, upcoming, overdue) read only the unpaid documents.
        if (!ExecuteSqlScript(db,
                              QStringLiteral("CREATE INDEX IF NOT EXISTS idxDocumentsUnpaid ON Documents "
                                             "(DWN, DDT) WHERE DPD<>DVL;"),
                              error))
            return false;
        fromVersion = 13;
    }
    if (fromVersion < 15) {
        // A credit's documents are found by their marker alone (its repayments may lie on any day);
        // only those documents are in this index, so imports do not pay for it.
        if (!ExecuteSqlScript(db, QString::fromLatin1(kCreditDocumentsIndex), error))
            return false;
        fromVersion = 15;
    }
    if (fromVersion < 16) {
        // The balance of a security sums the documents marked with its name; only the transaction
        // documents are in this index, so no other document becomes dearer to write.
        if (!ExecuteSqlScript(db, QString::fromLatin1(kExchangeDocumentsIndex), error))
            return false;
        fromVersion = 16;
    }
    if (fromVersion < 17) {
        // A deposit's documents are found by their marker; only those documents are in this index.
        if (!ExecuteSqlScript(db, QString::fromLatin1(kDepositDocumentsIndex), error))
            return false;
        fromVersion = 17;
    }
    // Later upgrades: if (fromVersion < N) { ...; fromVersion = N; }
    return writeSchemaVersion(db, kSchemaVersion, error);
}

bool InitializeDatabase(const QString &connectionName, QString *error)
{
    QSqlDatabase db = QSqlDatabase::database(connectionName, false);
    if (!db.isOpen()) {
        setError(error, QStringLiteral("Połączenie z bazą danych nie jest otwarte"));
        return false;
    }
    // Read-only connections (and files already current) need nothing.
    const int stored = StoredSchemaVersion(db);
    if (stored >= kSchemaVersion)
        return true;
    TransactionGuard tx(db);
    if (!tx.ok()) {
        setError(error, tx.error());
        return false;
    }
    bool ok = true;
    // Another program may have done the work between the check above and the lock.
    if (!SqlDialect::isSqlite(db) && !isEmptyDatabase(db) && StoredSchemaVersion(db) == 0) {
        // A server database with tables of another program: never mixed with ours.
        setError(error,
                 QStringLiteral("Baza danych (%1) nie jest bazą programu Kasomir (ma tabele, ale nie ma "
                                "tabeli SchemaVersion). Nic nie zostało zmienione; wskaż pustą bazę albo "
                                "bazę programu Kasomir.")
                     .arg(serverConnectionName(db)));
        return false;
    }
    if (isEmptyDatabase(db)) {
        const QString schema = readSchema(db, error);
        const QString reference = readResource(QStringLiteral(":/schema/reference.sql"), error);
        ok = !schema.isEmpty() && !reference.isEmpty() && ExecuteSqlScript(db, schema, error) &&
             ExecuteSqlScript(db, reference, error) && uniqueIntervals(db, error) &&
             writeSchemaVersion(db, kSchemaVersion, error);
    } else {
        const int version = StoredSchemaVersion(db);
        if (version < 0) {
            setError(error, QStringLiteral("Odczytanie wersji bazy danych jest niemożliwe"));
            ok = false;
        } else if (version < kSchemaVersion) {
            ok = UpgradeSchema(db, version, error);
        }
    }
    if (!ok)
        return false;
    if (!tx.commit()) {
        setError(error, tx.error());
        return false;
    }
    return true;
}

// --- Connections of the three programs -----------------------------------------------------

bool LoadDatabaseSettings(DatabaseSettings *settings)
{
    DatabaseSettings s;
    s.title = QStringLiteral("Kasomir");
    s.caption = QStringLiteral("Veltaro Kasomir");
    s.connectPath = DatabaseFolder();
    QGuiApplication::setApplicationDisplayName(s.title);
    WriteLog(QStringLiteral("LoadDatabaseSettings,UsesRegistry=False,ConnectPath=") + s.connectPath);
    WriteLog(QStringLiteral("LoadDatabaseSettings,UsesRegistry=False,Application.Title=") + s.title);
    WriteLog(QStringLiteral("LoadDatabaseSettings,UsesRegistry=False,frmDefaultInterface.Caption=") +
             s.caption);
    if (settings)
        *settings = s;
    if (s.connectPath.isEmpty()) {
        ShowInfoDialog(kDriverTitle, kDriverMessage, QString(), kDriverDetail);
        return false;
    }
    return true;
}

bool ConnectKasomirDatabase(QString *error, DatabaseSettings *settings)
{
    setError(error, QString());
    if (!LoadDatabaseSettings(settings))
        return false;
    QString text;
    // Kasomir's first start creates the database; a file that is there but damaged is never touched.
    if (!prepareFolder(&text) || !connectAndInitialize(&text, true)) {
        WriteLog(QStringLiteral("ConnectKasomirDatabase,") + DatabaseFolder() + QStringLiteral(",error: ") +
                 text);
        setError(error, text);
        return false;
    }
    WriteLog(QStringLiteral("ConnectKasomirDatabase,Connected=") + DatabaseFile());
    return true;
}

bool ConnectDatabase(QString *error, bool createWhenMissing)
{
    QString text;
    if (!prepareFolder(&text) || !connectAndInitialize(&text, createWhenMissing)) {
        setError(error, text);
        return false;
    }
    return true;
}

bool ConnectSynchroDatabase(QString *error)
{
    QString text;
    if (!prepareFolder(&text) || !connectAndInitialize(&text, false)) {
        setError(error, text);
        return false;
    }
    return true;
}

QString SynchroConnectionFailureText(const QString &error)
{
    return QStringLiteral("Połączenie z bazą danych programu nie powiodło się (") + error + u')';
}

bool ConnectReminderDatabase(QString *error)
{
    QString text;
    if (!prepareFolder(&text))
        ShowInfoDialog(kDriverTitle, kDriverMessage, text, kDriverDetail);
    // Reminder only reads: it neither creates the file nor brings its schema up to date.
    DatabaseLocation location;
    if (!ConfiguredDatabase(&location, &text)) {
        setError(error, text);
        return false;
    }
    if (location.isServer()) {
        if (!OpenServerDatabase(App().connectionName, location, true, error))
            return false;
        // As a missing file: a server database nobody has set up holds nothing to read.
        if (StoredSchemaVersion(QSqlDatabase::database(App().connectionName, false)) <= 0) {
            CloseDatabase(App().connectionName);
            setError(error, QStringLiteral("Brak danych programu w bazie danych (%1). Utwórz bazę poleceniem "
                                           "kasomir-cli init.")
                                .arg(location.displayName()));
            return false;
        }
        return true;
    }
    const QString file = location.file;
    if (!file.isEmpty() && !QFileInfo(file).isFile()) {
        setError(error, QStringLiteral("Brak pliku bazy danych ") + file);
        return false;
    }
    if (!OpenDatabase(App().connectionName, file, true, &text)) {
        setError(error, text);
        return false;
    }
    return true;
}

QString ReminderConnectionFailureTitle()
{
    return QStringLiteral("Nieprawidłowe połączenie");
}

QString ReminderConnectionFailureText(const QString &error)
{
    return QStringLiteral("Połączenie z danymi użytkownika jest niemożliwe.\n(") + error + u')';
}

// --- "/C" ------------------------------------------------------------------------------------

bool TruncateTable(const QString &name)
{
    QString text;
    if (!validTableName(name)) {
        text = QStringLiteral("nieprawidłowa nazwa tabeli");
    } else {
        QSqlQuery query(App().db());
        if (query.exec(QStringLiteral("DELETE FROM ") + name))
            return true;
        text = errorText(query.lastError());
    }
    WriteLog(QStringLiteral("srcDatabaseRoutines TruncateTable(%1) error: %2").arg(name, text));
    return false;
}

QStringList ClearedTables()
{
    return {QStringLiteral("Accounts"),       QStringLiteral("Categories"),    QStringLiteral("Contacts"),
            QStringLiteral("CurrencyRates"),  QStringLiteral("DepositRates"),  QStringLiteral("Deposits"),
            QStringLiteral("Documents"),      QStringLiteral("Elements"),      QStringLiteral("Estimates"),
            QStringLiteral("ExchangeFunds"),  QStringLiteral("ExchangeRates"), QStringLiteral("Exchanges"),
            QStringLiteral("ExchangeStocks"), QStringLiteral("Intervals"),     QStringLiteral("Keywords"),
            QStringLiteral("Leasings"),       QStringLiteral("Managers"),      QStringLiteral("Paycards"),
            QStringLiteral("ReadingUnits"),   QStringLiteral("ReadingValues"), QStringLiteral("Restricts"),
            QStringLiteral("Schedules")};
}

bool ClearDatabaseSettings()
{
    QSqlDatabase db = App().db();
    TransactionGuard tx(db);
    if (!tx.ok()) {
        WriteLog(QStringLiteral("ClearDatabaseSettings: transaction not started: ") + tx.error());
        return false;
    }
    bool all = true;
    QSqlQuery savepoint(db);
    for (const QString &table : ClearedTables()) {
        // Each table in a savepoint of its own: a failed one is taken back alone, and the next
        // ones still run (a server refuses every statement after a failure up to a rollback).
        bool done = savepoint.exec(QStringLiteral("SAVEPOINT clear_table"));
        if (!done) {
            WriteLog(QStringLiteral("srcDatabaseRoutines TruncateTable(") + table +
                     QStringLiteral(") error: ") + errorText(savepoint.lastError()));
        } else if (table == QLatin1String("Categories")) {
            QSqlQuery query(db);
            query.prepare(QStringLiteral("DELETE FROM Categories WHERE CWN<>?"));
            query.addBindValue(QString::fromLatin1(kDemonstrationProfile));
            done = query.exec();
            if (!done)
                WriteLog(QStringLiteral("srcDatabaseRoutines TruncateTable(Categories) error: ") +
                         errorText(query.lastError()));
        } else {
            done = TruncateTable(table);
        }
        if (done)
            savepoint.exec(QStringLiteral("RELEASE SAVEPOINT clear_table"));
        else
            savepoint.exec(QStringLiteral("ROLLBACK TO SAVEPOINT clear_table"));
        WriteLog(QStringLiteral("ClearDatabaseSettings: ") + table + QStringLiteral(" table truncated = ") +
                 (done ? QStringLiteral("True") : QStringLiteral("False")));
        all = all && done;
    }
    // Nothing is kept half-emptied: a half-emptied database is worse than none.
    if (all && tx.commit())
        return true;
    tx.rollback();
    WriteLog(QStringLiteral("ClearDatabaseSettings: nothing emptied, changes rolled back"));
    return false;
}

sqlite3 *SqliteHandle(const QSqlDatabase &db)
{
    return SqlDialect::isSqlite(db) ? sqliteHandle(db) : nullptr;
}
