#include "common/currency_routines.h"
#include "common/date_routines.h"
#include "core/accounts/account_routines.h"
#include "core/accounts/account_rows.h"
#include "core/investments/quote_routines.h"
#include "datastore/database_routines.h"
#include "support/local_web_site.h"
#include "support/scripted_prompt.h"
#include "support/temp_home.h"

#include <gtest/gtest.h>

using namespace QuoteRoutines;
using rows::M;

namespace
{

const QDate kToday(2008, 3, 5);

QString block(const QString &name, const QString &date, const QString &value)
{
    QString s = QStringLiteral("{\r\n");
    if (!name.isNull())
        s += QStringLiteral("NAME=") + name + QStringLiteral("\r\n");
    if (!date.isNull())
        s += QStringLiteral("DATE=") + date + QStringLiteral("\r\n");
    if (!value.isNull())
        s += QStringLiteral("VALUE=") + value + QStringLiteral("\r\n");
    return s + QStringLiteral("}\r\n");
}

TEST(QuoteFile, BlocksAsTheFileWritesThem)
{
    const QString text = block("kghm", "2008-03-04", "101,50")          // comma
                         + block("PKO", QString(), "45.25")             // no date: the previous one
                         + QStringLiteral("{\nNAME =BAD\nVALUE=1\n}\n") // blank before "=": no name
                         + block("ORLEN", "2008-13-01", "10")           // bad date
                         + block("TPSA", QString(), "1x")               // bad value
                         + block("PEKAO", QString(), QString())         // no value
                         + QStringLiteral("garbage line\n") + block("BZWBK", "2008-03-03", "0.5");
    const QuoteFileContents c = ParseQuoteFile(text, kToday);
    ASSERT_EQ(c.quotes.size(), 3);
    EXPECT_EQ(c.quotes[0].name, QStringLiteral("KGHM"));
    EXPECT_EQ(c.quotes[0].value, M("101.5"));
    EXPECT_EQ(c.quotes[0].date, QDate(2008, 3, 4));
    EXPECT_EQ(c.quotes[1].name, QStringLiteral("PKO"));
    EXPECT_EQ(c.quotes[1].date, QDate(2008, 3, 4));
    EXPECT_EQ(c.quotes[1].value, M("45.25"));
    EXPECT_EQ(c.quotes[2].name, QStringLiteral("BZWBK"));
    ASSERT_EQ(c.skipped.size(), 4);
    EXPECT_TRUE(c.skipped[0].problem.contains(QStringLiteral("NAME")));
    EXPECT_TRUE(c.skipped[1].problem.contains(QStringLiteral("data")));
    EXPECT_TRUE(c.skipped[2].problem.contains(QStringLiteral("notowanie")));
    EXPECT_TRUE(c.skipped[3].problem.contains(QStringLiteral("VALUE")));
}

TEST(QuoteFile, FirstBlockWithoutDateIsToday)
{
    const QuoteFileContents c = ParseQuoteFile(block("A", QString(), "1") + block("B", "2008-01-02", "2") +
                                                   QStringLiteral("{\nVALUE=3\nNAME=C\n}\n"),
                                               kToday);
    ASSERT_EQ(c.quotes.size(), 3);
    EXPECT_EQ(c.quotes[0].date, kToday);
    EXPECT_EQ(c.quotes[2].date, QDate(2008, 1, 2));
}

class Quotes : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(home.ok()) << home.error().toStdString(); }
    QSqlDatabase db() { return App().db(); }
    void quote(const QString &kind, const QString &name, const QDate &d, const char *v)
    {
        ASSERT_TRUE(AppendExchangeValue(db(), App().profile, kind, name, M(v), d));
    }
    TempHome home;
    ScriptedPrompt prompt;
};

