#pragma once
// The database: one SQLite file in the database folder, shared by Kasomir, Synchro and Reminder.
// Every connection of the programs is opened here (WAL journal, busy time-out, Unicode-aware
// UPPER/LOWER, the POLISH collation); the schema and the reference rows are created here, and
// the one place for schema upgrades is UpgradeSchema.

#include <QSqlDatabase>
#include <QSqlError>
#include <QString>
#include <QStringList>

struct sqlite3;

// Version of the schema this program creates (kept in the table SchemaVersion).
inline constexpr int kSchemaVersion = 17;
// The index of the investment transaction documents (by profile and security marker); a statement
// uses it when it names the index's condition, kExchangeDocumentsCondition, among its own.
inline constexpr const char *kExchangeDocumentsIndex =
    "CREATE INDEX IF NOT EXISTS idxDocumentsExchange ON Documents (DWN, DNB) WHERE DNB LIKE 'EXCHANGE=%';";
inline constexpr const char *kExchangeDocumentsCondition = "(DNB LIKE 'EXCHANGE=%')";
// The index of a credit's documents (by profile and marker "LEASE " + name), partial like the one of
// the investment documents: a statement uses it when it names kCreditDocumentsCondition.
inline constexpr const char *kCreditDocumentsIndex =
    "CREATE INDEX IF NOT EXISTS idxDocumentsCredit ON Documents (DWN, DNB) WHERE DNB LIKE 'LEASE %';";
inline constexpr const char *kCreditDocumentsCondition = "(DNB LIKE 'LEASE %')";
// The index of a deposit's two documents (marker "DEPOS " + id), partial in the same way: a
// statement uses it when it names kDepositDocumentsCondition.
inline constexpr const char *kDepositDocumentsIndex =
    "CREATE INDEX IF NOT EXISTS idxDocumentsDeposit ON Documents (DWN, DNB) WHERE DNB LIKE 'DEPOS %';";
inline constexpr const char *kDepositDocumentsCondition = "(DNB LIKE 'DEPOS %')";
// Busy time-out of every connection: a writer waits this long for another program's lock (a
// long import or a backup of the other program may hold it for many seconds). Readers of a WAL
// file never wait.
inline constexpr int kBusyTimeoutMs = 30000;
// Name of the hint set of the delivered Supports rows (their SLI).
inline constexpr const char *kHintSetName = "Kasomir";
// The two special profiles.
inline constexpr const char *kAdministratorProfile = "Administrator";
inline constexpr const char *kDemonstrationProfile = "Demonstracja";

// DatabaseFolder() + "kasomir.sqlite".
QString DatabaseFile();

// Opens (and for a writable connection creates) the file as a QSQLITE connection of that name,
// replacing an open connection of the same name. WAL journal (not for read-only), busy time-out
// of kBusyTimeoutMs, foreign keys off, UPPER/LOWER and the collation POLISH registered.
// On failure the connection is removed again and *error holds the engine's text.
bool OpenDatabase(const QString &connectionName, const QString &file, bool readOnly,
                  QString *error = nullptr);
// Opens the connection on a PostgreSQL server (driver QPSQL): the server's version checked (13 or
// newer), the search path that puts the programs' own UPPER/LOWER first, the lock time-out of
// kBusyTimeoutMs; read-only connections refuse every write. On failure the connection is removed
// and *error names the server and the database (never the password).
struct DatabaseLocation;
bool OpenServerDatabase(const QString &connectionName, const DatabaseLocation &location, bool readOnly,
                        QString *error = nullptr);
// After a failed statement: true when a server connection is gone (the server ended the session,
// the network broke, it was closed). Never for SQLite. Costs one round trip to the server.
bool ServerConnectionLost(QSqlDatabase &db);
// Opens a lost or closed server connection again, with the server, database, user and session
// settings it was opened with; whatever it had not committed is gone. False with *error naming the
// server and the database (never the password).
bool ReopenServerDatabase(QSqlDatabase &db, QString *error = nullptr);
// "Sprawdź połączenie" of the preferences: connects with these settings on a read-only connection
// of its own (closed after) and says in *report, in Polish, what it found (a database of the
// programs and its version, an empty database, another program's database) or why it could not
// connect. True when the programs can work on it.
bool CheckServerDatabase(const DatabaseLocation &location, QString *report);
// The configured database (ConfiguredDatabase): the file through OpenDatabase, or the server.
// The file is not created or checked here (ConnectDatabase does that).
bool OpenConfiguredDatabase(const QString &connectionName, bool readOnly, QString *error = nullptr);
// Closes and removes the connection (no statement object of it may be alive).
void CloseDatabase(const QString &connectionName);

// Replaces UPPER/LOWER by Unicode-aware ones and adds the collation POLISH and the money function
// amount_pln(value, factor) on a SQLite connection. OpenDatabase calls it; false when the driver
// gives no handle.
bool RegisterSqlFunctions(const QSqlDatabase &db);

// On an empty database: the schema and the reference rows, in one transaction. On an older
// file: UpgradeSchema. Safe to run any number of times, also by two programs at once.
bool InitializeDatabase(const QString &connectionName, QString *error = nullptr);
// The stored schema version: 0 for a file older than the version table, -1 on a failure.
int StoredSchemaVersion(const QSqlDatabase &db);
// Brings a database of the given version up to kSchemaVersion, inside the caller's
// transaction. Version 0 -> 1: missing tables and indexes, the ETP column of ExchangeRates,
// access passwords still kept in clear replaced by their hash. 1 -> 2: the balance index of
// Documents. 6: months stored twice for a profile merged (logged), then a unique index on them.
// 7: account, card and investment-account names cleaned (CleanStoredHolderNames).
// 8: ImportMappings, the user's own CSV formats. 10: idxDocumentsBudget (DWN, DDT, DCT, DCN, DVL) in place of
// idxDocumentsDWNDDT, which it begins with.
bool UpgradeSchema(QSqlDatabase &db, int fromVersion, QString *error = nullptr);
// Adds ExchangeRates.ETP when missing ("ALTER TABLE ExchangeRates ADD COLUMN ETP CHAR(8)").
// Also for the investments view, which retries its statement after it.
bool EnsureExchangeRatesType(QSqlDatabase &db, QString *error = nullptr);
bool TableHasColumn(const QSqlDatabase &db, const QString &table, const QString &column);

