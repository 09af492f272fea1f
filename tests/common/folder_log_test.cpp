#include "common/folder_routines.h"
#include "common/log_routines.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// A program folder, a per-user data folder and no KASOMIR_HOME, all inside one temporary folder.
class FolderRule : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(tmp.isValid());
        m_home = qgetenv("KASOMIR_HOME");
        m_hadHome = qEnvironmentVariableIsSet("KASOMIR_HOME");
        m_xdg = qgetenv("XDG_DATA_HOME");
        m_hadXdg = qEnvironmentVariableIsSet("XDG_DATA_HOME");
        qunsetenv("KASOMIR_HOME");
        program = tmp.path() + QStringLiteral("/prog/");
        xdg = tmp.path() + QStringLiteral("/xdg/");
        ASSERT_TRUE(QDir().mkpath(program));
        qputenv("XDG_DATA_HOME", xdg.toUtf8());
        SetProgramFolderForTests(program);
    }
    void TearDown() override
    {
        SetProgramFolderForTests(QString());
        CloseLog();
        if (m_hadHome)
            qputenv("KASOMIR_HOME", m_home);
        else
            qunsetenv("KASOMIR_HOME");
        if (m_hadXdg)
            qputenv("XDG_DATA_HOME", m_xdg);
        else
            qunsetenv("XDG_DATA_HOME");
    }

    QTemporaryDir tmp;
    QString program;
    QString xdg;

private:
    QByteArray m_home, m_xdg;
    bool m_hadHome = false, m_hadXdg = false;
};

} // namespace

TEST_F(FolderRule, TableOfHomes)
{
    enum Setup { Installed, Portable, Override, OverrideOverPortable, LocalUnwritable };
    struct Case {
        Setup setup;
        const char *name;
    };
    const Case cases[] = {
        {Installed, "installed"},
        {Portable, "portable"},
        {Override, "KASOMIR_HOME"},
        {OverrideOverPortable, "KASOMIR_HOME over a portable copy"},
        {LocalUnwritable, "per-user folder impossible"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QDir(program + QStringLiteral("Shared")).removeRecursively();
        qunsetenv("KASOMIR_HOME");
        qputenv("XDG_DATA_HOME", xdg.toUtf8());
        const QString home = tmp.path() + QStringLiteral("/home-") + QString::number(int(c.setup)) + u'/';

        QString expectedHome, expectedIni;
        switch (c.setup) {
        case Installed:
            expectedHome = xdg + QStringLiteral("veltaro/kasomir/");
            expectedIni = expectedHome + QStringLiteral("kasomir.ini");
            break;
        case Portable:
            ASSERT_TRUE(QDir().mkpath(program + QStringLiteral("Shared")));
            expectedHome = program;
            expectedIni = program + QStringLiteral("kasomir.ini");
            break;
        case OverrideOverPortable:
            ASSERT_TRUE(QDir().mkpath(program + QStringLiteral("Shared")));
            [[fallthrough]];
        case Override:
            qputenv("KASOMIR_HOME", home.toUtf8());
            expectedHome = home;
            expectedIni = home + QStringLiteral("kasomir.ini");
            break;
        case LocalUnwritable: {
            // The per-user folder would lie below a plain file: it cannot be created.
            QFile blocker(tmp.path() + QStringLiteral("/blocker"));
            ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
            blocker.close();
            qputenv("XDG_DATA_HOME", (blocker.fileName() + QStringLiteral("/share")).toUtf8());
            expectedHome = program;
            expectedIni = program + QStringLiteral("kasomir.ini");
            break;
        }
        }

        EXPECT_EQ(DataHomeFolder(), expectedHome);
        EXPECT_EQ(DatabaseFolder(), expectedHome + QStringLiteral("Shared/"));
        EXPECT_EQ(DataFilePath(QStringLiteral("veltaro"), QStringLiteral("kasomir"),
                               QStringLiteral("kasomir.ini")),
                  expectedIni);
        EXPECT_TRUE(QFileInfo(expectedHome).isDir()) << "the home is created when missing";
    }
}

TEST_F(FolderRule, DataFilePathUsesCompanyAndProductWhenInstalled)
{
    EXPECT_EQ(DataFilePath(QStringLiteral("acme"), QStringLiteral("tool"), QStringLiteral("a.log")),
              xdg + QStringLiteral("acme/tool/a.log"));
    EXPECT_TRUE(QFileInfo(xdg + QStringLiteral("acme/tool")).isDir());
}

TEST_F(FolderRule, RelativeHomeBecomesAbsolute)
{
    const QString before = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(tmp.path()));
    qputenv("KASOMIR_HOME", "rel/home");
    const QString home = DataHomeFolder();
    QDir::setCurrent(before);
    EXPECT_EQ(home, QDir::cleanPath(tmp.path()) + QStringLiteral("/rel/home/"));
}

