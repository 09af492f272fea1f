#include "core/accounts/account_rows.h"
#include "core/investments/exchange_routines.h"
#include "support/local_web_site.h"
#include "support/scripted_prompt.h"
#include "support/temp_home.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace ExchangeRoutines;
using rows::M;

namespace {

class Exchange : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(home.ok()) << home.error().toStdString(); }
    TempHome home;
    ScriptedPrompt prompt;
};

TEST_F(Exchange, FactorByKindAndSign)
{
    const int usd = rows::account(QStringLiteral("Dolary"), 1, QStringLiteral("USD"));
    rows::rate(QStringLiteral("USD"), M("3"), M("3.1"));
    rows::rate(QStringLiteral("USD"), M("9"), M("9"), QStringLiteral("Inny"));

    EXPECT_EQ(GetAccountBFactor(usd), M("3"));
    EXPECT_EQ(GetAccountSFactor(usd), M("3.1"));
    EXPECT_EQ(GetAccountFactor(usd, QStringLiteral("X")), Money());

    const Money expense = M("-100");
    const Money income = M("100");
    EXPECT_EQ(GetDocumentFactor(usd, expense), M("3"));
    EXPECT_EQ(GetDocumentFactor(usd, income), M("3.1"));
    EXPECT_EQ(GetDocumentFactor(usd, Money()), Money());
    EXPECT_EQ(ToBaseCurrency(expense, GetDocumentFactor(usd, expense)), M("-300"));
    EXPECT_EQ(ToBaseCurrency(income, GetDocumentFactor(usd, income)), M("310"));
    EXPECT_TRUE(prompt.empty());
}

TEST_F(Exchange, NoFactorForBaseOrMissing)
{
    const int pln = rows::account(QStringLiteral("Złotówki"), 1, QStringLiteral("PLN"));
    const int blank = rows::account(QStringLiteral("Puste"), 1, QStringLiteral("  "));
    const int eur = rows::account(QStringLiteral("Euro"), 1, QStringLiteral("EUR"));
    const int lower = rows::account(QStringLiteral("Małe"), 1, QStringLiteral("usd"));
    rows::rate(QStringLiteral("PLN"), M("2"), M("2")); // a stray base rate is not used
    rows::rate(QStringLiteral("USD"), M("3"), M("3.1"));

    EXPECT_EQ(GetAccountBFactor(pln), Money());
    EXPECT_EQ(GetAccountSFactor(blank), Money());
    EXPECT_EQ(GetAccountCurrency(blank), QStringLiteral("PLN"));
    EXPECT_EQ(GetAccountBFactor(eur), Money());     // no EUR row
    EXPECT_EQ(GetAccountBFactor(99999), Money());   // no account
    EXPECT_EQ(GetAccountCurrency(99999), QString());
    EXPECT_EQ(GetAccountBFactor(lower), M("3"));     // "usd" finds "USD"
    // A factor of 0 counts as 1.
    EXPECT_EQ(ToBaseCurrency(M("-100"), Money()), M("-100"));
    EXPECT_TRUE(prompt.empty());
}

TEST(Conversion, MoneyArithmetic)
{
    EXPECT_EQ(ToBaseCurrency(M("0.0001"), M("0.5")), Money());          // 0.00005 -> even 0
    EXPECT_EQ(ToBaseCurrency(M("0.0003"), M("0.5")), M("0.0002"));      // 0.00015 -> even 0.0002
    EXPECT_EQ(ToBaseCurrency(M("-0.0003"), M("0.5")), M("-0.0002"));
    EXPECT_EQ(ToBaseCurrency(M("123.4567"), M("4.1234")), M("509.0614"));
    // Large amounts do not overflow the intermediate product.
    EXPECT_EQ(ToBaseCurrency(M("900000000000"), M("4")), M("3600000000000"));
}

TEST_F(Exchange, FactorFailureIsReported)
{
    const int usd = rows::account(QStringLiteral("Dolary"), 1, QStringLiteral("USD"));
    QSqlQuery(App().db()).exec(QStringLiteral("DROP TABLE CurrencyRates"));
    EXPECT_EQ(GetAccountBFactor(usd), Money());
    ASSERT_EQ(prompt.infoCount(), 1);
    EXPECT_EQ(prompt.lastTitle(), QStringLiteral("Problem kwerendy"));
    EXPECT_EQ(prompt.lastDetail(), QStringLiteral("Określenie faktora waluty zostało anulowane."));
}

