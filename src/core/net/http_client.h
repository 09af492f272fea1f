#pragma once
// The one HTTP client of the program: every download from the product web site (rate and quote
// files, the version page) goes through it. It runs on the user-interface thread: a request waits
// in a local event loop for its completion, so windows keep repainting, and it gives up after a
// time-out so a hanging server cannot freeze the program. One request at a time.

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QUrl>
#include <functional>

class QNetworkReply;

// The product web site's address when the settings file names none.
inline constexpr const char *kDefaultSiteAddress = "http://www.kasomir.pl/";
inline constexpr int kDefaultHttpTimeoutMs = 30000;
// A rate, quote or version text is small; anything bigger than this is not one of them.
inline constexpr qint64 kDefaultMaxBodyBytes = 8 * 1024 * 1024;

struct HttpSettings {
    QString siteAddress = QString::fromLatin1(kDefaultSiteAddress); // ends with "/"
    QString proxyHost; // empty: no proxy (the system's proxy is not used either)
    int proxyPort = 0; // 0 with a host: 8080
    int timeoutMs = kDefaultHttpTimeoutMs;
    qint64 maxBodyBytes = kDefaultMaxBodyBytes;
};

// Section "Network" of the settings file: "prgmSiteAddress", "prgmProxyHost", "prgmProxyPort".
HttpSettings LoadHttpSettings();

enum class HttpFailure {
    None,
    Server,    // the server answered with an error status (404: nothing published for that day)
    Network,   // no connection, refused, name not found, proxy failed
    Timeout,   // no complete answer within the time-out
    Cancelled, // cancel() or the progress callback said stop
    Busy,      // another request is still running
    BadAddress,// not an http/https address
    TooLarge,  // the body passed the size limit
};

struct HttpResult {
    HttpFailure failure = HttpFailure::None;
    int status = 0;        // HTTP status when the server answered
    QByteArray body;
    QString errorText;     // for the failure box, Polish where the cause is ours
    QString method = QStringLiteral("GET");
    QUrl url;

    bool ok() const { return failure == HttpFailure::None; }
    // The failure came as an answer of the server rather than as an error of the request.
    bool serverFailure() const { return failure == HttpFailure::Server; }
    // The body as text (UTF-8; the site's files are plain ASCII).
    QString text() const { return QString::fromUtf8(body); }
};

// Received bytes and the expected total (-1 when unknown). Returning false cancels the request.
using HttpProgress = std::function<bool(qint64 received, qint64 total)>;

class HttpClient {
public:
    explicit HttpClient(HttpSettings settings = LoadHttpSettings());
    ~HttpClient();
    HttpClient(const HttpClient &) = delete;
    HttpClient &operator=(const HttpClient &) = delete;

    const HttpSettings &settings() const { return m_settings; }
    void setTimeoutMs(int ms) { m_settings.timeoutMs = ms; }

    // The site's address joined with a relative path ("exc/2008-03-05.cur").
    QUrl siteUrl(const QString &relativePath) const;

    // GET of an absolute http/https address; returns when it completed, failed or timed out.
    HttpResult get(const QUrl &url, const HttpProgress &progress = {});
    // GET of a path below the site's address.
    HttpResult getSiteFile(const QString &relativePath, const HttpProgress &progress = {});
    // GET that returns at once; done runs on this thread when the request completed, failed or
    // timed out (also for a refused address or a busy client, then from the event loop). The
    // client must outlive the request; destroying it aborts the request without calling done.
    void getAsync(const QUrl &url, std::function<void(const HttpResult &)> done);

    // Stops the running request (from a button of a progress window); it then fails as Cancelled.
    void cancel();
    // Whether any client of the process has a request running.
    static bool busy();

private:
    struct Private;
    // Checks and sends a request; nullptr with the failure in result when it cannot start.
    QNetworkReply *start(const QUrl &url, const HttpProgress &progress, HttpResult &result);
    // Reads the answer of a finished reply into result and ends the request.
    void finish(HttpResult &result);
    HttpSettings m_settings;
    Private *d;
};

// The file of the day on the site: "exc/" + YYYY-MM-DD + extension (".cur", ".sto", ".inv").
QString DailyFilePath(const QDate &day, const QString &extension);

// The pages of the site opened in the user's browser and the version page read by the update
// check. Paths are below the site's address.
enum class SitePage { Product, Upgrade, Recommend, Support, Maker, Version };
QUrl SitePageUrl(SitePage page, const HttpSettings &settings = LoadHttpSettings());
// Opens a page in the user's browser; only http and https addresses are opened.
bool OpenSitePage(SitePage page);
bool IsBrowsableAddress(const QUrl &url);
// The version page as plain text (never shown in a browser); empty with errorText on failure.
HttpResult FetchVersionPage(HttpClient &client);
