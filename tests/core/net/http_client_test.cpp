#include "core/net/http_client.h"
#include "support/local_web_site.h"

#include <QDate>
#include <gtest/gtest.h>

namespace {

HttpSettings SiteAt(const LocalWebSite &site, int timeoutMs = 5000)
{
    HttpSettings s;
    s.siteAddress = site.baseUrl();
    s.timeoutMs = timeoutMs;
    return s;
}

TEST(HttpClient, FetchesAFileOfTheSite)
{
    LocalWebSite site;
    ASSERT_TRUE(site.isListening());
    site.setFile(QStringLiteral("exc/2008-03-05.cur"), "{\nNAME=USD\n}\n");
    HttpClient client(SiteAt(site));
    const HttpResult r = client.getSiteFile(DailyFilePath(QDate(2008, 3, 5), QStringLiteral(".cur")));
    ASSERT_TRUE(r.ok()) << qPrintable(r.errorText);
    EXPECT_EQ(r.status, 200);
    EXPECT_EQ(r.text(), QStringLiteral("{\nNAME=USD\n}\n"));
    ASSERT_EQ(site.requests().size(), 1);
    EXPECT_EQ(site.requests().first().path, QStringLiteral("exc/2008-03-05.cur"));
    EXPECT_FALSE(site.requests().first().viaProxy);
    EXPECT_EQ(site.requests().first().headers.value(QStringLiteral("user-agent")), QStringLiteral("Kasomir"));
}

TEST(HttpClient, MissingFileIsAServerFailure)
{
    LocalWebSite site;
    HttpClient client(SiteAt(site));
    const HttpResult r = client.getSiteFile(QStringLiteral("exc/2001-01-01.cur"));
    EXPECT_EQ(r.failure, HttpFailure::Server);
    EXPECT_TRUE(r.serverFailure());
    EXPECT_EQ(r.status, 404);
    EXPECT_EQ(r.method, QStringLiteral("GET"));
    EXPECT_TRUE(r.body.isEmpty());
}

TEST(HttpClient, HangingServerTimesOut)
{
    LocalWebSite site;
    site.setHangAll(true);
    HttpClient client(SiteAt(site, 300));
    const HttpResult r = client.getSiteFile(QStringLiteral("exc/2008-03-05.cur"));
    EXPECT_EQ(r.failure, HttpFailure::Timeout);
    EXPECT_FALSE(r.errorText.isEmpty());
    EXPECT_FALSE(HttpClient::busy());
    // The client is usable again after a time-out.
    site.setHangAll(false);
    site.setFile(QStringLiteral("a.txt"), "x");
    EXPECT_TRUE(client.getSiteFile(QStringLiteral("a.txt")).ok());
}

TEST(HttpClient, RefusedConnectionIsANetworkFailure)
{
    quint16 port = 0;
    {
        LocalWebSite gone;
        port = gone.port();
    }
    HttpSettings s;
    s.siteAddress = QStringLiteral("http://127.0.0.1:%1/").arg(port);
    HttpClient client(s);
    const HttpResult r = client.getSiteFile(QStringLiteral("exc/2008-03-05.cur"));
    EXPECT_EQ(r.failure, HttpFailure::Network);
    EXPECT_FALSE(r.errorText.isEmpty());
}

TEST(HttpClient, GoesThroughTheConfiguredProxy)
{
    LocalWebSite proxy;
    proxy.setFile(QStringLiteral("exc/2008-03-05.cur"), "via proxy");
    HttpSettings s;
    s.siteAddress = QStringLiteral("http://www.kasomir.invalid/"); // only the proxy can reach it
    s.proxyHost = QStringLiteral("127.0.0.1");
    s.proxyPort = proxy.port();
    s.timeoutMs = 5000;
    HttpClient client(s);
    const HttpResult r = client.getSiteFile(QStringLiteral("exc/2008-03-05.cur"));
    ASSERT_TRUE(r.ok()) << qPrintable(r.errorText);
    EXPECT_EQ(r.text(), QStringLiteral("via proxy"));
    ASSERT_EQ(proxy.proxyRequests(), 1);
    EXPECT_EQ(proxy.requests().first().host, QStringLiteral("www.kasomir.invalid"));
    EXPECT_EQ(proxy.requests().first().target, QStringLiteral("http://www.kasomir.invalid/exc/2008-03-05.cur"));
}

TEST(HttpClient, NoProxyWithoutAHost)
{
    LocalWebSite site;
    site.setFile(QStringLiteral("v.txt"), "1");
    HttpClient client(SiteAt(site));
    ASSERT_TRUE(client.getSiteFile(QStringLiteral("v.txt")).ok());
    EXPECT_EQ(site.proxyRequests(), 0);
}

TEST(HttpClient, ProgressCallbackCancels)
{
    LocalWebSite site;
    site.setFile(QStringLiteral("big.txt"), QByteArray(200000, 'x'));
    HttpClient client(SiteAt(site));
    const HttpResult r = client.getSiteFile(QStringLiteral("big.txt"), [](qint64, qint64) { return false; });
    EXPECT_EQ(r.failure, HttpFailure::Cancelled);
    EXPECT_TRUE(r.body.isEmpty());
}

TEST(HttpClient, ProgressIsReported)
{
    LocalWebSite site;
    site.setFile(QStringLiteral("big.txt"), QByteArray(100000, 'x'));
    HttpClient client(SiteAt(site));
    qint64 last = 0;
    const HttpResult r = client.getSiteFile(QStringLiteral("big.txt"), [&](qint64 got, qint64) {
        last = got;
        return true;
    });
    ASSERT_TRUE(r.ok());
    EXPECT_EQ(last, 100000);
    EXPECT_EQ(r.body.size(), 100000);
}

TEST(HttpClient, OversizedBodyIsRefused)
{
    LocalWebSite site;
    site.setFile(QStringLiteral("big.txt"), QByteArray(5000, 'x'));
    HttpSettings s = SiteAt(site);
    s.maxBodyBytes = 1000;
    HttpClient client(s);
    EXPECT_EQ(client.getSiteFile(QStringLiteral("big.txt")).failure, HttpFailure::TooLarge);
}

TEST(HttpClient, OnlyHttpAddressesAreFetched)
{
    HttpClient client{HttpSettings()};
    EXPECT_EQ(client.get(QUrl(QStringLiteral("file:///etc/passwd"))).failure, HttpFailure::BadAddress);
    EXPECT_EQ(client.get(QUrl(QStringLiteral("ftp://example.invalid/x"))).failure, HttpFailure::BadAddress);
    EXPECT_FALSE(IsBrowsableAddress(QUrl(QStringLiteral("javascript:alert(1)"))));
    EXPECT_TRUE(IsBrowsableAddress(QUrl(QStringLiteral("https://www.kasomir.pl/support.htm"))));
}

TEST(HttpClient, OneRequestAtATime)
{
    LocalWebSite site;
    site.setFile(QStringLiteral("a.txt"), QByteArray(100000, 'a'));
    site.setFile(QStringLiteral("b.txt"), "b");
    HttpClient first(SiteAt(site));
    HttpClient second(SiteAt(site));
    HttpResult inner;
    bool asked = false;
    const HttpResult outer = first.getSiteFile(QStringLiteral("a.txt"), [&](qint64, qint64) {
        if (!asked) {
            asked = true;
            inner = second.getSiteFile(QStringLiteral("b.txt"));
        }
        return true;
    });
    EXPECT_TRUE(outer.ok());
    EXPECT_EQ(inner.failure, HttpFailure::Busy);
}

TEST(HttpClient, SiteAddressesAndPages)
{
    HttpSettings s;
    EXPECT_EQ(s.siteAddress, QStringLiteral("http://www.kasomir.pl/"));
    s.siteAddress = QStringLiteral("http://example.invalid/kasomir"); // a missing "/" is added
    HttpClient client(s);
    EXPECT_EQ(client.siteUrl(QStringLiteral("exc/2008-03-05.cur")).toString(),
              QStringLiteral("http://example.invalid/kasomir/exc/2008-03-05.cur"));
    EXPECT_EQ(DailyFilePath(QDate(2008, 3, 5), QStringLiteral(".sto")), QStringLiteral("exc/2008-03-05.sto"));
    EXPECT_EQ(SitePageUrl(SitePage::Support, s).toString(), QStringLiteral("http://example.invalid/kasomir/support.htm"));
}

TEST(HttpClient, VersionPageIsPlainText)
{
    LocalWebSite site;
    site.setFile(QStringLiteral("version.htm"), "<html><script>x()</script>{kasomir.exe=9.4.0.0}</html>",
                 "text/html");
    HttpClient client(SiteAt(site));
    const HttpResult r = FetchVersionPage(client);
    ASSERT_TRUE(r.ok());
    EXPECT_TRUE(r.text().contains(QStringLiteral("{kasomir.exe=9.4.0.0}")));
}

} // namespace