// Statements of a script: split at ";" ending a statement, outside quotes; "--" comments dropped.
QStringList SplitSqlScript(const QString &script);
// Runs every statement of a script (no transaction of its own).
bool ExecuteSqlScript(QSqlDatabase &db, const QString &script, QString *error = nullptr);

// Starts a transaction that holds the write lock from the start (see SqlDialect). Used only by
// TransactionGuard (transaction_guard.h), which every operation of several statements goes through.
// On failure nothing is left begun and *failure holds the engine's error.
bool BeginWriteTransaction(QSqlDatabase &db, QSqlError *failure = nullptr);
// Changes the busy time-out of an open SQLite connection (tests shorten it). False elsewhere.
bool SetBusyTimeout(const QSqlDatabase &db, int milliseconds);

// The sentence shown when another program held the write lock past the busy time-out; the
// engine's own text goes only into the details.
QString DatabaseBusyText();
// True when the error is SQLite's "busy" or "locked".
bool IsBusyError(const QSqlError &error);
// True when the statement failed because the server connection was lost (ended by the server,
// broken network): the server rolled back the open transaction.
bool IsConnectionLostError(const QSqlError &error);
// "Połączenie z serwerem bazy danych (serwer HOST, baza NAME) zostało przerwane; nic nie zostało
// zapisane …" (without the names when db is not a server connection).
QString ConnectionLostText(const QSqlDatabase &db);
// The Polish sentence for a failed statement: the lost-connection sentence when the server
// connection was lost, DatabaseBusyText() when the database was busy, else the given sentence. The engine's
// text belongs into the details (DatabaseErrorDetails).
QString DatabaseErrorText(const QSqlError &error, const QString &sentence);
QString DatabaseErrorDetails(const QSqlError &error);

// --- The connections of the three programs (connection App().connectionName) ----------------

// What LoadDatabaseSettings sets.
struct DatabaseSettings {
    QString connectPath; // the database folder
    QString title;       // "Kasomir"
    QString caption;     // "Veltaro Kasomir", for the main window
};

// Kasomir: sets the application title, takes the database folder as the connect path and
// writes the three log lines. An empty path: the information dialog "Ładowanie sterownika",
// false. settings may be null.
bool LoadDatabaseSettings(DatabaseSettings *settings = nullptr);
// Kasomir: LoadDatabaseSettings, then create the folder, connect and initialize. False with
// *error empty when LoadDatabaseSettings refused (its dialog was shown); false with the
// engine's text in *error when the connection failed (the caller shows "Problem podłączenia").
bool ConnectKasomirDatabase(QString *error = nullptr, DatabaseSettings *settings = nullptr);

// Any program or tool (kasomir-cli): create the database folder when missing, connect
// App().connectionName to the database file and initialize it. Only createWhenMissing (the
// command "init") makes a new database; a missing file is otherwise an error. False with the
// error text.
bool ConnectDatabase(QString *error = nullptr, bool createWhenMissing = false);

// Before a connection touches the file: a directory, an empty file or one that is not a SQLite
// database is refused with DamagedDatabaseText and never changed. A missing file is created
// (mode 0600) only when createWhenMissing, else refused with the message naming "init".
bool CheckDatabaseFile(const QString &file, bool createWhenMissing, QString *error = nullptr);
// "Plik bazy danych FILE REASON Plik nie został zmieniony. Odtwórz dane z kopii zapasowej ..."
QString DamagedDatabaseText(const QString &file, const QString &reason);
// PRAGMA quick_check on a connection of its own (read-only; any thread may run it). False with
// the engine's findings when the file is damaged.
bool QuickCheckDatabase(const QString &file, QString *error = nullptr);
// The database and its -wal/-shm files get mode 0600.
void MakeDatabasePrivate(const QString &file);

// Synchro: connect and initialize. False with the error text; the message to show is
// SynchroConnectionFailureText(error).
bool ConnectSynchroDatabase(QString *error = nullptr);
QString SynchroConnectionFailureText(const QString &error);

// Reminder: a database folder that cannot be set up shows the "Ładowanie sterownika" dialog
// with the reason as first detail and goes on; then connect READ-ONLY (a missing file is not
// created and the schema is left as it is). False with the error text; the message to show is
// ReminderConnectionFailureTitle()/-Text(error), after which Reminder ends.
bool ConnectReminderDatabase(QString *error = nullptr);
QString ReminderConnectionFailureTitle();
QString ReminderConnectionFailureText(const QString &error);

// --- The emptying switch "/C" -------------------------------------------------------------

// "DELETE FROM " + name on the connection. On failure the log line
// "srcDatabaseRoutines TruncateTable(name) error: text" and false.
bool TruncateTable(const QString &name);
// The tables ClearDatabaseSettings empties, in its order.
QStringList ClearedTables();
// Empties every profile table (keeping the categories of "Demonstracja"), writing one log line
// per table. All in one transaction: when any table fails, everything is rolled back and the
// result is false.
bool ClearDatabaseSettings();

// The library's handle of an SQLite connection (for the few statements stepped through its own
// interface); null for every other engine.
sqlite3 *SqliteHandle(const QSqlDatabase &db);
