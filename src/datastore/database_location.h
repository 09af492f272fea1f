#pragma once
// Where the programs' database is: the SQLite file in the database folder (the default, no setting
// needed) or a PostgreSQL server named by the section "Database" of kasomir.ini or, for scripts and
// tests, by KASOMIR_DATABASE_URL (a libpq connection URI). The password is never part of either:
// libpq reads it from ~/.pgpass, PGPASSFILE or the service file (PGSERVICE), as its own tools do.

#include <QString>

enum class DatabaseEngine { Sqlite, PostgreSql };

struct DatabaseLocation {
    DatabaseEngine engine = DatabaseEngine::Sqlite;
    QString file; // SQLite
    // PostgreSQL: an empty host is libpq's default (its Unix socket); a host beginning with "/" is
    // a socket folder. port 0 is libpq's default (5432).
    QString host;
    int port = 0;
    QString name;
    QString user;
    QString password; // only from a URI given in the environment; never logged, shown or stored
    QString sslMode;
    QString service;
    int connectTimeout = 10; // seconds

    bool isServer() const { return engine == DatabaseEngine::PostgreSql; }
    // What a message names: the file, or "serwer HOST, baza NAME" (never the password).
    QString displayName() const;
    // The libpq options beyond host, port, database, user and password ("sslmode=require;...").
    QString connectOptions() const;
};

// The setting names (section "Database").
inline constexpr const char *kDatabaseSection = "Database";
inline constexpr const char *kDatabaseEngineKey = "Engine"; // "sqlite" | "postgresql"
inline constexpr const char *kDatabaseHostKey = "Host";
inline constexpr const char *kDatabasePortKey = "Port";
inline constexpr const char *kDatabaseNameKey = "Name";
inline constexpr const char *kDatabaseUserKey = "User";
inline constexpr const char *kDatabaseSslModeKey = "SslMode";
inline constexpr const char *kDatabaseServiceKey = "Service";

// KASOMIR_DATABASE_URL when set, else the settings, else the SQLite file DatabaseFile(). A URL or
// setting that cannot be used gives false with a Polish sentence in *error.
bool ConfiguredDatabase(DatabaseLocation *location, QString *error = nullptr);
// "postgresql://[user[:password]@][host][:port][/dbname][?param=value&...]"; also "sqlite:FILE".
// Parameters host, port, dbname, user, sslmode, service and connect_timeout are read; any other is
// refused (so nothing in it changes what the connection does unseen).
bool ParseDatabaseUrl(const QString &url, DatabaseLocation *location, QString *error = nullptr);
// A server location whose values can go to libpq as they stand (port, sslmode, no character that
// would end a value); false with a Polish sentence. SQLite locations always pass.
bool CheckDatabaseLocation(const DatabaseLocation &location, QString *error = nullptr);
// The URL of a location, without the password (for messages and kasomir-cli).
QString DatabaseUrl(const DatabaseLocation &location);
// Reads and writes the section "Database" (the password is never written).
DatabaseLocation DatabaseLocationFromSettings();
bool SaveDatabaseLocation(const DatabaseLocation &location, QString *error = nullptr);
// One key of the section "Database" as kasomir-cli "settings set" writes it: *key becomes the
// setting's own spelling, the value is checked as ConfiguredDatabase will read it. A key that names
// a password is refused (libpq's files hold it). False with a Polish sentence in *error.
bool IsDatabaseSettingKey(const QString &key);
bool CheckDatabaseSetting(QString *key, const QString &value, QString *error);
// The engine names of the settings.
QString DatabaseEngineName(DatabaseEngine engine);
bool ParseDatabaseEngine(const QString &text, DatabaseEngine *engine);
