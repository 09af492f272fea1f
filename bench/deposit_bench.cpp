// Deposits on the profile of 1 000 000 documents: one deposit's recomputation and its delete, both
// finding the two documents by the marker on the (DWN, DNB) index.
#include "document_generator.h"

#include "core/credit/deposit_routines.h"
#include "datastore/app_context.h"

#include <QSqlQuery>
#include <benchmark/benchmark.h>

using namespace Credit;

namespace
{

// A yearly deposit on the profile's first account with one rate change; its id, 0 on failure.
qint64 saveDeposit(GeneratedProfile &p)
{
    QSqlQuery q(App().db());
    q.prepare(QStringLiteral("SELECT ANS FROM Accounts WHERE ID = ?"));
    q.addBindValue(p.accountIds.first());
    if (!q.exec() || !q.next())
        return 0;
    DepositForm form;
    if (!form.loadLists(App().db(), p.shape.profile).ok())
        return 0;
    form.name = QStringLiteral("Roczna");
    form.contact = p.contactNames.first();
    form.category = p.leafCategories.first();
    form.account = q.value(0).toString();
    form.principal = Money::fromUnits(10000);
    form.rate = 6;
    form.months = 12;
    form.startDate = QStringLiteral("2018-01-15");
    DepositSaved saved;
    if (!form.leaveStep(4).ok() || !SaveDeposit(App().db(), p.shape.profile, form, &saved).ok() ||
        !AddDepositRate(App().db(), p.shape.profile, saved.id, QStringLiteral("2018-07-15"),
                        QStringLiteral("4"))
             .ok())
        return 0;
    return saved.id;
}

void BM_Deposit_Recompute(benchmark::State &state)
{
    GeneratedProfile &p = SharedDocumentProfile();
    const qint64 id = p.ok() ? saveDeposit(p) : 0;
    if (id <= 0) {
        state.SkipWithError("no generated profile or no deposit");
        return;
    }
    for (auto _ : state) {
        Money inflow;
        if (!RecomputeDeposit(App().db(), p.shape.profile, id, &inflow).ok()) {
            state.SkipWithError("not recomputed");
            return;
        }
        benchmark::DoNotOptimize(inflow);
    }
    DeleteDeposit(App().db(), p.shape.profile, id);
}

void BM_Deposit_Delete(benchmark::State &state)
{
    GeneratedProfile &p = SharedDocumentProfile();
    if (!p.ok()) {
        state.SkipWithError("no generated profile");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        const qint64 id = saveDeposit(p);
        state.ResumeTiming();
        if (id <= 0 || !DeleteDeposit(App().db(), p.shape.profile, id).ok()) {
            state.SkipWithError("deposit not saved or not deleted");
            return;
        }
    }
}

} // namespace

BENCHMARK(BM_Deposit_Recompute)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Deposit_Delete)->Unit(benchmark::kMillisecond);