TEST_F(FolderRule, FoldersEndWithSlash)
{
    for (const QString &f : {ProgramFolder(), TempFolder(), LocalAppDataFolder(), DataHomeFolder(),
                             DatabaseFolder()})
        EXPECT_TRUE(f.endsWith(u'/')) << qPrintable(f);
}

TEST_F(FolderRule, FolderExistsAndEnsureFolder)
{
    const QString deep = tmp.path() + QStringLiteral("/a/b/c");
    EXPECT_FALSE(FolderExists(deep));
    EXPECT_FALSE(FolderExists(QString()));
    EXPECT_TRUE(EnsureFolder(deep));
    EXPECT_TRUE(FolderExists(deep));
    EXPECT_TRUE(EnsureFolder(deep)) << "an existing folder is fine";
    EXPECT_FALSE(EnsureFolder(QString()));
    QFile file(tmp.path() + QStringLiteral("/plain"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    EXPECT_FALSE(FolderExists(file.fileName()));
    EXPECT_FALSE(EnsureFolder(file.fileName() + QStringLiteral("/below")));
}

TEST_F(FolderRule, WriteLogBeforeOpenFailsQuietly)
{
    CloseLog();
    EXPECT_FALSE(WriteLog(QStringLiteral("nikt nie słucha")));
    EXPECT_TRUE(LogFilePath().isEmpty());
}

TEST_F(FolderRule, LogLineFormatRemovesLineBreaks)
{
    const QString path = tmp.path() + QStringLiteral("/test.log");
    ASSERT_TRUE(OpenLogAt(path));
    EXPECT_TRUE(WriteLog(QStringLiteral("Połączenie\r\nz bazą\nudane\r!")));
    EXPECT_TRUE(WriteLog(QStringLiteral("druga")));
    // Flushed at once: readable before the log is closed.
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n');
    ASSERT_EQ(lines.size(), 3);
    EXPECT_TRUE(lines[2].isEmpty());
    const QRegularExpression form(QStringLiteral("^\\d{14},(.*)$"));
    const auto first = form.match(lines[0]);
    ASSERT_TRUE(first.hasMatch()) << qPrintable(lines[0]);
    EXPECT_EQ(first.captured(1), QStringLiteral("Połączeniez baząudane!"));
    EXPECT_EQ(form.match(lines[1]).captured(1), QStringLiteral("druga"));
}

TEST_F(FolderRule, OpenLogNamesTheFileByTheStartMoment)
{
    qputenv("KASOMIR_HOME", (tmp.path() + QStringLiteral("/h")).toUtf8());
    ASSERT_TRUE(OpenLog());
    const QFileInfo log(LogFilePath());
    EXPECT_EQ(log.absolutePath() + u'/', DataHomeFolder());
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d{14}\\.log$")).match(log.fileName()).hasMatch())
        << qPrintable(log.fileName());
    EXPECT_TRUE(log.exists());
    EXPECT_EQ(log.size(), 0) << "created empty";
}

TEST_F(FolderRule, OpenLogAtImpossiblePathFails)
{
    EXPECT_FALSE(OpenLogAt(tmp.path() + QStringLiteral("/missing/folder/x.log")));
    EXPECT_FALSE(WriteLog(QStringLiteral("x")));
}
