#include "core/net/http_client.h"
#include "core/shell/update_routines.h"
#include "support/local_web_site.h"
#include "support/temp_home.h"

#include <QEventLoop>
#include <QTimer>
#include <gtest/gtest.h>

namespace
{

const char *const kPage = "<html><body>\n<p>Kasomir</p>\n  {kasomir.exe=9.4.0.0}  \n</body></html>\n";

TEST(UpdateRoutines, PagesAgainstInstalledVersions)
{
    const char *const aggregation = "{kasomir.exe=9.3.8.0}\n<br>\n{kasomir.exe=9.4.0.0}\n";
    const char *const earlyEquals = "<a href=x>=1.0</a> {kasomir.exe = 9.4.0.0 } trailing=7.7}\n";
    const char *const none = "<html>{synchro.exe=9.9.9.9}</html>";
    const char *const unclosed = "{kasomir.exe=9.4.0.0\n";
    struct Case {
        const char *page;
        const char *installed;
        const char *available;
        bool visible;
        const char *label;
    } cases[] = {
        {kPage, "9.3.8.0", "9.4.0.0", true, "Aktualizacja produktu gotowa do pobrania"},
        {kPage, "9.3.8.1", "9.4.0.0", true, "Zobacz nowości produktu"},
        {kPage, "9.4.0.0", "9.4.0.0", false, ""},
        {kPage, "9.10.0.0", "9.4.0.0", false, ""},
        // Only three numbers count: the fourth never makes an update.
        {kPage, "9.4.0.7", "9.4.0.0", false, ""},
        // The last line wins.
        {aggregation, "9.3.9.0", "9.4.0.0", true, "Aktualizacja produktu gotowa do pobrania"},
        {earlyEquals, "9.3.8.0", "9.4.0.0", true, "Aktualizacja produktu gotowa do pobrania"},
        {none, "1.0.0.0", "", false, ""},
        {unclosed, "1.0.0.0", "", false, ""},
        {"", "1.0.0.0", "", false, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.page) + " / " + c.installed);
        const QString available = AvailableVersion(QString::fromUtf8(c.page));
        EXPECT_EQ(available, QString::fromUtf8(c.available));
        const UpdateNotice notice = UpdateLabel(QString::fromUtf8(c.installed), available);
        EXPECT_EQ(notice.visible, c.visible);
        EXPECT_EQ(notice.text, QString::fromUtf8(c.label));
    }
}

TEST(UpdateRoutines, ReadVersionPageKeepsTheVersionForTheAboutWindow)
{
    SetAvailableUpdateVersion(QString());
    const UpdateCheckResult none = ReadVersionPage(QStringLiteral("nothing here"), QStringLiteral("1.0.0.0"));
    EXPECT_TRUE(none.available.isEmpty());
    EXPECT_TRUE(AvailableUpdateVersion().isEmpty());
    const UpdateCheckResult r = ReadVersionPage(QString::fromUtf8(kPage), QStringLiteral("1.0.0.0"));
    EXPECT_EQ(r.available, QStringLiteral("9.4.0.0"));
    EXPECT_EQ(AvailableUpdateVersion(), QStringLiteral("9.4.0.0"));
    EXPECT_TRUE(r.notice.visible);
    SetAvailableUpdateVersion(QString());
}

// Waits (serving the local site) until done reports, at most a few seconds.
bool WaitFor(const bool &flag, int ms = 10000)
{
    QEventLoop loop;
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, &loop, &QEventLoop::quit);
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (flag)
            loop.quit();
    });
    guard.start(ms);
    poll.start(10);
    if (!flag)
        loop.exec();
    return flag;
}

TEST(UpdateCheck, LoadsThePageWithoutBlockingTheCaller)
{
    TempHome home(QStringLiteral("Test"), false);
    LocalWebSite site;
    ASSERT_TRUE(site.isListening());
    site.setFile(QStringLiteral("version.htm"), kPage, "text/html");
    TUpdateCheck check;
    bool done = false;
    UpdateCheckResult got;
    ASSERT_TRUE(check.CheckForUpdate(
        QStringLiteral("9.3.8.0"),
        [&](const UpdateCheckResult &r) {
            got = r;
            done = true;
        },
        site.baseUrl() + QStringLiteral("version.htm")));
    // The call returned before the page came; a second check waits for the first.
    EXPECT_FALSE(done);
    EXPECT_TRUE(check.running());
    EXPECT_FALSE(check.CheckForUpdate(QStringLiteral("9.3.8.0"), {}, site.baseUrl()));
    ASSERT_TRUE(WaitFor(done));
    EXPECT_TRUE(got.ok) << got.errorText.toStdString();
    EXPECT_EQ(got.available, QStringLiteral("9.4.0.0"));
    EXPECT_TRUE(got.notice.visible);
    EXPECT_FALSE(check.running());
    EXPECT_EQ(site.requestedPaths(), QStringList{QStringLiteral("version.htm")});
    SetAvailableUpdateVersion(QString());
}

TEST(UpdateCheck, AMissingPageIsReportedWithItsAddress)
{
    TempHome home(QStringLiteral("Test"), false);
    LocalWebSite site;
    TUpdateCheck check;
    bool done = false;
    UpdateCheckResult got;
    const QString address = site.baseUrl() + QStringLiteral("version.htm");
    ASSERT_TRUE(check.CheckForUpdate(
        QStringLiteral("9.3.8.0"),
        [&](const UpdateCheckResult &r) {
            got = r;
            done = true;
        },
        address));
    ASSERT_TRUE(WaitFor(done));
    EXPECT_FALSE(got.ok);
    EXPECT_FALSE(got.notice.visible);
    const SupportNotice n = VersionPageFailureNotice(got);
    EXPECT_EQ(n.title, QStringLiteral("Problem przeglądarki"));
    EXPECT_EQ(n.text,
              QStringLiteral("Otworzenie adresu (%1) za pomocą przeglądarki jest niemożliwe.").arg(address));
    EXPECT_FALSE(n.detail.isEmpty());
}

TEST(HttpClientAsync, ARefusedAddressAnswersFromTheEventLoop)
{
    HttpClient client;
    bool done = false;
    HttpResult got;
    client.getAsync(QUrl(QStringLiteral("file:///etc/passwd")), [&](const HttpResult &r) {
        got = r;
        done = true;
    });
    EXPECT_FALSE(done);
    ASSERT_TRUE(WaitFor(done));
    EXPECT_EQ(got.failure, HttpFailure::BadAddress);
    EXPECT_FALSE(HttpClient::busy());
}

TEST(HttpClientAsync, DestroyingTheClientEndsItsRequest)
{
    LocalWebSite site;
    site.setHanging(QStringLiteral("version.htm"));
    bool called = false;
    {
        HttpSettings s;
        s.siteAddress = site.baseUrl();
        HttpClient client(s);
        client.getAsync(client.siteUrl(QStringLiteral("version.htm")),
                        [&](const HttpResult &) { called = true; });
        EXPECT_TRUE(HttpClient::busy());
    }
    EXPECT_FALSE(HttpClient::busy());
    QEventLoop loop;
    QTimer::singleShot(100, &loop, &QEventLoop::quit);
    loop.exec();
    EXPECT_FALSE(called);
}

} // namespace
