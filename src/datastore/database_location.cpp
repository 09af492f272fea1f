#include "database_location.h"

#include "database_routines.h"
#include "settings_file.h"

#include <QRegularExpression>
#include <QUrl>
#include <QUrlQuery>

namespace
{

void setError(QString *error, const QString &text)
{
    if (error)
        *error = text;
}

// A value that goes into libpq's "key=value" list: nothing in it may end the value or start another.
bool plainValue(const QString &value)
{
    for (const QChar c : value)
        if (c.isSpace() || c == u';' || c == u'\'' || c == u'\\' || c == u'=' || c.unicode() < 0x20)
            return false;
    return true;
}

const QStringList &sslModes()
{
    static const QStringList modes{QStringLiteral("disable"),   QStringLiteral("allow"),
                                   QStringLiteral("prefer"),    QStringLiteral("require"),
                                   QStringLiteral("verify-ca"), QStringLiteral("verify-full")};
    return modes;
}

bool checkServerLocation(const DatabaseLocation &l, QString *error)
{
    if (l.port < 0 || l.port > 65535) {
        setError(error, QStringLiteral("Nieprawidłowy numer portu serwera bazy danych: %1.").arg(l.port));
        return false;
    }
    if (!l.sslMode.isEmpty() && !sslModes().contains(l.sslMode)) {
        setError(error,
                 QStringLiteral("Nieprawidłowy tryb szyfrowania połączenia (sslmode): %1.").arg(l.sslMode));
        return false;
    }
    for (const QString &v : {l.host, l.name, l.user, l.service})
        if (!plainValue(v)) {
            setError(error,
                     QStringLiteral("Nieprawidłowy znak w ustawieniach serwera bazy danych: %1.").arg(v));
            return false;
        }
    if (l.name.isEmpty() && l.service.isEmpty()) {
        setError(error, QStringLiteral("Nie podano nazwy bazy danych na serwerze."));
        return false;
    }
    return true;
}

const QStringList &settingKeys()
{
    static const QStringList keys{
        QString::fromLatin1(kDatabaseEngineKey), QString::fromLatin1(kDatabaseHostKey),
        QString::fromLatin1(kDatabasePortKey),   QString::fromLatin1(kDatabaseNameKey),
        QString::fromLatin1(kDatabaseUserKey),   QString::fromLatin1(kDatabaseSslModeKey),
        QString::fromLatin1(kDatabaseServiceKey)};
    return keys;
}

} // namespace

bool CheckDatabaseLocation(const DatabaseLocation &location, QString *error)
{
    return !location.isServer() || checkServerLocation(location, error);
}

bool IsDatabaseSettingKey(const QString &key)
{
    return settingKeys().contains(key.trimmed(), Qt::CaseInsensitive) ||
           key.contains(QLatin1String("pass"), Qt::CaseInsensitive) ||
           key.contains(QStringLiteral("hasło"), Qt::CaseInsensitive) ||
           key.contains(QStringLiteral("haslo"), Qt::CaseInsensitive);
}

bool CheckDatabaseSetting(QString *key, const QString &value, QString *error)
{
    const int index = int(settingKeys().indexOf(QRegularExpression(
        QRegularExpression::escape(key->trimmed()), QRegularExpression::CaseInsensitiveOption)));
    if (index < 0) {
        setError(error,
                 IsDatabaseSettingKey(*key)
                     ? QStringLiteral("Hasło bazy danych nie jest zapisywane w ustawieniach; podaj je w "
                                      "pliku ~/.pgpass, w pliku wskazanym zmienną PGPASSFILE albo w pliku "
                                      "usług (PGSERVICE).")
                     : QStringLiteral("Nieznany klucz sekcji Database: %1 (dozwolone: %2).")
                           .arg(*key, settingKeys().join(QStringLiteral(", "))));
        return false;
    }
    *key = settingKeys().at(index);
    const QString v = value.trimmed();
    if (*key == QLatin1String(kDatabaseEngineKey)) {
        DatabaseEngine engine;
        if (!ParseDatabaseEngine(v, &engine)) {
            setError(
                error,
                QStringLiteral("Nieznany rodzaj bazy danych: %1 (dozwolone: sqlite, postgresql).").arg(v));
            return false;
        }
        return true;
    }
    DatabaseLocation l;
    l.name = QStringLiteral("x"); // only the one value is checked here
    bool numeric = true;
    if (*key == QLatin1String(kDatabasePortKey))
        l.port = v.isEmpty() ? 0 : v.toInt(&numeric);
    else if (*key == QLatin1String(kDatabaseSslModeKey))
        l.sslMode = v;
    else if (*key == QLatin1String(kDatabaseHostKey))
        l.host = v;
    else if (*key == QLatin1String(kDatabaseNameKey))
        l.name = v.isEmpty() ? l.name : v;
    else if (*key == QLatin1String(kDatabaseUserKey))
        l.user = v;
    else
        l.service = v;
    if (!numeric) {
        setError(error, QStringLiteral("Nieprawidłowy numer portu serwera bazy danych: %1.").arg(v));
        return false;
    }
    return checkServerLocation(l, error);
}