TEST_F(Exchange, AppendKeepsOneRowPerProfileAndSymbol)
{
    ASSERT_TRUE(AppendCurrencyRate(QStringLiteral("USD"), M("3.1"), M("3.0")));
    ASSERT_TRUE(AppendCurrencyRate(QStringLiteral("usd"), M("3.2123"), M("3.1456")));
    rows::rate(QStringLiteral("USD"), M("1"), M("1"), QStringLiteral("Inny"));
    const QList<CurrencyRate> rates = LoadCurrencyRates();
    ASSERT_EQ(rates.size(), 1);
    EXPECT_EQ(rates[0].symbol, QStringLiteral("USD"));
    EXPECT_EQ(rates[0].buy, M("3.1456")); // four decimals kept
    EXPECT_EQ(rates[0].sell, M("3.2123"));
    EXPECT_EQ(rows::count(QStringLiteral("SELECT COUNT(*) FROM CurrencyRates")), 2);

    EXPECT_FALSE(AppendCurrencyRate(QStringLiteral("US"), M("1"), M("1")));
    EXPECT_FALSE(AppendCurrencyRate(QStringLiteral("EUR"), M("0"), M("1")));
    EXPECT_EQ(rows::count(QStringLiteral("SELECT COUNT(*) FROM CurrencyRates")), 2);
}

TEST_F(Exchange, SymbolsOfTheReferenceList)
{
    const QStringList symbols = LoadCurrencySymbols();
    EXPECT_TRUE(symbols.contains(QStringLiteral("PLN")));
    EXPECT_TRUE(symbols.contains(QStringLiteral("USD")));
    QStringList sorted = symbols;
    sorted.sort();
    EXPECT_EQ(symbols, sorted);
}

TEST_F(Exchange, StoringAFileSkipsBadBlocks)
{
    rows::rate(QStringLiteral("EUR"), M("4"), M("4.1"));
    int lastLine = 0;
    int lineCount = 0;
    const RatesDownload r = StoreRateFile(QStringLiteral("{\nNAME=EUR\nBUY VALUE=4,5\nSELL VALUE=4,6\n}\n"
                                                         "{\nBUY VALUE=1\nSELL VALUE=1\n}\n"
                                                         "{\nNAME=XAU\nBUY VALUE=2000\nSELL VALUE=2100\n}\n"),
                                          [&](int line, int count) {
                                              lastLine = line;
                                              lineCount = count;
                                          });
    EXPECT_EQ(r.stored.size(), 2);
    ASSERT_EQ(r.skipped.size(), 1);
    EXPECT_EQ(lastLine, 14);
    EXPECT_EQ(lineCount, 14);
    const QList<CurrencyRate> rates = LoadCurrencyRates();
    ASSERT_EQ(rates.size(), 2);
    EXPECT_EQ(rates[0].symbol, QStringLiteral("EUR"));
    EXPECT_EQ(rates[0].buy, M("4.5"));
    EXPECT_EQ(rates[1].symbol, QStringLiteral("XAU")); // a currency never used is added
    EXPECT_EQ(rows::count(QStringLiteral("SELECT COUNT(*) FROM CurrencyRates WHERE CNM = ''")), 0);
}

class Download : public Exchange {
protected:
    HttpSettings settings(int timeoutMs = 5000) const
    {
        HttpSettings s;
        s.siteAddress = site.baseUrl();
        s.timeoutMs = timeoutMs;
        return s;
    }
    LocalWebSite site;
    const QDate day{2008, 3, 5};
};

TEST_F(Download, StoresTheRatesOfTheDay)
{
    site.setFile(QStringLiteral("exc/2008-03-05.cur"),
                 "{\r\nNAME=USD\r\nDATE=2008-03-05\r\nBUY VALUE=2,2345\r\nSELL VALUE=2,3456\r\n}\r\n"
                 "{\r\nNAME=EUR\r\nBUY VALUE=3.5\r\nSELL VALUE=3.6\r\n}\r\n");
    HttpClient client(settings());
    const RatesDownload r = RefreshCURContents(client, day);
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.stored.size(), 2);
    EXPECT_TRUE(prompt.empty());
    EXPECT_EQ(site.requestedPaths(), QStringList{QStringLiteral("exc/2008-03-05.cur")});
    const QList<CurrencyRate> rates = LoadCurrencyRates();
    ASSERT_EQ(rates.size(), 2);
    EXPECT_EQ(rates[1].symbol, QStringLiteral("USD"));
    EXPECT_EQ(rates[1].buy, M("2.2345"));
}

