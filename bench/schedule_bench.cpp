// Generation of a new month's documents from a profile's schedules: one transaction, one factor
// lookup per schedule.
#include "common/log_routines.h"
#include "core/planning/schedule_routines.h"
#include "datastore/app_context.h"
#include "datastore/database_routines.h"

#include <QSqlQuery>
#include <QTemporaryDir>
#include <QVariant>

#include <benchmark/benchmark.h>

namespace {

const QString kConnection = QStringLiteral("scheduleBench");

// count schedules of the profile "Bench" over ten accounts, half of them in a foreign currency.
struct ScheduleDatabase {
    QTemporaryDir dir;
    QString previousConnection = App().connectionName;
    QString previousProfile = App().profile;
    explicit ScheduleDatabase(int count)
    {
        OpenDatabase(kConnection, dir.path() + QStringLiteral("/kasomir.sqlite"), false);
        InitializeDatabase(kConnection);
        App().connectionName = kConnection;
        App().profile = QStringLiteral("Bench");
        QSqlDatabase db = App().db();
        BeginWriteTransaction(db);
        QSqlQuery q(db);
        q.prepare(QStringLiteral("INSERT INTO Accounts (AWN, ANS, ACR) VALUES ('Bench', ?, ?)"));
        for (int i = 0; i < 10; ++i) {
            q.addBindValue(QStringLiteral("Konto %1").arg(i));
            q.addBindValue(i % 2 ? QStringLiteral("EUR") : QString());
            q.exec();
        }
        q.exec(QStringLiteral("INSERT INTO CurrencyRates (CWN, CNM, CBV, CSV) VALUES ('Bench', 'EUR', 43000, 44000)"));
        q.prepare(QStringLiteral("INSERT INTO Schedules (SWN,SNM,SAC,SCT,SCN,SSD,SIT,SII,SQT,SVL,SCM) "
                                 "VALUES ('Bench',?,?,1,1,?,?,?,-1,?,'')"));
        for (int i = 0; i < count; ++i) {
            const QDate start(2020, 1 + i % 12, 1 + i % 28);
            q.addBindValue(QStringLiteral("Płatność %1").arg(i));
            q.addBindValue(1 + i % 10);
            q.addBindValue(start.toString(Qt::ISODate));
            q.addBindValue(i % 7 ? kScheduleMonthly : kScheduleYearly);
            q.addBindValue(start.day());
            q.addBindValue(qint64(i % 3 ? -(i % 900 + 1) * 10000 : (i % 900 + 1) * 10000));
            q.exec();
        }
        db.commit();
    }
    ~ScheduleDatabase()
    {
        App().connectionName = previousConnection;
        App().profile = previousProfile;
        CloseDatabase(kConnection);
    }
};

void BM_GenerateScheduleMonth(benchmark::State &state)
{
    ScheduleDatabase data(int(state.range(0)));
    QDate month(2024, 1, 1);
    int created = 0;
    for (auto _ : state) {
        const ScheduleGeneration g = GenerateScheduleDocuments(month);
        created = g.created;
        benchmark::DoNotOptimize(created);
        month = month.addMonths(1);
    }
    state.counters["documents"] = created;
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_GenerateScheduleMonth)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

} // namespace
