#include "cli_runner.h"

#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>

CliRun RunCli(const QStringList &args, const QProcessEnvironment &env, const QByteArray &input)
{
    QProcess p;
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(KASOMIR_BINARY_DIR "/bin/kasomir-cli"), args);
    if (!input.isEmpty())
        p.write(input);
    p.closeWriteChannel();
    p.waitForFinished(60000);
    return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()), QString::fromUtf8(p.readAllStandardError())};
}

QProcessEnvironment CliEnvironmentWithoutHome()
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("KASOMIR_HOME"));
    return env;
}

CliRun RunCliOnHome(const QString &home, const QString &profile, const QStringList &args)
{
    return RunCli(QStringList{QStringLiteral("--home"), home, QStringLiteral("--profile"), profile} + args,
                  CliEnvironmentWithoutHome());
}

bool SeedHomeDatabase(const QString &home, const QStringList &statements)
{
    bool ok = true;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("seedHome"));
        db.setDatabaseName(home + QStringLiteral("/Shared/kasomir.sqlite"));
        ok = db.open();
        QSqlQuery q(db);
        for (const QString &s : statements)
            ok = ok && q.exec(s);
    }
    QSqlDatabase::removeDatabase(QStringLiteral("seedHome"));
    return ok;
}
