// Quotes and portfolios: a quote file of 2 000 blocks stored, a portfolio of 50 holdings on the
// 1M-document profile (each with its transaction documents), the investment view over 2 000
// securities.
#include "document_generator.h"
#include "silent_prompt.h"

#include "core/investments/quote_routines.h"
#include "datastore/app_context.h"

#include <QSqlQuery>
#include <benchmark/benchmark.h>

using namespace QuoteRoutines;

namespace
{

const QDate kToday(2024, 6, 14);

QString quoteFile(int blocks, const QDate &day)
{
    QString text;
    for (int i = 0; i < blocks; ++i)
        text += QStringLiteral("{\r\nNAME=WALOR%1\r\nDATE=%2\r\nVALUE=%3,%4\r\n}\r\n")
                    .arg(i, 4, 10, QChar(u'0'))
                    .arg(day.toString(Qt::ISODate))
                    .arg(10 + i % 90)
                    .arg(i % 100, 2, 10, QChar(u'0'));
    return text;
}

// The shared profile with eight days of 2 000 quotes and an investment account of 50 holdings,
// each bought in ten transactions.
struct InvestmentData {
    GeneratedProfile *profile = nullptr;
    int exchangeId = 0;
};

InvestmentData &investmentData()
{
    static InvestmentData data = [] {
        InvestmentData d;
        GeneratedProfile &p = SharedDocumentProfile();
        if (!p.ok())
            return d;
        SilentPrompt silent;
        for (int i = 0; i < 8; ++i)
            StoreQuoteFile(App().db(), App().profile, i % 2 ? kFundKind : kStockKind,
                           quoteFile(2000, kToday.addDays(-i)), kToday);
        QSqlQuery q(App().db());
        q.prepare(QStringLiteral("INSERT INTO Exchanges (EWN, EAI, ENM) VALUES (?, ?, ?)"));
        q.addBindValue(App().profile);
        q.addBindValue(p.accountIds.at(0));
        q.addBindValue(QStringLiteral("Makler bench"));
        q.exec();
        d.exchangeId = q.lastInsertId().toInt();
        for (int s = 0; s < 50; ++s)
            for (int t = 0; t < 10; ++t)
                EnterTransaction(App().db(), App().profile,
                                 {d.exchangeId, TransactionKind::Buy,
                                  QStringLiteral("WALOR%1").arg(s * 2, 4, 10, QChar(u'0')),
                                  QStringLiteral("5"), kToday});
        QSqlQuery(App().db()).exec(QStringLiteral("ANALYZE"));
        d.profile = &p;
        return d;
    }();
    return data;
}

void BM_QuotesLoad2000Blocks(benchmark::State &state)
{
    InvestmentData &d = investmentData();
    if (!d.profile) {
        state.SkipWithError("no generated profile");
        return;
    }
    const QString text = quoteFile(2000, kToday.addDays(-20));
    for (auto _ : state) {
        const QuoteFileResult r = StoreQuoteFile(App().db(), App().profile, kStockKind, text, kToday);
        benchmark::DoNotOptimize(r.stored.size());
    }
}
BENCHMARK(BM_QuotesLoad2000Blocks)->Unit(benchmark::kMillisecond);

void BM_PortfolioOf50Holdings(benchmark::State &state)
{
    InvestmentData &d = investmentData();
    if (!d.profile) {
        state.SkipWithError("no generated profile");
        return;
    }
    for (auto _ : state) {
        const HoldingsList list =
            RefreshHoldings(App().db(), App().profile, d.exchangeId, HoldingsOrder::Name, kToday);
        benchmark::DoNotOptimize(list.items.size());
    }
}
BENCHMARK(BM_PortfolioOf50Holdings)->Unit(benchmark::kMillisecond);

void BM_ExchangeView2000Securities(benchmark::State &state)
{
    InvestmentData &d = investmentData();
    if (!d.profile) {
        state.SkipWithError("no generated profile");
        return;
    }
    for (auto _ : state) {
        const ExchangeView view = RefreshExchanges(App().db(), App().profile, kToday);
        benchmark::DoNotOptimize(view.rows.size());
    }
}
BENCHMARK(BM_ExchangeView2000Securities)->Unit(benchmark::kMillisecond);

} // namespace
