// The desktop's calculator found through the desktop entries of the applications folders.
#include "common/desktop_entry.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace
{

void write(const QString &file, const QByteArray &text)
{
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text);
}

TEST(DesktopEntry, CalculatorOfTheFirstFolderWithFieldCodesRemoved)
{
    QTemporaryDir user, system;
    write(user.filePath(QStringLiteral("editor.desktop")),
          "[Desktop Entry]\nType=Application\nName=Edytor\nExec=edit %F\nCategories=Utility;TextEditor;\n");
    // Hidden by the user: the system's entry of that name does not count either.
    write(user.filePath(QStringLiteral("a-calc.desktop")),
          "[Desktop Entry]\nType=Application\nHidden=true\n");
    write(system.filePath(QStringLiteral("a-calc.desktop")),
          "[Desktop Entry]\nType=Application\nName=Stary\nExec=old-calc\nCategories=Utility;Calculator;\n");
    write(system.filePath(QStringLiteral("b-calc.desktop")),
          "[Desktop Entry]\nType=Application\nName=Kalkulator\nName[en]=Calculator\n"
          "Exec=\"/opt/my calc/calc\" --mode=basic %U 100%%\nCategories=GNOME;Utility;Calculator;\n"
          "[Desktop Action New]\nExec=ignored\n");
    const std::optional<DesktopEntry> found = FindCalculatorEntry({user.path(), system.path()});
    ASSERT_TRUE(found);
    EXPECT_EQ(found->file, system.filePath(QStringLiteral("b-calc.desktop")));
    EXPECT_EQ(found->name, QStringLiteral("Kalkulator"));
    EXPECT_EQ(found->program, QStringLiteral("/opt/my calc/calc"));
    EXPECT_EQ(found->arguments, (QStringList{QStringLiteral("--mode=basic"), QStringLiteral("100%")}));
}

TEST(DesktopEntry, NoCalculatorEntry)
{
    QTemporaryDir folder;
    write(folder.filePath(QStringLiteral("x.desktop")),
          "[Desktop Entry]\nType=Link\nURL=http://example.com\nCategories=Calculator;\n");
    write(folder.filePath(QStringLiteral("y.desktop")),
          "[Desktop Entry]\nType=Application\nNoDisplay=true\nExec=y\nCategories=Calculator;\n");
    write(folder.filePath(QStringLiteral("z.desktop")),
          "[Desktop Entry]\nType=Application\nExec=z\nTryExec=/nonexistent/z\nCategories=Calculator;\n");
    write(folder.filePath(QStringLiteral("w.desktop")),
          "[Desktop Entry]\nType=Application\nCategories=Calculator;\n");
    EXPECT_FALSE(FindCalculatorEntry({folder.path()}));
    EXPECT_FALSE(FindCalculatorEntry({folder.filePath(QStringLiteral("missing"))}));
}

} // namespace