#include "datastore/settings_file.h"
#include "support/temp_home.h"

namespace {

TEST(HttpSettingsFile, ReadFromTheNetworkSection)
{
    TempHome home(QStringLiteral("Test"), false);
    ASSERT_TRUE(home.ok());
    HttpSettings none = LoadHttpSettings();
    EXPECT_EQ(none.siteAddress, QStringLiteral("http://www.kasomir.pl/"));
    EXPECT_TRUE(none.proxyHost.isEmpty());
    EXPECT_EQ(none.timeoutMs, 30000);

    ASSERT_TRUE(WriteSetting(QStringLiteral("Network"), QStringLiteral("prgmSiteAddress"), QStringLiteral("http://127.0.0.1:8111")));
    ASSERT_TRUE(WriteSetting(QStringLiteral("Network"), QStringLiteral("prgmProxyHost"), QStringLiteral(" proxy.local ")));
    ASSERT_TRUE(WriteSettingInteger(QStringLiteral("Network"), QStringLiteral("prgmProxyPort"), 3128));
    HttpSettings set = LoadHttpSettings();
    EXPECT_EQ(set.siteAddress, QStringLiteral("http://127.0.0.1:8111/"));
    EXPECT_EQ(set.proxyHost, QStringLiteral("proxy.local"));
    EXPECT_EQ(set.proxyPort, 3128);

    ASSERT_TRUE(WriteSetting(QStringLiteral("Network"), QStringLiteral("prgmSiteAddress"), QStringLiteral("file:///etc/")));
    EXPECT_EQ(LoadHttpSettings().siteAddress, QStringLiteral("http://www.kasomir.pl/"));
}

} // namespace
