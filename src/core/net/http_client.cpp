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

#include <memory>

namespace {
// Requests running in the process; the program makes one at a time.
int g_running = 0;
} // namespace

struct HttpClient::Private {
    QNetworkAccessManager manager;
    QPointer<QNetworkReply> reply;
    QTimer timer;
    bool cancelled = false;
    bool timedOut = false;
    bool tooLarge = false;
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
    if (d->reply) {
        // An asynchronous request still running: it ends here, without its callback.
        QObject::disconnect(d->reply, nullptr, nullptr, nullptr);
        d->reply->abort();
        d->reply->deleteLater();
        --g_running;
    }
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

QNetworkReply *HttpClient::start(const QUrl &url, const HttpProgress &progress, HttpResult &result)
{
    result.url = url;
    if (!IsBrowsableAddress(url)) {
        result.failure = HttpFailure::BadAddress;
        result.errorText = QStringLiteral("Nieprawidłowy adres: ") + url.toString();
        return nullptr;
    }
    if (g_running > 0) {
        result.failure = HttpFailure::Busy;
        result.errorText = QStringLiteral("Trwa już inne pobieranie. Spróbuj ponownie po jego zakończeniu.");
        return nullptr;
    }
    ++g_running;
    d->cancelled = false;
    d->timedOut = false;
    d->tooLarge = false;
    WriteLog(QStringLiteral("HttpClient.get(%1)").arg(url.toString()));

    QNetworkRequest request(url);
    request.setHeader(QNetworkRequest::UserAgentHeader, QStringLiteral("Kasomir"));
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);

    QNetworkReply *reply = d->manager.get(request);
    d->reply = reply;
    d->timer.setSingleShot(true);
    QObject::disconnect(&d->timer, nullptr, nullptr, nullptr);
    QObject::connect(&d->timer, &QTimer::timeout, reply, [this, reply] {
        d->timedOut = true;
        reply->abort();
    });
    QObject::connect(reply, &QNetworkReply::downloadProgress, reply,
                     [this, reply, progress](qint64 received, qint64 total) {
                         if (received > m_settings.maxBodyBytes || total > m_settings.maxBodyBytes) {
                             d->tooLarge = true;
                             reply->abort();
                         } else if (progress && !progress(received, total)) {
                             d->cancelled = true;
                             reply->abort();
                         }
                     });
    if (m_settings.timeoutMs > 0)
        d->timer.start(m_settings.timeoutMs);
    return reply;
}

void HttpClient::finish(HttpResult &result)
{
    QNetworkReply *reply = d->reply;
    d->timer.stop();
    result.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (d->timedOut) {
        result.failure = HttpFailure::Timeout;
        result.errorText = QStringLiteral("Serwer nie odpowiedział w ciągu %1 s.")
                               .arg(QString::number(m_settings.timeoutMs / 1000.0, 'g', 3));
    } else if (d->tooLarge) {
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
        WriteLog(
            QStringLiteral("HttpClient.get(%1) failed: %2").arg(result.url.toString(), result.errorText));
    reply->deleteLater();
    d->reply = nullptr;
    --g_running;
}

HttpResult HttpClient::get(const QUrl &url, const HttpProgress &progress)
{
    HttpResult result;
    QNetworkReply *reply = start(url, progress, result);
    if (!reply)
        return result;
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    if (!reply->isFinished())
        loop.exec();
    finish(result);
    return result;
}

void HttpClient::getAsync(const QUrl &url, std::function<void(const HttpResult &)> done)
{
    auto result = std::make_shared<HttpResult>();
    QNetworkReply *reply = start(url, {}, *result);
    if (!reply) {
        QTimer::singleShot(0, &d->manager, [result, done] {
            if (done)
                done(*result);
        });
        return;
    }
    QObject::connect(reply, &QNetworkReply::finished, &d->manager, [this, result, done] {
        finish(*result);
        if (done)
            done(*result);
    });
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