QString DatabaseEngineName(DatabaseEngine engine)
{
    return engine == DatabaseEngine::PostgreSql ? QStringLiteral("postgresql") : QStringLiteral("sqlite");
}

bool ParseDatabaseEngine(const QString &text, DatabaseEngine *engine)
{
    const QString t = text.trimmed().toLower();
    if (t.isEmpty() || t == QLatin1String("sqlite"))
        *engine = DatabaseEngine::Sqlite;
    else if (t == QLatin1String("postgresql") || t == QLatin1String("postgres"))
        *engine = DatabaseEngine::PostgreSql;
    else
        return false;
    return true;
}

QString DatabaseLocation::displayName() const
{
    if (!isServer())
        return file;
    QString server = host.isEmpty() ? QStringLiteral("localhost") : host;
    if (port > 0)
        server += u':' + QString::number(port);
    const QString base = name.isEmpty() ? QStringLiteral("usługa ") + service : name;
    return QStringLiteral("serwer %1, baza %2").arg(server, base);
}

QString DatabaseLocation::connectOptions() const
{
    QStringList options;
    if (!sslMode.isEmpty())
        options << QStringLiteral("sslmode=") + sslMode;
    if (!service.isEmpty())
        options << QStringLiteral("service=") + service;
    if (connectTimeout > 0)
        options << QStringLiteral("connect_timeout=") + QString::number(connectTimeout);
    options << QStringLiteral("application_name=kasomir");
    return options.join(u';');
}

bool ParseDatabaseUrl(const QString &text, DatabaseLocation *location, QString *error)
{
    DatabaseLocation l;
    const QString url = text.trimmed();
    if (url.startsWith(QLatin1String("sqlite:"))) {
        l.engine = DatabaseEngine::Sqlite;
        l.file = url.mid(7);
        if (l.file.startsWith(QLatin1String("//")))
            l.file = QUrl(url).toLocalFile();
        if (l.file.isEmpty()) {
            setError(error, QStringLiteral("Nie podano pliku bazy danych w adresie %1.").arg(url));
            return false;
        }
        *location = l;
        return true;
    }
    const QUrl u(url, QUrl::StrictMode);
    if (!u.isValid() ||
        (u.scheme() != QLatin1String("postgresql") && u.scheme() != QLatin1String("postgres"))) {
        setError(error, QStringLiteral("Nieprawidłowy adres bazy danych (oczekiwano postgresql://… "
                                       "albo sqlite:PLIK)."));
        return false;
    }
    l.engine = DatabaseEngine::PostgreSql;
    l.host = u.host();
    l.port = u.port(0);
    l.user = u.userName();
    l.password = u.password();
    l.name = u.path().mid(1);
    const QUrlQuery query(u);
    for (const auto &[key, value] : query.queryItems(QUrl::FullyDecoded)) {
        bool numeric = true;
        if (key == QLatin1String("host"))
            l.host = value;
        else if (key == QLatin1String("port"))
            l.port = value.toInt(&numeric);
        else if (key == QLatin1String("dbname"))
            l.name = value;
        else if (key == QLatin1String("user"))
            l.user = value;
        else if (key == QLatin1String("sslmode"))
            l.sslMode = value;
        else if (key == QLatin1String("service"))
            l.service = value;
        else if (key == QLatin1String("connect_timeout"))
            l.connectTimeout = value.toInt(&numeric);
        else {
            setError(error, QStringLiteral("Nieznany parametr adresu bazy danych: %1.").arg(key));
            return false;
        }
        if (!numeric) {
            setError(error,
                     QStringLiteral("Nieprawidłowa wartość parametru %1 adresu bazy danych.").arg(key));
            return false;
        }
    }
    if (!checkServerLocation(l, error))
        return false;
    *location = l;
    return true;
}

