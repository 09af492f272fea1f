#include "shell_routines.h"

#include "folder_routines.h"
#include "message_routines.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QFileInfo>
#include <QNetworkAddressEntry>
#include <QNetworkInformation>
#include <QNetworkInterface>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QSysInfo>
#include <QUrl>

namespace {

std::function<bool(const QUrl &)> g_urlOpener;

bool OpenUrl(const QUrl &url) { return OpenDesktopUrl(url); }

const QString kProblem = QStringLiteral("Problem programu");

void ReportProgram(const QString &path, int code)
{
    ShowInfoDialog(kProblem, QStringLiteral("Uruchomienie programu jest niemożliwe."),
                   QStringLiteral("Podczas otwierania pliku %1 wystąpił błąd.").arg(path),
                   QStringLiteral("Numer błędu: %1").arg(code));
}

void ReportLocation(const QString &location, int code)
{
    ShowInfoDialog(kProblem, QStringLiteral("Otworzenie przeglądararki internetowej jest niemożliwe."),
                   QStringLiteral("Podczas otwierania lokalizacji %1 wystąpił problem.").arg(location),
                   QStringLiteral("Numer błędu uruchomienia: %1").arg(code));
}

bool OpenHelpFile(const QString &relativePath, const QString &failureText)
{
    const QString path = ProgramFolder() + relativePath;
    int code = kShellFileNotFound;
    if (QFileInfo(path).isFile()) {
        if (OpenUrl(QUrl::fromLocalFile(path)))
            return true;
        code = kShellNoHandler;
    }
    ShowInfoDialog(kProblem, failureText,
                   QStringLiteral("Wystąpił problem oznaczony \"%1\"").arg(code),
                   QStringLiteral("Uruchomienie programu zostało anulowane"));
    return false;
}

bool AnyInterfaceUp()
{
    const QList<QNetworkInterface> interfaces = QNetworkInterface::allInterfaces();
    for (const QNetworkInterface &iface : interfaces) {
        const auto flags = iface.flags();
        if (!(flags & QNetworkInterface::IsUp) || !(flags & QNetworkInterface::IsRunning) ||
            (flags & QNetworkInterface::IsLoopBack))
            continue;
        for (const QNetworkAddressEntry &entry : iface.addressEntries()) {
            const QHostAddress ip = entry.ip();
            if (!ip.isLoopback() && !ip.isLinkLocal() && !ip.isNull())
                return true;
        }
    }
    return false;
}

} // namespace

bool OpenDesktopUrl(const QUrl &url)
{
    if (g_urlOpener)
        return g_urlOpener(url);
    return QDesktopServices::openUrl(url);
}

void SetUrlOpenerForTests(std::function<bool(const QUrl &)> opener) { g_urlOpener = std::move(opener); }

bool RunProgram(const QString &path, const QStringList &arguments, bool report)
{
    if (path.trimmed().isEmpty())
        return false;
    const QFileInfo info(path);
    QString program;
    if (info.isFile()) {
        program = info.absoluteFilePath();
    } else if (!path.contains(u'/')) {
        // A bare program name is looked up on the search path, as the system's "open" does.
        program = QStandardPaths::findExecutable(path);
    }
    int code = kShellFileNotFound;
    if (!program.isEmpty()) {
        const QFileInfo target(program);
        if (target.isExecutable()) {
            if (QProcess::startDetached(program, arguments, target.absolutePath()))
                return true;
            code = kShellAccessDenied;
        } else if (OpenUrl(QUrl::fromLocalFile(program))) {
            // A document is opened with the desktop's handler of its type.
            return true;
        } else {
            code = kShellNoHandler;
        }
    }
    if (report)
        ReportProgram(path, code);
    return false;
}

bool OpenLocation(const QString &location)
{
    const QString text = location.trimmed();
    if (text.isEmpty())
        return false;
    const QUrl url(text, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (url.isValid() && (scheme == QStringLiteral("http") || scheme == QStringLiteral("https"))) {
        if (url.host().isEmpty()) {
            ReportLocation(location, kShellAccessDenied);
            return false;
        }
        if (OpenUrl(url))
            return true;
        ReportLocation(location, kShellNoHandler);
        return false;
    }
    // Otherwise only an existing local file; any other scheme (and programs behind it) is refused.
    QString localPath;
    if (scheme == QStringLiteral("file"))
        localPath = url.toLocalFile();
    else if (scheme.isEmpty() || scheme.size() == 1) // a plain path
        localPath = text;
    if (localPath.isEmpty()) {
        ReportLocation(location, kShellAccessDenied);
        return false;
    }
    if (!QFileInfo(localPath).isFile()) {
        ReportLocation(location, kShellFileNotFound);
        return false;
    }
    if (OpenUrl(QUrl::fromLocalFile(QFileInfo(localPath).absoluteFilePath())))
        return true;
    ReportLocation(location, kShellNoHandler);
    return false;
}

bool IsOnline()
{
    if (QCoreApplication::instance() &&
        QNetworkInformation::loadBackendByFeatures(QNetworkInformation::Feature::Reachability)) {
        if (const QNetworkInformation *info = QNetworkInformation::instance()) {
            const auto reach = info->reachability();
            if (reach != QNetworkInformation::Reachability::Unknown)
                return reach == QNetworkInformation::Reachability::Online;
        }
    }
    return AnyInterfaceUp();
}

bool ShowHelp()
{
    return OpenHelpFile(QStringLiteral("help/index.html"),
                        QStringLiteral("Otworzenie pomocy programu okazało się niemożliwe."));
}

bool ShowGlossary()
{
    return OpenHelpFile(QStringLiteral("glossary/index.html"),
                        QStringLiteral("Otworzenie glosariusza okazało się niemożliwe."));
}

bool GetWindowsVersion(int &major, int &minor, int &build)
{
    major = minor = build = 0;
    static const QRegularExpression re(QStringLiteral("^(\\d+)(?:\\.(\\d+))?(?:\\.(\\d+))?"));
    const QRegularExpressionMatch m = re.match(QSysInfo::kernelVersion());
    if (!m.hasMatch())
        return false;
    major = m.captured(1).toInt();
    minor = m.captured(2).toInt();
    build = m.captured(3).toInt();
    return true;
}

QString WindowsVersionText()
{
    int major = 0, minor = 0, build = 0;
    if (!GetWindowsVersion(major, minor, build))
        return QString();
    return QStringLiteral("%1.%2.%3").arg(major).arg(minor).arg(build);
}