TEST_F(Quotes, OneRowPerNameAndDateLaterBlockWins)
{
    const QuoteFileResult r =
        StoreQuoteFile(db(), App().profile, kStockKind,
                       block("KGHM", "2008-03-05", "100") + block("KGHM", "2008-03-05", "101"), kToday);
    ASSERT_TRUE(r.ok());
    EXPECT_EQ(r.stored.size(), 2);
    quote(kFundKind, "KGHM", kToday, "102");
    EXPECT_EQ(rows::count(QStringLiteral("SELECT COUNT(*) FROM ExchangeRates WHERE ENM='KGHM'")), 1);
    EXPECT_EQ(GetQuote(db(), App().profile, "KGHM", kToday), M("102"));
    EXPECT_EQ(GetExchangeType(db(), App().profile, "KGHM"), kFundKind);
    EXPECT_EQ(GetStockQuote(db(), App().profile, "  KGHM ", kToday), M("102"));
    // Exactly that date: the day before has no quote.
    EXPECT_EQ(GetFundQuote(db(), App().profile, "KGHM", kToday.addDays(-1)), Money());
    EXPECT_EQ(GetQuote(db(), QStringLiteral("Inny"), "KGHM", kToday), Money());
}

TEST_F(Quotes, TypeFromTheLatestDate)
{
    quote(kStockKind, "A", kToday.addDays(-1), "1");
    quote(kFundKind, "A", kToday, "1");
    quote(kStockKind, "B", kToday, "1");
    // Two profiles' rows of the same name and date stand for both kinds only within one profile.
    ASSERT_TRUE(AppendExchangeValue(db(), QStringLiteral("Inny"), kFundKind, "B", M("1"), kToday));
    EXPECT_EQ(GetExchangeType(db(), App().profile, "A"), kFundKind);
    EXPECT_EQ(GetExchangeType(db(), App().profile, "B"), kStockKind);
    EXPECT_EQ(GetExchangeType(db(), App().profile, "C"), QString());
    QSqlQuery q(db());
    ASSERT_TRUE(
        q.exec(QStringLiteral("INSERT INTO ExchangeRates (EWN, ENM, EDT, EVL, ETP) VALUES ('%1', 'B', "
                              "'2008-03-05', 10000, 'F')")
                   .arg(App().profile)));
    EXPECT_EQ(GetExchangeType(db(), App().profile, "B"), kBothKinds);
}

TEST_F(Quotes, ViewTable)
{
    quote(kStockKind, "KGHM", kToday, "100");
    quote(kStockKind, "KGHM", kToday.addDays(-2), "98");
    quote(kStockKind, "kghm", kToday.addDays(-7), "90");
    quote(kStockKind, "KGHM", kToday.addDays(-8), "1"); // outside the eight days
    quote(kFundKind, "ARKA", kToday.addDays(-1), "12.3456");
    const int bank = rows::account(QStringLiteral("Konto"));
    const int first = rows::exchange(QStringLiteral("Makler 1"), bank);
    const int second = rows::exchange(QStringLiteral("Makler 2"), bank);
    QSqlQuery q(db());
    for (const auto &[acc, qty] : {std::pair{first, 3}, std::pair{second, 4}})
        ASSERT_TRUE(q.exec(QStringLiteral("INSERT INTO ExchangeStocks (SWN, SEI, SNM, SQT) VALUES ('%1', %2, "
                                          "'KGHM', %3)")
                               .arg(App().profile)
                               .arg(acc)
                               .arg(qty)));
    const ExchangeView v = RefreshExchanges(db(), App().profile, kToday);
    ASSERT_TRUE(v.ok());
    EXPECT_FALSE(v.showHint);
    EXPECT_EQ(v.captions.first(), QStringLiteral("05-mar"));
    EXPECT_EQ(v.captions.last(), QStringLiteral("27-lut"));
    ASSERT_EQ(v.rows.size(), 2);
    EXPECT_EQ(v.rows[0].name, QStringLiteral("ARKA"));
    EXPECT_EQ(v.rows[0].type, QStringLiteral("Fundusz"));
    EXPECT_EQ(v.rows[0].values[1], M("12.3456"));
    EXPECT_FALSE(v.rows[0].values[0].has_value());
    EXPECT_EQ(v.rows[1].type, QStringLiteral("Giełda"));
    EXPECT_EQ(v.rows[1].count, 7);
    EXPECT_EQ(v.rows[1].values[0], M("100"));
    EXPECT_EQ(v.rows[1].values[2], M("98"));
    EXPECT_EQ(v.rows[1].values[7], M("90"));
    EXPECT_TRUE(RefreshExchanges(db(), App().profile, kToday.addYears(1)).showHint);

    const QList<ChartPoint> points =
        RefreshStatistic(db(), App().profile, "KGHM", QDate(2008, 3, 1), QDate(2008, 3, 31));
    ASSERT_EQ(points.size(), 2);
    EXPECT_EQ(points[0].label, QStringLiteral("3-3-2008"));
    EXPECT_EQ(points[1].quote, M("100"));
}

