// The support area on the real main window: the hint of entering, the assistant it switches on,
// and the update check of the start reaching the status bar.
#include "core/shell/assistant.h"
#include "gui/shell/assistant_window.h"
#include "gui/shell/support_area.h"
#include "gui/startup/modal_script.h"
#include "shell_fixture.h"
#include "support/local_web_site.h"

#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QTest>

namespace
{

class SupportAreaTest : public ShellTest
{
protected:
    void TearDown() override
    {
        SupportAssistant().UnloadAssistant();
        ShellTest::TearDown();
    }
};

TEST_F(SupportAreaTest, EnteringShowsTheHintWhichSwitchesTheAssistantOn)
{
    AddManager(QStringLiteral("Dom"));
    AddAccount(QStringLiteral("Dom"));
    InstallSupportArea();
    ASSERT_EQ(Start(), TfrmDefaultInterface::StartResult::Running);
    ASSERT_FALSE(action("mnuAssistantVisible")->isChecked());
    ModalScript script;
    script.expect(QStringLiteral("frmHintInterface"), [](QWidget *hint) {
        hint->findChild<QCheckBox *>(QStringLiteral("chkShowAssistant"))->setChecked(true);
        hint->findChild<QCheckBox *>(QStringLiteral("chkShowHint"))->setChecked(false);
        static_cast<QDialog *>(hint)->accept();
    });
    window().EnterProgram();
    EXPECT_TRUE(script.done());
    EXPECT_EQ(Shell().preferences.prgmShowHint, -1);
    EXPECT_TRUE(action("mnuAssistantVisible")->isChecked());
    ASSERT_TRUE(SupportAssistant().loaded());
    auto *character = static_cast<TAssistantCharacter *>(SupportAssistant().character());
    ASSERT_TRUE(character->window());
    EXPECT_TRUE(character->window()->isVisible());
    EXPECT_EQ(character->window()->pos(), window().geometry().topLeft() + QPoint(50, 50));

    // With hints off, entering again opens none.
    m_window.reset();
    ASSERT_EQ(Start(), TfrmDefaultInterface::StartResult::Running);
    Shell().preferences.prgmShowHint = -1;
    window().EnterProgram();
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST_F(SupportAreaTest, TheUpdateCheckShowsTheLabelWithoutBlocking)
{
    LocalWebSite site;
    ASSERT_TRUE(site.isListening());
    site.setFile(QStringLiteral("version.htm"), "<p>{kasomir.exe=99.0.0.0}</p>\n", "text/html");
    WriteSettings(QStringLiteral("[Network]\nprgmSiteAddress=%1\n").arg(site.baseUrl()).toUtf8());
    InstallSupportArea();
    ASSERT_EQ(Start(), TfrmDefaultInterface::StartResult::Running);
    window().show();
    auto *update = window().findChild<QLabel *>(QStringLiteral("lblUpdate"));
    auto *status = window().findChild<QLabel *>(QStringLiteral("lblStatus"));
    StartUpdateCheck();
    EXPECT_FALSE(update->isVisible()); // the page has not come yet
    ASSERT_TRUE(QTest::qWaitFor([&] { return update->isVisible(); }, 10000));
    EXPECT_FALSE(status->isVisible());
    EXPECT_EQ(update->text(), QStringLiteral("Aktualizacja produktu gotowa do pobrania"));
    EXPECT_EQ(AvailableUpdateVersion(), QStringLiteral("99.0.0.0"));
    SetAvailableUpdateVersion(QString());
    // A click opens the upgrade page in the browser; nothing of the page is run.
    QTest::mouseClick(update, Qt::LeftButton);
    ASSERT_EQ(m_urls.size(), 1);
    EXPECT_TRUE(m_urls.first().startsWith(site.baseUrl()));
}

} // namespace
