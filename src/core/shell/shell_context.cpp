#include "shell_context.h"

#include "common/folder_routines.h"

#include <QOperatingSystemVersion>
#include <QRegularExpression>
#include <QSysInfo>

ShellContext &Shell()
{
    static ShellContext context;
    return context;
}

void LoadShellFolders()
{
    ShellContext &shell = Shell();
    shell.programFolder = ProgramFolder();
    shell.picturesFolder = shell.programFolder + QStringLiteral("pictures/");
    shell.soundsFolder = shell.programFolder + QStringLiteral("sounds/");
    shell.osMajor = shell.osMinor = shell.osBuild = 0;
    static const QRegularExpression version(QStringLiteral("^(\\d+)(?:\\.(\\d+))?(?:\\.(\\d+))?"));
    const QRegularExpressionMatch m = version.match(QSysInfo::kernelVersion());
    if (m.hasMatch()) {
        shell.osMajor = m.captured(1).toInt();
        shell.osMinor = m.captured(2).toInt();
        shell.osBuild = m.captured(3).toInt();
    }
}