class Booking : public Quotes
{
protected:
    void SetUp() override
    {
        Quotes::SetUp();
        bank = rows::account(QStringLiteral("Konto"));
        first = rows::exchange(QStringLiteral("Makler 1"), bank);
        second = rows::exchange(QStringLiteral("Makler 2"), bank);
        quote(kStockKind, "PKO", kToday, "40");
        quote(kStockKind, "PKOBP", kToday, "50");
        quote(kFundKind, "ARKA", kToday, "10.5");
        quote(kFundKind, "ARKA", kToday.addDays(-1), "10");
    }
    TransactionOutcome book(int account, TransactionKind kind, const QString &name, const QString &qty,
                            const QDate &d = kToday)
    {
        return EnterTransaction(db(), App().profile, {account, kind, name, qty, d});
    }
    int bank = 0, first = 0, second = 0;
};

TEST_F(Booking, HoldingPerAccountAndExactMarker)
{
    ASSERT_TRUE(book(first, TransactionKind::Buy, "PKO", "10").ok());
    const TransactionOutcome b = book(second, TransactionKind::Buy, "PKOBP", "2");
    ASSERT_TRUE(b.ok()) << b.failure.message.toStdString();
    EXPECT_EQ(b.value, M("-100"));
    EXPECT_EQ(b.documentName, QStringLiteral("Transakcja zakupu akcji giełdowych (PKOBP)"));
    EXPECT_EQ(b.marker, QStringLiteral("EXCHANGE=PKOBP"));
    ASSERT_TRUE(book(second, TransactionKind::Buy, "PKO", "1").ok());
    // The second account's buy leaves the first one's units where they are.
    EXPECT_EQ(
        rows::count(QStringLiteral("SELECT SQT FROM ExchangeStocks WHERE SNM='PKO' AND SEI=%1").arg(first)),
        10);
    // A sale needs units in that account.
    const TransactionOutcome over = book(second, TransactionKind::Sell, "PKO", "5");
    EXPECT_FALSE(over.ok());
    EXPECT_TRUE(over.failure.message.contains(QStringLiteral("udziałów giełdowych")));
    const TransactionOutcome s = book(first, TransactionKind::Sell, "PKO", "10");
    ASSERT_TRUE(s.ok());
    EXPECT_EQ(s.value, M("400"));
    EXPECT_EQ(s.quantity, 0);
    EXPECT_EQ(GetExchangeBalance(db(), App().profile, "PKO"), M("-400") + M("-40") + M("400"));
    EXPECT_EQ(GetExchangeBalance(db(), App().profile, "PKOBP"), M("-100"));
    EXPECT_EQ(rows::count(QStringLiteral("SELECT COUNT(*) FROM Contacts WHERE CSN='Makler giełdowy'")), 1);
    EXPECT_EQ(rows::count(QStringLiteral("SELECT COUNT(*) FROM Documents WHERE DAI=%1 AND DPD=DVL AND "
                                         "DPT='Płatność przelewem'")
                              .arg(bank)),
              4);
    // The view still counts every account.
    const ExchangeView v = RefreshExchanges(db(), App().profile, kToday);
    for (const ExchangeRow &row : v.rows)
        if (row.name == QLatin1String("PKO"))
            EXPECT_EQ(row.count, 1);
}

