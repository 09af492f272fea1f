// Reminder's list on the shared profile of 1 000 000 documents: the overdue expenses up to a day
// early in the data (few rows) and in its middle (tens of thousands), with their item texts.
#include "document_generator.h"
#include "silent_prompt.h"

#include "common/message_routines.h"
#include "core/reminder/reminder_routines.h"
#include "datastore/app_context.h"

#include <benchmark/benchmark.h>

namespace {

void BM_ReminderList(benchmark::State &state)
{
    GeneratedProfile &p = SharedDocumentProfile();
    if (!p.ok()) {
        state.SkipWithError(p.error.toUtf8().constData());
        return;
    }
    SilentPrompt prompt;
    SetPrompt(&prompt);
    const QDate today = state.range(0) ? QDate(2020, 6, 17) : QDate(2015, 2, 1);
    qsizetype items = 0;
    qsizetype payments = 0;
    for (auto _ : state) {
        const ReminderList list = BuildReminderList(p.shape.profile, today);
        items = list.items.size();
        payments = list.overdue.size();
        benchmark::DoNotOptimize(items);
    }
    state.counters["items"] = double(items);
    state.counters["payments"] = double(payments);
    SetPrompt(nullptr);
}
BENCHMARK(BM_ReminderList)->Arg(0)->Arg(1)->ArgName("midway")->Unit(benchmark::kMillisecond);

} // namespace
