// The planner on the profile of 1 000 000 documents: one month's items (about 8 300), the month
// widget built and painted, and the month's history.
#include "document_generator.h"

#include "core/planning/planner_routines.h"
#include "datastore/app_context.h"
#include "gui/planning/frame_planner.h"

#include <QApplication>
#include <QPixmap>
#include <benchmark/benchmark.h>

using namespace PlannerRoutines;

namespace
{

const QDate kFirst(2020, 6, 1);
const QDate kLast(2020, 6, 30);

void BM_Planner_Items(benchmark::State &state)
{
    GeneratedProfile &p = SharedDocumentProfile();
    if (!p.ok()) {
        state.SkipWithError("no generated profile");
        return;
    }
    qint64 count = 0;
    for (auto _ : state) {
        count = PlannerItems(App().db(), p.shape.profile, kFirst, kLast).items.size();
        benchmark::DoNotOptimize(count);
    }
    state.counters["items"] = double(count);
}

void BM_Planner_WidgetBuiltAndPainted(benchmark::State &state)
{
    GeneratedProfile &p = SharedDocumentProfile();
    if (!p.ok() || !qobject_cast<QApplication *>(QCoreApplication::instance())) {
        state.SkipWithError("no generated profile or no widget application");
        return;
    }
    const QList<PlannerItem> items = PlannerItems(App().db(), p.shape.profile, kFirst, kLast).items;
    for (auto _ : state) {
        TPlannerMonth month;
        month.resize(1280, 900);
        month.setMonth(kFirst, kLast);
        month.setItems(items);
        QPixmap canvas(month.size());
        month.render(&canvas);
        benchmark::DoNotOptimize(month.paintedItems());
    }
}

void BM_Planner_HistoryOfAMonth(benchmark::State &state)
{
    GeneratedProfile &p = SharedDocumentProfile();
    if (!p.ok()) {
        state.SkipWithError("no generated profile");
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(
            PlannerHistory(App().db(), p.shape.profile, kFirst, kLast, HistoryKind::All, HistoryOrder::ByDate)
                .rows.size());
}

BENCHMARK(BM_Planner_Items)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Planner_WidgetBuiltAndPainted)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Planner_HistoryOfAMonth)->Unit(benchmark::kMillisecond);

} // namespace
