// Rows per second of every statement reader on a generated 100 000-row file (the spreadsheet
// holds 65 535, the most a sheet of that format has). "Read" times the reader on the decoded
// lines, "ReadFile" adds decoding the bytes into lines ("Decode" times that alone); /1 collects the
// diagnostic lines (the default), /0 does not.
#include "statement_generator.h"

#include "core/importexport/import_processor.h"
#include "core/importexport/payments_table.h"
#include "core/importexport/statement_formats.h"

#include <QTemporaryFile>
#include <benchmark/benchmark.h>
#include <map>

namespace {

constexpr int kRows = 100000;

const QByteArray &statementBytes(int format)
{
    static std::map<int, QByteArray> cache;
    auto it = cache.find(format);
    if (it == cache.end())
        it = cache.emplace(format, GenerateStatement(format, kRows)).first;
    return it->second;
}

void run(benchmark::State &state, int format, bool decode)
{
    const StatementFormat &f = *StatementFormatByNumber(format);
    const QByteArray &bytes = statementBytes(format);
    const bool debug = state.range(0) != 0;
    QTemporaryFile file;
    QStringList lines;
    if (f.spreadsheet) {
        if (!file.open() || file.write(bytes) != bytes.size()) {
            state.SkipWithError("cannot write the workbook");
            return;
        }
        file.flush();
    } else {
        lines = f.mapped ? DecodeMappedLines(bytes, GeneratedCsvMapping()) : DecodeStatementLines(bytes, f);
    }
    int rows = 0;
    for (auto _ : state) {
        PaymentsTable table;
        table.open();
        const QStringList input = !decode || f.spreadsheet ? lines
                                  : f.mapped               ? DecodeMappedLines(bytes, GeneratedCsvMapping())
                                                           : DecodeStatementLines(bytes, f);
        TImportProcessor processor(input, format);
        if (f.mapped)
            processor.setCsvMapping(GeneratedCsvMapping());
        processor.setPaymentDataSet(&table);
        processor.setSpreadsheetPath(file.fileName());
        processor.setDebugEnabled(debug);
        processor.ProcessStatement();
        rows = table.rowCount();
        benchmark::DoNotOptimize(rows);
    }
    state.counters["rows"] = rows;
    state.SetItemsProcessed(state.iterations() * rows);
    state.SetBytesProcessed(state.iterations() * bytes.size());
}

// Decoding the bytes into lines alone (the part ReadFile adds to Read).
void decode(benchmark::State &state, int format)
{
    const StatementFormat &f = *StatementFormatByNumber(format);
    const QByteArray &bytes = statementBytes(format);
    qsizetype lines = 0;
    for (auto _ : state) {
        const QStringList decoded = DecodeStatementLines(bytes, f);
        lines = decoded.size();
        benchmark::DoNotOptimize(lines);
    }
    state.counters["lines"] = double(lines);
    state.SetBytesProcessed(state.iterations() * bytes.size());
}

void registerAll()
{
    for (const StatementFormat &f : StatementFormats()) {
        const int number = f.number;
        benchmark::RegisterBenchmark(("BM_StatementRead/" + f.key.toStdString()).c_str(),
                                     [number](benchmark::State &s) { run(s, number, false); })
            ->Arg(1)
            ->Arg(0)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
        if (!f.spreadsheet)
            benchmark::RegisterBenchmark(("BM_StatementReadFile/" + f.key.toStdString()).c_str(),
                                         [number](benchmark::State &s) { run(s, number, true); })
                ->Arg(1)
                ->Unit(benchmark::kMillisecond)
                ->UseRealTime();
        if (!f.spreadsheet)
            benchmark::RegisterBenchmark(("BM_StatementDecode/" + f.key.toStdString()).c_str(),
                                         [number](benchmark::State &s) { decode(s, number); })
                ->Unit(benchmark::kMillisecond)
                ->UseRealTime();
    }
}

const bool registered = (registerAll(), true);

} // namespace
