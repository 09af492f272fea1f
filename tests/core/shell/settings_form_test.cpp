#include "core/shell/settings_form.h"
#include "datastore/settings_file.h"

#include "support/scripted_prompt.h"
#include "support/temp_home.h"

#include <QFile>
#include <gtest/gtest.h>

TEST(SettingsForm, ChoicesAndShortcutParts)
{
    EXPECT_EQ(ShortcutModifierChoices(), QStringList{QStringLiteral("Ctrl")});
    const QStringList keys = ShortcutKeyChoices();
    ASSERT_EQ(keys.size(), 26);
    EXPECT_EQ(keys.first(), QStringLiteral("A"));
    EXPECT_EQ(keys.last(), QStringLiteral("Z"));
    QString modifier;
    QString key;
    SplitShortcutText(QStringLiteral("Ctrl+N"), &modifier, &key);
    EXPECT_EQ(modifier, QStringLiteral("Ctrl"));
    EXPECT_EQ(key, QStringLiteral("N"));
    SplitShortcutText(QStringLiteral("F5"), &modifier, &key);
    EXPECT_EQ(modifier, QString());
    EXPECT_EQ(key, QStringLiteral("F5"));
    EXPECT_EQ(JoinShortcutText(QStringLiteral("Ctrl"), QStringLiteral("K")), QStringLiteral("Ctrl+K"));
}

TEST(SettingsForm, PortLimits)
{
    struct Case {
        const char *text;
        bool ok;
        int port;
    };
    const Case cases[] = {{"0", true, 0},         {"9999", true, 9999},   {"10000", false, 0},
                          {"-1", false, 0},       {"8080,6", true, 8081}, {"12.4", true, 12},
                          {"abc", false, 0},      {"", true, 0},          {" 3128 ", true, 3128},
                          {"123456789", false, 0}};
    for (const Case &c : cases) {
        int port = -5;
        EXPECT_EQ(ProxyPortFromText(QString::fromUtf8(c.text), &port), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(port, c.port) << c.text;
        }
    }
    ScriptedPrompt prompt;
    SettingsForm form;
    form.proxyPort = QStringLiteral("99999");
    EXPECT_FALSE(ConfirmSettingsForm(form));
    EXPECT_EQ(prompt.lastTitle(), QStringLiteral("Nieprawidłowe informacje"));
    form.proxyPort = QStringLiteral("8080");
    EXPECT_TRUE(ConfirmSettingsForm(form));
}

TEST(SettingsForm, ShortcutInUseIsRefusedNamingTheOtherCommand)
{
    ScriptedPrompt prompt;
    SettingsForm form = SettingsFormFromPreferences(Preferences());
    const QList<ShortcutInUse> taken{{QStringLiteral("Ctrl+T"), QStringLiteral("Przelew")}};
    EXPECT_TRUE(ConfirmSettingsForm(form, taken)) << prompt.lastText().toStdString();
    struct Case {
        const char *modify, *remove, *other;
    } cases[] = {
        {"N", "D", "Utwórz"},  // open = create
        {"O", "O", "Otwórz"},  // delete = open
        {"O", "N", "Utwórz"},  // delete = create
        {"T", "D", "Przelew"}, // open = a fixed one
    };
    form.create1 = QStringLiteral("Ctrl");
    form.create2 = QStringLiteral("N");
    for (const Case &c : cases) {
        form.modify2 = QString::fromLatin1(c.modify);
        form.delete2 = QString::fromLatin1(c.remove);
        prompt.clear();
        EXPECT_FALSE(ConfirmSettingsForm(form, taken)) << c.other;
        EXPECT_EQ(prompt.lastTitle(), QStringLiteral("Nieprawidłowe informacje"));
        EXPECT_TRUE(prompt.lastText().contains(QStringLiteral("„%1”").arg(QString::fromUtf8(c.other))))
            << prompt.lastText().toStdString();
    }
    form.modify2 = QStringLiteral("O");
    form.delete2 = QStringLiteral("D");
    EXPECT_TRUE(ConfirmSettingsForm(form, taken));
}

TEST(SettingsForm, RoundTripThroughTheSettingsFile)
{
    TempHome home(QStringLiteral("Dom"), false);
    ASSERT_TRUE(home.ok());
    Preferences start;
    SettingsForm form = SettingsFormFromPreferences(start);
    EXPECT_EQ(form.create1, QStringLiteral("Ctrl"));
    EXPECT_EQ(form.create2, QStringLiteral("N"));
    EXPECT_EQ(form.modify2, QStringLiteral("O"));
    EXPECT_EQ(form.delete2, QStringLiteral("D"));
    EXPECT_TRUE(form.showBackup);
    EXPECT_TRUE(form.updateCheck);
    EXPECT_EQ(form.proxyPort, QStringLiteral("0"));

    form.create2 = QStringLiteral("K");
    form.modify2 = QStringLiteral("E");
    form.delete2 = QStringLiteral("X");
    form.showBackup = false;
    form.showAssistant = true;
    form.playWave = true;
    form.playVideo = true;
    form.updateCheck = false;
    form.proxyHost = QStringLiteral("  proxy.example.com  ");
    form.proxyPort = QStringLiteral("8080,6");
    Preferences changed = start;
    StoreSettingsForm(form, changed);
    ASSERT_TRUE(SavePreferences(changed));

    QFile file(home.settingsFile());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(file.readAll());
    for (const char *line :
         {"prgmShortcutCreate=Ctrl+K", "prgmShortcutModify=Ctrl+E", "prgmShortcutDelete=Ctrl+X",
          "prgmBackupAutostart=0", "prgmAssistantVisible=1", "prgmPlayWave=1", "prgmAssistantAnimate=1",
          "prgmUpdateCheck=0", "prgmProxyHost=proxy.example.com", "prgmProxyPort=8081"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(line))) << line << "\n" << text.toStdString();

    Preferences loaded;
    ASSERT_TRUE(LoadPreferences(loaded));
    const SettingsForm back = SettingsFormFromPreferences(loaded);
    EXPECT_EQ(back.create1, QStringLiteral("Ctrl"));
    EXPECT_EQ(back.create2, QStringLiteral("K"));
    EXPECT_EQ(back.modify2, QStringLiteral("E"));
    EXPECT_EQ(back.delete2, QStringLiteral("X"));
    EXPECT_FALSE(back.showBackup);
    EXPECT_TRUE(back.showAssistant);
    EXPECT_TRUE(back.playWave);
    EXPECT_TRUE(back.playVideo);
    EXPECT_FALSE(back.updateCheck);
    EXPECT_EQ(back.proxyHost, QStringLiteral("proxy.example.com"));
    EXPECT_EQ(back.proxyPort, QStringLiteral("8081"));
}
