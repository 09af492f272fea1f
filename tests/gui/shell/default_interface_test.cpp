#include "shell_fixture.h"

#include "common/desktop_entry.h"
#include "gui/shell/command_table.h"
#include "gui/shell/view_frame.h"
#include "gui/shell/view_registry.h"

#include "common/log_routines.h"
#include "core/shell/startup_routines.h"
#include "core/shell/web_addresses.h"

#include <QAbstractButton>
#include <QActionGroup>
#include <QMenu>
#include <QMenuBar>
#include <QStackedWidget>
#include <QTest>
#include <QToolBar>

namespace {

// A view that counts its refreshes and answers one command.
class CountingView : public TViewFrame {
public:
    using TViewFrame::TViewFrame;
    void RefreshView() override { ++refreshes; }
    bool ExecuteCommand(const QString &command) override
    {
        commands << command;
        return command == QLatin1String("document-create");
    }
    int refreshes = 0;
    QStringList commands;
};

} // namespace

TEST_F(ShellTest, FreshHomeStartsOnTheStartPage)
{
    ASSERT_EQ(Start(), TfrmDefaultInterface::StartResult::Running);
    EXPECT_EQ(App().profile, QStringLiteral("Dom"));
    EXPECT_EQ(window().findChild<QLabel *>(QStringLiteral("lblManager"))->text(), QStringLiteral("Dom"));
    EXPECT_EQ(window().windowTitle(), QStringLiteral("Veltaro Kasomir"));
    EXPECT_EQ(window().currentViewName(), QStringLiteral("fraStartup"));
    EXPECT_FALSE(window().isWorking());
    // Only "Pomoc" on the start page; the toolbar is hidden.
    for (const char *name : {"mnuDocument", "mnuStatistic", "mnuSettings", "mnuUtilities"})
        EXPECT_FALSE(window().menu(QString::fromLatin1(name))->menuAction()->isVisible()) << name;
    EXPECT_TRUE(window().menu(QStringLiteral("mnuHelp"))->menuAction()->isVisible());
    EXPECT_FALSE(window().toolBar()->isVisibleTo(&window()));
    EXPECT_FALSE(action("mnuDocumentCreate")->isEnabled());
    // No help file in the program folder.
    EXPECT_FALSE(action("mnuHelpTopics")->isEnabled());
    EXPECT_TRUE(m_prompt.empty()) << m_prompt.lastTitle().toStdString();
}

TEST_F(ShellTest, EnteringANewProfile)
{
    ASSERT_EQ(Start(), TfrmDefaultInterface::StartResult::Running);
    // The start page's link enters the program.
    TViewFrame *startup = window().view(QStringLiteral("fraStartup"));
    QAbstractButton *enter = startup->findChild<QAbstractButton *>(QStringLiteral("btnEnter"));
    ASSERT_NE(enter, nullptr);
    enter->click();
    EXPECT_TRUE(window().isWorking());
    // No Managers row: the profile dialog; no categories: the demonstration's copied.
    EXPECT_EQ(m_profileDialogs, 1);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM Categories WHERE CWN=?"), QStringLiteral("Dom")),
              Count(QStringLiteral("SELECT COUNT(*) FROM Categories WHERE CWN=?"), QStringLiteral("Demonstracja")));
    // No account: the accounts view.
    EXPECT_EQ(window().currentViewName(), QStringLiteral("fraAccount"));
    // The budget month of today.
    const QDate today = QDate::currentDate();
    EXPECT_EQ(App().intervalFirst, QDate(today.year(), today.month(), 1));
    EXPECT_TRUE(window().findChild<QLabel *>(QStringLiteral("lblPeroid"))->text().startsWith(QString::number(today.year())));
    for (const char *name : {"mnuDocument", "mnuStatistic", "mnuSettings", "mnuUtilities"})
        EXPECT_TRUE(window().menu(QString::fromLatin1(name))->menuAction()->isVisible()) << name;
    EXPECT_TRUE(window().toolBar()->isVisibleTo(&window()));
    EXPECT_EQ(window().findChild<QLabel *>(QStringLiteral("lblStatus"))->text(), QStringLiteral("Witamy w programie Kasomir"));
    EXPECT_TRUE(m_prompt.empty()) << m_prompt.lastTitle().toStdString();
}

