// The tab "Baza danych" of "Preferencje": filled in, confirmed, stored in kasomir.ini without any
// password; a setting libpq could not take is refused; "Sprawdź połączenie" reports what it found.
#include "gui/startup/database_settings_page.h"
#include "gui/startup/settings_interface.h"

#include "datastore/database_location.h"
#include "support/scripted_prompt.h"
#include "support/temp_home.h"

#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTcpServer>
#include <QTest>
#include <gtest/gtest.h>

namespace
{

class DatabaseTab : public ::testing::Test
{
protected:
    TempHome home{QStringLiteral("Test"), false};
    ScriptedPrompt prompt;
    TfrmSettingsInterface dialog;
    TfrmDatabaseSettings *page = nullptr;

    void SetUp() override
    {
        ASSERT_TRUE(home.ok()) << home.error().toStdString();
        dialog.setForm(SettingsFormFromPreferences(Preferences()));
        page = dialog.databasePage();
        ASSERT_NE(page, nullptr);
        page->setLocation(DatabaseLocationFromSettings());
    }
    template <class T> T *field(const char *name) const
    {
        T *w = page->findChild<T *>(QString::fromLatin1(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    void fillServer(const QString &host, int port, const QString &name, const QString &user,
                    const QString &sslMode)
    {
        field<QComboBox>("cboEngine")->setCurrentIndex(1);
        auto *hostField = field<QLineEdit>("txtHost");
        hostField->clear();
        QTest::keyClicks(hostField, host);
        field<QSpinBox>("spnPort")->setValue(port);
        field<QLineEdit>("txtName")->setText(name);
        field<QLineEdit>("txtUser")->setText(user);
        auto *mode = field<QComboBox>("cboSslMode");
        mode->setCurrentIndex(mode->findText(sslMode));
    }
    QString ini() const
    {
        QFile f(home.settingsFile());
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }
    void confirm() { dialog.findChild<QPushButton *>(QStringLiteral("btnConfirm"))->click(); }
};

TEST_F(DatabaseTab, TheTabAndItsFields)
{
    auto *tabs = dialog.findChild<QTabWidget *>(QStringLiteral("tabPreferences"));
    ASSERT_NE(tabs, nullptr);
    ASSERT_EQ(tabs->count(), 2);
    EXPECT_EQ(tabs->tabText(1).remove(u'&'), QStringLiteral("Baza danych"));
    EXPECT_EQ(tabs->widget(1), page);
    // A new home: the SQLite file, the server's fields out of use.
    EXPECT_EQ(field<QComboBox>("cboEngine")->currentIndex(), 0);
    EXPECT_FALSE(field<QGroupBox>("grpServer")->isEnabled());
    field<QComboBox>("cboEngine")->setCurrentIndex(1);
    EXPECT_TRUE(field<QGroupBox>("grpServer")->isEnabled());
    QStringList modes;
    for (int i = 0; i < field<QComboBox>("cboSslMode")->count(); ++i)
        modes << field<QComboBox>("cboSslMode")->itemText(i);
    EXPECT_EQ(modes, (QStringList{"prefer", "require", "verify-ca", "verify-full", "allow", "disable"}));
    // No password field at all; where the password comes from is said instead.
    for (QLineEdit *edit : page->findChildren<QLineEdit *>())
        EXPECT_NE(edit->echoMode(), QLineEdit::Password) << edit->objectName().toStdString();
    EXPECT_TRUE(field<QLabel>("lblPassword")->text().contains(QStringLiteral("~/.pgpass")));
    EXPECT_TRUE(field<QLabel>("lblPassword")->text().contains(QStringLiteral("PGSERVICE")));
    EXPECT_TRUE(field<QLabel>("lblRestart")->text().contains(QStringLiteral("następnego uruchomienia")));
    EXPECT_EQ(field<QPushButton>("btnCheck")->text().remove(u'&'), QStringLiteral("Sprawdź połączenie"));
}

TEST_F(DatabaseTab, ConfirmedSettingsGoToTheIniWithoutPassword)
{
    fillServer(QStringLiteral("baza.biuro.lan"), 5433, QStringLiteral("ksiegi"), QStringLiteral("anna"),
               QStringLiteral("verify-full"));
    confirm();
    ASSERT_EQ(dialog.result(), int(QDialog::Accepted)) << prompt.lastText().toStdString();
    const DatabaseLocation stored = DatabaseLocationFromSettings();
    EXPECT_TRUE(stored.isServer());
    EXPECT_EQ(stored.host, QStringLiteral("baza.biuro.lan"));
    EXPECT_EQ(stored.port, 5433);
    EXPECT_EQ(stored.name, QStringLiteral("ksiegi"));
    EXPECT_EQ(stored.user, QStringLiteral("anna"));
    EXPECT_EQ(stored.sslMode, QStringLiteral("verify-full"));
    const QString text = ini();
    EXPECT_TRUE(text.contains(QStringLiteral("[Database]"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Engine=postgresql"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("assword"), Qt::CaseInsensitive)) << text.toStdString();

    // Opened again it shows what is stored; back to the file on this computer.
    TfrmSettingsInterface again;
    again.setForm(SettingsFormFromPreferences(Preferences()));
    again.databasePage()->setLocation(DatabaseLocationFromSettings());
    EXPECT_EQ(again.databasePage()->findChild<QLineEdit *>(QStringLiteral("txtHost"))->text(),
              QStringLiteral("baza.biuro.lan"));
    again.databasePage()->findChild<QComboBox *>(QStringLiteral("cboEngine"))->setCurrentIndex(0);
    again.findChild<QPushButton *>(QStringLiteral("btnConfirm"))->click();
    ASSERT_EQ(again.result(), int(QDialog::Accepted));
    EXPECT_TRUE(ini().contains(QStringLiteral("Engine=sqlite")));
    EXPECT_FALSE(DatabaseLocationFromSettings().isServer());
}

TEST_F(DatabaseTab, ValueLibpqCannotTakeIsRefusedAndNothingStored)
{
    fillServer(QStringLiteral("baza biuro"), 0, QStringLiteral("ksiegi"), QString(),
               QStringLiteral("prefer"));
    confirm();
    EXPECT_NE(dialog.result(), int(QDialog::Accepted));
    EXPECT_TRUE(prompt.lastText().contains(QStringLiteral("Nieprawidłowy znak")))
        << prompt.lastText().toStdString();
    EXPECT_FALSE(ini().contains(QStringLiteral("[Database]")));

    // No database name either: refused too.
    fillServer(QStringLiteral("baza.biuro.lan"), 0, QString(), QString(), QStringLiteral("prefer"));
    prompt.clear();
    confirm();
    EXPECT_NE(dialog.result(), int(QDialog::Accepted));
    EXPECT_TRUE(prompt.lastText().contains(QStringLiteral("nazwy bazy"))) << prompt.lastText().toStdString();
}

TEST_F(DatabaseTab, CheckReportsAServerThatDoesNotAnswer)
{
    int port = 0;
    {
        QTcpServer probe;
        ASSERT_TRUE(probe.listen(QHostAddress::LocalHost, 0));
        port = probe.serverPort();
    }
    fillServer(QStringLiteral("127.0.0.1"), port, QStringLiteral("ksiegi"), QStringLiteral("anna"),
               QStringLiteral("disable"));
    field<QPushButton>("btnCheck")->click();
    const QString result = field<QLabel>("lblCheckResult")->text();
    EXPECT_TRUE(result.contains(QStringLiteral("nie powiodło się"))) << result.toStdString();
    EXPECT_TRUE(result.contains(QStringLiteral("127.0.0.1:%1").arg(port))) << result.toStdString();
    EXPECT_TRUE(result.contains(QStringLiteral("ksiegi"))) << result.toStdString();
    EXPECT_TRUE(result.contains(QStringLiteral("serwer nie odpowiada"))) << result.toStdString();
    // Checking stores nothing.
    EXPECT_FALSE(ini().contains(QStringLiteral("[Database]")));
}

} // namespace
