#include "settings_file.h"

#include "common/file_routines.h"
#include "common/folder_routines.h"
#include "common/log_routines.h"

#include <QFile>
#include <QSaveFile>
#include <QStringDecoder>

namespace {

// A value never spans lines, or it would become a key of its own.
QString oneLine(const QString &text)
{
    QString s = text;
    s.replace(u'\r', u' ');
    s.replace(u'\n', u' ');
    return s.trimmed();
}

bool parseInteger(const QString &text, int *value)
{
    bool ok = false;
    const int v = text.trimmed().toInt(&ok);
    if (ok)
        *value = v;
    return ok;
}

const QString kSorting = QStringLiteral("Sorting");
const QString kInterface = QStringLiteral("Interface");
const QString kPlanner = QStringLiteral("Planner");
const QString kKeyboard = QStringLiteral("Keyboard");
const QString kEffects = QStringLiteral("Effects");
const QString kSupport = QStringLiteral("Support");
const QString kBackup = QStringLiteral("Backup");
const QString kNetwork = QStringLiteral("Network");
const QString kWindows = QStringLiteral("Windows");

} // namespace

QString SettingsFile::defaultPath()
{
    return DataFilePath(QStringLiteral("veltaro"), QStringLiteral("kasomir"), QStringLiteral("kasomir.ini"));
}

SettingsFile::SettingsFile(const QString &path) : m_path(path) {}

bool SettingsFile::load()
{
    m_sections.clear();
    m_crlf = false;
    QFile file(m_path);
    if (!file.exists())
        return true;
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = file.readAll();
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString text = utf8(bytes);
    if (utf8.hasError()) {
        // Files written on older systems are in the Central European code page.
        QStringDecoder cp1250("windows-1250");
        if (cp1250.isValid())
            text = cp1250(bytes);
    }
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    m_crlf = text.contains(QLatin1String("\r\n"));
    text.remove(u'\r');
    QStringList lines = text.split(u'\n');
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();

    m_sections.append(Section());
    for (const QString &raw : std::as_const(lines)) {
        const QString trimmed = raw.trimmed();
        if (trimmed.startsWith(u'[') && trimmed.contains(u']')) {
            Section section;
            section.name = trimmed.mid(1, trimmed.indexOf(u']') - 1).trimmed();
            section.header = true;
            m_sections.append(section);
            continue;
        }
        Line line;
        line.raw = raw;
        const qsizetype eq = raw.indexOf(u'=');
        if (eq > 0 && !trimmed.startsWith(u';') && !trimmed.startsWith(u'#')) {
            line.entry = true;
            line.key = raw.left(eq).trimmed();
            line.value = raw.mid(eq + 1).trimmed();
        }
        m_sections.last().lines.append(line);
    }
    return true;
}

namespace
{

QString &lastSaveError()
{
    thread_local QString text;
    return text;
}

} // namespace

bool SettingsFile::save() const
{
    const QString eol = m_crlf ? QStringLiteral("\r\n") : QStringLiteral("\n");
    QString text;
    for (const Section &section : m_sections) {
        if (section.header)
            text += u'[' + section.name + u']' + eol;
        for (const Line &line : section.lines)
            text += (line.entry ? line.key + u'=' + line.value : line.raw) + eol;
    }
    if (!m_path.isEmpty()) {
        const qsizetype slash = m_path.lastIndexOf(u'/');
        if (slash > 0)
            EnsureFolder(m_path.left(slash + 1));
    }
    QString error;
    if (WriteFileAtomically(m_path, text.toUtf8(), &error)) {
        lastSaveError().clear();
        return true;
    }
    // The old file stays as it was.
    lastSaveError() =
        QStringLiteral("Zapisanie ustawień nie powiodło się (") + m_path + QStringLiteral("): ") + error;
    WriteLog(lastSaveError());
    return false;
}

QString SettingsSaveError()
{
    return lastSaveError();
}

const SettingsFile::Section *SettingsFile::findSection(const QString &name) const
{
    for (const Section &section : m_sections)
        if (section.header && section.name.compare(name, Qt::CaseInsensitive) == 0)
            return &section;
    return nullptr;
}

