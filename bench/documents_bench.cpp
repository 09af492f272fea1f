// The documents view's listing on a profile of 1 000 000 documents and the creation of documents.
#include "document_generator.h"
#include "silent_prompt.h"

#include "core/documents/category_routines.h"
#include "core/documents/document_routines.h"
#include "core/documents/document_seams.h"
#include "datastore/app_context.h"

#include "common/message_routines.h"

#include <QSqlQuery>
#include <benchmark/benchmark.h>

using namespace CategoryRoutines;
using namespace DocumentRoutines;

namespace {

// Benchmarks show no dialogs; a refusal is counted by the benchmark itself.
class QuietScope {
public:
    QuietScope() { SetPrompt(&m_prompt); }
    ~QuietScope() { SetPrompt(nullptr); }

private:
    SilentPrompt m_prompt;
};

// A month in the middle of the ten years.
const QDate kMonthFirst(2020, 6, 1);
const QDate kMonthLast(2020, 6, 30);

DocumentListRequest requestFor(const QString &category)
{
    GeneratedProfile &p = SharedDocumentProfile();
    CategoryTree tree;
    ReadCategoryTree(p.shape.profile, tree);
    DocumentListRequest r;
    r.profile = p.shape.profile;
    r.category = category;
    r.descendants = tree.descendantNames(tree.find(category));
    r.monthFirst = kMonthFirst;
    r.monthLast = kMonthLast;
    return r;
}

void listing(benchmark::State &state, const QString &category)
{
    GeneratedProfile &p = SharedDocumentProfile();
    if (!p.ok()) {
        state.SkipWithError(p.error.toUtf8().constData());
        return;
    }
    const DocumentListRequest r = requestFor(category);
    qint64 items = 0;
    for (auto _ : state) {
        const DocumentListing l = RefreshDocuments(r);
        items = l.items.size();
        benchmark::DoNotOptimize(l.currentTotal);
    }
    state.counters["items"] = double(items);
    state.counters["categories"] = double(r.descendants.size() + 1);
}

void BM_RefreshDocumentsTopCategory(benchmark::State &state)
{
    listing(state, QStringLiteral("Wydatki"));
}
BENCHMARK(BM_RefreshDocumentsTopCategory)->Unit(benchmark::kMillisecond);

void BM_RefreshDocumentsLeafCategory(benchmark::State &state)
{
    listing(state, SharedDocumentProfile().leafCategories.value(7));
}
BENCHMARK(BM_RefreshDocumentsLeafCategory)->Unit(benchmark::kMillisecond);

// The statement alone, rows read but no items built.
void BM_DocumentListQueryTopCategory(benchmark::State &state)
{
    GeneratedProfile &p = SharedDocumentProfile();
    const DocumentListRequest r = requestFor(QStringLiteral("Wydatki"));
    QStringList names = r.descendants;
    names << r.category;
    const QString sql = DocumentListStatement(int(names.size()), DocumentOrder::Date);
    qint64 rows = 0;
    for (auto _ : state) {
        QSqlQuery q(App().db());
        q.setForwardOnly(true);
        q.prepare(sql);
        q.addBindValue(p.shape.profile);
        for (const QString &n : names)
            q.addBindValue(n);
        q.addBindValue(p.shape.profile);
        q.addBindValue(kMonthFirst.toString(Qt::ISODate));
        q.addBindValue(kMonthLast.toString(Qt::ISODate));
        q.exec();
        rows = 0;
        while (q.next())
            ++rows;
    }
    state.counters["rows"] = double(rows);
}
BENCHMARK(BM_DocumentListQueryTopCategory)->Unit(benchmark::kMillisecond);

void BM_CreateDocument(benchmark::State &state)
{
    GeneratedProfile &p = SharedDocumentProfile();
    DocumentSeams::ResetDocumentSeams();
    QuietScope quiet;
    static int n = 0; // names stay new over the repetitions of the benchmark
    for (auto _ : state) {
        const bool ok = CreateDocument(p.shape.profile, p.contactNames.value(n % 50), p.leafCategories.value(n % 30),
                                       kMonthFirst.addDays(n % 30), p.accountIds.value(n % 90), 0,
                                       QStringLiteral("Płatność przelewem"), QStringLiteral("Nowa %1").arg(n),
                                       Money::fromUnits(-25), Money(), false, QString());
        if (!ok)
            state.SkipWithError("CreateDocument failed");
        ++n;
    }
}
BENCHMARK(BM_CreateDocument)->Unit(benchmark::kMicrosecond);

// The same name on the same day: each creation checks one more " (kolejna)".
void BM_CreateDocumentSameName(benchmark::State &state)
{
    GeneratedProfile &p = SharedDocumentProfile();
    QuietScope quiet;
    static int n = 0;
    for (auto _ : state) {
        // Eleven documents fit a name and day; then the next day.
        if (!CreateDocument(p.shape.profile, p.contactNames.value(0), p.leafCategories.value(0),
                       kMonthFirst.addDays(-(n / 11)), p.accountIds.value(0), 0, QStringLiteral("Płatność gotówką"),
                       QStringLiteral("Prąd"), Money::fromUnits(-25), Money(), false, QString()))
            state.SkipWithError("CreateDocument failed");
        ++n;
    }
}
BENCHMARK(BM_CreateDocumentSameName)->Unit(benchmark::kMicrosecond);

void BM_GenerateProfile(benchmark::State &state)
{
    // Reports the time the shared profile took to generate (generated once, outside the loop).
    GeneratedProfile &p = SharedDocumentProfile();
    for (auto _ : state)
        benchmark::DoNotOptimize(p.secondsToGenerate);
    state.counters["seconds"] = p.secondsToGenerate;
    state.counters["documents"] = double(p.shape.documents);
}
BENCHMARK(BM_GenerateProfile)->Iterations(1);

} // namespace

