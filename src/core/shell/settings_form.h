#pragma once
// The logic of the preferences dialog "Preferencje": its fields, their limits and how they map
// to the preferences (and so to the keys of the settings file).
//
//   cboCreate1/2, cboModify1/2, cboDelete1/2  "prgmShortcutCreate/Modify/Delete" ("Keyboard")
//   chkShowBackup     "prgmBackupAutostart" ("Backup")
//   chkShowAssistant  "prgmAssistantVisible" ("Support")
//   chkPlayWave       "prgmPlayWave" ("Effects")
//   chkPlayVideo      "prgmAssistantAnimate" ("Support")
//   chkUpdateCheck    "prgmUpdateCheck" ("Network")
//   txtProxyHost      "prgmProxyHost" ("Network"), at most 255 characters, stored trimmed
//   txtProxyPort      "prgmProxyPort" ("Network"), 0 to 9999, at most 8 characters, rounded

#include "datastore/settings_file.h"

#include <QString>
#include <QStringList>

inline constexpr int kProxyHostMaxLength = 255;
inline constexpr int kProxyPortMaxLength = 8;
inline constexpr int kProxyPortMax = 9999;

struct SettingsForm {
    QString create1, create2; // modifier and key of the create shortcut
    QString modify1, modify2;
    QString delete1, delete2;
    bool showBackup = true;
    bool showAssistant = false;
    bool playWave = false;
    bool playVideo = false;
    bool updateCheck = true;
    QString proxyHost;
    QString proxyPort = QStringLiteral("0");
};

// The modifier list: the single entry "Ctrl".
QStringList ShortcutModifierChoices();
// The key list: "A" ... "Z".
QStringList ShortcutKeyChoices();
// The parts of a shortcut text: the text before "+" and the text after it ("Ctrl+N": "Ctrl", "N").
void SplitShortcutText(const QString &text, QString *modifier, QString *key);
QString JoinShortcutText(const QString &modifier, const QString &key);

// The dialog filled from the preferences in force.
SettingsForm SettingsFormFromPreferences(const Preferences &preferences);
// The port field's value: a number 0 to 9999 (decimal point or comma), rounded; false when the
// field holds anything else.
bool ProxyPortFromText(const QString &text, int *port);
// Confirming: the port must be a number 0 to 9999, else "Nieprawidłowe informacje" and false
// (the dialog stays open). Then no shortcut may be one already in use: by another of the three,
// or by a command of `taken` (its shortcut text and its command's name); a conflict gives
// "Nieprawidłowe informacje" naming the other command, and false.
struct ShortcutInUse {
    QString shortcut; // "Ctrl+T"
    QString command;  // "Przelew"
};
bool ConfirmSettingsForm(const SettingsForm &form, const QList<ShortcutInUse> &taken = {});
// The first conflict of the form's shortcuts: the text of the message, empty when there is none.
QString ShortcutConflictText(const SettingsForm &form, const QList<ShortcutInUse> &taken);
// Stores a confirmed dialog: the switches, the trimmed proxy host (at most 255 characters), the
// rounded port and each shortcut from its own two fields.
void StoreSettingsForm(const SettingsForm &form, Preferences &preferences);
