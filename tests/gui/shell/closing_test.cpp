#include "shell_fixture.h"

#include "core/shell/archive_routines.h"

#include <QCloseEvent>

TEST_F(ShellTest, ClosingWritesPreferencesAndPlacement)
{
    ASSERT_EQ(Start(), TfrmDefaultInterface::StartResult::Running);
    window().EnterProgram();
    window().action(QStringLiteral("mnuDocumentOrderName"))->trigger();
    window().setGeometry(120, 90, 900, 640);
    m_prompt.setDefaultAnswer(mrNo);
    window().close();
    // Never a backup: the reminder asks.
    ASSERT_EQ(m_prompt.messageCount(), 1);
    EXPECT_EQ(m_prompt.lastTitle(), QStringLiteral("Kopia zapasowa"));
    EXPECT_TRUE(m_prompt.lastText().startsWith(QStringLiteral("Nigdy nie wykonano kopii zapasowej danych programu.")));
    EXPECT_EQ(m_prompt.lastKind(), mkQuestion);
    EXPECT_EQ(ReadSetting(QStringLiteral("Sorting"), QStringLiteral("prgmDocumentOrderName")), QStringLiteral("1"));
    EXPECT_EQ(ReadSetting(QStringLiteral("Sorting"), QStringLiteral("prgmDocumentOrderDate")), QStringLiteral("0"));
    EXPECT_EQ(ReadSetting(QStringLiteral("Windows"), QStringLiteral("prgmWindowState")), QStringLiteral("Normal"));
    EXPECT_EQ(ReadSetting(QStringLiteral("Windows"), QStringLiteral("wndwPositionW")), QStringLiteral("900"));
    EXPECT_EQ(ReadSetting(QStringLiteral("Windows"), QStringLiteral("wndwPositionH")), QStringLiteral("640"));
    EXPECT_EQ(ReadSetting(QStringLiteral("Windows"), QStringLiteral("wndwPositionL")), QStringLiteral("120"));
    // The archiving tool's key is never written by the program.
    EXPECT_FALSE(SettingExists(QStringLiteral("Backup"), QStringLiteral("prgmBackupArchive")));
}

TEST_F(ShellTest, BackupReminderRules)
{
    struct Case {
        const char *settings;
        int daysAgo; // -1: no date written
        bool asked;
    };
    const Case cases[] = {
        {"", 3, false},
        {"", 7, true},
        {"", 40, true},
        {"[Backup]\nprgmBackupAutostart=0\n", -1, false},
    };
    for (const Case &c : cases) {
        WriteSettings(c.settings);
        if (c.daysAgo >= 0)
            RecordBackupDate(QDate::currentDate().addDays(-c.daysAgo));
        m_prompt.clear();
        ASSERT_EQ(Start(), TfrmDefaultInterface::StartResult::Running);
        window().close();
        EXPECT_EQ(m_prompt.messageCount(), c.asked ? 1 : 0) << c.settings << c.daysAgo;
        if (c.daysAgo == 7) {
            EXPECT_TRUE(m_prompt.lastText().startsWith(
                QStringLiteral("Ostatnia kopia zapasowa została wykonana tydzień temu.")));
        }
        m_window.reset();
    }
}

TEST_F(ShellTest, SessionEndSuppressesTheReminder)
{
    ASSERT_EQ(Start(), TfrmDefaultInterface::StartResult::Running);
    window().setEndSession();
    window().close();
    EXPECT_EQ(m_prompt.messageCount(), 0);
    // The preferences are still written.
    EXPECT_TRUE(SettingExists(QStringLiteral("Windows"), QStringLiteral("prgmWindowState")));
}

TEST_F(ShellTest, ReminderYesStartsTheArchivingTool)
{
    ASSERT_EQ(Start(), TfrmDefaultInterface::StartResult::Running);
    // The tool is missing from the program folder of the test: its failure message shows the
    // "archive" mode was asked for through the entry "Zamknij".
    m_prompt.answer(mrYes);
    window().close();
    ASSERT_EQ(m_prompt.messageCount(), 2);
    EXPECT_EQ(m_prompt.calls().at(0).title, QStringLiteral("Kopia zapasowa"));
    EXPECT_EQ(m_prompt.lastTitle(), QStringLiteral("Błąd archiwizacji 2"));
}

TEST_F(ShellTest, MaximizedInLowerCaseOpensMaximized)
{
    WriteSettings("[Windows]\nprgmWindowState=maximized\n");
    ASSERT_EQ(Start(), TfrmDefaultInterface::StartResult::Running);
    window().LoadWindowPlacement();
    EXPECT_TRUE(window().windowState() & Qt::WindowMaximized);
}

TEST_F(ShellTest, NormalPlacementIsRestored)
{
    WriteSettings("[Windows]\nprgmWindowState=Normal\nwndwPositionL=70\nwndwPositionT=60\nwndwPositionW=820\n"
                  "wndwPositionH=610\n");
    ASSERT_EQ(Start(), TfrmDefaultInterface::StartResult::Running);
    window().LoadWindowPlacement();
    EXPECT_EQ(window().geometry(), QRect(70, 60, 820, 610));
}
