#include "folder_routines.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

QString g_programFolderOverride;

QString WithSlash(const QString &path)
{
    if (path.isEmpty() || path.endsWith(u'/'))
        return path;
    return path + u'/';
}

// The environment override of the data home, as an absolute folder ending with "/"; empty when unset.
QString HomeOverride()
{
    const QString home = qEnvironmentVariable("KASOMIR_HOME").trimmed();
    if (home.isEmpty())
        return QString();
    return WithSlash(QDir::cleanPath(QFileInfo(home).absoluteFilePath()));
}

// A portable copy keeps its data beside the executable, in "Shared".
bool IsPortableCopy()
{
    const QString program = ProgramFolder();
    return !program.isEmpty() && QFileInfo(program + QStringLiteral("Shared")).isDir();
}

} // namespace

void SetProgramFolderForTests(const QString &path)
{
    g_programFolderOverride = path.isEmpty() ? QString() : WithSlash(QDir::cleanPath(path));
}

QString ProgramFolder()
{
    if (!g_programFolderOverride.isEmpty())
        return g_programFolderOverride;
    QString dir;
    if (QCoreApplication::instance())
        dir = QCoreApplication::applicationDirPath();
    else
        dir = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalPath();
    return WithSlash(dir);
}

QString TempFolder() { return WithSlash(QDir::tempPath()); }

QString LocalAppDataFolder()
{
    return WithSlash(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation));
}

bool FolderExists(const QString &path)
{
    if (path.isEmpty())
        return false;
    const QFileInfo info(path);
    // A folder that can be entered, as being able to make it the current folder requires.
    return info.isDir() && info.isExecutable();
}

bool EnsureFolder(const QString &path)
{
    if (path.isEmpty())
        return false;
    if (QFileInfo(path).isDir())
        return true;
    // Every folder made here holds the user's data: 0700 whatever the umask.
    QStringList missing;
    for (QString at = QDir::cleanPath(QDir(path).absolutePath()); !at.isEmpty() && !QFileInfo::exists(at);
         at = QFileInfo(at).path()) {
        missing.prepend(at);
        if (at == QFileInfo(at).path())
            break;
    }
    for (const QString &folder : std::as_const(missing)) {
        if (!QDir().mkdir(folder) && !QFileInfo(folder).isDir())
            return false;
        QFile::setPermissions(folder,
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
    return QFileInfo(path).isDir();
}

QString DataHomeFolder()
{
    const QString home = HomeOverride();
    if (!home.isEmpty()) {
        EnsureFolder(home);
        return home;
    }
    if (IsPortableCopy())
        return ProgramFolder();
    const QString local = LocalAppDataFolder();
    if (!local.isEmpty()) {
        const QString folder = local + QStringLiteral("veltaro/kasomir/");
        if (EnsureFolder(folder))
            return folder;
    }
    return ProgramFolder();
}

QString DataFilePath(const QString &company, const QString &product, const QString &fileName)
{
    const QString home = HomeOverride();
    if (!home.isEmpty()) {
        EnsureFolder(home);
        return home + fileName;
    }
    if (IsPortableCopy())
        return ProgramFolder() + fileName;
    const QString local = LocalAppDataFolder();
    if (!local.isEmpty()) {
        const QString folder = local + WithSlash(company) + WithSlash(product);
        if (EnsureFolder(folder))
            return folder + fileName;
    }
    return ProgramFolder() + fileName;
}

QString DatabaseFolder() { return DataHomeFolder() + QStringLiteral("Shared/"); }
