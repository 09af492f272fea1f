// The statement import end to end on a generated Inteligo statement of 100 000 rows, a profile with
// 1 000 keywords and 200 categories: reading the file into the payments table, proposing the
// categories, posting into SQLite (one transaction, every row a new document). "Read", "Classify"
// and "Post" time the three steps alone, "EndToEnd" all three; peak_rss_mb is the process's peak
// resident memory so far (run the benchmark alone for its own figure).
#include "document_generator.h"
#include "statement_generator.h"

#include "common/log_routines.h"
#include "core/importexport/import_posting.h"
#include "core/importexport/import_reading.h"
#include "core/importexport/keywords.h"
#include "core/importexport/payments_table.h"
#include "core/importexport/statement_formats.h"
#include "datastore/app_context.h"
#include "datastore/sql_dialect.h"

#include <QFile>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sys/resource.h>

namespace
{

constexpr int kRows = 100000;
constexpr int kKeywords = 1000;

double peakRssMb()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0; // kilobytes on Linux
}

struct ImportFixture {
    GeneratedProfile profile;
    QTemporaryDir dir;
    QString statementFile;
    int accountNumber = 0;
    bool ok = false;

    ImportFixture()
    {
        DocumentProfileShape shape;
        shape.profile = QStringLiteral("Import");
        shape.documents = 0;
        shape.accounts = 1;
        shape.foreignAccounts = 0;
        shape.contacts = 50;
        shape.connectionName = QStringLiteral("importBench");
        if (!GenerateDocumentProfile(shape, profile))
            return;
        if (!AddGeneratedKeywords(shape.connectionName, shape.profile, kKeywords))
            return;
        statementFile = dir.filePath(QStringLiteral("statement.csv"));
        QFile file(statementFile);
        const QByteArray bytes = GenerateStatement(sfInteligo, kRows);
        ok = file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
    }

    void use() const
    {
        App().connectionName = profile.shape.connectionName;
        App().profile = profile.shape.profile;
    }

    // A new bank account, so that every posting appends its documents.
    int newAccount()
    {
        QSqlQuery q(App().db());
        q.prepare(QStringLiteral("INSERT INTO Accounts (ATI, AWN, ANS, ACR) VALUES (1, ?, ?, 'PLN')"));
        q.addBindValue(profile.shape.profile);
        q.addBindValue(QStringLiteral("Import %1").arg(++accountNumber));
        q.exec();
        return int(SqlDialect::lastInsertId(App().db(), q));
    }
};

ImportFixture &fixture()
{
    static ImportFixture f;
    f.use();
    return f;
}

void read(PaymentsTable &table, benchmark::State &state)
{
    const auto r =
        ImportReading::ReadStatementFile(QStringLiteral("INTELIGO1"), fixture().statementFile, table, false);
    if (!r.ok || table.rowCount() != kRows)
        state.SkipWithError("the statement was not read");
}

void clearCategories(PaymentsTable &table)
{
    for (int i = 0; i < table.rowCount(); ++i)
        table.row(i).Category.clear();
}

void BM_ImportRead(benchmark::State &state)
{
    if (!fixture().ok) {
        state.SkipWithError("no fixture");
        return;
    }
    for (auto _ : state) {
        PaymentsTable table;
        read(table, state);
    }
    state.SetItemsProcessed(state.iterations() * kRows);
    state.counters["peak_rss_mb"] = peakRssMb();
}

// /1: with the program log open (one summary line for the statement).
void BM_ImportClassify(benchmark::State &state)
{
    if (!fixture().ok) {
        state.SkipWithError("no fixture");
        return;
    }
    PaymentsTable table;
    read(table, state);
    const bool log = state.range(0) != 0;
    if (log)
        OpenLogAt(fixture().dir.filePath(QStringLiteral("classify.log")));
    for (auto _ : state) {
        state.PauseTiming();
        clearCategories(table);
        state.ResumeTiming();
        ImportPosting::ReadCategoryPresets(table);
    }
    if (log)
        CloseLog();
    int matched = 0;
    for (const PaymentRow &r : table.rows())
        matched +=
            r.Category != ImportPosting::kIncomeCategory && r.Category != ImportPosting::kExpenseCategory;
    state.counters["classified_rows"] = matched;
    state.SetItemsProcessed(state.iterations() * kRows);
    state.counters["peak_rss_mb"] = peakRssMb();
}

// Reading the 1 000 keywords and building their index (once per classified statement).
void BM_ImportKeywordsLoad(benchmark::State &state)
{
    if (!fixture().ok) {
        state.SkipWithError("no fixture");
        return;
    }
    for (auto _ : state) {
        TKeywords keywords(App().profile, App().connectionName);
        if (!keywords.Load())
            state.SkipWithError("keywords not read");
        benchmark::DoNotOptimize(keywords.keywordCount());
    }
}

void BM_ImportPost(benchmark::State &state)
{
    ImportFixture &f = fixture();
    if (!f.ok) {
        state.SkipWithError("no fixture");
        return;
    }
    PaymentsTable table;
    read(table, state);
    ImportPosting::ReadCategoryPresets(table);
    ImportPosting::PostingOptions options;
    options.showCount = false;
    for (auto _ : state) {
        state.PauseTiming();
        const int account = f.newAccount();
        state.ResumeTiming();
        const auto r = ImportPosting::PostPayments(table, account, options);
        if (r.posted != kRows)
            state.SkipWithError("not every row was posted");
    }
    state.SetItemsProcessed(state.iterations() * kRows);
    state.counters["peak_rss_mb"] = peakRssMb();
}

void BM_ImportEndToEnd(benchmark::State &state)
{
    ImportFixture &f = fixture();
    if (!f.ok) {
        state.SkipWithError("no fixture");
        return;
    }
    ImportPosting::PostingOptions options;
    options.showCount = false;
    for (auto _ : state) {
        state.PauseTiming();
        const int account = f.newAccount();
        state.ResumeTiming();
        PaymentsTable table;
        read(table, state);
        ImportPosting::ReadCategoryPresets(table);
        const auto r = ImportPosting::PostPayments(table, account, options);
        if (r.posted != kRows)
            state.SkipWithError("not every row was posted");
    }
    state.SetItemsProcessed(state.iterations() * kRows);
    state.counters["peak_rss_mb"] = peakRssMb();
}

BENCHMARK(BM_ImportRead)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ImportClassify)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ImportKeywordsLoad)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ImportPost)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_ImportEndToEnd)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

} // namespace
