#include "command_line.h"

#include "common/message_routines.h"

#include <QFileInfo>

bool KasomirCommandLine::isValid() const
{
    return first.isEmpty() || first == QLatin1String("/C") || first == QLatin1String("/M");
}

bool KasomirCommandLine::clearDatabase() const { return first == QLatin1String("/C"); }

bool KasomirCommandLine::profileSwitch() const { return first.contains(QLatin1String("/M")); }

KasomirCommandLine ParseCommandLine(const QStringList &arguments)
{
    KasomirCommandLine line;
    QStringList rest;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString &a = arguments.at(i);
        if (a == QLatin1String("--screenshot") && i + 1 < arguments.size()) {
            line.screenshotFile = arguments.at(++i);
            continue;
        }
        if (a == QLatin1String("--enter")) {
            line.autoEnter = true;
            continue;
        }
        rest << a;
    }
    const bool switchFirst =
        !rest.isEmpty() && (rest.at(0) == QLatin1String("/C") || rest.at(0) == QLatin1String("/M"));
    if (!rest.isEmpty() && !switchFirst && QFileInfo(rest.at(0)).isFile())
        line.statementFile = rest.takeFirst();
    if (!rest.isEmpty())
        line.first = rest.at(0);
    if (rest.size() > 1)
        line.second = rest.at(1);
    return line;
}

void ReportInvalidArgument(const QString &argument)
{
    ShowInfoDialog(QStringLiteral("Nieprawidłowy parametr"),
                   QStringLiteral("Nie możesz uruchamiać programu z tym parametrem. Sprawdź dokumentację "
                                  "produktu online w celu poznania prawidłowych parametrów uruchomieniowych."),
                   QStringLiteral("Nieprawidłowy parametr uruchomieniowy programu"), argument);
}
