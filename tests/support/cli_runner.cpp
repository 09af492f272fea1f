#include "cli_runner.h"

#include <QProcess>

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