const SettingsFile::Line *SettingsFile::findLine(const QString &section, const QString &key) const
{
    // The first occurrence wins, in a repeated section as in a repeated key.
    for (const Section &s : m_sections) {
        if (!s.header || s.name.compare(section, Qt::CaseInsensitive) != 0)
            continue;
        for (const Line &line : s.lines)
            if (line.entry && line.key.compare(key, Qt::CaseInsensitive) == 0)
                return &line;
    }
    return nullptr;
}

bool SettingsFile::contains(const QString &section, const QString &key) const
{
    return findLine(section, key) != nullptr;
}

QString SettingsFile::value(const QString &section, const QString &key, const QString &def) const
{
    const Line *line = findLine(section, key);
    return line ? line->value : def;
}

void SettingsFile::setValue(const QString &section, const QString &key, const QString &value)
{
    const QString cleanKey = oneLine(key).remove(u'=');
    const QString cleanValue = oneLine(value);
    if (const Line *found = findLine(section, cleanKey)) {
        const_cast<Line *>(found)->value = cleanValue;
        return;
    }
    Line line;
    line.entry = true;
    line.key = cleanKey;
    line.value = cleanValue;
    if (const Section *found = findSection(section)) {
        auto &lines = const_cast<Section *>(found)->lines;
        // After the last entry, so that blank lines and comments before the next section stay there.
        qsizetype at = lines.size();
        while (at > 0 && !lines.at(at - 1).entry && lines.at(at - 1).raw.trimmed().isEmpty())
            --at;
        lines.insert(at, line);
        return;
    }
    // A blank line before a new section, unless the file is empty or already ends with one.
    bool hasContent = false;
    for (const Section &sec : std::as_const(m_sections))
        hasContent = hasContent || sec.header || !sec.lines.isEmpty();
    if (hasContent) {
        Section &last = m_sections.last();
        const bool endsBlank = !last.lines.isEmpty() && !last.lines.last().entry && last.lines.last().raw.trimmed().isEmpty();
        if (!endsBlank)
            last.lines.append(Line());
    }
    Section created;
    created.name = oneLine(section);
    created.header = true;
    created.lines.append(line);
    m_sections.append(created);
}

void SettingsFile::remove(const QString &section, const QString &key)
{
    for (Section &s : m_sections) {
        if (!s.header || s.name.compare(section, Qt::CaseInsensitive) != 0)
            continue;
        s.lines.removeIf([&](const Line &line) { return line.entry && line.key.compare(key, Qt::CaseInsensitive) == 0; });
    }
}

bool SettingsFile::readBool(const QString &section, const QString &key, bool def) const
{
    int v = 0;
    const Line *line = findLine(section, key);
    if (!line || !parseInteger(line->value, &v))
        return def;
    return v != 0;
}

int SettingsFile::readInteger(const QString &section, const QString &key, int def) const
{
    int v = def;
    const Line *line = findLine(section, key);
    if (!line || !parseInteger(line->value, &v))
        return def;
    return v;
}

QString SettingsFile::readText(const QString &section, const QString &key, const QString &def, int maxLength) const
{
    const Line *line = findLine(section, key);
    QString text = line ? line->value : def;
    if (maxLength >= 0 && text.size() > maxLength)
        text.truncate(maxLength);
    return text;
}

QDate SettingsFile::readDate(const QString &section, const QString &key, const QDate &def) const
{
    const Line *line = findLine(section, key);
    if (!line)
        return def;
    const QString text = line->value;
    // The archiving tool's own form is not fixed: the usual date forms are all accepted.
    static const char *const formats[] = {"yyyy-MM-dd", "dd.MM.yyyy", "dd-MM-yyyy", "yyyy/MM/dd",
                                          "dd/MM/yyyy", "yyyyMMdd",   "yyyy.MM.dd"};
    const QString datePart = text.section(u' ', 0, 0).section(u'T', 0, 0);
    for (const char *format : formats) {
        const QDate date = QDate::fromString(datePart, QString::fromLatin1(format));
        if (date.isValid())
            return date;
    }
    return def;
}

