#include "http_client.h"

#include "common/log_routines.h"
#include "common/shell_routines.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QTimer>

namespace {
// Requests running in the process; the program makes one at a time.
int g_running = 0;
} // namespace

struct HttpClient::Private {
    QNetworkAccessManager manager;
    QPointer<QNetworkReply> reply;
    bool cancelled = false;
};

HttpClient::HttpClient(HttpSettings settings) : m_settings(std::move(settings)), d(new Private)
{
    if (m_settings.siteAddress.isEmpty())
        m_settings.siteAddress = QString::fromLatin1(kDefaultSiteAddress);
    if (!m_settings.siteAddress.endsWith(u'/'))
        m_settings.siteAddress += u'/';
    if (m_settings.proxyHost.trimmed().isEmpty()) {
        // Only the settings file decides about a proxy, never the environment.
        d->manager.setProxy(QNetworkProxy(QNetworkProxy::NoProxy));
    } else {
        const int port = m_settings.proxyPort > 0 && m_settings.proxyPort <= 65535 ? m_settings.proxyPort : 8080;
        d->manager.setProxy(QNetworkProxy(QNetworkProxy::HttpProxy, m_settings.proxyHost.trimmed(), quint16(port)));
    }
}

HttpClient::~HttpClient()
{
    if (d->reply)
        d->reply->abort();
    delete d;
}

QUrl HttpClient::siteUrl(const QString &relativePath) const
{
    return QUrl(m_settings.siteAddress).resolved(QUrl(relativePath));
}

bool HttpClient::busy() { return g_running > 0; }

void HttpClient::cancel()
{
    d->cancelled = true;
    if (d->reply)
        d->reply->abort();
}

HttpResult HttpClient::getSiteFile(const QString &relativePath, const HttpProgress &progress)
{
    return get(siteUrl(relativePath), progress);
}

HttpResult HttpClient::get(const QUrl &url, const HttpProgress &progress)
{
    HttpResult result;
    result.url = url;
    if (!IsBrowsableAddress(url)) {
        result.failure = HttpFailure::BadAddress;
        result.errorText = QStringLiteral("Nieprawidłowy adres: ") + url.toString();
        return result;
    }
    if (g_running > 0) {
        result.failure = HttpFailure::Busy;
        result.errorText = QStringLiteral("Trwa już inne pobieranie. Spróbuj ponownie po jego zakończeniu.");
        return result;
    }
    ++g_running;
    d->cancelled = false;
    WriteLog(QStringLiteral("HttpClient.get(%1)").arg(url.toString()));

    QNetworkRequest request(url);
    request.setHeader(QNetworkRequest::UserAgentHeader, QStringLiteral("Kasomir"));
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);

    QNetworkReply *reply = d->manager.get(request);
    d->reply = reply;
    bool timedOut = false;
    bool tooLarge = false;

    QEventLoop loop;
    QTimer timer;
    timer.setSingleShot(true);
    QObject::connect(&timer, &QTimer::timeout, reply, [&] {
        timedOut = true;
        reply->abort();
    });
    QObject::connect(reply, &QNetworkReply::downloadProgress, reply, [&](qint64 received, qint64 total) {
        if (received > m_settings.maxBodyBytes || total > m_settings.maxBodyBytes) {
            tooLarge = true;
            reply->abort();
        } else if (progress && !progress(received, total)) {
            d->cancelled = true;
            reply->abort();
        }
    });
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    if (m_settings.timeoutMs > 0)
        timer.start(m_settings.timeoutMs);
    if (!reply->isFinished())
        loop.exec();
    timer.stop();

    result.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (timedOut) {
        result.failure = HttpFailure::Timeout;
        result.errorText = QStringLiteral("Serwer nie odpowiedział w ciągu %1 s.")
                               .arg(QString::number(m_settings.timeoutMs / 1000.0, 'g', 3));
    } else if (tooLarge) {
        result.failure = HttpFailure::TooLarge;
        result.errorText = QStringLiteral("Odpowiedź serwera jest zbyt duża.");
    } else if (d->cancelled) {
        result.failure = HttpFailure::Cancelled;
        result.errorText = QStringLiteral("Pobieranie zostało anulowane.");
    } else if (result.status >= 400) {
        result.failure = HttpFailure::Server;
        result.errorText = reply->errorString();
    } else if (reply->error() != QNetworkReply::NoError) {
        result.failure = result.status > 0 ? HttpFailure::Server : HttpFailure::Network;
        result.errorText = reply->errorString();
    } else {
        result.body = reply->readAll();
        if (result.body.size() > m_settings.maxBodyBytes) {
            result.body.clear();
            result.failure = HttpFailure::TooLarge;
            result.errorText = QStringLiteral("Odpowiedź serwera jest zbyt duża.");
        }
    }
    if (!result.ok())
        WriteLog(QStringLiteral("HttpClient.get(%1) failed: %2").arg(url.toString(), result.errorText));
    reply->deleteLater();
    d->reply = nullptr;
    --g_running;
    return result;
}

QString DailyFilePath(const QDate &day, const QString &extension)
{
    return QStringLiteral("exc/") + day.toString(QStringLiteral("yyyy-MM-dd")) + extension;
}

bool IsBrowsableAddress(const QUrl &url)
{
    const QString scheme = url.scheme().toLower();
    return url.isValid() && !url.host().isEmpty()
           && (scheme == QLatin1String("http") || scheme == QLatin1String("https"));
}

QUrl SitePageUrl(SitePage page, const HttpSettings &settings)
{
    QString path;
    switch (page) {
    case SitePage::Product: path = QString(); break;
    case SitePage::Upgrade: path = QStringLiteral("upgrade.htm"); break;
    case SitePage::Recommend: path = QStringLiteral("recommend.htm"); break;
    case SitePage::Support: path = QStringLiteral("support.htm"); break;
    case SitePage::Maker: path = QStringLiteral("veltaro.htm"); break;
    case SitePage::Version: path = QStringLiteral("version.htm"); break;
    }
    QString base = settings.siteAddress.isEmpty() ? QString::fromLatin1(kDefaultSiteAddress) : settings.siteAddress;
    if (!base.endsWith(u'/'))
        base += u'/';
    return QUrl(base).resolved(QUrl(path));
}

bool OpenSitePage(SitePage page)
{
    const QUrl url = SitePageUrl(page);
    if (!IsBrowsableAddress(url))
        return false;
    return OpenLocation(url.toString());
}

HttpResult FetchVersionPage(HttpClient &client)
{
    return client.get(SitePageUrl(SitePage::Version, client.settings()));
}
