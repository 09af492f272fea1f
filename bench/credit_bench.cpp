// Credits on the profile of 1 000 000 documents: listing a credit's repayments and deleting a
// credit with its documents, both found by the marker on the (DWN, DNB) index.
#include "document_generator.h"

#include "core/credit/credit_routines.h"
#include "datastore/app_context.h"

#include <QSqlQuery>
#include <benchmark/benchmark.h>

using namespace Credit;

namespace
{

// A monthly credit of 20 years (240 repayments) on the profile's first account.
bool saveCredit(GeneratedProfile &p, const QString &name)
{
    QSqlQuery q(App().db());
    q.prepare(QStringLiteral("SELECT ANS FROM Accounts WHERE ID = ?"));
    q.addBindValue(p.accountIds.first());
    if (!q.exec() || !q.next())
        return false;
    LeasingForm form;
    if (!form.loadLists(App().db(), p.shape.profile).ok())
        return false;
    form.name = name;
    form.lender = p.contactNames.first();
    form.category = p.leafCategories.first();
    form.account = q.value(0).toString();
    form.amount = Money::fromUnits(240000);
    form.rate = 7.5;
    form.months = 240;
    form.startDate = QStringLiteral("2018-03-31");
    form.interval = QStringLiteral("miesiąc");
    form.equal = true;
    return form.leaveStep(5).ok() && SaveLeasing(App().db(), p.shape.profile, form).ok();
}

void BM_Credit_ListRepayments(benchmark::State &state)
{
    GeneratedProfile &p = SharedDocumentProfile();
    const QString name = QStringLiteral("Hipoteka");
    if (!p.ok() ||
        (FindLeasing(App().db(), p.shape.profile, name, nullptr).id == 0 && !saveCredit(p, name))) {
        state.SkipWithError("no generated profile or no credit");
        return;
    }
    qint64 count = 0;
    for (auto _ : state) {
        CreditResult r;
        count = LoadRepayments(App().db(), p.shape.profile, name, &r).size();
        benchmark::DoNotOptimize(count);
    }
    state.counters["repayments"] = double(count);
}

void BM_Credit_Delete(benchmark::State &state)
{
    GeneratedProfile &p = SharedDocumentProfile();
    if (!p.ok()) {
        state.SkipWithError("no generated profile");
        return;
    }
    const QString name = QStringLiteral("Samochód");
    for (auto _ : state) {
        state.PauseTiming();
        const bool saved = saveCredit(p, name);
        const int id = FindLeasing(App().db(), p.shape.profile, name, nullptr).id;
        state.ResumeTiming();
        if (!saved || id <= 0 || !DeleteLeasing(App().db(), p.shape.profile, id).ok()) {
            state.SkipWithError("credit not saved or not deleted");
            return;
        }
    }
}

} // namespace

BENCHMARK(BM_Credit_ListRepayments)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Credit_Delete)->Unit(benchmark::kMillisecond);