void SettingsFile::writeBool(const QString &section, const QString &key, bool value)
{
    setValue(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

void SettingsFile::writeInteger(const QString &section, const QString &key, int value)
{
    setValue(section, key, QString::number(value));
}

QStringList SettingsFile::sections() const
{
    QStringList names;
    for (const Section &s : m_sections)
        if (s.header && !names.contains(s.name, Qt::CaseInsensitive))
            names << s.name;
    return names;
}

QStringList SettingsFile::keys(const QString &section) const
{
    QStringList names;
    for (const Section &s : m_sections) {
        if (!s.header || s.name.compare(section, Qt::CaseInsensitive) != 0)
            continue;
        for (const Line &line : s.lines)
            if (line.entry && !names.contains(line.key, Qt::CaseInsensitive))
                names << line.key;
    }
    return names;
}

// --- Preferences ---------------------------------------------------------------------------

#define KASOMIR_READ_BOOL(file, section, p, key) p.key = file.readBool(section, QStringLiteral(#key), p.key)
#define KASOMIR_WRITE_BOOL(file, section, p, key) file.writeBool(section, QStringLiteral(#key), p.key)

bool LoadPreferences(Preferences &p)
{
    p = Preferences();
    SettingsFile file;
    if (!file.load())
        return false;
    KASOMIR_READ_BOOL(file, kSorting, p, prgmAccountOrderName);
    KASOMIR_READ_BOOL(file, kSorting, p, prgmAccountOrderType);
    KASOMIR_READ_BOOL(file, kSorting, p, prgmContactOrderName);
    KASOMIR_READ_BOOL(file, kSorting, p, prgmContactOrderCity);
    KASOMIR_READ_BOOL(file, kSorting, p, prgmDocumentOrderName);
    KASOMIR_READ_BOOL(file, kSorting, p, prgmDocumentOrderContact);
    KASOMIR_READ_BOOL(file, kSorting, p, prgmDocumentOrderDate);
    KASOMIR_READ_BOOL(file, kSorting, p, prgmDocumentOrderValue);
    KASOMIR_READ_BOOL(file, kSorting, p, prgmRestrictOrderName);
    KASOMIR_READ_BOOL(file, kSorting, p, prgmRestrictOrderType);
    KASOMIR_READ_BOOL(file, kSorting, p, prgmRestrictOrderValue);
    KASOMIR_READ_BOOL(file, kSorting, p, prgmDepositOrderName);
    KASOMIR_READ_BOOL(file, kSorting, p, prgmDepositOrderDate);
    KASOMIR_READ_BOOL(file, kSorting, p, prgmDepositOrderValue);
    KASOMIR_READ_BOOL(file, kSorting, p, prgmElementOrderName);
    KASOMIR_READ_BOOL(file, kSorting, p, prgmElementOrderContact);
    KASOMIR_READ_BOOL(file, kSorting, p, prgmElementOrderValue);
    KASOMIR_READ_BOOL(file, kSorting, p, prgmLeasingOrderName);
    KASOMIR_READ_BOOL(file, kSorting, p, prgmLeasingOrderDate);
    KASOMIR_READ_BOOL(file, kSorting, p, prgmScheduleOrderName);
    KASOMIR_READ_BOOL(file, kSorting, p, prgmScheduleOrderValue);
    p.prgmDocumentCategory = file.readText(kInterface, QStringLiteral("prgmDocumentCategory"), p.prgmDocumentCategory, 255);
    KASOMIR_READ_BOOL(file, kInterface, p, prgmAccountStatistic);
    KASOMIR_READ_BOOL(file, kInterface, p, prgmCategoryStatistic);
    KASOMIR_READ_BOOL(file, kInterface, p, prgmRestrictStatistic);
    KASOMIR_READ_BOOL(file, kPlanner, p, prgmPlannerShowInactive);
    p.prgmShortcutCreate = file.readText(kKeyboard, QStringLiteral("prgmShortcutCreate"), p.prgmShortcutCreate);
    p.prgmShortcutModify = file.readText(kKeyboard, QStringLiteral("prgmShortcutModify"), p.prgmShortcutModify);
    p.prgmShortcutDelete = file.readText(kKeyboard, QStringLiteral("prgmShortcutDelete"), p.prgmShortcutDelete);
    KASOMIR_READ_BOOL(file, kEffects, p, prgmPlayWave);
    p.prgmShowHint = file.readInteger(kSupport, QStringLiteral("prgmShowHint"), p.prgmShowHint);
    KASOMIR_READ_BOOL(file, kSupport, p, prgmShowHintAccount);
    KASOMIR_READ_BOOL(file, kSupport, p, prgmAssistantVisible);
    KASOMIR_READ_BOOL(file, kSupport, p, prgmAssistantAnimate);
    KASOMIR_READ_BOOL(file, kSupport, p, prgmAssistantMessage);
    KASOMIR_READ_BOOL(file, kBackup, p, prgmBackupAutostart);
    p.prgmBackupArchive = file.readDate(kBackup, QStringLiteral("prgmBackupArchive"));
    KASOMIR_READ_BOOL(file, kNetwork, p, prgmUpdateCheck);
    p.prgmProxyHost = file.readText(kNetwork, QStringLiteral("prgmProxyHost"), p.prgmProxyHost);
    p.prgmProxyPort = file.readInteger(kNetwork, QStringLiteral("prgmProxyPort"), p.prgmProxyPort);
    p.prgmProxyAddress = file.readText(kNetwork, QStringLiteral("prgmProxyAddress"), p.prgmProxyAddress, 255);
    return true;
}

bool SavePreferences(const Preferences &p)
{
    SettingsFile file;
    if (!file.load())
        return false; // writing would lose what the file holds
    KASOMIR_WRITE_BOOL(file, kSorting, p, prgmAccountOrderName);
    KASOMIR_WRITE_BOOL(file, kSorting, p, prgmAccountOrderType);
    KASOMIR_WRITE_BOOL(file, kSorting, p, prgmContactOrderName);
    KASOMIR_WRITE_BOOL(file, kSorting, p, prgmContactOrderCity);
    KASOMIR_WRITE_BOOL(file, kSorting, p, prgmDocumentOrderName);
    KASOMIR_WRITE_BOOL(file, kSorting, p, prgmDocumentOrderContact);
    KASOMIR_WRITE_BOOL(file, kSorting, p, prgmDocumentOrderDate);
    KASOMIR_WRITE_BOOL(file, kSorting, p, prgmDocumentOrderValue);
    KASOMIR_WRITE_BOOL(file, kSorting, p, prgmRestrictOrderName);
    KASOMIR_WRITE_BOOL(file, kSorting, p, prgmRestrictOrderType);
    KASOMIR_WRITE_BOOL(file, kSorting, p, prgmRestrictOrderValue);
    file.setValue(kInterface, QStringLiteral("prgmDocumentCategory"), p.prgmDocumentCategory.left(255));
    KASOMIR_WRITE_BOOL(file, kInterface, p, prgmAccountStatistic);
    KASOMIR_WRITE_BOOL(file, kInterface, p, prgmCategoryStatistic);
    KASOMIR_WRITE_BOOL(file, kInterface, p, prgmRestrictStatistic);
    KASOMIR_WRITE_BOOL(file, kPlanner, p, prgmPlannerShowInactive);
    file.setValue(kKeyboard, QStringLiteral("prgmShortcutCreate"), p.prgmShortcutCreate);
    file.setValue(kKeyboard, QStringLiteral("prgmShortcutModify"), p.prgmShortcutModify);
    file.setValue(kKeyboard, QStringLiteral("prgmShortcutDelete"), p.prgmShortcutDelete);
    KASOMIR_WRITE_BOOL(file, kEffects, p, prgmPlayWave);
    file.writeInteger(kSupport, QStringLiteral("prgmShowHint"), p.prgmShowHint);
    KASOMIR_WRITE_BOOL(file, kSupport, p, prgmShowHintAccount);
    KASOMIR_WRITE_BOOL(file, kSupport, p, prgmAssistantVisible);
    KASOMIR_WRITE_BOOL(file, kSupport, p, prgmAssistantAnimate);
    KASOMIR_WRITE_BOOL(file, kSupport, p, prgmAssistantMessage);
    KASOMIR_WRITE_BOOL(file, kBackup, p, prgmBackupAutostart);
    KASOMIR_WRITE_BOOL(file, kNetwork, p, prgmUpdateCheck);
    file.setValue(kNetwork, QStringLiteral("prgmProxyHost"), p.prgmProxyHost);
    file.writeInteger(kNetwork, QStringLiteral("prgmProxyPort"), p.prgmProxyPort);
    file.setValue(kNetwork, QStringLiteral("prgmProxyAddress"), p.prgmProxyAddress.left(255));
    return file.save();
}

#undef KASOMIR_READ_BOOL
#undef KASOMIR_WRITE_BOOL

QDate ReadBackupArchiveDate()
{
    SettingsFile file;
    if (!file.load())
        return QDate();
    return file.readDate(kBackup, QStringLiteral("prgmBackupArchive"));
}

// --- Window placement ----------------------------------------------------------------------

bool LoadWindowPlacement(WindowPlacement &placement, QString *error)
{
    placement = WindowPlacement();
    SettingsFile file;
    if (!file.load()) {
        if (error)
            *error = QStringLiteral("Odczytanie pliku ") + file.path() + QStringLiteral(" jest niemożliwe");
        return false;
    }
    const QString state = file.value(kWindows, QStringLiteral("prgmWindowState"), placement.prgmWindowState);
    for (const char *known : {"Normal", "Maximized", "Minimized"})
        if (state.compare(QLatin1String(known), Qt::CaseInsensitive) == 0)
            placement.prgmWindowState = QString::fromLatin1(known);
    placement.wndwPositionL = file.readInteger(kWindows, QStringLiteral("wndwPositionL"), placement.wndwPositionL);
    placement.wndwPositionT = file.readInteger(kWindows, QStringLiteral("wndwPositionT"), placement.wndwPositionT);
    placement.wndwPositionW = file.readInteger(kWindows, QStringLiteral("wndwPositionW"), placement.wndwPositionW);
    placement.wndwPositionH = file.readInteger(kWindows, QStringLiteral("wndwPositionH"), placement.wndwPositionH);
    return true;
}

bool SaveWindowPlacement(const WindowPlacement &placement, QString *error)
{
    SettingsFile file;
    bool ok = file.load();
    if (ok) {
        file.setValue(kWindows, QStringLiteral("prgmWindowState"), placement.prgmWindowState);
        file.writeInteger(kWindows, QStringLiteral("wndwPositionL"), placement.wndwPositionL);
        file.writeInteger(kWindows, QStringLiteral("wndwPositionT"), placement.wndwPositionT);
        file.writeInteger(kWindows, QStringLiteral("wndwPositionW"), placement.wndwPositionW);
        file.writeInteger(kWindows, QStringLiteral("wndwPositionH"), placement.wndwPositionH);
        ok = file.save();
    }
    if (!ok && error)
        *error = QStringLiteral("Zapisanie pliku ") + file.path() + QStringLiteral(" jest niemożliwe");
    return ok;
}

// --- Single keys ---------------------------------------------------------------------------

namespace {

SettingsFile loaded()
{
    SettingsFile file;
    file.load();
    return file;
}

bool writeOne(const QString &section, const QString &key, const QString &value)
{
    SettingsFile file;
    if (!file.load())
        return false;
    file.setValue(section, key, value);
    return file.save();
}

} // namespace

bool SettingExists(const QString &section, const QString &key) { return loaded().contains(section, key); }

QString ReadSetting(const QString &section, const QString &key, const QString &def)
{
    return loaded().value(section, key, def);
}

bool ReadSettingBool(const QString &section, const QString &key, bool def) { return loaded().readBool(section, key, def); }

int ReadSettingInteger(const QString &section, const QString &key, int def)
{
    return loaded().readInteger(section, key, def);
}

bool WriteSetting(const QString &section, const QString &key, const QString &value)
{
    return writeOne(section, key, value);
}

bool WriteSettingBool(const QString &section, const QString &key, bool value)
{
    return writeOne(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

bool WriteSettingInteger(const QString &section, const QString &key, int value)
{
    return writeOne(section, key, QString::number(value));
}