QString DatabaseUrl(const DatabaseLocation &l)
{
    if (!l.isServer())
        return QStringLiteral("sqlite:") + l.file;
    const auto encoded = [](const QString &text) {
        return QString::fromLatin1(QUrl::toPercentEncoding(text));
    };
    // libpq's form: a socket folder goes in the parameter "host", a host name in the authority.
    QString text = QStringLiteral("postgresql://");
    if (!l.user.isEmpty())
        text += encoded(l.user) + u'@';
    const bool socket = l.host.startsWith(u'/');
    if (!socket)
        text += encoded(l.host);
    if (l.port > 0)
        text += u':' + QString::number(l.port);
    text += u'/' + encoded(l.name);
    QStringList query;
    if (socket)
        query << QStringLiteral("host=") + QString::fromLatin1(QUrl::toPercentEncoding(l.host, "/"));
    if (!l.sslMode.isEmpty())
        query << QStringLiteral("sslmode=") + encoded(l.sslMode);
    if (!l.service.isEmpty())
        query << QStringLiteral("service=") + encoded(l.service);
    if (!query.isEmpty())
        text += u'?' + query.join(u'&');
    return text;
}

DatabaseLocation DatabaseLocationFromSettings()
{
    DatabaseLocation l;
    const QString section = QString::fromLatin1(kDatabaseSection);
    if (!ParseDatabaseEngine(ReadSetting(section, QString::fromLatin1(kDatabaseEngineKey)), &l.engine))
        l.engine = DatabaseEngine::PostgreSql; // an unknown name is refused by ConfiguredDatabase
    l.host = ReadSetting(section, QString::fromLatin1(kDatabaseHostKey));
    l.port = ReadSettingInteger(section, QString::fromLatin1(kDatabasePortKey), 0);
    l.name = ReadSetting(section, QString::fromLatin1(kDatabaseNameKey));
    l.user = ReadSetting(section, QString::fromLatin1(kDatabaseUserKey));
    l.sslMode = ReadSetting(section, QString::fromLatin1(kDatabaseSslModeKey));
    l.service = ReadSetting(section, QString::fromLatin1(kDatabaseServiceKey));
    return l;
}

bool SaveDatabaseLocation(const DatabaseLocation &l, QString *error)
{
    if (l.isServer() && !checkServerLocation(l, error))
        return false;
    const QString section = QString::fromLatin1(kDatabaseSection);
    const bool ok =
        WriteSetting(section, QString::fromLatin1(kDatabaseEngineKey), DatabaseEngineName(l.engine)) &&
        WriteSetting(section, QString::fromLatin1(kDatabaseHostKey), l.host) &&
        WriteSettingInteger(section, QString::fromLatin1(kDatabasePortKey), l.port) &&
        WriteSetting(section, QString::fromLatin1(kDatabaseNameKey), l.name) &&
        WriteSetting(section, QString::fromLatin1(kDatabaseUserKey), l.user) &&
        WriteSetting(section, QString::fromLatin1(kDatabaseSslModeKey), l.sslMode) &&
        WriteSetting(section, QString::fromLatin1(kDatabaseServiceKey), l.service);
    if (!ok)
        setError(error, SettingsSaveError());
    return ok;
}

bool ConfiguredDatabase(DatabaseLocation *location, QString *error)
{
    const QByteArray url = qgetenv("KASOMIR_DATABASE_URL");
    if (!url.trimmed().isEmpty())
        return ParseDatabaseUrl(QString::fromUtf8(url), location, error);
    const QString section = QString::fromLatin1(kDatabaseSection);
    DatabaseEngine engine = DatabaseEngine::Sqlite;
    const QString name = ReadSetting(section, QString::fromLatin1(kDatabaseEngineKey));
    if (!ParseDatabaseEngine(name, &engine)) {
        setError(error, QStringLiteral("Nieznany rodzaj bazy danych w ustawieniach: %1 (dozwolone: sqlite, "
                                       "postgresql).")
                            .arg(name));
        return false;
    }
    if (engine == DatabaseEngine::Sqlite) {
        DatabaseLocation l;
        l.file = DatabaseFile();
        *location = l;
        return true;
    }
    DatabaseLocation l = DatabaseLocationFromSettings();
    if (!checkServerLocation(l, error))
        return false;
    *location = l;
    return true;
}