TEST_F(ShellTest, EnteringWithAccountsShowsDocumentsAndHint)
{
    AddManager(QStringLiteral("Dom"));
    AddAccount(QStringLiteral("Dom"));
    int hints = 0, keywords = 0, accounts = 0;
    Seams().showHintOfTheDay = [&] { ++hints; };
    Seams().loadKeywords = [&] { ++keywords; };
    Seams().createFirstAccount = [&] { ++accounts; };
    ASSERT_EQ(Start(), TfrmDefaultInterface::StartResult::Running);
    window().EnterProgram();
    EXPECT_EQ(m_profileDialogs, 0);
    EXPECT_EQ(window().currentViewName(), QStringLiteral("fraDocument"));
    EXPECT_EQ(hints, 1);
    EXPECT_EQ(keywords, 1);
    EXPECT_EQ(accounts, 0);
}

// Until the hint window and the update check are built, the log says so at the two points.
TEST_F(ShellTest, MissingHintAndUpdateCheckAreLogged)
{
    AddManager(QStringLiteral("Dom"));
    AddAccount(QStringLiteral("Dom"));
    ASSERT_EQ(Start(), TfrmDefaultInterface::StartResult::Running);
    Shell().preferences.prgmShowHint = 0;
    Shell().preferences.prgmUpdateCheck = true;
    window().FormShow();
    window().EnterProgram();
    QFile log(LogFilePath());
    ASSERT_TRUE(log.open(QIODevice::ReadOnly)) << LogFilePath().toStdString();
    const QString text = QString::fromUtf8(log.readAll());
    EXPECT_TRUE(
        text.contains(QStringLiteral(",TfrmDefaultInterface.EnterProgram: hint of the day not available")));
    EXPECT_TRUE(text.contains(QStringLiteral(",TfrmDefaultInterface.FormShow: update check not available")));
}

TEST_F(ShellTest, ProfileDialogNotConfirmedEndsEnteringEarly)
{
    Seams().editProfileProperties = [this] {
        ++m_profileDialogs;
        return false;
    };
    int months = 0;
    Seams().selectMonth = [&] {
        ++months;
        return true;
    };
    ASSERT_EQ(Start(), TfrmDefaultInterface::StartResult::Running);
    window().EnterProgram();
    EXPECT_EQ(m_profileDialogs, 1);
    EXPECT_EQ(months, 0);
    EXPECT_TRUE(window().isWorking()); // the menus are already shown
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM Categories WHERE CWN=?"), QStringLiteral("Dom")), 0);
}

TEST_F(ShellTest, DemonstrationProfileNeverAsksForItsProperties)
{
    for (const QString &name : {QStringLiteral("DEMONSTRATOR"), QStringLiteral("Demonstracja")}) {
        ASSERT_EQ(Start({QStringLiteral("/M"), name}), TfrmDefaultInterface::StartResult::Running);
        EXPECT_EQ(App().profile, QStringLiteral("Demonstracja"));
        window().EnterProgram();
        EXPECT_TRUE(window().isWorking());
        EXPECT_EQ(m_profileDialogs, 0);
        m_window.reset();
    }
}

TEST_F(ShellTest, EmptyProfileNameGivesAdministrator)
{
    WriteSettings("[database]\nprgmUserProfile=\n");
    ASSERT_EQ(Start({QStringLiteral("/M"), QStringLiteral("EMPTY")}), TfrmDefaultInterface::StartResult::Running);
    EXPECT_EQ(App().profile, QStringLiteral("Administrator"));
}

TEST_F(ShellTest, BadArgumentStops)
{
    EXPECT_EQ(Start({QStringLiteral("/X")}), TfrmDefaultInterface::StartResult::Stopped);
    ASSERT_EQ(m_prompt.infoCount(), 1);
    EXPECT_EQ(m_prompt.lastTitle(), QStringLiteral("Nieprawidłowy parametr"));
    EXPECT_EQ(m_prompt.lastSecondDetail(), QStringLiteral("/X"));
}

