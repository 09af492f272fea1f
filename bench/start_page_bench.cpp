// The start page on the shared profile of 1 000 000 documents: the unpaid documents up to today
// (early in the data: few rows; in its middle: tens of thousands) and the whole page (panels,
// composition) written into a temporary data home.
#include "document_generator.h"
#include "silent_prompt.h"

#include "common/message_routines.h"
#include "core/shell/start_page_routines.h"
#include "datastore/app_context.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace
{

QDate benchDay(const benchmark::State &state)
{
    return state.range(0) ? QDate(2020, 6, 17) : QDate(2015, 2, 1);
}

void BM_TodayPayments(benchmark::State &state)
{
    GeneratedProfile &p = SharedDocumentProfile();
    if (!p.ok()) {
        state.SkipWithError(p.error.toUtf8().constData());
        return;
    }
    SilentPrompt prompt;
    SetPrompt(&prompt);
    const QDate today = benchDay(state);
    qsizetype rows = 0;
    for (auto _ : state) {
        TodayPayments payments;
        LoadTodayPayments(p.shape.profile, today, &payments);
        rows = payments.overdue.size() + payments.today.size();
        benchmark::DoNotOptimize(rows);
    }
    state.counters["payments"] = double(rows);
    SetPrompt(nullptr);
}
BENCHMARK(BM_TodayPayments)->Arg(0)->Arg(1)->ArgName("midway")->Unit(benchmark::kMillisecond);

void BM_BuildStartPage(benchmark::State &state)
{
    GeneratedProfile &p = SharedDocumentProfile();
    if (!p.ok()) {
        state.SkipWithError(p.error.toUtf8().constData());
        return;
    }
    QTemporaryDir home;
    const QByteArray previous = qgetenv("KASOMIR_HOME");
    qputenv("KASOMIR_HOME", QFile::encodeName(home.path()));
    SilentPrompt prompt;
    SetPrompt(&prompt);
    App().profile = p.shape.profile;
    const QDate today = benchDay(state);
    for (auto _ : state)
        benchmark::DoNotOptimize(BuildStartPage(today));
    SetPrompt(nullptr);
    if (previous.isEmpty())
        qunsetenv("KASOMIR_HOME");
    else
        qputenv("KASOMIR_HOME", previous);
}
BENCHMARK(BM_BuildStartPage)->Arg(0)->Arg(1)->ArgName("midway")->Unit(benchmark::kMillisecond);

} // namespace
