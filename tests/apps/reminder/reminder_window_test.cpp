// Reminder's window: its controls, the list it shows, the autorun box, "Uruchom", the link of the
// empty item and "Zamknij" with its notice.
#include "frm_default_interface.h"
#include "reminder_list_delegate.h"

#include "common/currency_routines.h"
#include "common/folder_routines.h"
#include "core/reminder/autorun_routines.h"
#include "core/reminder/reminder_fixture.h"
#include "core/reminder/reminder_routines.h"
#include "datastore/app_context.h"
#include "support/scripted_prompt.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using namespace reminder_fixture;
using reminder::TfrmDefaultInterface;

namespace {

class ReminderWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(home.ok()) << home.error().toStdString();
        ASSERT_TRUE(config.isValid() && programFolder.isValid());
        m_oldConfig = qgetenv("XDG_CONFIG_HOME");
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(config.path()));
        SetProgramFolderForTests(programFolder.path() + QStringLiteral("/Moje programy"));
        SetKasomirStarterForTests([this] {
            ++started;
            return true;
        });
        ASSERT_TRUE(writeSettings(home, "[database]\nprgmUserProfile=Dom\n"));
    }
    void TearDown() override
    {
        SetKasomirStarterForTests({});
        SetProgramFolderForTests(QString());
        qputenv("XDG_CONFIG_HOME", m_oldConfig);
    }
    QCheckBox *autorun(TfrmDefaultInterface &w) { return w.findChild<QCheckBox *>(QStringLiteral("chkAutorun")); }
    QPushButton *button(TfrmDefaultInterface &w, const char *name)
    {
        return w.findChild<QPushButton *>(QString::fromLatin1(name));
    }

    TempHome home{kProfile};
    QTemporaryDir config;
    QTemporaryDir programFolder;
    int started = 0;
    ScriptedPrompt prompt;

private:
    QByteArray m_oldConfig;
};

} // namespace

TEST_F(ReminderWindow, ControlsAndTexts)
{
    TfrmDefaultInterface window;
    EXPECT_EQ(window.objectName(), QStringLiteral("frmDefaultInterface"));
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Kasomir"));
    EXPECT_EQ(window.size(), QSize(382, 359));
    EXPECT_EQ(window.minimumSize(), window.maximumSize());
    EXPECT_EQ(window.findChild<QLabel *>(QStringLiteral("lblHeader1"))->text(),
              QStringLiteral("Ograniczenia i płatności do uregulowania:"));
    EXPECT_TRUE(window.findChild<QLabel *>(QStringLiteral("lblHeader1"))->font().bold());
    EXPECT_EQ(window.findChild<QLabel *>(QStringLiteral("lblHeader2"))->text(),
              QStringLiteral("Poniższe wpisy wymagają Twojej uwagi"));
    for (const char *name : {"imgHeader", "imgFooter"})
        EXPECT_TRUE(window.findChild<QLabel *>(QString::fromLatin1(name))) << name;
    auto *list = window.findChild<QListWidget *>(QStringLiteral("lsvDocument"));
    ASSERT_TRUE(list);
    EXPECT_EQ(list->size(), QSize(365, 245));
    EXPECT_FALSE(list->isSortingEnabled());
    ASSERT_TRUE(autorun(window));
    EXPECT_EQ(autorun(window)->text(), QStringLiteral("&Uruchamiaj na starcie systemu"));
    EXPECT_EQ(button(window, "btnOpen")->text(), QStringLiteral("Uruchom"));
    EXPECT_TRUE(button(window, "btnOpen")->isDefault());
    EXPECT_EQ(button(window, "btnClose")->text(), QStringLiteral("Zamknij"));
    EXPECT_EQ(autorun(window)->nextInFocusChain(), button(window, "btnOpen"));
}

TEST_F(ReminderWindow, ShowsTheListOfTheProfileOfTheSettingsFile)
{
    const Fixture f = build();
    ASSERT_TRUE(f.ok);
    TfrmDefaultInterface window;
    ASSERT_TRUE(window.FormCreate(kToday));
    EXPECT_EQ(window.profile(), kProfile);
    EXPECT_EQ(App().profile, kProfile);
    const QStringList items = window.items();
    ASSERT_EQ(items.size(), 5);
    EXPECT_EQ(items, BuildReminderList(kProfile, kToday).items);
    EXPECT_TRUE(items.at(0).startsWith(QStringLiteral("<:%1:><img src=\"idx:0\">").arg(f.restriction)));
    EXPECT_EQ(items.at(1), QStringLiteral("<hr>"));
    EXPECT_TRUE(items.at(4).contains(QStringLiteral("Zaległość: <b>30,00 PLN</b> od <b>0</b> dni")));
    EXPECT_TRUE(prompt.empty());
    EXPECT_FALSE(window.findChild<QLabel *>(QStringLiteral("imgHeader"))->pixmap().isNull());
    EXPECT_FALSE(window.findChild<QLabel *>(QStringLiteral("imgFooter"))->pixmap().isNull());
}

