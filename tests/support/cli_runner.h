#pragma once
// Runs the built kasomir-cli as the user runs it and collects what it answers.
//
//   CliRun r = RunCliOnHome(home, QStringLiteral("Dom"), {QStringLiteral("init")});
//   ASSERT_EQ(r.code, 0) << r.err.toStdString();

#include <QByteArray>
#include <QProcessEnvironment>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

struct CliRun {
    int code = -1;
    QString out;
    QString err;
};

// kasomir-cli ARGS under `env`; `input` is written to its standard input, which is then closed.
// Waits up to a minute.
CliRun RunCli(const QStringList &args,
              const QProcessEnvironment &env = QProcessEnvironment::systemEnvironment(),
              const QByteArray &input = QByteArray());
// This process's environment without KASOMIR_HOME, for a run that names its own --home.
QProcessEnvironment CliEnvironmentWithoutHome();
// CliEnvironmentWithoutHome with XDG_RUNTIME_DIR on `runtime` (made private): a restore holds
// Kasomir's lock there, apart from any other test's Kasomir.
QProcessEnvironment CliEnvironmentWithRuntime(const QString &runtime);
// kasomir-cli --home HOME --profile PROFILE ARGS..., KASOMIR_HOME taken away.
CliRun RunCliOnHome(const QString &home, const QString &profile, const QStringList &args);
// A connection of the test process on the database of a home made by "init": the home's file, or
// the server of KASOMIR_DATABASE_URL (which kasomir-cli then uses as well). Closed by the destructor
// (statement objects on it must end first).
//
//   HomeDatabase database(home);
//   ASSERT_TRUE(database.isOpen()) << database.error().toStdString();
//   QSqlQuery q(database.db());
class HomeDatabase
{
public:
    explicit HomeDatabase(const QString &home, const QString &name = QStringLiteral("homeDatabase"));
    ~HomeDatabase();
    HomeDatabase(const HomeDatabase &) = delete;
    HomeDatabase &operator=(const HomeDatabase &) = delete;
    bool isOpen() const { return m_open; }
    QString error() const { return m_error; }
    QSqlDatabase db() const;

private:
    QString m_name;
    QString m_error;
    bool m_open = false;
};
// Runs the statements on the database of a home made by "init" (its own connection, closed after).
// False when the database cannot be opened or a statement fails.
bool SeedHomeDatabase(const QString &home, const QStringList &statements);
// The words of a command line typed with single blanks between them.
inline QStringList CliWords(const QString &line)
{
    return line.split(u' ', Qt::SkipEmptyParts);
}
