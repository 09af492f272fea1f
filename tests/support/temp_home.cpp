#include "temp_home.h"

#include "datastore/app_context.h"
#include "datastore/database_location.h"
#include "datastore/database_routines.h"

#include <QDir>
#include <QSqlError>
#include <QSqlQuery>

bool EmptyServerDatabase(QString *error)
{
    DatabaseLocation location;
    if (!ConfiguredDatabase(&location, error))
        return false;
    if (!location.isServer())
        return true;
    const QString name = QStringLiteral("tempHomeReset");
    bool ok = OpenServerDatabase(name, location, false, error);
    if (ok) {
        QSqlQuery q(QSqlDatabase::database(name, false));
        for (const char *sql : {"DROP SCHEMA IF EXISTS public CASCADE", "CREATE SCHEMA public"})
            if (ok && !q.exec(QString::fromLatin1(sql))) {
                ok = false;
                *error = q.lastError().text();
            }
    }
    CloseDatabase(name);
    return ok;
}

bool TempHome::onServer()
{
    DatabaseLocation location;
    return ConfiguredDatabase(&location) && location.isServer();
}

TempHome::TempHome(const QString &profile, bool openDatabase)
{
    m_hadHome = qEnvironmentVariableIsSet("KASOMIR_HOME");
    m_previousHome = qgetenv("KASOMIR_HOME");
    m_previousProfile = App().profile;
    if (!m_dir.isValid()) {
        m_error = QStringLiteral("no temporary folder");
        return;
    }
    qputenv("KASOMIR_HOME", QFile::encodeName(m_dir.path()));
    QDir().mkpath(sharedFolder());
    App().profile = profile;
    if (!EmptyServerDatabase(&m_error))
        return;
    if (!openDatabase) {
        m_ok = true;
        return;
    }
    m_ok = OpenConfiguredDatabase(App().connectionName, false, &m_error) &&
           InitializeDatabase(App().connectionName, &m_error);
    if (m_ok)
        m_connections << App().connectionName;
}

TempHome::~TempHome()
{
    for (const QString &name : std::as_const(m_connections))
        CloseDatabase(name);
    CloseDatabase(App().connectionName);
    App().profile = m_previousProfile;
    if (m_hadHome)
        qputenv("KASOMIR_HOME", m_previousHome);
    else
        qunsetenv("KASOMIR_HOME");
}

QString TempHome::path() const
{
    return m_dir.path() + u'/';
}
QString TempHome::sharedFolder() const
{
    return path() + QStringLiteral("Shared/");
}
QString TempHome::databaseFile() const
{
    return sharedFolder() + QStringLiteral("kasomir.sqlite");
}
QString TempHome::settingsFile() const
{
    return path() + QStringLiteral("kasomir.ini");
}
QSqlDatabase TempHome::db() const
{
    return QSqlDatabase::database(App().connectionName, false);
}

QSqlDatabase TempHome::openSecondConnection(const QString &name, bool readOnly)
{
    QString error;
    if (!OpenConfiguredDatabase(name, readOnly, &error) || (!readOnly && !InitializeDatabase(name, &error))) {
        m_error = error;
        return QSqlDatabase();
    }
    m_connections << name;
    return QSqlDatabase::database(name, false);
}

void TempHome::closeConnection(const QString &name)
{
    CloseDatabase(name);
    m_connections.removeAll(name);
}
