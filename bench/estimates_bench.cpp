// The budget comparison on the shared profile of 1 000 000 documents (about 100 000 a year, 200
// categories, every category with an estimate): the balance window's year, the start page's month
// and the year written as a workbook.
#include "document_generator.h"
#include "silent_prompt.h"

#include "common/message_routines.h"
#include "core/planning/budget_export.h"
#include "core/planning/estimate_routines.h"
#include "core/shell/start_page_routines.h"
#include "datastore/app_context.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QVariant>
#include <benchmark/benchmark.h>

using namespace EstimateRoutines;

namespace
{

// Every category of the profile gets an estimate (once per process).
bool ensureEstimates(const GeneratedProfile &p, QString *error)
{
    static bool done = false;
    if (done)
        return true;
    QSqlDatabase db = App().db();
    QSqlQuery q(db);
    db.transaction();
    q.prepare(QStringLiteral("DELETE FROM Estimates WHERE EWN = ?"));
    q.addBindValue(p.shape.profile);
    bool ok = q.exec();
    q.prepare(
        QStringLiteral("INSERT INTO Estimates (EWN, ECN, EVL, E01, E02, E03, E04, E05, E06, E07, E08, E09, "
                       "E10, E11, E12) SELECT CWN, CNM, 500, 500, 500, 500, 500, 500, 500, 600, 600, 600, 600, "
                       "600, 600 FROM Categories WHERE CWN = ?"));
    q.addBindValue(p.shape.profile);
    ok = ok && q.exec();
    if (!ok)
        *error = q.lastError().text();
    db.commit();
    done = ok;
    return ok;
}

// One benchmark's frame: the shared profile with its estimates (null when it cannot be made: the
// state says why), no dialogs, a temporary folder for the files.
struct BudgetBench {
    explicit BudgetBench(benchmark::State &state)
    {
        GeneratedProfile &shared = SharedDocumentProfile();
        QString error = shared.error;
        if (shared.ok() && ensureEstimates(shared, &error))
            profile = &shared;
        else
            state.SkipWithError(error.toUtf8().constData());
        SetPrompt(&prompt);
    }
    ~BudgetBench() { SetPrompt(nullptr); }
    QString file(const char *name) const { return dir.filePath(QString::fromLatin1(name)); }

    GeneratedProfile *profile = nullptr;
    SilentPrompt prompt;
    QTemporaryDir dir;
};

const QDate kJanuary(2020, 1, 1);

void BM_BudgetYear(benchmark::State &state)
{
    BudgetBench bench(state);
    GeneratedProfile *p = bench.profile;
    if (!p)
        return;
    EstimatesRequest request = EstimatesRequestFor(EstimateMode::Balance, kJanuary, QDate(2020, 12, 31));
    request.pageFile = bench.file("frame3.htm");
    qsizetype rows = 0;
    for (auto _ : state) {
        const EstimatesResult r = ShowTodayEstimates(App().db(), p->shape.profile, request);
        rows = r.balance.mtbSummary.size();
        benchmark::DoNotOptimize(rows);
    }
    state.counters["categories"] = double(rows);
}
BENCHMARK(BM_BudgetYear)->Unit(benchmark::kMillisecond);

void BM_BudgetMonth(benchmark::State &state)
{
    BudgetBench bench(state);
    GeneratedProfile *p = bench.profile;
    if (!p)
        return;
    EstimatesRequest request =
        EstimatesRequestFor(EstimateMode::Startup, QDate(2020, 6, 1), QDate(2020, 6, 30));
    request.pageFile = bench.file("frame3.htm");
    request.csvFile = bench.file("ShowTodayEstimates.csv");
    for (auto _ : state)
        benchmark::DoNotOptimize(ShowTodayEstimates(App().db(), p->shape.profile, request).ok);
}
BENCHMARK(BM_BudgetMonth)->Unit(benchmark::kMillisecond);

void BM_BudgetWorkbook(benchmark::State &state)
{
    BudgetBench bench(state);
    GeneratedProfile *p = bench.profile;
    if (!p)
        return;
    const EstimatesResult r =
        ShowTodayEstimates(App().db(), p->shape.profile,
                           EstimatesRequestFor(EstimateMode::Balance, kJanuary, QDate(2020, 12, 31)));
    const QString file = bench.file("bilans.xlsx");
    for (auto _ : state) {
        QString error;
        benchmark::DoNotOptimize(WriteBudgetWorkbook(r.balance, 2020, file, &error));
    }
}
BENCHMARK(BM_BudgetWorkbook)->Unit(benchmark::kMillisecond);

} // namespace
