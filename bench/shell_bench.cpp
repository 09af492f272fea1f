// The shell: the online backup copy of a database of many documents and its restore, and the
// instance test Synchro asks.
#include "core/shell/archive_routines.h"
#include "core/shell/instance_lock.h"
#include "datastore/database_routines.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QVariant>

#include <benchmark/benchmark.h>

namespace
{

const QString kShellBench = QStringLiteral("shellBenchConnection");

// A database file with rows documents.
struct ArchiveDatabase {
    QTemporaryDir dir;
    QString file;
    explicit ArchiveDatabase(int rows) : file(dir.path() + QStringLiteral("/kasomir.sqlite"))
    {
        OpenDatabase(kShellBench, file, false);
        InitializeDatabase(kShellBench);
        {
            QSqlDatabase db = QSqlDatabase::database(kShellBench, false);
            BeginWriteTransaction(db);
            QSqlQuery q(db);
            q.prepare(QStringLiteral("INSERT INTO Documents (DWN, DAI, DNM, DDT, DVL) VALUES ('Dom', 1, ?, ?, ?)"));
            for (int i = 0; i < rows; ++i) {
                q.addBindValue(QStringLiteral("Płatność %1").arg(i));
                q.addBindValue(QDate(2023, 1, 1).addDays(i % 730).toString(Qt::ISODate));
                q.addBindValue(qint64(-(i % 5000) * 100));
                q.exec();
            }
            db.commit();
        }
        CloseDatabase(kShellBench);
    }
};

void BM_ArchiveDatabase(benchmark::State &state)
{
    ArchiveDatabase data(int(state.range(0)));
    QTemporaryDir target;
    int n = 0;
    for (auto _ : state) {
        const ArchiveOutcome outcome =
            ::ArchiveDatabase(data.file, target.path(), QDateTime(QDate(2024, 1, 1), QTime(0, 0)).addSecs(n++));
        benchmark::DoNotOptimize(outcome.ok);
    }
    state.counters["bytes"] = double(QFileInfo(data.file).size());
}
BENCHMARK(BM_ArchiveDatabase)->Arg(10000)->Arg(200000)->Unit(benchmark::kMillisecond);

void BM_RestoreDatabase(benchmark::State &state)
{
    ArchiveDatabase data(int(state.range(0)));
    QTemporaryDir target;
    const ArchiveOutcome copy = ::ArchiveDatabase(data.file, target.path());
    for (auto _ : state)
        benchmark::DoNotOptimize(RestoreDatabase(copy.file, data.file).ok);
}
BENCHMARK(BM_RestoreDatabase)->Arg(10000)->Arg(200000)->Unit(benchmark::kMillisecond);

void BM_IsKasomirRunning(benchmark::State &state)
{
    QTemporaryDir runtime;
    const QByteArray previous = qgetenv("XDG_RUNTIME_DIR");
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
    AcquireKasomirLock();
    for (auto _ : state)
        benchmark::DoNotOptimize(IsInstanceRunning(KasomirInstanceName()));
    ReleaseKasomirLock();
    qputenv("XDG_RUNTIME_DIR", previous);
}
BENCHMARK(BM_IsKasomirRunning);

} // namespace
