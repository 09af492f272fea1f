// Reminder's autostart entry: where it lives, how the program path is quoted in its Exec line,
// writing and removing it.
#include "core/reminder/autorun_routines.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Sets an environment variable for one test and puts the old value back.
class ScopedEnv {
public:
    ScopedEnv(const char *name, const QByteArray &value, bool set = true) : m_name(name)
    {
        m_had = qEnvironmentVariableIsSet(name);
        m_old = qgetenv(name);
        if (set)
            qputenv(name, value);
        else
            qunsetenv(name);
    }
    ~ScopedEnv()
    {
        if (m_had)
            qputenv(m_name, m_old);
        else
            qunsetenv(m_name);
    }

private:
    const char *m_name;
    QByteArray m_old;
    bool m_had = false;
};

// What a desktop reads back from an Exec value: first the escapes of a string value, then the
// quoting of the arguments, then "%%" as "%".
QStringList ParseExec(const QString &value)
{
    QString unescaped;
    for (qsizetype i = 0; i < value.size(); ++i) {
        if (value[i] == u'\\' && i + 1 < value.size()) {
            const QChar n = value[++i];
            unescaped += n == u's' ? QChar(u' ') : n == u'n' ? QChar(u'\n') : n == u't' ? QChar(u'\t')
                       : n == u'r' ? QChar(u'\r') : n;
        } else {
            unescaped += value[i];
        }
    }
    QStringList args;
    QString current;
    bool quoted = false;
    bool any = false;
    for (qsizetype i = 0; i < unescaped.size(); ++i) {
        const QChar c = unescaped[i];
        if (quoted) {
            if (c == u'\\' && i + 1 < unescaped.size()) {
                current += unescaped[++i];
            } else if (c == u'"') {
                quoted = false;
            } else {
                current += c;
            }
        } else if (c == u'"') {
            quoted = true;
            any = true;
        } else if (c == u' ') {
            if (any || !current.isEmpty())
                args << current;
            current.clear();
            any = false;
        } else {
            current += c;
        }
    }
    if (any || !current.isEmpty())
        args << current;
    for (QString &a : args)
        a.replace(QStringLiteral("%%"), QStringLiteral("%"));
    return args;
}

QString ExecValue(const QString &entryPath)
{
    QFile file(entryPath);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    for (const QByteArray &line : file.readAll().split('\n'))
        if (line.startsWith("Exec="))
            return QString::fromUtf8(line.mid(5));
    return QString();
}

class Autorun : public ::testing::Test {
protected:
    QTemporaryDir config;
    ScopedEnv env{"XDG_CONFIG_HOME", QFile::encodeName(config.path())};
};

} // namespace

TEST(AutorunFolder, FollowsXdgConfigHome)
{
    QTemporaryDir home;
    ScopedEnv homeEnv("HOME", QFile::encodeName(home.path()));
    {
        ScopedEnv env("XDG_CONFIG_HOME", "/tmp/konfiguracja");
        EXPECT_EQ(AutostartFolder(), QStringLiteral("/tmp/konfiguracja/autostart/"));
        EXPECT_EQ(AutorunEntryPath(), QStringLiteral("/tmp/konfiguracja/autostart/kasomir-reminder.desktop"));
    }
    const QString fallback = QDir::homePath() + QStringLiteral("/.config/autostart/");
    {
        ScopedEnv env("XDG_CONFIG_HOME", QByteArray(), false);
        EXPECT_EQ(AutostartFolder(), fallback);
    }
    {
        ScopedEnv env("XDG_CONFIG_HOME", "");
        EXPECT_EQ(AutostartFolder(), fallback);
    }
    {
        // A relative path is invalid and ignored.
        ScopedEnv env("XDG_CONFIG_HOME", "konfiguracja");
        EXPECT_EQ(AutostartFolder(), fallback);
    }
}

