#pragma once
// kasomir-cli: every area registers its commands from its own cmd_<area>.cpp with
// KASOMIR_CLI_COMMAND, so no file is shared between areas.
//
// Conventions: kasomir-cli [--home DIR] [--profile NAME] [--json] COMMAND ARGS...
// (the three options may also stand after the command). Results on stdout, one record a line,
// fields tab-separated, or one JSON object a line with --json. Errors on stderr as the dialog's
// title and message, exit 1. Wrong usage: exit 2.

#include "common/money.h"

#include <QDate>
#include <QJsonObject>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace cli {

enum ExitCode { Ok = 0, Failure = 1, Usage = 2 };

struct Context {
    QString home;       // --home or KASOMIR_HOME; empty = the normal folders
    QString profile;    // --profile; empty = chosen as Kasomir chooses it
    bool json = false;  // --json
    QStringList args;   // the arguments after the command name, options removed
    QString command;

    // Takes "--name VALUE" out of args; returns the value or def when absent.
    QString option(const QString &name, const QString &def = QString());
    // Takes a "--name" switch out of args.
    bool flag(const QString &name);
    // Positional argument i of what is left, or empty.
    QString arg(int i) const { return i < args.size() ? args.at(i) : QString(); }
};

using Field = std::pair<QString, QVariant>;
using Record = std::vector<Field>;

// One record on stdout: values tab-separated, or a JSON object with --json.
void emitRecord(const Context &ctx, const Record &record);
// A plain line on stdout.
void print(const QString &line);
// An error on stderr ("title: message") ; returns Failure.
int fail(const QString &title, const QString &message);
// A usage error on stderr; returns Usage.
int usage(const QString &text);

// One row of a payment history window (the accounts view's and the planner's browsers):
// id date category title company value paid.
template <class Row> Record historyRecord(const Row &row)
{
    return {{QStringLiteral("id"), row.ID},          {QStringLiteral("date"), row.Date},
            {QStringLiteral("category"), row.Category}, {QStringLiteral("title"), row.Title},
            {QStringLiteral("company"), row.Company},   {QStringLiteral("value"), row.Value},
            {QStringLiteral("paid"), row.Paid}};
}

// Values as typed in arguments. Money and numbers take a comma or a point before the decimals;
// a number must be finite. A date is 'YYYY-MM-DD' written in full. Nothing (or false) when
// the text does not read as one.
std::optional<Money> moneyValue(const QString &text);
std::optional<double> numberValue(const QString &text);
bool dateValue(const QString &text, QDate &date);

// Connects the database of the home and sets the profile of the run (--profile, else the one
// Kasomir would choose) and the preferences; reports a failure on stderr.
bool openProfileDatabase(const Context &ctx);
// Connects the database as the document dialogs do (ConnectKasomirDatabase, its message if any on
// stderr) and sets the profile of the run; the preferences are left as they are.
bool connectProfile(const Context &ctx);

struct Command {
    QString name;     // first word, e.g. "doc"
    QString synopsis; // e.g. "doc add --account NAME ..."
    QString summary;  // one line of help
    std::function<int(Context &)> run;
};

bool registerCommand(Command command);
// A command that draws (fonts, pages, PDF): it runs in a QGuiApplication on the offscreen platform.
bool registerGuiCommand(Command command);
bool needsGui(const QString &name);
const std::vector<Command> &commands();

} // namespace cli

#define KASOMIR_CLI_CONCAT2(a, b) a##b
#define KASOMIR_CLI_CONCAT(a, b) KASOMIR_CLI_CONCAT2(a, b)
#define KASOMIR_CLI_COMMAND(...) \
    static const bool KASOMIR_CLI_CONCAT(kasomirCliRegistered, __LINE__) = cli::registerCommand(__VA_ARGS__)
#define KASOMIR_CLI_GUI_COMMAND(...)                                                                         \
    static const bool KASOMIR_CLI_CONCAT(kasomirCliRegistered, __LINE__) =                                   \
        cli::registerGuiCommand(__VA_ARGS__)