TEST_F(Booking, BadInputBooksNothing)
{
    QSqlQuery q(db());
    ASSERT_TRUE(
        q.exec(QStringLiteral("INSERT INTO ExchangeRates (EWN, ENM, EDT, EVL, ETP) VALUES ('%1', 'PKO', "
                              "'2008-03-05', 10000, 'F')")
                   .arg(App().profile)));
    const int orphan = rows::exchange(QStringLiteral("Bez konta"), 999);
    struct Case {
        int account;
        TransactionKind kind;
        QString name, qty;
        QDate date;
        QString expected;
    } cases[] = {
        {first, TransactionKind::Buy, "ARKA", "1.5", kToday, "liczbą całkowitą"},
        {first, TransactionKind::Buy, "ARKA", "0", kToday, "liczbą całkowitą"},
        {first, TransactionKind::Buy, "ARKA", "1001", kToday, "liczbą całkowitą"},
        {first, TransactionKind::Buy, "ARKA", "1", QDate(), "data"},
        {first, TransactionKind::Buy, "ARKA", "1", kToday.addDays(-5), "Brak notowania"},
        {first, TransactionKind::Sell, "ARKA", "1", kToday, "jednostek funduszu"},
        {first, TransactionKind::Buy, "PKO", "1", kToday, "zarówno"},
        {first, TransactionKind::Buy, "NIC", "1", kToday, "Brak notowania"},
        {orphan, TransactionKind::Buy, "ARKA", "1", kToday, "Odnalezienie konta"},
        {9999, TransactionKind::Buy, "ARKA", "1", kToday, "Odnalezienie nazwy"},
    };
    for (const Case &c : cases) {
        const TransactionOutcome o = book(c.account, c.kind, c.name, c.qty, c.date);
        EXPECT_FALSE(o.ok()) << c.name.toStdString() << " " << c.qty.toStdString();
        EXPECT_TRUE(o.failure.message.contains(c.expected)) << o.failure.message.toStdString();
    }
    EXPECT_EQ(rows::count(QStringLiteral("SELECT COUNT(*) FROM Documents")), 0);
    EXPECT_EQ(rows::count(QStringLiteral("SELECT COUNT(*) FROM ExchangeFunds")), 0);
    EXPECT_EQ(rows::count(QStringLiteral("SELECT COUNT(*) FROM ExchangeStocks")), 0);
}