TEST(AutorunQuoting, ExecArgumentsFollowTheDesktopEntryRules)
{
    struct Case {
        QString path;
        QString value; // as written in the file
    };
    const Case cases[] = {
        {QStringLiteral("/opt/kasomir/reminder"), QStringLiteral("\"/opt/kasomir/reminder\"")},
        {QStringLiteral("/home/jan/Moje programy/reminder"), QStringLiteral("\"/home/jan/Moje programy/reminder\"")},
        {QStringLiteral("/a\"b/reminder"), QStringLiteral("\"/a\\\\\"b/reminder\"")},
        {QStringLiteral("/a\\b/reminder"), QStringLiteral("\"/a\\\\\\\\b/reminder\"")},
        {QStringLiteral("/a$HOME/reminder"), QStringLiteral("\"/a\\\\$HOME/reminder\"")},
        {QStringLiteral("/a`id`/reminder"), QStringLiteral("\"/a\\\\`id\\\\`/reminder\"")},
        {QStringLiteral("/100%u/reminder"), QStringLiteral("\"/100%%u/reminder\"")},
        {QStringLiteral("/a'b;c&d|e/reminder"), QStringLiteral("\"/a'b;c&d|e/reminder\"")},
        {QStringLiteral("/nowa\nlinia/reminder"), QStringLiteral("\"/nowa\\nlinia/reminder\"")},
        {QStringLiteral("/zażółć gęślą/reminder"), QStringLiteral("\"/zażółć gęślą/reminder\"")},
    };
    for (const Case &c : cases) {
        const QString value = DesktopExecArgument(c.path);
        EXPECT_EQ(value, c.value) << c.path.toStdString();
        // A reader gets the one argument back, unchanged.
        EXPECT_EQ(ParseExec(value), QStringList{c.path}) << c.path.toStdString();
        EXPECT_FALSE(value.contains(u'\n'));
    }
}

TEST_F(Autorun, OnWritesTheEntryOffRemovesIt)
{
    ASSERT_TRUE(config.isValid());
    const QString program = config.path() + QStringLiteral("/Moje programy/$kasomir/reminder");
    EXPECT_FALSE(IsAutorunEnabled());
    EXPECT_EQ(AutorunEntryPath(), config.path() + QStringLiteral("/autostart/kasomir-reminder.desktop"));

    QString error;
    ASSERT_TRUE(SetAutorun(true, program, &error)) << error.toStdString();
    EXPECT_TRUE(IsAutorunEnabled());
    EXPECT_EQ(ParseExec(ExecValue(AutorunEntryPath())), QStringList{program});
    QFile file(AutorunEntryPath());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(file.readAll());
    file.close();
    EXPECT_TRUE(text.startsWith(QStringLiteral("[Desktop Entry]\n")));
    EXPECT_TRUE(text.contains(QStringLiteral("\nType=Application\n")));

    // Written again from another folder: the entry names that folder's program.
    const QString moved = config.path() + QStringLiteral("/inny/reminder");
    ASSERT_TRUE(SetAutorun(true, moved));
    EXPECT_EQ(ParseExec(ExecValue(AutorunEntryPath())), QStringList{moved});

    ASSERT_TRUE(SetAutorun(false, moved, &error)) << error.toStdString();
    EXPECT_FALSE(IsAutorunEnabled());
    EXPECT_FALSE(QFile::exists(AutorunEntryPath()));
    // Off again changes nothing.
    EXPECT_TRUE(SetAutorun(false, moved));
}

TEST_F(Autorun, ARelativeProgramIsRefused)
{
    QString error;
    EXPECT_FALSE(WriteAutorunEntry(QStringLiteral("reminder"), &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(WriteAutorunEntry(QString()));
    EXPECT_FALSE(IsAutorunEnabled());
}

TEST_F(Autorun, AFolderThatCannotBeMadeFails)
{
    // A file stands where the autostart folder should be.
    QFile blocker(config.path() + QStringLiteral("/autostart"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    QString error;
    EXPECT_FALSE(WriteAutorunEntry(QStringLiteral("/opt/kasomir/reminder"), &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(IsAutorunEnabled());
}
