// The settings file: defaults, round trip, garbled values, unknown keys and order kept.
#include "support/temp_home.h"

#include "datastore/settings_file.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>

namespace {

void writeFile(const QString &path, const QByteArray &text)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text);
}

QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

TEST(SettingsFile, PathIsInTheHome)
{
    TempHome home(QStringLiteral("Test"), false);
    EXPECT_EQ(SettingsFile::defaultPath(), home.settingsFile());
}

TEST(SettingsFile, MissingFileGivesEveryDefault)
{
    TempHome home(QStringLiteral("Test"), false);
    Preferences p;
    p.prgmPlayWave = true; // overwritten by the defaults
    EXPECT_TRUE(LoadPreferences(p));
    const Preferences d;
    EXPECT_FALSE(p.prgmPlayWave);
    EXPECT_TRUE(p.prgmAccountOrderName);
    EXPECT_FALSE(p.prgmAccountOrderType);
    EXPECT_TRUE(p.prgmDocumentOrderDate);
    EXPECT_FALSE(p.prgmDocumentOrderName);
    EXPECT_TRUE(p.prgmRestrictStatistic);
    EXPECT_EQ(p.prgmShortcutCreate, QStringLiteral("Ctrl+N"));
    EXPECT_EQ(p.prgmShortcutModify, QStringLiteral("Ctrl+O"));
    EXPECT_EQ(p.prgmShortcutDelete, QStringLiteral("Ctrl+D"));
    EXPECT_EQ(p.prgmShowHint, 0);
    EXPECT_TRUE(p.prgmBackupAutostart);
    EXPECT_FALSE(p.prgmBackupArchive.isValid());
    EXPECT_TRUE(p.prgmUpdateCheck);
    EXPECT_EQ(p.prgmProxyPort, 0);
    EXPECT_TRUE(p.prgmProxyHost.isEmpty());
    WindowPlacement w;
    EXPECT_TRUE(LoadWindowPlacement(w));
    EXPECT_EQ(w.prgmWindowState, QStringLiteral("Normal"));
    EXPECT_EQ(w.wndwPositionL, 50);
    EXPECT_EQ(w.wndwPositionT, 50);
    EXPECT_EQ(w.wndwPositionW, 800);
    EXPECT_EQ(w.wndwPositionH, 600);
}

TEST(SettingsFile, PreferencesRoundTrip)
{
    TempHome home(QStringLiteral("Test"), false);
    Preferences p;
    p.prgmAccountOrderName = false;
    p.prgmAccountOrderType = true;
    p.prgmDocumentCategory = QStringLiteral("Żywność");
    p.prgmRestrictStatistic = false;
    p.prgmPlannerShowInactive = true;
    p.prgmShortcutCreate = QStringLiteral("Alt+N");
    p.prgmPlayWave = true;
    p.prgmShowHint = -1;
    p.prgmAssistantVisible = true;
    p.prgmBackupAutostart = false;
    p.prgmUpdateCheck = false;
    p.prgmProxyHost = QStringLiteral("proxy.example.pl");
    p.prgmProxyPort = 8080;
    p.prgmProxyAddress = QStringLiteral("http://proxy.example.pl:8080");
    ASSERT_TRUE(SavePreferences(p));
    Preferences q;
    ASSERT_TRUE(LoadPreferences(q));
    EXPECT_FALSE(q.prgmAccountOrderName);
    EXPECT_TRUE(q.prgmAccountOrderType);
    EXPECT_EQ(q.prgmDocumentCategory, QStringLiteral("Żywność"));
    EXPECT_FALSE(q.prgmRestrictStatistic);
    EXPECT_TRUE(q.prgmPlannerShowInactive);
    EXPECT_EQ(q.prgmShortcutCreate, QStringLiteral("Alt+N"));
    EXPECT_TRUE(q.prgmPlayWave);
    EXPECT_EQ(q.prgmShowHint, -1);
    EXPECT_TRUE(q.prgmAssistantVisible);
    EXPECT_FALSE(q.prgmBackupAutostart);
    EXPECT_FALSE(q.prgmUpdateCheck);
    EXPECT_EQ(q.prgmProxyHost, QStringLiteral("proxy.example.pl"));
    EXPECT_EQ(q.prgmProxyPort, 8080);
    EXPECT_EQ(q.prgmProxyAddress, QStringLiteral("http://proxy.example.pl:8080"));
    const QByteArray text = readFile(home.settingsFile());
    EXPECT_TRUE(text.contains("[Sorting]\nprgmAccountOrderName=0\n"));
    EXPECT_TRUE(text.contains("prgmShowHint=-1"));
    // The archiving tool's key is never written by the program.
    EXPECT_FALSE(text.contains("prgmBackupArchive"));
    // Only the finished file is left behind.
    EXPECT_EQ(QDir(home.path()).entryList(QDir::Files), QStringList{QStringLiteral("kasomir.ini")});
}

