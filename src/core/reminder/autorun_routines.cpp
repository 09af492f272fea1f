#include "autorun_routines.h"

#include "common/file_routines.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace {

void setError(QString *error, const QString &text)
{
    if (error)
        *error = text;
}

} // namespace

QString AutostartFolder()
{
    // A relative XDG_CONFIG_HOME is invalid and ignored, as an unset one.
    QString config = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (config.isEmpty() || !QDir::isAbsolutePath(config))
        config = QDir::homePath() + QStringLiteral("/.config");
    QString folder = QDir::cleanPath(config + QStringLiteral("/autostart"));
    if (!folder.endsWith(u'/'))
        folder += u'/';
    return folder;
}

QString AutorunEntryPath() { return AutostartFolder() + QStringLiteral("kasomir-reminder.desktop"); }

QString DesktopExecArgument(const QString &argument)
{
    // First the quoting of an Exec argument ...
    QString quoted = QStringLiteral("\"");
    for (const QChar c : argument) {
        if (c == u'"' || c == u'`' || c == u'$' || c == u'\\')
            quoted += u'\\';
        if (c == u'%')
            quoted += u'%';
        quoted += c;
    }
    quoted += u'"';
    // ... then the escapes of a string value, which a reader undoes first.
    QString value;
    for (const QChar c : std::as_const(quoted)) {
        if (c == u'\\')
            value += QStringLiteral("\\\\");
        else if (c == u'\n')
            value += QStringLiteral("\\n");
        else if (c == u'\t')
            value += QStringLiteral("\\t");
        else if (c == u'\r')
            value += QStringLiteral("\\r");
        else
            value += c;
    }
    return value;
}

QString AutorunEntryText(const QString &program)
{
    return QStringLiteral("[Desktop Entry]\n"
                          "Type=Application\n"
                          "Name=Kasomir Reminder\n"
                          "Name[pl]=Przypominacz Kasomir\n"
                          "Comment=Płatności do uregulowania i ograniczenia przy logowaniu\n"
                          "Exec=")
           + DesktopExecArgument(program)
           + QStringLiteral("\n"
                            "Terminal=false\n"
                            "X-GNOME-Autostart-enabled=true\n");
}

bool IsAutorunEnabled() { return QFileInfo(AutorunEntryPath()).isFile(); }

bool WriteAutorunEntry(const QString &program, QString *error)
{
    if (program.isEmpty() || !QDir::isAbsolutePath(program)) {
        setError(error, QStringLiteral("Nieprawidłowa ścieżka programu: ") + program);
        return false;
    }
    const QString folder = AutostartFolder();
    if (!QDir().mkpath(folder)) {
        setError(error, QStringLiteral("Nie można utworzyć folderu ") + folder);
        return false;
    }
    QString text;
    if (!WriteFileAtomically(AutorunEntryPath(), AutorunEntryText(program).toUtf8(), &text)) {
        setError(error, text);
        return false;
    }
    return true;
}

bool RemoveAutorunEntry(QString *error)
{
    const QString path = AutorunEntryPath();
    if (!QFileInfo::exists(path))
        return true;
    QFile file(path);
    if (!file.remove()) {
        setError(error, file.errorString());
        return false;
    }
    return true;
}

bool SetAutorun(bool on, const QString &program, QString *error)
{
    return on ? WriteAutorunEntry(program, error) : RemoveAutorunEntry(error);
}