TEST_F(Download, MissingFileShowsTheFailureAndStoresNothing)
{
    HttpClient client(settings());
    const RatesDownload r = RefreshCURContents(client, day);
    EXPECT_FALSE(r.ok);
    ASSERT_EQ(prompt.infoCount(), 1);
    EXPECT_EQ(prompt.lastTitle(), QStringLiteral("Problem pobierania"));
    EXPECT_EQ(prompt.lastText(), QStringLiteral("Pobranie kursów jest niemożliwe. Upewnij się że dzisiejsze są już "
                                                "dostępne. Sprawdź połączenie z Internetem."));
    EXPECT_EQ(prompt.lastDetail(), QStringLiteral("Browser failure: GET"));
    EXPECT_EQ(rows::count(QStringLiteral("SELECT COUNT(*) FROM CurrencyRates")), 0);
}

TEST_F(Download, PageWithoutRatesIsNoSuccess)
{
    const QByteArray pages[] = {
        "<!DOCTYPE html>\r\n<html><body>Brak pliku</body></html>",
        "<html><body>{\nNAME=USD\nBUY VALUE=2\nSELL VALUE=2.1\n}</body></html>",
        QByteArray("\xFF\xFE{\0\n\0}\0", 8),
        QByteArray("{\0\n\0N\0A\0M\0E\0=\0U\0S\0D\0\n\0}\0", 24),
        "Serwis chwilowo niedostępny\r\n",
        "",
    };
    for (const QByteArray &page : pages) {
        SCOPED_TRACE(page.left(40).toStdString());
        prompt.clear();
        site.setFile(QStringLiteral("exc/2008-03-05.cur"), page);
        HttpClient client(settings());
        const RatesDownload r = RefreshCURContents(client, day);
        EXPECT_FALSE(r.ok);
        ASSERT_EQ(prompt.infoCount(), 1);
        EXPECT_EQ(prompt.lastTitle(), QStringLiteral("Problem pobierania"));
        EXPECT_EQ(prompt.lastText(), QStringLiteral("Pobrany plik nie zawiera kursów."));
        EXPECT_EQ(rows::count(QStringLiteral("SELECT COUNT(*) FROM CurrencyRates")), 0);
    }
}

TEST_F(Download, HangingServerTimesOut)
{
    site.setHanging(QStringLiteral("exc/2008-03-05.cur"));
    HttpClient client(settings(300));
    const RatesDownload r = RefreshCURContents(client, day);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.http.failure, HttpFailure::Timeout);
    ASSERT_EQ(prompt.infoCount(), 1);
    EXPECT_EQ(prompt.lastTitle(), QStringLiteral("Problem pobierania"));
    EXPECT_EQ(prompt.lastDetail(), r.http.errorText);
    EXPECT_EQ(prompt.lastSecondDetail(), QStringLiteral("RefreshCURContents"));
}

TEST_F(Download, ThroughTheProxy)
{
    site.setFile(QStringLiteral("exc/2008-03-05.cur"), "{\nNAME=CHF\nBUY VALUE=2\nSELL VALUE=2.1\n}\n");
    HttpSettings s;
    s.siteAddress = QStringLiteral("http://www.kasomir.invalid/");
    s.proxyHost = QStringLiteral("127.0.0.1");
    s.proxyPort = site.port();
    HttpClient client(s);
    ASSERT_TRUE(RefreshCURContents(client, day).ok);
    EXPECT_EQ(site.proxyRequests(), 1);
    EXPECT_EQ(LoadCurrencyRates().value(0).symbol, QStringLiteral("CHF"));
}