TEST(SettingsFile, GarbledValuesKeepDefaultsAndNumbersCountAsLogical)
{
    TempHome home(QStringLiteral("Test"), false);
    writeFile(home.settingsFile(), "[Sorting]\nprgmAccountOrderName=abc\nprgmAccountOrderType=2\n"
                                   "[Interface]\nprgmAccountStatistic=-1\nprgmCategoryStatistic=0\n"
                                   "[Support]\nprgmShowHint=x7\n"
                                   "[Network]\nprgmProxyPort=80a\nprgmUpdateCheck=\n"
                                   "[Backup]\nprgmBackupArchive=2008-13-45\n"
                                   "[Windows]\nprgmWindowState=maximized\nwndwPositionW=wide\nwndwPositionL=120\n");
    Preferences p;
    EXPECT_TRUE(LoadPreferences(p));
    EXPECT_TRUE(p.prgmAccountOrderName);  // garbled: default
    EXPECT_TRUE(p.prgmAccountOrderType);  // any non-zero number is true
    EXPECT_TRUE(p.prgmAccountStatistic);
    EXPECT_FALSE(p.prgmCategoryStatistic);
    EXPECT_EQ(p.prgmShowHint, 0);
    EXPECT_EQ(p.prgmProxyPort, 0);
    EXPECT_TRUE(p.prgmUpdateCheck);
    EXPECT_FALSE(p.prgmBackupArchive.isValid());
    WindowPlacement w;
    EXPECT_TRUE(LoadWindowPlacement(w));
    EXPECT_EQ(w.prgmWindowState, QStringLiteral("Maximized"));
    EXPECT_EQ(w.wndwPositionW, 800);
    EXPECT_EQ(w.wndwPositionL, 120);
}

TEST(SettingsFile, BackupDateInUsualForms)
{
    TempHome home(QStringLiteral("Test"), false);
    const struct {
        const char *text;
        QDate date;
    } cases[] = {{"2008-03-05", QDate(2008, 3, 5)},
                 {"05.03.2008", QDate(2008, 3, 5)},
                 {"2008-03-05 14:30:00", QDate(2008, 3, 5)},
                 {"nigdy", QDate()}};
    for (const auto &c : cases) {
        writeFile(home.settingsFile(), QByteArray("[Backup]\nprgmBackupArchive=") + c.text + "\n");
        EXPECT_EQ(ReadBackupArchiveDate(), c.date) << c.text;
    }
}

TEST(SettingsFile, UnknownSectionsKeysAndCommentsStayInPlace)
{
    TempHome home(QStringLiteral("Test"), false);
    const QByteArray original = "; ustawienia programu\n[database]\nprgmUserProfile=Dom\n\n"
                                "[Obce]\nklucz=wartość zostaje\n\n"
                                "[Sorting]\nprgmContactOrderCity=1\nprgmNieznany=5\n";
    writeFile(home.settingsFile(), original);
    Preferences p;
    ASSERT_TRUE(LoadPreferences(p));
    EXPECT_TRUE(p.prgmContactOrderCity);
    ASSERT_TRUE(SavePreferences(p));
    const QString text = QString::fromUtf8(readFile(home.settingsFile()));
    EXPECT_TRUE(text.startsWith(QStringLiteral("; ustawienia programu\n[database]\nprgmUserProfile=Dom\n\n"
                                               "[Obce]\nklucz=wartość zostaje\n\n[Sorting]\nprgmContactOrderCity=1\n"
                                               "prgmNieznany=5\n")))
        << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("\n[Keyboard]\nprgmShortcutCreate=Ctrl+N\n")));
    EXPECT_EQ(ReadSetting(QStringLiteral("Obce"), QStringLiteral("klucz")), QStringLiteral("wartość zostaje"));
}