TEST_F(Booking, PortfolioItemsWordForWord)
{
    QSqlQuery q(db());
    ASSERT_TRUE(
        q.exec(QStringLiteral("INSERT INTO ExchangeStocks (SWN, SEI, SNM, SQT, SCM) VALUES ('%1', %2, "
                              "'A<b>:>', 2, 'uwaga & <i>')")
                   .arg(App().profile)
                   .arg(first)));
    ASSERT_TRUE(book(first, TransactionKind::Buy, "ARKA", "3").ok());
    ASSERT_TRUE(book(first, TransactionKind::Buy, "PKO", "1").ok());
    ASSERT_TRUE(book(first, TransactionKind::Sell, "PKO", "1").ok());
    const HoldingsList list = RefreshHoldings(db(), App().profile, first, HoldingsOrder::Name, kToday);
    ASSERT_TRUE(list.ok());
    EXPECT_EQ(list.header, QStringLiteral("Makler 1 - udziały sortowane według symbolu "));
    ASSERT_EQ(list.items.size(), 3);
    EXPECT_EQ(list.items[0],
              QStringLiteral(
                  "<:ARKA:><p align=\"left\"> <b><1>ARKA</1></b></p><p align=\"left\"> <img src=\"idx:0\"> "
                  "liczba posiadanych jednostek funduszu: <b><2>3</2></b> o łącznej wartości "
                  "<b><3>%1</3></b></p><p align=\"left\">  bilans operacji na wybranym walorze wynosi "
                  "<4>%2</4></p><p align=\"center\"></p>")
                  .arg(CurrencyToText(M("31.5")), CurrencyToText(M("-31.5"))));
    EXPECT_EQ(list.items[1],
              QStringLiteral(
                  "<:A&lt;b&gt;:&gt;:><p align=\"left\"> <b><1>A&lt;b&gt;:&gt;</1></b></p><p align=\"left\"> "
                  "<img src=\"idx:0\"> liczba posiadanych udziałów giełdowych: <b><2>2</2></b> ustalenie "
                  "dzisiejszej wartości jest niemożliwe</p><p align=\"left\">  bilans operacji na wybranym "
                  "walorze wynosi <4>%1</4></p><p align=\"left\">  uwaga &amp; &lt;i&gt;</p><p "
                  "align=\"center\"></p>")
                  .arg(CurrencyToText(Money())));
    EXPECT_EQ(HoldingItemName(list.items[1]), QStringLiteral("A<b>:>"));
    EXPECT_TRUE(list.items[2].contains(
        QStringLiteral("<p align=\"left\">  aktualnie nie posiadasz żadnych udziałów tego indeksu</p>")));
    EXPECT_EQ(list.summary,
              QStringLiteral("Suma wartości posiadanych walorów: ") + CurrencyToText(M("31.5")));

    const HoldingsList none = RefreshHoldings(db(), App().profile, second, HoldingsOrder::Quantity, kToday);
    EXPECT_EQ(none.header, QStringLiteral("Makler 2 - udziały sortowane według ilości "));
    ASSERT_EQ(none.items.size(), 1);
    EXPECT_TRUE(
        none.items[0].startsWith(QStringLiteral("<:-1:><p align=\"center\"></p><p align=\"center\"><b>Nie "
                                                "posiadasz żadnych udziałów")));
    EXPECT_EQ(none.summary,
              QStringLiteral("Suma wartości posiadanych walorów: niemożliwe do ustalenia na dzisiaj"));

    // The accounts view's value: quantity × quote of the day, per account.
    EXPECT_EQ(HoldingsValue(db(), App().profile, first, kToday), M("31.5"));
    EXPECT_EQ(HoldingsValue(db(), App().profile, first, kToday.addDays(-1)), M("30"));
    InstallExchangeValuation();
    EXPECT_EQ(AccountRoutines::GetExchangeValue(QStringLiteral("Makler 2"), kToday),
              AccountRoutines::kNoExchangeValue);
}

class QuoteDownloads : public Quotes
{
protected:
    void SetUp() override
    {
        Quotes::SetUp();
        HttpSettings s;
        s.siteAddress = site.baseUrl();
        s.timeoutMs = 3000;
        client = std::make_unique<HttpClient>(s);
    }
    LocalWebSite site;
    std::unique_ptr<HttpClient> client;
};