// Reminder keeps the Polish "," whatever mark the process had before its start-up set it.
TEST_F(ReminderWindow, AmountsKeepThePolishComma)
{
    const Fixture f = build();
    ASSERT_TRUE(f.ok);
    SetDecimalSeparator(u'.');
    SetReminderNumberFormat();
    TfrmDefaultInterface window;
    ASSERT_TRUE(window.FormCreate(kToday));
    const QStringList items = window.items();
    ASSERT_EQ(items.size(), 5);
    EXPECT_TRUE(items.at(4).contains(QStringLiteral("Zaległość: <b>30,00 PLN</b>")))
        << items.at(4).toStdString();
    EXPECT_TRUE(items.at(0).contains(QStringLiteral(",00 PLN"))) << items.at(0).toStdString();
    EXPECT_FALSE(items.join(QString()).contains(QStringLiteral(".00 PLN")));
}

TEST_F(ReminderWindow, AnUnreadableSettingsFileGivesAdministrator)
{
    ASSERT_TRUE(build().ok);
    ASSERT_TRUE(QFile::remove(home.settingsFile()));
    ASSERT_TRUE(QDir().mkpath(home.settingsFile()));
    TfrmDefaultInterface window;
    ASSERT_TRUE(window.FormCreate(kToday));
    EXPECT_EQ(window.profile(), QStringLiteral("Administrator"));
    // Administrator has nothing in the fixture: the separator and the empty item.
    EXPECT_EQ(window.items(), (QStringList{QStringLiteral("<hr>"), ReminderEmptyItem()}));
    EXPECT_TRUE(prompt.empty());
}

TEST(ReminderWindowConnection, FailureShowsTheMessageAndEndsTheStart)
{
    TempHome home(kProfile, false);
    ASSERT_TRUE(home.ok());
    ScriptedPrompt prompt;
    TfrmDefaultInterface window;
    EXPECT_FALSE(window.FormCreate(kToday));
    ASSERT_EQ(prompt.messageCount(), 1);
    EXPECT_EQ(prompt.lastTitle(), QStringLiteral("Nieprawidłowe połączenie"));
    EXPECT_TRUE(prompt.lastText().startsWith(QStringLiteral("Połączenie z danymi użytkownika jest niemożliwe.\n(")));
    EXPECT_TRUE(prompt.lastText().endsWith(u')'));
    EXPECT_EQ(prompt.lastKind(), int(mkMessage));
    EXPECT_TRUE(window.items().isEmpty());
}

TEST_F(ReminderWindow, WithoutAnEntryTheBoxStaysClear)
{
    TfrmDefaultInterface window;
    ASSERT_TRUE(window.FormCreate(kToday));
    window.FormShow();
    EXPECT_FALSE(autorun(window)->isChecked());
    EXPECT_FALSE(IsAutorunEnabled());
}

