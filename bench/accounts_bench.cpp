// Balances of every account of a large profile: 1M documents over 10 years on 100 accounts.
#include "accounts_generator.h"

#include "core/accounts/account_routines.h"
#include "datastore/app_context.h"
#include "datastore/database_routines.h"

#include <QSqlQuery>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

struct LargeProfile {
    QTemporaryDir dir;
    AccountsProfile profile;
    bool ok = false;
};

// Generated once per run of the benchmark program.
LargeProfile &largeProfile()
{
    static std::unique_ptr<LargeProfile> data = [] {
        auto d = std::make_unique<LargeProfile>();
        const QString file = d->dir.path() + QStringLiteral("/kasomir.sqlite");
        QString error;
        if (!OpenDatabase(App().connectionName, file, false, &error) || !InitializeDatabase(App().connectionName, &error))
            return d;
        AccountsProfileShape shape;
        App().profile = shape.profile;
        d->profile = GenerateAccountsProfile(App().connectionName, shape);
        QSqlQuery(App().db()).exec(QStringLiteral("ANALYZE"));
        d->ok = d->profile.ok;
        return d;
    }();
    return *data;
}

void allBalances(benchmark::State &state, const QDate &day)
{
    const AccountsProfile &p = largeProfile().profile;
    qint64 total = 0;
    for (auto _ : state) {
        for (int id : p.accountIds)
            total += AccountRoutines::GetAccountBalanceByID(id, day).raw();
        benchmark::DoNotOptimize(total);
    }
    state.counters["accounts"] = double(p.accountIds.size());
}

void BM_AccountBalances_AllDocuments(benchmark::State &state)
{
    if (!largeProfile().ok) {
        state.SkipWithError("no generated profile");
        return;
    }
    allBalances(state, largeProfile().profile.last);
}

void BM_AccountBalances_MidPeriod(benchmark::State &state)
{
    if (!largeProfile().ok) {
        state.SkipWithError("no generated profile");
        return;
    }
    allBalances(state, largeProfile().profile.last.addYears(-5));
}

BENCHMARK(BM_AccountBalances_AllDocuments)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AccountBalances_MidPeriod)->Unit(benchmark::kMillisecond);

} // namespace

