// The start page, the month dialogs and the preferences inside the real main window.
#include "core/shell/interval_routines.h"
#include "datastore/profile_routines.h"
#include "gui/shell/shell_fixture.h"
#include "gui/shell/view_registry.h"
#include "gui/startup/frame_startup.h"
#include "gui/startup/startup_area.h"

#include "modal_script.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTextBrowser>

namespace
{

class StartPageWindowTest : public ShellTest
{
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        InstallStartPageArea();
        App().intervalFirst = QDate();
        App().intervalLast = QDate();
    }
    void TearDown() override
    {
        ShellTest::TearDown();
        ViewRegistry::instance().remove(QStringLiteral("fraStartup"));
        App().intervalFirst = QDate();
        App().intervalLast = QDate();
    }
    TfraStartup *startPage()
    {
        return qobject_cast<TfraStartup *>(window().view(QStringLiteral("fraStartup")));
    }
};

} // namespace

TEST_F(StartPageWindowTest, EnteringGoesThroughTheMonthDialogs)
{
    AddManager(QStringLiteral("Dom"));
    AddAccount(QStringLiteral("Dom"));
    ASSERT_EQ(Start(), TfrmDefaultInterface::StartResult::Running);
    window().FormShow();
    TfraStartup *page = startPage();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(window().currentViewName(), QStringLiteral("fraStartup"));
    EXPECT_TRUE(page->browser()->toPlainText().contains(QStringLiteral("Finanse na dziś")));
    EXPECT_TRUE(m_prompt.empty()) << m_prompt.lastTitle().toStdString();

    // No month yet: the creation dialog at once (today's month preset), then the selection.
    ModalScript script;
    script.expect(QStringLiteral("frmIntervalModify"), [](QWidget *dialog) {
        dialog->findChild<QPushButton *>(QStringLiteral("btnConfirm"))->click();
    });
    script.expect(QStringLiteral("frmIntervalSelect"), [](QWidget *dialog) {
        dialog->findChild<QPushButton *>(QStringLiteral("btnConfirm"))->click();
    });
    Q_EMIT page->browser()->anchorClicked(QUrl(QStringLiteral("kasomir:default")));
    EXPECT_TRUE(script.done());
    EXPECT_EQ(script.seen(),
              (QStringList{QStringLiteral("frmIntervalModify"), QStringLiteral("frmIntervalSelect")}));
    EXPECT_TRUE(window().isWorking());
    const QDate today = QDate::currentDate();
    EXPECT_EQ(App().intervalFirst, QDate(today.year(), today.month(), 1));
    EXPECT_EQ(App().intervalLast, QDate(today.year(), today.month(), today.daysInMonth()));
    EXPECT_EQ(window().findChild<QLabel *>(QStringLiteral("lblPeroid"))->text(), IntervalEntryText(today));
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM Intervals WHERE IWN=?"), QStringLiteral("Dom")), 1);
}

TEST_F(StartPageWindowTest, CancelledSelectionEndsTheProgram)
{
    AddManager(QStringLiteral("Dom"));
    AddAccount(QStringLiteral("Dom"));
    App().profile = QStringLiteral("Dom");
    ASSERT_TRUE(CreateInterval(QDate(2024, 1, 1)));
    ASSERT_EQ(Start(), TfrmDefaultInterface::StartResult::Running);
    window().show();
    window().FormShow();
    ModalScript script;
    script.expect(QStringLiteral("frmIntervalSelect"), [](QWidget *dialog) {
        dialog->findChild<QPushButton *>(QStringLiteral("btnCancel"))->click();
    });
    window().EnterProgram();
    EXPECT_TRUE(script.done());
    EXPECT_FALSE(window().isVisible());
}

TEST_F(StartPageWindowTest, PasswordPageCancelTerminates)
{
    QSqlQuery q(App().db());
    q.prepare(
        QStringLiteral("INSERT INTO Managers (MSN, MFI, MLA, MSP) VALUES ('Dom', 'Jan', 'Kowalski', ?)"));
    q.addBindValue(HashProfilePassword(QStringLiteral("Tajne")));
    ASSERT_TRUE(q.exec());
    ASSERT_EQ(Start(), TfrmDefaultInterface::StartResult::Running);
    window().FormShow();
    ASSERT_TRUE(startPage()->passwordPageShown());
    // Nothing enters the program past the password page.
    window().EnterProgram();
    EXPECT_FALSE(window().isWorking());
    startPage()->findChild<QPushButton *>(QStringLiteral("FlatNormalButton1"))->click();
    EXPECT_TRUE(window().terminationRequested());
}