TEST_F(ShellTest, OlderGenerationDataTerminates)
{
    QFile file(m_program.filePath(QStringLiteral("Globals.mdb")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    EXPECT_EQ(Start(), TfrmDefaultInterface::StartResult::Terminated);
    EXPECT_EQ(m_prompt.lastTitle(), QStringLiteral("Wcześniejsze dane użytkownika"));
}

TEST_F(ShellTest, ClearSwitchEmptiesTheDatabase)
{
    AddManager(QStringLiteral("Dom"));
    AddAccount(QStringLiteral("Dom"));
    ASSERT_EQ(Start({QStringLiteral("/C")}), TfrmDefaultInterface::StartResult::Running);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM Accounts WHERE AWN=?"), QStringLiteral("Dom")), 0);
    EXPECT_GT(Count(QStringLiteral("SELECT COUNT(*) FROM Categories WHERE CWN=?"), QStringLiteral("Demonstracja")), 0);
}

TEST_F(ShellTest, SwitchesEveryViewAndRefreshesWhenShown)
{
    CountingView *planner = nullptr;
    ViewRegistry::instance().set(QStringLiteral("fraPlanner"), [&](QWidget *parent) {
        planner = new CountingView(parent);
        return planner;
    });
    ASSERT_EQ(Start(), TfrmDefaultInterface::StartResult::Running);
    ViewRegistry::instance().remove(QStringLiteral("fraPlanner"));
    ASSERT_NE(planner, nullptr);
    EXPECT_EQ(planner->objectName(), QStringLiteral("fraPlanner"));
    // Before entering, the navigation does nothing.
    action("actPlanner")->trigger();
    EXPECT_EQ(window().currentViewName(), QStringLiteral("fraStartup"));
    window().EnterProgram();
    auto *stack = window().findChild<QStackedWidget *>(QStringLiteral("pnlViews"));
    ASSERT_NE(stack, nullptr);
    EXPECT_EQ(stack->count(), 8);
    for (const NavigationEntry &nav : NavigationEntries()) {
        if (nav.frame.isEmpty())
            continue;
        action(nav.objectName.toLatin1().constData())->trigger();
        EXPECT_EQ(window().currentViewName(), nav.frame) << nav.objectName.toStdString();
        EXPECT_EQ(stack->currentWidget(), window().view(nav.frame));
    }
    const int before = planner->refreshes;
    ASSERT_TRUE(window().runToolbarCommand(QStringLiteral("actPlannerExecute")));
    EXPECT_EQ(window().currentViewName(), QStringLiteral("fraPlanner"));
    EXPECT_EQ(planner->refreshes, before + 1);
    // The toolbar's other names are ignored.
    EXPECT_FALSE(window().runToolbarCommand(QStringLiteral("actSomethingElse")));
    // A command of a later area goes to the visible view first.
    action("mnuDocumentCreate")->trigger();
    EXPECT_EQ(planner->commands, QStringList{QStringLiteral("document-create")});
    EXPECT_TRUE(m_prompt.empty());
    action("mnuDocumentModify")->trigger();
    EXPECT_TRUE(m_prompt.saw(NotYetAvailableText()));
}

TEST_F(ShellTest, EveryMenuEntryExistsAndRunsItsCommand)
{
    ASSERT_EQ(Start(), TfrmDefaultInterface::StartResult::Running);
    window().EnterProgram();
    QStringList seen;
    for (const MenuEntry &entry : MainMenuEntries()) {
        if (entry.objectName.isEmpty())
            continue;
        auto *a = window().findChild<QAction *>(entry.objectName);
        ASSERT_NE(a, nullptr) << entry.objectName.toStdString();
        QMenu *menu = window().findChild<QMenu *>(entry.menu);
        ASSERT_NE(menu, nullptr) << entry.menu.toStdString();
        EXPECT_TRUE(menu->actions().contains(a)) << entry.objectName.toStdString();
        EXPECT_EQ(a->text(), entry.caption);
        EXPECT_TRUE(CommandMap::instance().has(entry.command)) << entry.command.toStdString();
        // Triggering the entry runs the handler bound to its command, with the entry as sender.
        QObject *sender = nullptr;
        const QString command = entry.command;
        CommandMap::instance().set(command, [&](QObject *s) {
            sender = s;
            seen << command;
        });
        a->setEnabled(true);
        a->trigger();
        EXPECT_EQ(sender, a) << entry.objectName.toStdString();
    }
    EXPECT_GE(seen.size(), 40);
    // The window's own handlers were replaced by the test; a new window binds them again.
    for (const QString &name : seen)
        CommandMap::instance().remove(name);
}

TEST_F(ShellTest, NotYetAvailableCommandsShowTheNotice)
{
    ASSERT_EQ(Start(), TfrmDefaultInterface::StartResult::Running);
    window().EnterProgram();
    for (const char *name :
         {"mnuDocumentCreate", "mnuDocumentModify", "mnuDocumentDelete", "mnuDocumentImport", "mnuDocumentTransfer",
          "mnuDocumentLoanCreate", "mnuDocumentPrint", "mnuDocumentSearch", "mnuDocumentExport", "mnuDocumentSchedule",
          "mnuDocumentFuture", "mnuDocumentCurrent", "mnuDocumentOverdue", "mnuStatisticBudgetMonth",
          "mnuStatisticBudgetGlobal", "mnuSettingsLeasing", "mnuSettingsDeposits", "mnuSettingsCurrencies",
          "mnuSettingsElements", "mnuSettingsPreferences", "mnuInternetReport", "mnuHelpHint"}) {
        m_prompt.clear();
        action(name)->trigger();
        ASSERT_EQ(m_prompt.messageCount(), 1) << name;
        EXPECT_EQ(m_prompt.lastText(), NotYetAvailableText()) << name;
    }
    EXPECT_FALSE(action("mnuDocumentSearch")->isChecked());
}

TEST_F(ShellTest, ShellCommandsDoWhatTheyAreBoundTo)
{
    ASSERT_EQ(Start(), TfrmDefaultInterface::StartResult::Running);
    window().EnterProgram();
    // Reports view from the "Statystyka" menu.
    action("mnuStatisticReports")->trigger();
    EXPECT_EQ(window().currentViewName(), QStringLiteral("fraReport"));
    // Web pages.
    action("mnuInternetProduct")->trigger();
    action("mnuInternetVeltaro")->trigger();
    action("mnuInternetInvestor")->trigger();
    action("mnuInternetRecommend")->trigger();
    action("mnuInternetSupport")->trigger();
    action("mnuUtilitiesUpdate")->trigger();
    ASSERT_EQ(m_urls.size(), 6);
    for (const QString &url : m_urls)
        EXPECT_TRUE(url.startsWith(QStringLiteral("http://"))) << url.toStdString();
    EXPECT_EQ(m_urls.at(0), ProductSiteAddress());
    EXPECT_EQ(m_urls.at(5), UpgradePageAddress());
    // Programs missing from the program folder.
    m_prompt.clear();
    action("mnuUtilitiesSynchronise")->trigger();
    EXPECT_EQ(m_prompt.lastTitle(), QStringLiteral("Niezaimplementowane"));
    EXPECT_TRUE(m_prompt.lastText().contains(QStringLiteral("(Nie odnaleziono wymaganego pliku programu: ")));
    action("mnuStatisticReadings")->trigger();
    EXPECT_EQ(m_prompt.lastTitle(), QStringLiteral("Niezaimplementowane"));
    action("mnuUtilitiesArchive")->trigger();
    EXPECT_EQ(m_prompt.lastTitle(), QStringLiteral("Błąd archiwizacji 2"));
    EXPECT_TRUE(m_prompt.lastText().startsWith(QStringLiteral("Uruchomienie dodatku archiwizującego jest niemożliwe.")));
    // Profile and month.
    int months = 0;
    Seams().selectMonth = [&] {
        ++months;
        App().intervalFirst = QDate(2008, 2, 1);
        App().intervalLast = QDate(2008, 2, 29);
        return true;
    };
    action("mnuSettingsInterval")->trigger();
    EXPECT_EQ(months, 1);
    auto *period = window().findChild<TClickLabel *>(QStringLiteral("lblPeroid"));
    EXPECT_EQ(period->text(), QStringLiteral("2008 Luty"));
    EXPECT_EQ(window().DefaultDocumentDate(),
              DefaultDocumentDate(QDate(2008, 2, 1), QDate::currentDate()));
    QTest::mouseClick(period, Qt::LeftButton);
    EXPECT_EQ(months, 2);
    const int dialogs = m_profileDialogs;
    action("mnuSettingsManager")->trigger();
    QTest::mouseClick(window().findChild<TClickLabel *>(QStringLiteral("lblManager")), Qt::LeftButton);
    EXPECT_EQ(m_profileDialogs, dialogs + 2);
    // About.
    int about = 0;
    Seams().showAbout = [&] { ++about; };
    action("mnuHelpInformation")->trigger();
    EXPECT_EQ(about, 1);
    // Sort order: exclusive, into the preferences.
    action("mnuDocumentOrderValue")->trigger();
    EXPECT_TRUE(action("mnuDocumentOrderValue")->isChecked());
    EXPECT_FALSE(action("mnuDocumentOrderDate")->isChecked());
    EXPECT_TRUE(Shell().preferences.prgmDocumentOrderValue);
    EXPECT_FALSE(Shell().preferences.prgmDocumentOrderDate);
    // Assistant switches.
    int shown = 0;
    Seams().showAssistant = [&] {
        ++shown;
        return true;
    };
    action("mnuAssistantVisible")->trigger();
    EXPECT_TRUE(Shell().preferences.prgmAssistantVisible);
    EXPECT_EQ(shown, 1);
    emit window().menu(QStringLiteral("mnuHelp"))->aboutToShow();
    EXPECT_TRUE(action("mnuAssistantAnimate")->isEnabled());
    action("mnuAssistantVisible")->trigger();
    emit window().menu(QStringLiteral("mnuHelp"))->aboutToShow();
    EXPECT_FALSE(action("mnuAssistantAnimate")->isEnabled());
}

TEST_F(ShellTest, AnAreaBindsACommandWithoutTheWindow)
{
    int created = 0;
    CommandMap::instance().set(QStringLiteral("document-create"), [&](QObject *) { ++created; });
    ASSERT_EQ(Start(), TfrmDefaultInterface::StartResult::Running);
    window().EnterProgram();
    action("mnuDocumentCreate")->trigger();
    window().findChild<QAction *>(QStringLiteral("actToolbarCreate"))->trigger();
    EXPECT_EQ(created, 2);
    EXPECT_TRUE(m_prompt.empty());
    m_window.reset();
    // The area's handler outlives the window; the window's defaults do not.
    EXPECT_TRUE(CommandMap::instance().has(QStringLiteral("document-create")));
    EXPECT_FALSE(CommandMap::instance().has(QStringLiteral("program-enter")));
    CommandMap::instance().remove(QStringLiteral("document-create"));
}

TEST_F(ShellTest, ShortcutsFromTheSettings)
{
    WriteSettings("[Keyboard]\nprgmShortcutCreate=Ctrl+K\nprgmShortcutModify=Ctrl+\nprgmShortcutDelete=zzz\n");
    ASSERT_EQ(Start(), TfrmDefaultInterface::StartResult::Running);
    EXPECT_EQ(action("mnuDocumentCreate")->shortcut(), QKeySequence(QStringLiteral("Ctrl+K")));
    EXPECT_EQ(action("mnuDocumentModify")->shortcut(), QKeySequence(QStringLiteral("Ctrl+O")));
    EXPECT_EQ(action("mnuDocumentDelete")->shortcut(), QKeySequence(QStringLiteral("Ctrl+D")));
    EXPECT_EQ(action("mnuDocumentTransfer")->shortcut(), QKeySequence(QStringLiteral("Ctrl+T")));
}

TEST_F(ShellTest, MonthCancelledWhenEnteringEndsTheProgram)
{
    Seams().selectMonth = [] { return false; };
    AddManager(QStringLiteral("Dom"));
    ASSERT_EQ(Start(), TfrmDefaultInterface::StartResult::Running);
    window().show();
    window().EnterProgram();
    EXPECT_FALSE(window().isVisible());
}

TEST_F(ShellTest, CalculatorWithoutADesktopCalculatorIsTheProgramsOwn)
{
    // No desktop entries at all: the applications folders are empty ones.
    QTemporaryDir data;
    const QByteArray home = qgetenv("XDG_DATA_HOME"), dirs = qgetenv("XDG_DATA_DIRS");
    qputenv("XDG_DATA_HOME", QFile::encodeName(data.filePath(QStringLiteral("home"))));
    qputenv("XDG_DATA_DIRS", QFile::encodeName(data.filePath(QStringLiteral("dirs"))));
    ASSERT_EQ(Start(), TfrmDefaultInterface::StartResult::Running);
    window().EnterProgram();
    ASSERT_FALSE(FindCalculatorEntry());
    action("mnuUtilitiesCalculator")->trigger();
    QWidget *own = window().findChild<QWidget *>(QStringLiteral("frmCalculator"));
    ASSERT_NE(own, nullptr);
    EXPECT_TRUE(own->isVisible());
    EXPECT_TRUE(own->isWindow());
    EXPECT_EQ(own->windowTitle(), QStringLiteral("Kalkulator"));
    action("mnuUtilitiesCalculator")->trigger(); // the same window again
    EXPECT_EQ(window().findChildren<QWidget *>(QStringLiteral("frmCalculator")).size(), 1);
    for (const auto &[name, value] : {std::pair{"XDG_DATA_HOME", home}, std::pair{"XDG_DATA_DIRS", dirs}})
        value.isEmpty() ? void(qunsetenv(name)) : void(qputenv(name, value));
}
