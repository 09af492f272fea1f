// The restrictions list (every item evaluated) on the shared profile of 1 000 000 documents.
#include "document_generator.h"
#include "silent_prompt.h"

#include "common/message_routines.h"
#include "core/planning/restriction_routines.h"
#include "datastore/app_context.h"

#include <QSqlQuery>
#include <benchmark/benchmark.h>

namespace {

// 20 account and 20 category restrictions, each period kind, once per process.
bool ensureRestrictions(GeneratedProfile &p)
{
    static bool done = false;
    if (done)
        return true;
    QSqlQuery q(App().db());
    QList<int> categories;
    q.prepare(QStringLiteral("SELECT ID FROM Categories WHERE (CWN = ?) ORDER BY ID"));
    q.addBindValue(p.shape.profile);
    if (!q.exec())
        return false;
    while (q.next() && categories.size() < 20)
        categories << q.value(0).toInt();
    const int periods[] = {1, 7, 30};
    for (int i = 0; i < 20 && i < p.accountIds.size(); ++i) {
        RestrictionRow row;
        row.RWN = p.shape.profile;
        row.RNM = QStringLiteral("Konto %1").arg(i);
        row.RTP = QStringLiteral("AC");
        row.RID = p.accountIds.at(i);
        row.RVL = Money::fromUnits(1000 + i);
        row.RIT = periods[i % 3];
        if (InsertRestriction(row) < 0)
            return false;
    }
    for (int i = 0; i < categories.size(); ++i) {
        RestrictionRow row;
        row.RWN = p.shape.profile;
        row.RNM = QStringLiteral("Kategoria %1").arg(i);
        row.RTP = QStringLiteral("CT");
        row.RID = categories.at(i);
        row.RFC = -1;
        row.RVL = Money::fromUnits(500 + i);
        row.RIT = periods[i % 3];
        if (InsertRestriction(row) < 0)
            return false;
    }
    done = true;
    return true;
}

void BM_RestrictionList(benchmark::State &state)
{
    GeneratedProfile &p = SharedDocumentProfile();
    if (!p.ok()) {
        state.SkipWithError(p.error.toUtf8().constData());
        return;
    }
    SilentPrompt prompt;
    SetPrompt(&prompt);
    App().profile = p.shape.profile;
    if (!ensureRestrictions(p)) {
        SetPrompt(nullptr);
        state.SkipWithError("restrictions not inserted");
        return;
    }
    RestrictionListOptions options;
    options.profile = p.shape.profile;
    options.today = QDate(2020, 6, 17);
    options.month = {QDate(2020, 6, 1), QDate(2020, 6, 30)};
    options.form = state.range(0) ? RestrictItemForm::Reminder : RestrictItemForm::Kasomir;
    qsizetype items = 0;
    for (auto _ : state) {
        const QStringList list = BuildRestrictionItems(options);
        items = list.size();
        benchmark::DoNotOptimize(items);
    }
    state.counters["items"] = double(items);
    SetPrompt(nullptr);
}
BENCHMARK(BM_RestrictionList)->Arg(0)->Arg(1)->ArgName("reminder")->Unit(benchmark::kMillisecond);

} // namespace
