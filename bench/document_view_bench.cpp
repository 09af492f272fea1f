// The documents view's search and the payments browser on the profile of 1 000 000 documents
// (about 200 000 of them unpaid, all before today).
#include "document_generator.h"

#include "core/documents/document_view_routines.h"
#include "datastore/app_context.h"

#include <QSqlQuery>
#include <benchmark/benchmark.h>

using namespace DocumentViewRoutines;

namespace
{

void search(benchmark::State &state, const SearchCriteria &base)
{
    GeneratedProfile &p = SharedDocumentProfile();
    if (!p.ok()) {
        state.SkipWithError(p.error.toUtf8().constData());
        return;
    }
    SearchCriteria c = base;
    c.profile = p.shape.profile;
    qint64 rows = 0;
    for (auto _ : state) {
        const SearchResult r = SearchDocuments(App().db(), c);
        if (!r.ok())
            state.SkipWithError(r.detail.toUtf8().constData());
        rows = r.rows.size();
        benchmark::DoNotOptimize(r.items.size());
    }
    state.counters["rows"] = double(rows);
}

// Part of a name, ignoring case: every name is read through UPPER.
void BM_SearchNamePartIgnoringCase(benchmark::State &state)
{
    SearchCriteria c;
    c.nameMatch = NameMatch::Part;
    c.name = QStringLiteral("naprawa 1234");
    search(state, c);
}
BENCHMARK(BM_SearchNamePartIgnoringCase)->Unit(benchmark::kMillisecond);

void BM_SearchNamePartRespectingCase(benchmark::State &state)
{
    SearchCriteria c;
    c.nameMatch = NameMatch::Part;
    c.matchCase = true;
    c.name = QStringLiteral("Naprawa 1234");
    search(state, c);
}
BENCHMARK(BM_SearchNamePartRespectingCase)->Unit(benchmark::kMillisecond);

// An amount equal to one typed (every document compared).
void BM_SearchAmountEqual(benchmark::State &state)
{
    SearchCriteria c;
    c.nameMatch = NameMatch::Ignore;
    c.valueComparison = Comparison::Equal;
    c.valueText = QStringLiteral("-1234.00");
    search(state, c);
}
BENCHMARK(BM_SearchAmountEqual)->Unit(benchmark::kMillisecond);

// Incomes above an amount: a few thousand rows with their items.
void BM_SearchAmountAbove(benchmark::State &state)
{
    SearchCriteria c;
    c.nameMatch = NameMatch::Ignore;
    c.valueComparison = Comparison::Above;
    c.valueText = QStringLiteral("4900");
    search(state, c);
}
BENCHMARK(BM_SearchAmountAbove)->Unit(benchmark::kMillisecond);

void BM_SearchDateEqual(benchmark::State &state)
{
    SearchCriteria c;
    c.nameMatch = NameMatch::Ignore;
    c.dateComparison = Comparison::Equal;
    c.dateText = QStringLiteral("2020-06-15");
    search(state, c);
}
BENCHMARK(BM_SearchDateEqual)->Unit(benchmark::kMillisecond);

void browse(benchmark::State &state, BrowseMode mode, const QDate &today)
{
    GeneratedProfile &p = SharedDocumentProfile();
    if (!p.ok()) {
        state.SkipWithError(p.error.toUtf8().constData());
        return;
    }
    qint64 rows = 0;
    for (auto _ : state) {
        const BrowseResult r =
            BrowseDocuments(App().db(), p.shape.profile, mode, BrowseKind::All, BrowseOrder::None, today);
        if (!r.ok)
            state.SkipWithError(r.detail.toUtf8().constData());
        rows = r.rows.size();
        benchmark::DoNotOptimize(r.sum);
    }
    state.counters["rows"] = double(rows);
}

// A day inside the ten years.
void BM_BrowseToday(benchmark::State &state)
{
    browse(state, BrowseMode::Today, QDate(2020, 6, 15));
}
BENCHMARK(BM_BrowseToday)->Unit(benchmark::kMillisecond);

// Today after the ten years: every unpaid document is overdue.
void BM_BrowseOverdue(benchmark::State &state)
{
    browse(state, BrowseMode::Overdue, QDate(2026, 1, 1));
}
BENCHMARK(BM_BrowseOverdue)->Unit(benchmark::kMillisecond);

} // namespace
