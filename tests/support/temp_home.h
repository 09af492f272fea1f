#pragma once
// A fresh data home for one test: a temporary folder as KASOMIR_HOME with "Shared/", the
// connection "adsConnection" open on a new, initialized database (schema and reference rows),
// and App().profile set. The destructor closes every connection it opened, unsets KASOMIR_HOME
// and removes the folder.
//
//   TempHome home;               // profile "Test"
//   ASSERT_TRUE(home.ok()) << home.error().toStdString();
//   QSqlQuery q(App().db());

#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

// First statement of a test about the SQLite file itself (its journal, modes, damage).
#define SQLITE_ONLY_TEST()                                                                                   \
    do {                                                                                                     \
        if (TempHome::onServer())                                                                            \
            GTEST_SKIP() << "about the SQLite file";                                                         \
    } while (false)

// On a server (KASOMIR_DATABASE_URL or the settings of the current home): DROP and CREATE the
// schema public, so the database is as empty as a new file. Nothing for SQLite.
bool EmptyServerDatabase(QString *error);

class TempHome
{
public:
    explicit TempHome(const QString &profile = QStringLiteral("Test"), bool openDatabase = true);
    ~TempHome();
    TempHome(const TempHome &) = delete;
    TempHome &operator=(const TempHome &) = delete;

    bool ok() const { return m_ok; }
    // True when the tests run against a PostgreSQL server (KASOMIR_DATABASE_URL): databaseFile()
    // is then not the database, and a test about the SQLite file alone skips (SQLITE_ONLY_TEST).
    static bool onServer();
    QString error() const { return m_error; }

    QString path() const;         // the home, ending with "/"
    QString sharedFolder() const; // path() + "Shared/"
    QString databaseFile() const; // the database file of the home
    QString settingsFile() const; // path() + "kasomir.ini"
    QSqlDatabase db() const;      // the "adsConnection" connection

    // Another connection on the same file (as Synchro or Reminder hold), initialized; closed by the
    // destructor or closeConnection. Invalid on failure.
    QSqlDatabase openSecondConnection(const QString &name = QStringLiteral("secondConnection"),
                                      bool readOnly = false);
    void closeConnection(const QString &name);

private:
    QTemporaryDir m_dir;
    QByteArray m_previousHome;
    bool m_hadHome = false;
    bool m_ok = false;
    QString m_error;
    QString m_previousProfile;
    QStringList m_connections;
};
