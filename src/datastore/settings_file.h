#pragma once
// The settings file kasomir.ini: sections of "key=value" lines. Sections, keys, comments and
// blank lines keep their place in the file; sections and keys this program does not know stay
// when it writes the file back. Names of sections and keys are matched without regard to letter
// case. Writing replaces the file atomically (QSaveFile): a crash never leaves half a file.

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

// "Zapisanie ustawień nie powiodło się (file): " + the system's text, after the last failed save
// of this thread (every writer below saves through SettingsFile::save); empty after a success.
QString SettingsSaveError();

class SettingsFile {
public:
    // DataFilePath("veltaro", "kasomir", "kasomir.ini").
    static QString defaultPath();

    explicit SettingsFile(const QString &path = defaultPath());

    const QString &path() const { return m_path; }
    // Reads the file; a missing file gives an empty one (true), an unreadable one false.
    bool load();
    // Writes the file atomically; false when it cannot be written (a full disk): the old file is
    // then kept and SettingsSaveError() says why.
    bool save() const;

    bool contains(const QString &section, const QString &key) const;
    // The value as stored (surrounding blanks removed), or def when the key is absent.
    QString value(const QString &section, const QString &key, const QString &def = QString()) const;
    void setValue(const QString &section, const QString &key, const QString &value);
    void remove(const QString &section, const QString &key);

    // Typed readers: an absent or garbled value keeps the default.
    bool readBool(const QString &section, const QString &key, bool def) const; // any non-zero number is true
    int readInteger(const QString &section, const QString &key, int def) const;
    QString readText(const QString &section, const QString &key, const QString &def, int maxLength = -1) const;
    QDate readDate(const QString &section, const QString &key, const QDate &def = QDate()) const;
    void writeBool(const QString &section, const QString &key, bool value);
    void writeInteger(const QString &section, const QString &key, int value);

    QStringList sections() const;
    QStringList keys(const QString &section) const;

private:
    struct Line {
        bool entry = false; // a "key=value" line; otherwise kept as raw text
        QString key;
        QString value;
        QString raw;
    };
    struct Section {
        QString name; // empty for the lines before the first section
        bool header = false;
        QList<Line> lines;
    };
    const Section *findSection(const QString &name) const;
    const Line *findLine(const QString &section, const QString &key) const;

    QString m_path;
    QList<Section> m_sections;
    bool m_crlf = false; // line ends of the file as read
};

// --- Preferences (sections "Sorting", "Interface", "Planner", "Keyboard", "Effects", "Support",
// "Backup", "Network"). Members are named after their keys and start with their defaults.
struct Preferences {
    // Sorting
    bool prgmAccountOrderName = true;
    bool prgmAccountOrderType = false;
    bool prgmContactOrderName = true;
    bool prgmContactOrderCity = false;
    bool prgmDocumentOrderName = false;
    bool prgmDocumentOrderContact = false;
    bool prgmDocumentOrderDate = true;
    bool prgmDocumentOrderValue = false;
    bool prgmRestrictOrderName = true;
    bool prgmRestrictOrderType = false;
    bool prgmRestrictOrderValue = false;
    // Sorting keys of the selection dialogs: read here, but written by the dialogs themselves
    // (WriteSetting) when they close, so SavePreferences leaves them alone.
    bool prgmDepositOrderName = true;
    bool prgmDepositOrderDate = false;
    bool prgmDepositOrderValue = false;
    bool prgmElementOrderName = true;
    bool prgmElementOrderContact = false;
    bool prgmElementOrderValue = false;
    bool prgmLeasingOrderName = true;
    bool prgmLeasingOrderDate = false;
    bool prgmScheduleOrderName = true;
    bool prgmScheduleOrderValue = false;
    // Interface
    QString prgmDocumentCategory; // at most 255 characters
    bool prgmAccountStatistic = true;
    bool prgmCategoryStatistic = true;
    bool prgmRestrictStatistic = true;
    // Planner
    bool prgmPlannerShowInactive = false;
    // Keyboard
    QString prgmShortcutCreate = QStringLiteral("Ctrl+N");
    QString prgmShortcutModify = QStringLiteral("Ctrl+O");
    QString prgmShortcutDelete = QStringLiteral("Ctrl+D");
    // Effects
    bool prgmPlayWave = false;
    // Support
    int prgmShowHint = 0; // number of the last hint shown; -1 = no hint when entering
    bool prgmShowHintAccount = true;
    bool prgmAssistantVisible = false;
    bool prgmAssistantAnimate = false;
    bool prgmAssistantMessage = false;
    // Backup
    bool prgmBackupAutostart = true;
    QDate prgmBackupArchive; // written by the archiving tool only; invalid = none
    // Network
    bool prgmUpdateCheck = true;
    QString prgmProxyHost;
    int prgmProxyPort = 0;
    QString prgmProxyAddress; // at most 255 characters; kept, no other use
};

// Reads every key above (absent or garbled keys keep their defaults). False only when the file
// exists but cannot be read; the preferences then hold the defaults.
bool LoadPreferences(Preferences &preferences);
// Writes the keys above except the selection dialogs' sorting keys and "prgmBackupArchive",
// keeping everything else in the file. False when the file cannot be written.
bool SavePreferences(const Preferences &preferences);
// "prgmBackupArchive" of "Backup" (read when the program closes).
QDate ReadBackupArchiveDate();

// --- Window placement (section "Windows") ---------------------------------------------------
struct WindowPlacement {
    QString prgmWindowState = QStringLiteral("Normal"); // "Normal", "Maximized" or "Minimized"
    int wndwPositionL = 50;
    int wndwPositionT = 50;
    int wndwPositionW = 800;
    int wndwPositionH = 600;
};
// The state is read without regard to letter case and given back in the spelling above (an
// unknown state is "Normal").
bool LoadWindowPlacement(WindowPlacement &placement, QString *error = nullptr);
bool SaveWindowPlacement(const WindowPlacement &placement, QString *error = nullptr);

// --- Single keys (the selection dialogs' "Sorting" keys, "prgmUserProfile", ...) --------------
bool SettingExists(const QString &section, const QString &key);
QString ReadSetting(const QString &section, const QString &key, const QString &def = QString());
bool ReadSettingBool(const QString &section, const QString &key, bool def);
int ReadSettingInteger(const QString &section, const QString &key, int def);
// Each write reads the file, changes the one key and writes it back atomically.
bool WriteSetting(const QString &section, const QString &key, const QString &value);
bool WriteSettingBool(const QString &section, const QString &key, bool value);
bool WriteSettingInteger(const QString &section, const QString &key, int value);
