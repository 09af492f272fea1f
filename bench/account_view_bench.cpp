// The accounts view on the profile of 1 000 000 documents (100 accounts) with 20 cards and 5
// investment accounts added: the list, one account's month chart and the holder browser.
#include "document_generator.h"
#include "silent_prompt.h"

#include "core/accounts/account_view_routines.h"
#include "datastore/app_context.h"

#include <QSqlQuery>
#include <QVariant>
#include <benchmark/benchmark.h>

using namespace AccountViewRoutines;

namespace
{

// The shared profile with the cards and investment accounts of the view added once.
GeneratedProfile *viewProfile()
{
    static GeneratedProfile *profile = [] {
        GeneratedProfile &p = SharedDocumentProfile();
        if (!p.ok())
            return static_cast<GeneratedProfile *>(nullptr);
        QSqlQuery q(App().db());
        q.prepare(QStringLiteral("INSERT INTO Paycards (CWN, CAI, CNM, CTP, CNB) VALUES (?, ?, ?, ?, ?)"));
        for (int i = 0; i < 20; ++i) {
            q.addBindValue(p.shape.profile);
            q.addBindValue(p.accountIds.at(i));
            q.addBindValue(QStringLiteral("Karta %1").arg(i));
            q.addBindValue(i % 2);
            q.addBindValue(QStringLiteral("4000 0000 0000 %1").arg(1000 + i));
            q.exec();
        }
        q.prepare(QStringLiteral("INSERT INTO Exchanges (EWN, EAI, ENM, ENB) VALUES (?, ?, ?, ?)"));
        for (int i = 0; i < 5; ++i) {
            q.addBindValue(p.shape.profile);
            q.addBindValue(p.accountIds.at(i));
            q.addBindValue(QStringLiteral("Makler %1").arg(i));
            q.addBindValue(QStringLiteral("IN-%1").arg(i));
            q.exec();
        }
        return &p;
    }();
    return profile;
}

// The account in the middle of the list; the month in the middle of the ten years.
const QDate kFirst(2020, 6, 1);
const QDate kLast(2020, 6, 30);

void BM_AccountView_Load(benchmark::State &state)
{
    GeneratedProfile *p = viewProfile();
    if (!p) {
        state.SkipWithError("no generated profile");
        return;
    }
    SilentPrompt prompt;
    SetPrompt(&prompt);
    for (auto _ : state)
        benchmark::DoNotOptimize(LoadAccountView(AccountOrder::ByName, p->lastDay).entries.size());
    SetPrompt(nullptr);
}

void BM_AccountView_ChartOfOneMonth(benchmark::State &state)
{
    GeneratedProfile *p = viewProfile();
    if (!p) {
        state.SkipWithError("no generated profile");
        return;
    }
    const int id = p->accountIds.at(p->accountIds.size() / 2);
    for (auto _ : state)
        benchmark::DoNotOptimize(AccountBalanceChart(id, kFirst, kLast).size());
}

void BM_AccountView_Browse(benchmark::State &state)
{
    GeneratedProfile *p = viewProfile();
    if (!p) {
        state.SkipWithError("no generated profile");
        return;
    }
    BrowseOptions o;
    o.holderKind = QStringLiteral("account");
    o.holderId = p->accountIds.at(p->accountIds.size() / 2);
    o.first = state.range(0) == 0 ? kFirst : QDate(2020, 1, 1);
    o.last = state.range(0) == 0 ? kLast : QDate(2020, 12, 31);
    qint64 rows = 0;
    for (auto _ : state) {
        rows = BrowseHolderPayments(o).rows.size();
        benchmark::DoNotOptimize(rows);
    }
    state.counters["rows"] = double(rows);
}

BENCHMARK(BM_AccountView_Load)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AccountView_ChartOfOneMonth)->Unit(benchmark::kMillisecond);
// 0: a month, 1: a year.
BENCHMARK(BM_AccountView_Browse)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace
