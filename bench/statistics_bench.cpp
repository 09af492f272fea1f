// The statistics windows' refresh on the shared profile of 1 000 000 documents: the category window
// for one month and for all months, the by-month windows for everything, and the summary.
#include "document_generator.h"

#include "core/statistics/statistic_routines.h"
#include "datastore/app_context.h"

#include <QSqlQuery>
#include <benchmark/benchmark.h>

using namespace Statistics;

namespace
{

// The profile's months (the generator writes none): one row per month of its span, once.
GeneratedProfile &profileWithMonths()
{
    GeneratedProfile &p = SharedDocumentProfile();
    static bool done = false;
    if (!done && p.ok()) {
        QSqlQuery q(App().db());
        q.exec(QStringLiteral("DELETE FROM Intervals"));
        q.prepare(QStringLiteral("INSERT INTO Intervals (IWN, IDT) VALUES (?, ?)"));
        for (QDate m(p.shape.firstDay.year(), p.shape.firstDay.month(), 1); m <= p.lastDay;
             m = m.addMonths(1)) {
            q.addBindValue(p.shape.profile);
            q.addBindValue(m.toString(QStringLiteral("yyyy-MM-dd")));
            q.exec();
        }
        done = true;
    }
    return p;
}

void runStatistic(benchmark::State &state, StatisticKind kind, StatisticPeriod period)
{
    GeneratedProfile &p = profileWithMonths();
    if (!p.ok()) {
        state.SkipWithError(p.error.toStdString().c_str());
        return;
    }
    StatisticRequest request;
    request.kind = kind;
    request.period = period;
    request.sign = StatisticSign::Expenses;
    request.first = QDate(p.lastDay.year(), p.lastDay.month(), 1);
    request.last = request.first.addMonths(1).addDays(-1);
    request.today = p.lastDay;
    int points = 0;
    for (auto _ : state) {
        const StatisticResult r = RecalculateStatistic(App().db(), p.shape.profile, request);
        if (!r.ok) {
            state.SkipWithError(r.details.toStdString().c_str());
            return;
        }
        points = int(r.points.size());
        benchmark::DoNotOptimize(points);
    }
    state.counters["points"] = points;
}

void BM_StatisticCategoryMonth(benchmark::State &s)
{
    runStatistic(s, StatisticKind::Category, StatisticPeriod::Month);
}
void BM_StatisticCategoryAll(benchmark::State &s)
{
    runStatistic(s, StatisticKind::Category, StatisticPeriod::All);
}
void BM_StatisticMonthAll(benchmark::State &s)
{
    runStatistic(s, StatisticKind::Month, StatisticPeriod::All);
}
void BM_StatisticContactAll(benchmark::State &s)
{
    runStatistic(s, StatisticKind::Contact, StatisticPeriod::All);
}
void BM_StatisticEventAll(benchmark::State &s)
{
    runStatistic(s, StatisticKind::Event, StatisticPeriod::All);
}
void BM_StatisticSummary(benchmark::State &s)
{
    runStatistic(s, StatisticKind::Summary, StatisticPeriod::All);
}

BENCHMARK(BM_StatisticCategoryMonth)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StatisticCategoryAll)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StatisticMonthAll)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StatisticContactAll)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StatisticEventAll)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StatisticSummary)->Unit(benchmark::kMillisecond);

} // namespace
