#include "cli.h"

#include "common/date_routines.h"
#include "core/shell/shell_context.h"
#include "datastore/app_context.h"
#include "datastore/database_routines.h"
#include "datastore/profile_routines.h"
#include "datastore/settings_file.h"

#include <QJsonDocument>
#include <QTextStream>
#include <cmath>
#include <cstdio>

namespace cli {

namespace {
std::vector<Command> &registry()
{
    static std::vector<Command> list;
    return list;
}

QTextStream &out()
{
    static QTextStream s(stdout);
    s.setEncoding(QStringConverter::Utf8);
    return s;
}

QTextStream &err()
{
    static QTextStream s(stderr);
    s.setEncoding(QStringConverter::Utf8);
    return s;
}

QString plain(const QVariant &v)
{
    QString s = v.toString();
    s.replace(u'\t', u' ').replace(u'\n', u' ').replace(u'\r', u' ');
    return s;
}
} // namespace

QString Context::option(const QString &name, const QString &def)
{
    const QString key = QStringLiteral("--") + name;
    for (int i = 0; i < args.size(); ++i) {
        if (args[i] == key && i + 1 < args.size()) {
            QString v = args[i + 1];
            args.remove(i, 2);
            return v;
        }
        if (args[i].startsWith(key + u'=')) {
            QString v = args[i].mid(key.size() + 1);
            args.remove(i);
            return v;
        }
    }
    return def;
}

bool Context::flag(const QString &name)
{
    return args.removeAll(QStringLiteral("--") + name) > 0;
}

void emitRecord(const Context &ctx, const Record &record)
{
    if (ctx.json) {
        QJsonObject o;
        for (const auto &[k, v] : record)
            o.insert(k, QJsonValue::fromVariant(v));
        out() << QString::fromUtf8(QJsonDocument(o).toJson(QJsonDocument::Compact)) << '\n';
    } else {
        QStringList parts;
        for (const auto &f : record)
            parts << plain(f.second);
        out() << parts.join(u'\t') << '\n';
    }
    out().flush();
}

void print(const QString &line)
{
    out() << line << '\n';
    out().flush();
}

int fail(const QString &title, const QString &message)
{
    out().flush();
    if (title.isEmpty())
        err() << message << '\n';
    else
        err() << title << ": " << message << '\n';
    err().flush();
    return Failure;
}

int usage(const QString &text)
{
    err() << "Użycie: kasomir-cli " << text << '\n';
    err().flush();
    return Usage;
}

std::optional<Money> moneyValue(const QString &text)
{
    QString t = text.trimmed();
    t.replace(u',', u'.');
    return Money::fromDecimalText(t);
}

std::optional<double> numberValue(const QString &text)
{
    QString t = text.trimmed();
    t.replace(u',', u'.');
    bool ok = false;
    const double v = t.toDouble(&ok);
    if (!ok || !std::isfinite(v))
        return std::nullopt;
    return v;
}

bool dateValue(const QString &text, QDate &date)
{
    date = SQLToDate(text);
    return date.isValid() && text.size() == 10;
}

bool openProfileDatabase(const Context &ctx)
{
    QString error;
    if (!ConnectDatabase(&error)) {
        fail(QStringLiteral("Problem podłączenia"),
             QStringLiteral("Podłączenie do bazy danych jest niemożliwe. (") + error + u')');
        return false;
    }
    App().profile = ctx.profile.isEmpty() ? LoadProfileName({}) : ctx.profile;
    LoadPreferences(Shell().preferences);
    return true;
}

bool connectProfile(const Context &ctx)
{
    QString error;
    if (!ConnectKasomirDatabase(&error)) {
        if (!error.isEmpty())
            fail(QStringLiteral("Problem podłączenia"), error);
        return false;
    }
    App().profile = ctx.profile.isEmpty() ? LoadProfileName(QStringList()) : ctx.profile;
    return true;
}

bool registerCommand(Command command)
{
    registry().push_back(std::move(command));
    return true;
}

const std::vector<Command> &commands() { return registry(); }

namespace {
struct GuiCommand {
    QStringList words;
    QString argument;
};
std::vector<GuiCommand> &guiCommands()
{
    static std::vector<GuiCommand> list;
    return list;
}
} // namespace

bool registerGuiCommand(const QString &name, const QString &argument)
{
    guiCommands().push_back({name.split(u' ', Qt::SkipEmptyParts), argument});
    return true;
}

bool needsGuiApplication(int argc, char **argv)
{
    QStringList args;
    for (int i = 1; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);
    for (const GuiCommand &c : guiCommands()) {
        const qsizetype at = args.indexOf(c.words.value(0));
        if (at < 0 || !args.contains(c.argument, Qt::CaseInsensitive))
            continue;
        bool match = at + c.words.size() <= args.size();
        for (qsizetype i = 0; match && i < c.words.size(); ++i)
            match = args.at(at + i) == c.words.at(i);
        if (match)
            return true;
    }
    return false;
}

} // namespace cli