TEST(SettingsFile, SingleKeysAndLetterCaseOfNames)
{
    TempHome home(QStringLiteral("Test"), false);
    EXPECT_FALSE(SettingExists(QStringLiteral("Sorting"), QStringLiteral("prgmDepositOrderDate")));
    ASSERT_TRUE(WriteSettingBool(QStringLiteral("Sorting"), QStringLiteral("prgmDepositOrderDate"), true));
    EXPECT_TRUE(SettingExists(QStringLiteral("sorting"), QStringLiteral("PRGMDEPOSITORDERDATE")));
    EXPECT_TRUE(ReadSettingBool(QStringLiteral("Sorting"), QStringLiteral("prgmDepositOrderDate"), false));
    ASSERT_TRUE(WriteSetting(QStringLiteral("SORTING"), QStringLiteral("prgmDepositOrderDate"), QStringLiteral("0")));
    EXPECT_FALSE(ReadSettingBool(QStringLiteral("Sorting"), QStringLiteral("prgmDepositOrderDate"), true));
    // A value never breaks into a second line.
    ASSERT_TRUE(WriteSetting(QStringLiteral("Interface"), QStringLiteral("prgmDocumentCategory"),
                             QStringLiteral("a\n[Windows]\nx=1")));
    SettingsFile f;
    ASSERT_TRUE(f.load());
    EXPECT_EQ(f.sections(), (QStringList{QStringLiteral("Sorting"), QStringLiteral("Interface")}));
    // Saving preferences does not overwrite what a selection dialog wrote.
    Preferences p;
    p.prgmDepositOrderDate = true;
    ASSERT_TRUE(SavePreferences(p));
    EXPECT_FALSE(ReadSettingBool(QStringLiteral("Sorting"), QStringLiteral("prgmDepositOrderDate"), true));
}

TEST(SettingsFile, OlderCodePageFileIsRead)
{
    TempHome home(QStringLiteral("Test"), false);
    // "Żywność" in Windows-1250.
    writeFile(home.settingsFile(), QByteArray("[Interface]\r\nprgmDocumentCategory=\xAF" "ywno\x9C\xE6\r\n"));
    Preferences p;
    ASSERT_TRUE(LoadPreferences(p));
    EXPECT_EQ(p.prgmDocumentCategory, QStringLiteral("Żywność"));
    ASSERT_TRUE(SavePreferences(p));
    EXPECT_TRUE(readFile(home.settingsFile()).startsWith("[Interface]\r\nprgmDocumentCategory=Żywność\r\n"));
}

TEST(SettingsFile, WindowPlacementRoundTrip)
{
    TempHome home(QStringLiteral("Test"), false);
    WindowPlacement w;
    w.prgmWindowState = QStringLiteral("Minimized");
    w.wndwPositionL = 10;
    w.wndwPositionH = 700;
    ASSERT_TRUE(SaveWindowPlacement(w));
    WindowPlacement r;
    ASSERT_TRUE(LoadWindowPlacement(r));
    EXPECT_EQ(r.prgmWindowState, QStringLiteral("Minimized"));
    EXPECT_EQ(r.wndwPositionL, 10);
    EXPECT_EQ(r.wndwPositionH, 700);
    EXPECT_EQ(r.wndwPositionW, 800);
}

namespace
{

// The files this process writes may not grow past `bytes` while it lives (a full disk, as the
// writer sees it: the write fails, the process is not stopped).
class FileSizeLimit
{
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        ::getrlimit(RLIMIT_FSIZE, &m_old);
        m_oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = m_old;
        limit.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit()
    {
        ::setrlimit(RLIMIT_FSIZE, &m_old);
        std::signal(SIGXFSZ, m_oldHandler);
    }

private:
    rlimit m_old{};
    void (*m_oldHandler)(int) = nullptr;
};

} // namespace

TEST(SettingsFile, FullDiskKeepsTheOldFileAndSaysWhy)
{
    TempHome home(QStringLiteral("Test"), false);
    QByteArray old = "[Komentarz]\n";
    for (int i = 0; i < 200; ++i)
        old += "klucz" + QByteArray::number(i) + "=wartość, która zajmuje miejsce\n";
    writeFile(home.settingsFile(), old);
    bool saved = true;
    {
        FileSizeLimit limit(1024);
        saved = WriteSetting(QStringLiteral("Backup"), QStringLiteral("prgmBackupAutostart"),
                             QStringLiteral("1"));
    }
    EXPECT_FALSE(saved);
    EXPECT_EQ(readFile(home.settingsFile()), old);
    EXPECT_TRUE(SettingsSaveError().startsWith(QStringLiteral("Zapisanie ustawień nie powiodło się (") +
                                               home.settingsFile() + QStringLiteral("): ")))
        << SettingsSaveError().toStdString();
    EXPECT_GT(SettingsSaveError().size(), 40); // the system's own text follows
    // No temporary file is left beside it.
    EXPECT_EQ(
        QDir(home.path()).entryList({QStringLiteral("kasomir.ini*")}, QDir::Files | QDir::Hidden).size(), 1);

    // With room again the same write succeeds and keeps the rest of the file.
    ASSERT_TRUE(
        WriteSetting(QStringLiteral("Backup"), QStringLiteral("prgmBackupAutostart"), QStringLiteral("1")));
    EXPECT_TRUE(SettingsSaveError().isEmpty());
    EXPECT_TRUE(readFile(home.settingsFile()).startsWith(old));
}