TEST_F(StartPageWindowTest, AcceptedPasswordLetsTheProgramOpen)
{
    QSqlQuery q(App().db());
    q.prepare(
        QStringLiteral("INSERT INTO Managers (MSN, MFI, MLA, MSP) VALUES ('Dom', 'Jan', 'Kowalski', ?)"));
    q.addBindValue(HashProfilePassword(QStringLiteral("Tajne")));
    ASSERT_TRUE(q.exec());
    AddAccount(QStringLiteral("Dom"));
    App().profile = QStringLiteral("Dom");
    ASSERT_TRUE(CreateInterval(QDate(2024, 1, 1)));
    ASSERT_EQ(Start(), TfrmDefaultInterface::StartResult::Running);
    window().FormShow();
    auto *password = startPage()->findChild<QLineEdit *>(QStringLiteral("txtPassword"));
    password->setText(QStringLiteral("TAJNE"));
    startPage()->btnCreateClick();
    ASSERT_TRUE(startPage()->passwordPassed());
    ModalScript script;
    script.expect(QStringLiteral("frmIntervalSelect"), [](QWidget *dialog) {
        dialog->findChild<QPushButton *>(QStringLiteral("btnConfirm"))->click();
    });
    Q_EMIT startPage()->browser()->anchorClicked(QUrl(QStringLiteral("kasomir:default")));
    EXPECT_TRUE(script.done());
    EXPECT_TRUE(window().isWorking());
    EXPECT_EQ(App().intervalFirst, QDate(2024, 1, 1));
}

TEST_F(StartPageWindowTest, PreferencesApplyAtOnceAndAreWrittenAtClose)
{
    ASSERT_EQ(Start(), TfrmDefaultInterface::StartResult::Running);
    ModalScript script;
    script.expect(QStringLiteral("frmSettingsInterface"), [](QWidget *dialog) {
        dialog->findChild<QComboBox *>(QStringLiteral("cboCreate2"))->setCurrentText(QStringLiteral("K"));
        dialog->findChild<QComboBox *>(QStringLiteral("cboDelete2"))->setCurrentText(QStringLiteral("U"));
        dialog->findChild<QCheckBox *>(QStringLiteral("chkShowBackup"))->setChecked(false);
        dialog->findChild<QCheckBox *>(QStringLiteral("chkShowAssistant"))->setChecked(true);
        dialog->findChild<QLineEdit *>(QStringLiteral("txtProxyHost"))
            ->setText(QStringLiteral(" proxy.lan "));
        dialog->findChild<QLineEdit *>(QStringLiteral("txtProxyPort"))->setText(QStringLiteral("3128"));
        dialog->findChild<QPushButton *>(QStringLiteral("btnConfirm"))->click();
    });
    ASSERT_TRUE(window().runCommand(QStringLiteral("settings-preferences")));
    EXPECT_TRUE(script.done());
    EXPECT_EQ(action("mnuDocumentCreate")->shortcut(), QKeySequence(QStringLiteral("Ctrl+K")));
    EXPECT_EQ(action("mnuDocumentDelete")->shortcut(), QKeySequence(QStringLiteral("Ctrl+U")));
    EXPECT_EQ(action("mnuDocumentModify")->shortcut(), QKeySequence(QStringLiteral("Ctrl+O")));
    EXPECT_TRUE(action("mnuAssistantVisible")->isChecked());
    EXPECT_EQ(Shell().preferences.prgmProxyHost, QStringLiteral("proxy.lan"));
    EXPECT_EQ(Shell().preferences.prgmProxyPort, 3128);
    EXPECT_FALSE(Shell().preferences.prgmBackupAutostart);

    window().close();
    const QString text = settingsText();
    for (const char *line :
         {"prgmShortcutCreate=Ctrl+K", "prgmShortcutDelete=Ctrl+U", "prgmBackupAutostart=0",
          "prgmAssistantVisible=1", "prgmProxyHost=proxy.lan", "prgmProxyPort=3128"})
        EXPECT_TRUE(text.contains(QString::fromLatin1(line))) << line;
}

TEST_F(StartPageWindowTest, CancelledPreferencesChangeNothing)
{
    ASSERT_EQ(Start(), TfrmDefaultInterface::StartResult::Running);
    ModalScript script;
    script.expect(QStringLiteral("frmSettingsInterface"), [](QWidget *dialog) {
        dialog->findChild<QComboBox *>(QStringLiteral("cboCreate2"))->setCurrentText(QStringLiteral("K"));
        dialog->findChild<QPushButton *>(QStringLiteral("btnCancel"))->click();
    });
    window().runCommand(QStringLiteral("settings-preferences"));
    EXPECT_TRUE(script.done());
    EXPECT_EQ(action("mnuDocumentCreate")->shortcut(), QKeySequence(QStringLiteral("Ctrl+N")));
    EXPECT_EQ(Shell().preferences.prgmShortcutCreate, QStringLiteral("Ctrl+N"));
}

TEST_F(StartPageWindowTest, ProgressInTheMonthLabel)
{
    ASSERT_EQ(Start(), TfrmDefaultInterface::StartResult::Running);
    window().FormShow();
    auto *label = window().findChild<QLabel *>(QStringLiteral("lblPeroid"));
    ASSERT_NE(label, nullptr);
    // No month yet: the label is hidden before and after the page was built.
    EXPECT_FALSE(label->isVisibleTo(&window()));
    startPage()->ShowProgress(1, 4);
    EXPECT_EQ(label->text(), QStringLiteral("Pobieranie informacji (25%)"));
    EXPECT_TRUE(label->isVisibleTo(&window()));
    startPage()->ShowProgress(3, 4);
    EXPECT_EQ(label->text(), QStringLiteral("Pobieranie informacji (75%)"));
    startPage()->ShowProgress(0, 0);
    EXPECT_TRUE(label->text().isEmpty());
    EXPECT_FALSE(label->isVisibleTo(&window()));
}
