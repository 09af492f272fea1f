#include "gui/shell/about_dialog.h"
#include "gui/shell/command_map.h"
#include "gui/shell/command_table.h"
#include "gui/shell/shell_pictures.h"
#include "gui/shell/shortcuts.h"

#include "support/scripted_prompt.h"

#include <QLineEdit>
#include <QSet>
#include <gtest/gtest.h>

TEST(ShellPictures, EveryPictureAndIconIsDrawn)
{
    EXPECT_EQ(ShellPicture(QStringLiteral("splashscreen")).size(), QSize(402, 247));
    for (const char *name : {"leftbar", "backgroundtoolbar1", "backgroundtoolbar2", "backgroundstatusbar1"})
        EXPECT_FALSE(ShellPicture(QString::fromLatin1(name)).isNull()) << name;
    EXPECT_TRUE(ShellPicture(QStringLiteral("nothing")).isNull());
    for (const NavigationEntry &nav : NavigationEntries())
        EXPECT_FALSE(ShellIcon(nav.icon).isNull()) << nav.icon.toStdString();
    EXPECT_FALSE(ShellIcon(QStringLiteral("kasomir")).isNull());
    EXPECT_FALSE(ShellIcon(QStringLiteral("create")).isNull());
}

TEST(CommandTable, NamesAreUniqueAndToolbarNamesMap)
{
    QSet<QString> names;
    for (const MenuEntry &entry : MainMenuEntries()) {
        if (entry.objectName.isEmpty())
            continue;
        EXPECT_FALSE(names.contains(entry.objectName)) << entry.objectName.toStdString();
        names.insert(entry.objectName);
        EXPECT_FALSE(entry.command.isEmpty());
    }
    for (const char *name : {"actDocumentExecute", "actAccountExecute", "actExchangeExecute", "actContactsExecute",
                             "actPlannerExecute", "actRestrictExecute", "actReportsExecute", "actHelpTopicsExecute"})
        EXPECT_FALSE(CommandOfToolbarName(QString::fromLatin1(name)).isEmpty()) << name;
    EXPECT_TRUE(CommandOfToolbarName(QStringLiteral("actUnknown")).isEmpty());
    EXPECT_EQ(ViewFrames().size(), 8);
}

TEST(CommandMap, DefaultsNeverReplaceAnAreasHandler)
{
    CommandMap &map = CommandMap::instance();
    int area = 0, fallback = 0;
    map.set(QStringLiteral("test-command"), [&](QObject *) { ++area; });
    map.setDefault(QStringLiteral("test-command"), [&](QObject *) { ++fallback; });
    EXPECT_TRUE(map.run(QStringLiteral("test-command")));
    EXPECT_EQ(area, 1);
    EXPECT_EQ(fallback, 0);
    EXPECT_FALSE(map.isDefault(QStringLiteral("test-command")));
    map.remove(QStringLiteral("test-command"));
    map.setDefault(QStringLiteral("test-command"), [&](QObject *) { ++fallback; });
    EXPECT_TRUE(map.isDefault(QStringLiteral("test-command")));
    map.set(QStringLiteral("test-command"), [&](QObject *) { ++area; });
    map.run(QStringLiteral("test-command"));
    EXPECT_EQ(area, 2);
    map.remove(QStringLiteral("test-command"));
    EXPECT_FALSE(map.run(QStringLiteral("test-command")));
    ScriptedPrompt prompt;
    ShowNotYetAvailable();
    EXPECT_EQ(prompt.lastText(), QStringLiteral("Ta funkcja będzie dostępna w kolejnej wersji programu."));
}

TEST(Shortcuts, TextsThatCannotBeAssignedFallBack)
{
    EXPECT_EQ(ShortcutFromText(QStringLiteral("Ctrl+K"), QStringLiteral("Ctrl+N")), QKeySequence(QStringLiteral("Ctrl+K")));
    for (const char *bad : {"", "Ctrl+", "Ctrl", "zzz+q", "Ctrl+K, Ctrl+L"})
        EXPECT_EQ(ShortcutFromText(QString::fromLatin1(bad), QStringLiteral("Ctrl+N")),
                  QKeySequence(QStringLiteral("Ctrl+N")))
            << bad;
}

TEST(AboutWindow, ShowsTheVersion)
{
    TfrmAboutInterface about;
    EXPECT_TRUE(about.windowTitle().startsWith(QStringLiteral("Veltaro ")));
    auto *version = about.findChild<QLineEdit *>(QStringLiteral("txtVersion"));
    ASSERT_NE(version, nullptr);
    EXPECT_FALSE(version->text().isEmpty());
    EXPECT_TRUE(version->isReadOnly());
}
