#include "settings_form.h"

#include "common/message_routines.h"

#include <cmath>

QStringList ShortcutModifierChoices()
{
    return {QStringLiteral("Ctrl")};
}

QStringList ShortcutKeyChoices()
{
    QStringList keys;
    for (char c = 'A'; c <= 'Z'; ++c)
        keys << QString(QChar::fromLatin1(c));
    return keys;
}

void SplitShortcutText(const QString &text, QString *modifier, QString *key)
{
    const qsizetype plus = text.indexOf(u'+');
    if (plus < 0) {
        *modifier = QString();
        *key = text.trimmed();
        return;
    }
    *modifier = text.left(plus).trimmed();
    *key = text.mid(plus + 1).trimmed();
}

QString JoinShortcutText(const QString &modifier, const QString &key)
{
    return modifier + u'+' + key;
}

SettingsForm SettingsFormFromPreferences(const Preferences &preferences)
{
    SettingsForm form;
    SplitShortcutText(preferences.prgmShortcutCreate, &form.create1, &form.create2);
    SplitShortcutText(preferences.prgmShortcutModify, &form.modify1, &form.modify2);
    SplitShortcutText(preferences.prgmShortcutDelete, &form.delete1, &form.delete2);
    form.showBackup = preferences.prgmBackupAutostart;
    form.showAssistant = preferences.prgmAssistantVisible;
    form.playWave = preferences.prgmPlayWave;
    form.playVideo = preferences.prgmAssistantAnimate;
    form.updateCheck = preferences.prgmUpdateCheck;
    form.proxyHost = preferences.prgmProxyHost;
    form.proxyPort = QString::number(preferences.prgmProxyPort);
    return form;
}

bool ProxyPortFromText(const QString &text, int *port)
{
    QString t = text.trimmed();
    if (t.isEmpty()) {
        *port = 0;
        return true;
    }
    if (t.size() > kProxyPortMaxLength)
        return false;
    t.replace(u',', u'.');
    bool ok = false;
    const double value = t.toDouble(&ok);
    if (!ok || !std::isfinite(value) || value < 0 || value > kProxyPortMax)
        return false;
    *port = int(std::lround(value));
    return *port <= kProxyPortMax;
}

QString ShortcutConflictText(const SettingsForm &form, const QList<ShortcutInUse> &taken)
{
    const ShortcutInUse own[] = {
        {JoinShortcutText(form.create1, form.create2), QStringLiteral("Utwórz")},
        {JoinShortcutText(form.modify1, form.modify2), QStringLiteral("Otwórz")},
        {JoinShortcutText(form.delete1, form.delete2), QStringLiteral("Usuń")},
    };
    auto conflict = [](const ShortcutInUse &mine, const ShortcutInUse &other) {
        return QStringLiteral(
                   "Skrót klawiaturowy %1 polecenia „%2” jest już używany przez polecenie „%3”.\n\n"
                   "Wybierz inny skrót klawiaturowy.")
            .arg(mine.shortcut, mine.command, other.command);
    };
    for (int i = 0; i < 3; ++i) {
        if (own[i].shortcut.endsWith(u'+')) // no key chosen: nothing to collide
            continue;
        for (int j = 0; j < i; ++j)
            if (own[i].shortcut.compare(own[j].shortcut, Qt::CaseInsensitive) == 0)
                return conflict(own[i], own[j]);
        for (const ShortcutInUse &other : taken)
            if (own[i].shortcut.compare(other.shortcut, Qt::CaseInsensitive) == 0)
                return conflict(own[i], other);
    }
    return QString();
}

bool ConfirmSettingsForm(const SettingsForm &form, const QList<ShortcutInUse> &taken)
{
    int port = 0;
    if (!ProxyPortFromText(form.proxyPort, &port)) {
        ShowMessageDialog(
            QStringLiteral("Nieprawidłowe informacje"),
            QStringLiteral("Nieprawidłowy numer portu serwera PROXY. Wprowadź liczbę od 0 do 9999."),
            mkMessage);
        return false;
    }
    const QString conflict = ShortcutConflictText(form, taken);
    if (!conflict.isEmpty()) {
        ShowMessageDialog(QStringLiteral("Nieprawidłowe informacje"), conflict, mkMessage);
        return false;
    }
    return true;
}

void StoreSettingsForm(const SettingsForm &form, Preferences &preferences)
{
    preferences.prgmPlayWave = form.playWave;
    preferences.prgmAssistantAnimate = form.playVideo;
    preferences.prgmBackupAutostart = form.showBackup;
    preferences.prgmProxyHost = form.proxyHost.trimmed().left(kProxyHostMaxLength);
    int port = 0;
    if (ProxyPortFromText(form.proxyPort, &port))
        preferences.prgmProxyPort = port;
    preferences.prgmUpdateCheck = form.updateCheck;
    preferences.prgmShortcutCreate = JoinShortcutText(form.create1, form.create2);
    preferences.prgmShortcutModify = JoinShortcutText(form.modify1, form.modify2);
    preferences.prgmShortcutDelete = JoinShortcutText(form.delete1, form.delete2);
    preferences.prgmAssistantVisible = form.showAssistant;
}