TEST_F(ReminderWindow, AnEntryIsShownAndWrittenAgainWithThisProgram)
{
    ASSERT_TRUE(WriteAutorunEntry(QStringLiteral("/stary folder/reminder")));
    TfrmDefaultInterface window;
    ASSERT_TRUE(window.FormCreate(kToday));
    window.FormShow();
    EXPECT_TRUE(autorun(window)->isChecked());
    QFile entry(AutorunEntryPath());
    ASSERT_TRUE(entry.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(entry.readAll());
    EXPECT_EQ(ReminderProgramPath(), programFolder.path() + QStringLiteral("/Moje programy/reminder"));
    EXPECT_TRUE(text.contains(QStringLiteral("\nExec=") + DesktopExecArgument(ReminderProgramPath()) + u'\n'));
    EXPECT_FALSE(text.contains(QStringLiteral("stary folder")));
}

TEST_F(ReminderWindow, UncheckingRemovesTheEntryAndCloseShowsTheNotice)
{
    ASSERT_TRUE(WriteAutorunEntry(QStringLiteral("/opt/kasomir/reminder")));
    TfrmDefaultInterface window;
    ASSERT_TRUE(window.FormCreate(kToday));
    window.show();
    window.FormShow();
    ASSERT_TRUE(autorun(window)->isChecked());
    autorun(window)->click();
    EXPECT_FALSE(autorun(window)->isChecked());
    EXPECT_FALSE(IsAutorunEnabled()); // at once, before closing
    button(window, "btnClose")->click();
    ASSERT_EQ(prompt.messageCount(), 1);
    EXPECT_EQ(prompt.lastTitle(), ReminderCloseNoticeTitle());
    EXPECT_EQ(prompt.lastText(), ReminderCloseNoticeText());
    EXPECT_EQ(prompt.lastKind(), int(mkMessage));
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(started, 0);
}

TEST_F(ReminderWindow, CheckingAgainWritesTheEntryAndCloseIsSilent)
{
    TfrmDefaultInterface window;
    ASSERT_TRUE(window.FormCreate(kToday));
    window.show();
    window.FormShow();
    ASSERT_FALSE(autorun(window)->isChecked());
    autorun(window)->click();
    EXPECT_TRUE(IsAutorunEnabled());
    button(window, "btnClose")->click();
    EXPECT_TRUE(prompt.empty());
    EXPECT_FALSE(window.isVisible());
    EXPECT_TRUE(IsAutorunEnabled());
}

TEST_F(ReminderWindow, EscapeIsCloseAndTheCloseBoxGivesNoNotice)
{
    {
        TfrmDefaultInterface window;
        ASSERT_TRUE(window.FormCreate(kToday));
        window.show();
        window.FormShow();
        QTest::keyClick(&window, Qt::Key_Escape);
        EXPECT_EQ(prompt.messageCount(), 1);
        EXPECT_FALSE(window.isVisible());
    }
    prompt.clear();
    TfrmDefaultInterface window;
    ASSERT_TRUE(window.FormCreate(kToday));
    window.show();
    window.FormShow();
    window.close();
    EXPECT_TRUE(prompt.empty());
    EXPECT_EQ(started, 0);
}

TEST_F(ReminderWindow, OpenStartsKasomirAndCloses)
{
    TfrmDefaultInterface window;
    ASSERT_TRUE(window.FormCreate(kToday));
    window.show();
    window.FormShow();
    QTest::keyClick(&window, Qt::Key_Return); // the default button
    EXPECT_EQ(started, 1);
    EXPECT_FALSE(window.isVisible());
    EXPECT_TRUE(prompt.empty());
}

TEST_F(ReminderWindow, TheLinkOfTheEmptyItemStartsKasomir)
{
    TfrmDefaultInterface window;
    ASSERT_TRUE(window.FormCreate(kToday)); // no rows: the separator and the empty item
    window.show();
    window.FormShow();
    auto *list = window.findChild<QListWidget *>(QStringLiteral("lsvDocument"));
    auto *delegate = qobject_cast<reminder::TReminderListDelegate *>(list->itemDelegate());
    ASSERT_TRUE(list && delegate);
    ASSERT_EQ(list->count(), 2);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    const QModelIndex index = list->model()->index(1, 0);
    QStyleOptionViewItem option;
    option.initFrom(list->viewport());
    option.font = list->font();
    option.widget = list;
    option.rect = list->visualRect(index);
    QPoint link(-1, -1);
    for (int y = option.rect.top(); y <= option.rect.bottom() && link.x() < 0; ++y)
        for (int x = option.rect.left(); x <= option.rect.right(); ++x)
            if (delegate->anchorAt(option, index, QPoint(x, y)) == QStringLiteral("program-open")) {
                link = QPoint(x + 2, y + 2);
                break;
            }
    ASSERT_GE(link.x(), 0) << "no link found in the empty item";

    // The pointing hand over the link only.
    QTest::mouseMove(list->viewport(), link);
    EXPECT_EQ(list->viewport()->cursor().shape(), Qt::PointingHandCursor);
    QTest::mouseMove(list->viewport(), QPoint(option.rect.left() + 2, option.rect.top() + 2));
    EXPECT_EQ(list->viewport()->cursor().shape(), Qt::ArrowCursor);

    // Outside the link nothing happens.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, QPoint(option.rect.left() + 2, option.rect.top() + 2));
    EXPECT_EQ(started, 0);
    EXPECT_TRUE(window.isVisible());

    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, link);
    EXPECT_EQ(started, 1);
    EXPECT_FALSE(window.isVisible());
}

TEST_F(ReminderWindow, OnlyTheProgramOpenAnchorDoesAnything)
{
    TfrmDefaultInterface window;
    ASSERT_TRUE(window.FormCreate(kToday));
    window.show();
    window.lsvDocumentAnchorClick(QStringLiteral("restrict-create"));
    EXPECT_EQ(started, 0);
    EXPECT_TRUE(window.isVisible());
    window.lsvDocumentAnchorClick(QStringLiteral("PROGRAM-Open"));
    EXPECT_EQ(started, 1);
    EXPECT_FALSE(window.isVisible());
}

TEST(ReminderItemDisplay, PrefixMarkersAndPictureAreTakenOut)
{
    using reminder::ReminderItemDisplay;
    const auto restriction = ReminderItemDisplay(QStringLiteral(
        "<:7:><img src=\"idx:0\"><p align=\"left\"> <1>Kiedy</1></p><p align=\"right\"><4>Pozostaje 1</4>  </p>"));
    EXPECT_EQ(restriction.picture, 0);
    EXPECT_EQ(restriction.html, QStringLiteral("<p align=\"left\"> Kiedy</p><p align=\"right\">Pozostaje 1  </p>"));
    const auto payment = ReminderItemDisplay(QStringLiteral("<:-1:><img src=\"idx:1\"><p align=\"left\"> x</p>"));
    EXPECT_EQ(payment.picture, 1);
    EXPECT_EQ(payment.html, QStringLiteral("<p align=\"left\"> x</p>"));
    const auto empty = ReminderItemDisplay(ReminderEmptyItem());
    EXPECT_EQ(empty.picture, -1);
    EXPECT_TRUE(empty.html.startsWith(QStringLiteral("<p align=\"center\"></p>")));
    EXPECT_EQ(ReminderItemDisplay(QStringLiteral("<hr>")).html, QStringLiteral("<hr>"));
}
