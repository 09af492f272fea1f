// A list report of 10 000 lines (the printed accounts list of generated entries): laid out on the
// recording canvas, drawn into preview pages, and written as PDF.
#include "core/report/list_reports.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace
{

QList<QStringList> generatedEntries(int count)
{
    QList<QStringList> entries;
    for (int i = 0; i < count; ++i) {
        const bool cash = i % 5 == 0;
        entries << QStringList{
            QStringLiteral("Rachunek %1 %2")
                .arg(i)
                .arg(i % 3 ? QStringLiteral("osobisty")
                           : QStringLiteral("firmowy ze zbyt długą nazwą do jednego wiersza opisu konta")),
            cash ? QStringLiteral("Pieniądze w postaci gotówki")
                 : QStringLiteral("Bank %1 (12-1020-5558-0000-%2)").arg(i % 17).arg(1000 + i % 9000),
            QStringLiteral("Saldo: %1,%2 PLN").arg(i * 37 % 100000).arg(i % 100, 2, 10, QChar(u'0')),
            QStringLiteral("Wolne: %1,00 PLN").arg(i * 53 % 200000)};
    }
    return entries;
}

void BM_ListReportLayout(benchmark::State &state)
{
    TfrmAccountOutput report(generatedEntries(int(state.range(0))),
                             QStringLiteral("Płatności sortowane według nazwy"));
    int pages = 0;
    for (auto _ : state) {
        TRecordingCanvas canvas;
        report.Run(canvas);
        pages = canvas.pageCount();
        benchmark::DoNotOptimize(canvas.items().size());
    }
    state.counters["pages"] = pages;
}
BENCHMARK(BM_ListReportLayout)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_ListReportPreviewPages(benchmark::State &state)
{
    TfrmAccountOutput report(generatedEntries(int(state.range(0))),
                             QStringLiteral("Płatności sortowane według nazwy"));
    for (auto _ : state) {
        QList<QPicture> pages;
        report.RenderPages(pages);
        benchmark::DoNotOptimize(pages.size());
    }
}
BENCHMARK(BM_ListReportPreviewPages)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_ListReportPdf(benchmark::State &state)
{
    TfrmAccountOutput report(generatedEntries(int(state.range(0))),
                             QStringLiteral("Płatności sortowane według nazwy"));
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("konta.pdf"));
    for (auto _ : state) {
        if (report.WritePdf(file) != TAlRunResult::Done)
            state.SkipWithError("PDF not written");
    }
    state.counters["bytes"] = double(QFileInfo(file).size());
}
BENCHMARK(BM_ListReportPdf)->Arg(10000)->Unit(benchmark::kMillisecond);

} // namespace