TEST(RatesPanel, TableAndTemplate)
{
    const QStringList table = RatesTableLines({{1, QStringLiteral("<b>"), M("3"), M("3.1")}});
    ASSERT_EQ(table.size(), 7);
    EXPECT_EQ(table[0], QStringLiteral("<table border=\"0\" cellspacing=\"0\" cellpadding=\"0\" width=\"100%\">"));
    EXPECT_EQ(table[1], QStringLiteral("<tr valign=\"top\">"));
    EXPECT_EQ(table[2], QStringLiteral("<td align=\"left\" class=\"text\">&lt;b&gt;</td>"));
    EXPECT_TRUE(table[3].startsWith(QStringLiteral("<td align=\"right\" class=\"text\">3,00")));
    EXPECT_TRUE(table[3].endsWith(QStringLiteral("PLN</td>")));
    EXPECT_EQ(table[6], QStringLiteral("</table>"));
    EXPECT_EQ(RatesTableLines({}).size(), 2);

    const QStringList page =
        FillRatesTemplate({QStringLiteral("  <html>  "), QStringLiteral(" <!--id1--> "), QStringLiteral("<!--ID2-->")},
                          {QStringLiteral("A"), QStringLiteral("B")});
    EXPECT_EQ(page, (QStringList{QStringLiteral("<html>"), QStringLiteral("A"), QStringLiteral("B"),
                                 QStringLiteral("<!--ID2-->")}));
}

TEST_F(Exchange, BuildRatesFrameWritesThePanel)
{
    rows::rate(QStringLiteral("USD"), M("3"), M("3.1"));
    rows::rate(QStringLiteral("<s>"), M("1"), M("1")); // a value from outside never becomes markup
    const QString in = home.path() + QStringLiteral("frame1.htt");
    const QString out = home.path() + QStringLiteral("out/frame1.htm");
    QFile t(in);
    ASSERT_TRUE(t.open(QIODevice::WriteOnly));
    t.write("<html>\n  <!--ID1-->\n</html>\n");
    t.close();
    ASSERT_TRUE(BuildRatesFrame(in, out));
    QFile f(out);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString html = QString::fromUtf8(f.readAll());
    EXPECT_TRUE(html.startsWith(QStringLiteral("<html>\n<table")));
    EXPECT_TRUE(html.contains(QStringLiteral("<td align=\"left\" class=\"text\">USD</td>")));
    EXPECT_TRUE(html.contains(QStringLiteral("&lt;s&gt;")));
    EXPECT_FALSE(html.contains(QStringLiteral("<s>")));
    EXPECT_LT(html.indexOf(QStringLiteral("&lt;s&gt;")), html.indexOf(QStringLiteral("USD")));
    EXPECT_TRUE(prompt.empty());
}

TEST_F(Exchange, BuildRatesFrameWithTheDeliveredTemplate)
{
    ASSERT_TRUE(BuildRatesFrame());
    EXPECT_TRUE(QFile::exists(StartPageFolder() + QStringLiteral("frame1.htm")));
}

TEST_F(Exchange, BuildRatesFrameMissingTemplate)
{
    EXPECT_FALSE(BuildRatesFrame(home.path() + QStringLiteral("brak.htt"), home.path() + QStringLiteral("x.htm")));
    EXPECT_EQ(prompt.lastTitle(), QStringLiteral("Problem ładowania"));
    EXPECT_FALSE(QFile::exists(home.path() + QStringLiteral("x.htm")));
}

TEST_F(Download, UpdateRatesAndQuotesRunsItsSteps)
{
    site.setFile(DailyFilePath(QDate::currentDate(), QStringLiteral(".cur")),
                 "{\nNAME=USD\nBUY VALUE=3\nSELL VALUE=3.1\n}\n");
    HttpClient client(settings());
    QStringList steps;
    UpdateHooks hooks;
    hooks.status = [&](const QString &s) { steps << s; };
    hooks.showRatesProgress = [&] { steps << QStringLiteral("show"); };
    hooks.hideRatesProgress = [&] { steps << QStringLiteral("hide"); };
    hooks.quotes = [&] { steps << QStringLiteral("quotes"); };
    ASSERT_TRUE(UpdateRatesAndQuotes(client, hooks));
    EXPECT_EQ(steps, (QStringList{QStringLiteral("show"), QStringLiteral("hide"), QStringLiteral("Aktualne kursy"),
                                  QStringLiteral("quotes"), QStringLiteral("Aktualne indeksy"),
                                  QStringLiteral("Pobieranie zakończone")}));
    QFile f(StartPageFolder() + QStringLiteral("frame1.htm"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromUtf8(f.readAll()).contains(QStringLiteral(">USD<")));
}

} // namespace