TEST_F(QuoteDownloads, SixteenFilesInOrderWithFailureLines)
{
    site.setFile(QStringLiteral("exc/2008-03-05.sto"), block("KGHM", "2008-03-05", "100").toUtf8());
    site.setFile(QStringLiteral("exc/2008-03-04.inv"), block("ARKA", "2008-03-04", "10").toUtf8());
    site.setFile(QStringLiteral("exc/2008-03-03.sto"), QByteArrayLiteral("<html><body>{x}</body></html>"));
    QStringList failures, statuses;
    DownloadHooks hooks;
    hooks.failure = [&](const QString &l) { failures << l; };
    hooks.status = [&](const QString &l) { statuses << l; };
    const DownloadResult r = RefreshExchangeContents(*client, db(), App().profile, kToday, hooks);
    QStringList expected;
    for (int i = 0; i <= 7; ++i)
        expected << QStringLiteral("exc/%1.sto").arg(DateToSQL(kToday.addDays(-i)))
                 << QStringLiteral("exc/%1.inv").arg(DateToSQL(kToday.addDays(-i)));
    EXPECT_EQ(site.requestedPaths(), expected);
    EXPECT_FALSE(r.cancelled);
    ASSERT_EQ(r.files.size(), 16);
    EXPECT_TRUE(r.files[0].received);
    EXPECT_EQ(r.files[0].stored, 1);
    EXPECT_TRUE(r.files[3].received);
    EXPECT_FALSE(r.files[4].received); // the HTML page
    EXPECT_EQ(failures.size(), 14);
    EXPECT_EQ(failures.first(), QStringLiteral("Pobieranie notowania z dnia 2008-03-05 jest niemożliwe."));
    EXPECT_TRUE(statuses.first().startsWith(QStringLiteral("Pobieranie notowań giełdowych z ")));
    EXPECT_EQ(GetQuote(db(), App().profile, "ARKA", QDate(2008, 3, 4)), M("10"));
    EXPECT_EQ(GetExchangeType(db(), App().profile, "ARKA"), kFundKind);
    EXPECT_TRUE(prompt.empty());
}

TEST_F(QuoteDownloads, CancelAfterTwoDays)
{
    int asked = 0;
    QStringList statuses;
    DownloadHooks hooks;
    hooks.cancelled = [&] { return ++asked > 2; };
    hooks.status = [&](const QString &l) { statuses << l; };
    const DownloadResult r = RefreshExchangeContents(*client, db(), App().profile, kToday, hooks);
    EXPECT_TRUE(r.cancelled);
    EXPECT_EQ(site.requestedPaths().size(), 4);
    EXPECT_EQ(statuses.last(), QStringLiteral("Anulowanie aktualizacji..."));
}

TEST_F(QuoteDownloads, TimeOutIsAFailureLineAndTheRestIsFetched)
{
    client->setTimeoutMs(300);
    site.setHanging(QStringLiteral("exc/2008-03-05.sto"));
    site.setFile(QStringLiteral("exc/2008-03-05.inv"), block("ARKA", QString(), "10").toUtf8());
    const DownloadResult r = RefreshExchangeContents(*client, db(), App().profile, kToday);
    ASSERT_EQ(r.files.size(), 16);
    EXPECT_FALSE(r.files[0].received);
    EXPECT_TRUE(r.files[1].received);
    EXPECT_EQ(GetQuote(db(), App().profile, "ARKA", kToday), M("10"));
}

} // namespace

namespace
{

TEST(QuoteSchema, UpgradeAddsTheTransactionIndexAndTheBalanceUsesIt)
{
    SQLITE_ONLY_TEST(); // an older SQLite file and the plan of its statement
    TempHome home(QStringLiteral("Dom"));
    ASSERT_TRUE(home.ok());
    QSqlDatabase db = App().db();
    QSqlQuery q(db);
    ASSERT_TRUE(q.exec(QStringLiteral("DROP INDEX idxDocumentsExchange")));
    QString error;
    ASSERT_TRUE(UpgradeSchema(db, 15, &error)) << error.toStdString();
    EXPECT_EQ(StoredSchemaVersion(db), kSchemaVersion);
    ASSERT_TRUE(q.exec(QStringLiteral("EXPLAIN QUERY PLAN SELECT COALESCE(SUM(DVL), 0) FROM Documents WHERE "
                                      "(DWN = 'Dom') AND (DNB = 'EXCHANGE=PKO') AND ") +
                       QLatin1String(kExchangeDocumentsCondition)));
    QString plan;
    while (q.next())
        plan += q.value(3).toString();
    EXPECT_TRUE(plan.contains(QStringLiteral("idxDocumentsExchange"))) << plan.toStdString();
}

} // namespace
