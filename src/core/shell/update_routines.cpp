#include "update_routines.h"

#include "common/validation_routines.h"
#include "core/net/http_client.h"
#include "core/shell/web_addresses.h"

#include <QUrl>

namespace
{
QString g_availableVersion;
}

QString AvailableVersion(const QString &page)
{
    static const QString mark = QStringLiteral("{kasomir.exe");
    QString version;
    const QStringList lines = page.split(u'\n');
    for (const QString &raw : lines) {
        const QString line = raw.trimmed();
        const qsizetype at = line.indexOf(mark);
        if (at < 0)
            continue;
        const qsizetype equals = line.indexOf(u'=', at + mark.size());
        if (equals < 0)
            continue;
        const qsizetype close = line.indexOf(u'}', equals + 1);
        if (close < 0)
            continue;
        version = line.mid(equals + 1, close - equals - 1).trimmed();
    }
    return version;
}

UpdateNotice UpdateLabel(const QString &installed, const QString &available)
{
    UpdateNotice notice;
    if (available.trimmed().isEmpty() || CompareVersions(installed, available) >= 0)
        return notice;
    notice.visible = true;
    notice.text = VersionPart(4, installed) != 0 ? QStringLiteral("Zobacz nowości produktu")
                                                 : QStringLiteral("Aktualizacja produktu gotowa do pobrania");
    return notice;
}

QString AvailableUpdateVersion()
{
    return g_availableVersion;
}
void SetAvailableUpdateVersion(const QString &version)
{
    g_availableVersion = version;
}

UpdateCheckResult ReadVersionPage(const QString &page, const QString &installed)
{
    UpdateCheckResult result;
    result.ok = true;
    result.available = AvailableVersion(page);
    if (!result.available.isEmpty())
        SetAvailableUpdateVersion(result.available);
    result.notice = UpdateLabel(installed, result.available);
    return result;
}

TUpdateCheck::TUpdateCheck(QObject *parent) : QObject(parent) {}
TUpdateCheck::~TUpdateCheck() = default;

bool TUpdateCheck::CheckForUpdate(const QString &installed,
                                  std::function<void(const UpdateCheckResult &)> done, const QString &address)
{
    if (m_running)
        return false;
    const QString page = address.isEmpty() ? VersionPageAddress() : address;
    if (!m_client)
        m_client = std::make_unique<HttpClient>();
    m_running = true;
    m_client->getAsync(QUrl(page), [this, installed, done, page](const HttpResult &http) {
        m_running = false;
        UpdateCheckResult result;
        if (http.ok()) {
            result = ReadVersionPage(http.text(), installed);
        } else {
            result.errorText = http.errorText;
        }
        result.address = page;
        if (done)
            done(result);
    });
    return true;
}

SupportNotice VersionPageFailureNotice(const UpdateCheckResult &result)
{
    return {
        QStringLiteral("Problem przeglądarki"),
        QStringLiteral("Otworzenie adresu (%1) za pomocą przeglądarki jest niemożliwe.").arg(result.address),
        result.errorText, QString()};
}
