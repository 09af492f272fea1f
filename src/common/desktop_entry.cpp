#include "desktop_entry.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QProcess>
#include <QSet>
#include <QStandardPaths>
#include <QTextStream>

QStringList DesktopApplicationFolders()
{
    return QStandardPaths::standardLocations(QStandardPaths::ApplicationsLocation);
}

namespace
{

// Exec without its field codes: "%f" and the like go, "%%" is a percent sign.
QStringList programLine(const QString &exec)
{
    QStringList words;
    for (const QString &word : QProcess::splitCommand(exec)) {
        if (word.size() == 2 && word.at(0) == u'%' && word.at(1) != u'%')
            continue;
        QString plain = word;
        plain.replace(QStringLiteral("%%"), QStringLiteral("%"));
        words << plain;
    }
    return words;
}

} // namespace

std::optional<DesktopEntry> ReadDesktopEntry(const QString &file)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        return std::nullopt;
    QTextStream in(&f);
    bool inGroup = false;
    QHash<QString, QString> keys;
    while (!in.atEnd()) {
        const QString line = in.readLine().trimmed();
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        if (line.startsWith(u'[')) {
            inGroup = line == QLatin1String("[Desktop Entry]");
            continue;
        }
        const qsizetype eq = line.indexOf(u'=');
        if (inGroup && eq > 0)
            keys.insert(line.left(eq).trimmed(), line.mid(eq + 1).trimmed());
    }
    auto truth = [&](const char *key) {
        return keys.value(QLatin1String(key)).compare(QLatin1String("true")) == 0;
    };
    if (keys.value(QStringLiteral("Type")) != QLatin1String("Application") || truth("Hidden") ||
        truth("NoDisplay"))
        return std::nullopt;
    const QStringList words = programLine(keys.value(QStringLiteral("Exec")));
    if (words.isEmpty())
        return std::nullopt;
    const QString tryExec = keys.value(QStringLiteral("TryExec"));
    if (!tryExec.isEmpty() && QStandardPaths::findExecutable(tryExec).isEmpty() && !QFile::exists(tryExec))
        return std::nullopt;
    DesktopEntry entry;
    entry.file = file;
    entry.name = keys.value(QStringLiteral("Name"));
    entry.program = words.first();
    entry.arguments = words.mid(1);
    entry.categories = keys.value(QStringLiteral("Categories")).split(u';', Qt::SkipEmptyParts);
    return entry;
}

std::optional<DesktopEntry> FindCalculatorEntry(const QStringList &folders)
{
    QSet<QString> seen;
    for (const QString &folder : folders) {
        const QStringList names =
            QDir(folder).entryList({QStringLiteral("*.desktop")}, QDir::Files, QDir::Name);
        for (const QString &name : names) {
            if (seen.contains(name))
                continue;
            seen.insert(name);
            const std::optional<DesktopEntry> entry = ReadDesktopEntry(QDir(folder).filePath(name));
            if (entry && entry->categories.contains(QStringLiteral("Calculator")))
                return entry;
        }
    }
    return std::nullopt;
}
