#include "gui/startup/settings_interface.h"

#include "support/scripted_prompt.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

TEST(SettingsDialog, FieldsAndTheirLimits)
{
    TfrmSettingsInterface dialog;
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Preferencje"));
    EXPECT_EQ(dialog.findChild<QLabel *>(QStringLiteral("lblHeader"))->text(),
              QStringLiteral("Ustawienia i preferencje"));
    EXPECT_EQ(dialog.findChild<QLabel *>(QStringLiteral("lblSubheader"))->text(),
              QStringLiteral("Dostosuj zaawansowane ustawienia programu i preferencje użytkownika"));
    for (const char *name : {"cboCreate1", "cboModify1", "cboDelete1"}) {
        auto *box = dialog.findChild<QComboBox *>(QString::fromLatin1(name));
        ASSERT_NE(box, nullptr) << name;
        EXPECT_EQ(box->count(), 1);
        EXPECT_EQ(box->itemText(0), QStringLiteral("Ctrl"));
        EXPECT_FALSE(box->isEditable());
    }
    for (const char *name : {"cboCreate2", "cboModify2", "cboDelete2"}) {
        auto *box = dialog.findChild<QComboBox *>(QString::fromLatin1(name));
        ASSERT_NE(box, nullptr) << name;
        EXPECT_EQ(box->count(), 26);
        EXPECT_FALSE(box->isEditable());
    }
    const struct {
        const char *name;
        const char *caption;
    } checks[] = {{"chkShowBackup", "Pytaj o wykonanie kopii zapasowej przy zamknięciu"},
                  {"chkShowAssistant", "Pokazuj animowaną postać asystenta programu"},
                  {"chkPlayWave", "Używaj sygnałów dźwiękowych przy nawigacji"},
                  {"chkPlayVideo", "Używaj dodatkowych animacji w programie"},
                  {"chkUpdateCheck", "Automatycznie sprawdzaj dostępność nowych wersji"}};
    for (const auto &c : checks) {
        auto *box = dialog.findChild<QCheckBox *>(QString::fromLatin1(c.name));
        ASSERT_NE(box, nullptr) << c.name;
        EXPECT_EQ(box->text(), QString::fromUtf8(c.caption));
    }
    auto *host = dialog.findChild<QLineEdit *>(QStringLiteral("txtProxyHost"));
    auto *port = dialog.findChild<QLineEdit *>(QStringLiteral("txtProxyPort"));
    ASSERT_TRUE(host && port);
    EXPECT_EQ(host->maxLength(), 255);
    EXPECT_EQ(port->maxLength(), 8);
    QTest::keyClicks(port, QStringLiteral("8a0x8"));
    EXPECT_EQ(port->text(), QStringLiteral("808"));
}

TEST(SettingsDialog, TypingIntoAShortcutListChoosesNothing)
{
    TfrmSettingsInterface dialog;
    SettingsForm form;
    form.create1 = QStringLiteral("Ctrl");
    form.create2 = QStringLiteral("N");
    dialog.setForm(form);
    auto *key = dialog.findChild<QComboBox *>(QStringLiteral("cboCreate2"));
    QTest::keyClicks(key, QStringLiteral("q"));
    EXPECT_EQ(key->currentText(), QStringLiteral("N"));
    QTest::keyClick(key, Qt::Key_Down); // the list itself still chooses
    EXPECT_EQ(key->currentText(), QStringLiteral("O"));
}

TEST(SettingsDialog, FormRoundTripAndPortCheck)
{
    ScriptedPrompt prompt;
    TfrmSettingsInterface dialog;
    SettingsForm form;
    form.create1 = QStringLiteral("Ctrl");
    form.create2 = QStringLiteral("B");
    form.modify1 = QStringLiteral("Ctrl");
    form.modify2 = QStringLiteral("M");
    form.delete1 = QStringLiteral("Ctrl");
    form.delete2 = QStringLiteral("Z");
    form.showBackup = false;
    form.playWave = true;
    form.updateCheck = false;
    form.proxyHost = QStringLiteral("10.0.0.1");
    form.proxyPort = QStringLiteral("8080");
    dialog.setForm(form);
    const SettingsForm back = dialog.form();
    EXPECT_EQ(back.create2, QStringLiteral("B"));
    EXPECT_EQ(back.modify2, QStringLiteral("M"));
    EXPECT_EQ(back.delete2, QStringLiteral("Z"));
    EXPECT_FALSE(back.showBackup);
    EXPECT_TRUE(back.playWave);
    EXPECT_FALSE(back.updateCheck);
    EXPECT_EQ(back.proxyHost, QStringLiteral("10.0.0.1"));
    EXPECT_EQ(back.proxyPort, QStringLiteral("8080"));

    dialog.findChild<QLineEdit *>(QStringLiteral("txtProxyPort"))->setText(QStringLiteral("99999"));
    dialog.findChild<QPushButton *>(QStringLiteral("btnConfirm"))->click();
    EXPECT_NE(dialog.result(), int(QDialog::Accepted));
    EXPECT_EQ(prompt.lastTitle(), QStringLiteral("Nieprawidłowe informacje"));
}

TEST(SettingsDialog, ShortcutInUseIsRefusedNamingTheOtherCommand)
{
    ScriptedPrompt prompt;
    TfrmSettingsInterface dialog;
    dialog.setForm(SettingsFormFromPreferences(Preferences())); // Ctrl+N, Ctrl+O, Ctrl+D
    auto *deleteKey = dialog.findChild<QComboBox *>(QStringLiteral("cboDelete2"));
    auto *confirm = dialog.findChild<QPushButton *>(QStringLiteral("btnConfirm"));
    ASSERT_TRUE(deleteKey && confirm);
    deleteKey->setCurrentIndex(deleteKey->findText(QStringLiteral("N")));
    confirm->click();
    EXPECT_NE(dialog.result(), int(QDialog::Accepted));
    EXPECT_EQ(prompt.lastTitle(), QStringLiteral("Nieprawidłowe informacje"));
    EXPECT_EQ(prompt.lastText(),
              QStringLiteral("Skrót klawiaturowy Ctrl+N polecenia „Usuń” jest już używany przez "
                             "polecenie „Utwórz”.\n\nWybierz inny skrót klawiaturowy."));
    // The main window's own shortcut (the transfer's Ctrl+T) is taken too.
    deleteKey->setCurrentIndex(deleteKey->findText(QStringLiteral("T")));
    prompt.clear();
    confirm->click();
    EXPECT_NE(dialog.result(), int(QDialog::Accepted));
    EXPECT_TRUE(prompt.lastText().contains(QStringLiteral("„Przelew”"))) << prompt.lastText().toStdString();
    deleteKey->setCurrentIndex(deleteKey->findText(QStringLiteral("D")));
    prompt.clear();
    confirm->click();
    EXPECT_EQ(dialog.result(), int(QDialog::Accepted));
    EXPECT_TRUE(prompt.empty());
}
