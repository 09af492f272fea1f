// Leaving a name field of the receipt entry dialog: ProcessPaymentTitle builds a classifier from
// the profile's keywords and proposes the row's category. A profile with 10 000 keywords and 200
// categories; "Hit" is a name a keyword matches, "Miss" one none matches (every keyword still read).
#include "document_generator.h"

#include "core/documents/multiple_entry_routines.h"

#include <benchmark/benchmark.h>

namespace
{

constexpr int kKeywords = 10000;

struct KeywordProfile {
    GeneratedProfile profile;
    bool ok = false;

    KeywordProfile()
    {
        DocumentProfileShape shape;
        shape.profile = QStringLiteral("Paragon");
        shape.documents = 0;
        shape.accounts = 1;
        shape.foreignAccounts = 0;
        shape.contacts = 10;
        shape.connectionName = QStringLiteral("multipleEntryBench");
        ok = GenerateDocumentProfile(shape, profile) &&
             AddGeneratedKeywords(shape.connectionName, shape.profile, kKeywords);
    }
};

KeywordProfile &keywordProfile()
{
    static KeywordProfile p;
    return p;
}

void runTitle(benchmark::State &state, const QString &name)
{
    KeywordProfile &p = keywordProfile();
    if (!p.ok) {
        state.SkipWithError("no fixture");
        return;
    }
    int proposed = 0;
    for (auto _ : state) {
        QString category;
        proposed += MultipleEntryRoutines::ProcessPaymentTitle(p.profile.shape.profile, name, category,
                                                               p.profile.shape.connectionName);
        benchmark::DoNotOptimize(category);
    }
    state.counters["proposed"] = double(proposed) / double(state.iterations());
    state.counters["keywords"] = kKeywords;
}

void BM_ProcessPaymentTitleHit(benchmark::State &state)
{
    runTitle(state, QStringLiteral("Biedronka zakupy 1234"));
}
void BM_ProcessPaymentTitleMiss(benchmark::State &state)
{
    runTitle(state, QStringLiteral("Xq Vv 77"));
}

} // namespace

BENCHMARK(BM_ProcessPaymentTitleHit)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ProcessPaymentTitleMiss)->Unit(benchmark::kMillisecond);
