// kasomir-cli: the headless front end over the core library.
#include "cli.h"

#include "common/message_routines.h"
#include "core/shell/startup_routines.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QTextStream>
#include <algorithm>
#include <cstdio>
#include <memory>

namespace
{

// Errors and notices go to stderr as "title: message"; confirmations to stdout; questions are
// answered "Tak" (the command line asked for the action explicitly).
class CliPrompt : public Prompt
{
public:
    int message(const QString &title, const QString &text, int kind) override
    {
        if (kind == mkInformation)
            cli::print(text);
        else if (kind == mkMessage)
            cli::fail(title, text);
        return kind == mkQuestion || kind == mkWarning ? mrYes : mrOk;
    }
    void info(const QString &title, const QString &text, const QString &detail,
              const QString &secondDetail) override
    {
        QString msg = text;
        if (!detail.isEmpty())
            msg += QStringLiteral(" (") + detail + u')';
        if (!secondDetail.isEmpty())
            msg += QStringLiteral(" [") + secondDetail + u']';
        cli::fail(title, msg);
    }
};

int help()
{
    cli::print(QStringLiteral("kasomir-cli [--home DIR] [--profile NAME] [--json] COMMAND ..."));
    cli::print(QString());
    auto list = cli::commands();
    std::sort(list.begin(), list.end(),
              [](const cli::Command &a, const cli::Command &b) { return a.synopsis < b.synopsis; });
    for (const auto &c : list)
        cli::print(QStringLiteral("  ") + c.synopsis.leftJustified(60) + QStringLiteral("  ") + c.summary);
    return cli::Ok;
}

KASOMIR_CLI_COMMAND({QStringLiteral("help"), QStringLiteral("help"), QStringLiteral("lista poleceń"),
                     [](cli::Context &) { return help(); }});

} // namespace

int main(int argc, char **argv)
{
    QStringList all;
    for (int i = 1; i < argc; ++i)
        all << QString::fromLocal8Bit(argv[i]);
    // Commands that draw need the fonts and paint devices of a GUI application, without a screen.
    std::unique_ptr<QCoreApplication> app;
    const auto drawing = [&all](const cli::Command &c) {
        if (!cli::needsGui(c.name))
            return false;
        const QStringList words = c.name.split(u' ');
        for (qsizetype i = 0; i + words.size() <= all.size(); ++i)
            if (all.mid(i, words.size()) == words)
                return true;
        return false;
    };
    if (std::any_of(cli::commands().begin(), cli::commands().end(), drawing)) {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        // The platform's notices (no runtime folder, no screen) are not the command's errors.
        qInstallMessageHandler([](QtMsgType type, const QMessageLogContext &, const QString &message) {
            if (type == QtCriticalMsg || type == QtFatalMsg)
                std::fprintf(stderr, "%s\n", message.toLocal8Bit().constData());
        });
        app = std::make_unique<QGuiApplication>(argc, argv);
    } else {
        app = std::make_unique<QCoreApplication>(argc, argv);
    }
    QCoreApplication::setApplicationName(QStringLiteral("kasomir"));
    QCoreApplication::setOrganizationName(QStringLiteral("veltaro"));
    // As Kasomir: amounts with "." in every text it writes.
    SetKasomirNumberFormat();

    cli::Context ctx;
    QStringList rest;
    for (int i = 0; i < all.size(); ++i) {
        const QString &a = all[i];
        if ((a == QLatin1String("--home") || a == QLatin1String("--profile")) && i + 1 < all.size()) {
            (a == QLatin1String("--home") ? ctx.home : ctx.profile) = all[++i];
        } else if (a.startsWith(QLatin1String("--home="))) {
            ctx.home = a.mid(7);
        } else if (a.startsWith(QLatin1String("--profile="))) {
            ctx.profile = a.mid(10);
        } else if (a == QLatin1String("--json")) {
            ctx.json = true;
        } else if (a == QLatin1String("--home") || a == QLatin1String("--profile")) {
            return cli::usage(a + QStringLiteral(" wymaga wartości"));
        } else {
            rest << a;
        }
    }
    if (!ctx.home.isEmpty())
        qputenv("KASOMIR_HOME", ctx.home.toLocal8Bit());
    else
        ctx.home = qEnvironmentVariable("KASOMIR_HOME");

    CliPrompt prompt;
    SetPrompt(&prompt);

    if (rest.isEmpty())
        return help() == cli::Ok ? cli::Usage : cli::Usage;

    // The longest registered name that the arguments begin with ("account card add" before "account").
    const cli::Command *best = nullptr;
    int bestWords = 0;
    for (const auto &c : cli::commands()) {
        const QStringList words = c.name.split(u' ', Qt::SkipEmptyParts);
        if (words.size() > rest.size() || words.size() <= bestWords)
            continue;
        bool match = true;
        for (int i = 0; i < words.size() && match; ++i)
            match = rest[i] == words[i];
        if (match) {
            best = &c;
            bestWords = int(words.size());
        }
    }
    if (!best)
        return cli::usage(QStringLiteral("nieznane polecenie \"") + rest.join(u' ') +
                          QStringLiteral("\"; zobacz kasomir-cli help"));
    ctx.command = best->name;
    ctx.args = rest.mid(bestWords);
    const int rc = best->run(ctx);
    SetPrompt(nullptr);
    return rc;
}
