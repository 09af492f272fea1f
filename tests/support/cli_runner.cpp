#include "cli_runner.h"

#include "datastore/database_routines.h"
#include "support/temp_home.h"

#include <QFile>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <gtest/gtest.h>

namespace
{

// The homes of these tests are folders of their own, but on a server they all share the one
// database of KASOMIR_DATABASE_URL: every test starts from an empty one, as a new home's file would.
class EmptyServerDatabaseForEachTest : public ::testing::EmptyTestEventListener
{
    void OnTestStart(const ::testing::TestInfo &) override
    {
        QString error;
        if (!EmptyServerDatabase(&error))
            ADD_FAILURE() << "the server database cannot be emptied: " << error.toStdString();
    }
};

const bool kListening = [] {
    if (!qEnvironmentVariableIsEmpty("KASOMIR_DATABASE_URL"))
        ::testing::UnitTest::GetInstance()->listeners().Append(new EmptyServerDatabaseForEachTest);
    return true;
}();

} // namespace

CliRun RunCli(const QStringList &args, const QProcessEnvironment &env, const QByteArray &input)
{
    QProcess p;
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(KASOMIR_BINARY_DIR "/bin/kasomir-cli"), args);
    if (!input.isEmpty())
        p.write(input);
    p.closeWriteChannel();
    p.waitForFinished(60000);
    return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()),
            QString::fromUtf8(p.readAllStandardError())};
}

QProcessEnvironment CliEnvironmentWithoutHome()
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("KASOMIR_HOME"));
    return env;
}

QProcessEnvironment CliEnvironmentWithRuntime(const QString &runtime)
{
    QFile::setPermissions(runtime, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QProcessEnvironment env = CliEnvironmentWithoutHome();
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
    return env;
}

CliRun RunCliOnHome(const QString &home, const QString &profile, const QStringList &args)
{
    return RunCli(QStringList{QStringLiteral("--home"), home, QStringLiteral("--profile"), profile} + args,
                  CliEnvironmentWithoutHome());
}

HomeDatabase::HomeDatabase(const QString &home, const QString &name) : m_name(name)
{
    // The homes' own settings name no server: only the environment does.
    m_open = !qEnvironmentVariableIsEmpty("KASOMIR_DATABASE_URL")
                 ? OpenConfiguredDatabase(name, false, &m_error)
                 : OpenDatabase(name, home + QStringLiteral("/Shared/kasomir.sqlite"), false, &m_error);
}

HomeDatabase::~HomeDatabase()
{
    CloseDatabase(m_name);
}

QSqlDatabase HomeDatabase::db() const
{
    return QSqlDatabase::database(m_name, false);
}

bool SeedHomeDatabase(const QString &home, const QStringList &statements)
{
    HomeDatabase database(home, QStringLiteral("seedHome"));
    bool ok = database.isOpen();
    QSqlQuery q(database.db());
    for (const QString &s : statements)
        ok = ok && q.exec(s);
    return ok;
}
