// The data store: creating a database, the Unicode UPPER in searches, a profile's documents of a
// month through the index, reading the settings file, the password hash.
#include "datastore/app_context.h"
#include "datastore/database_routines.h"
#include "datastore/profile_routines.h"
#include "datastore/settings_file.h"

#include <QSqlQuery>
#include <QTemporaryDir>
#include <QVariant>

#include <benchmark/benchmark.h>

namespace
{

const QString kBench = QStringLiteral("benchConnection");

// A database with rows documents of four profiles over two years and a tenth as many contacts.
struct BenchDatabase {
    QTemporaryDir dir;
    explicit BenchDatabase(int rows)
    {
        OpenDatabase(kBench, dir.path() + QStringLiteral("/kasomir.sqlite"), false);
        InitializeDatabase(kBench);
        QSqlDatabase db = QSqlDatabase::database(kBench, false);
        BeginWriteTransaction(db);
        QSqlQuery q(db);
        q.prepare(QStringLiteral("INSERT INTO Documents (DWN, DAI, DCT, DNM, DDT, DVL, DPD) VALUES (?, ?, ?, ?, ?, ?, ?)"));
        const QDate start(2023, 1, 1);
        for (int i = 0; i < rows; ++i) {
            q.addBindValue(QStringLiteral("Profil%1").arg(i % 4));
            q.addBindValue(i % 5);
            q.addBindValue(i % 40);
            q.addBindValue(QStringLiteral("Płatność %1").arg(i));
            q.addBindValue(start.addDays(i % 730).toString(Qt::ISODate));
            q.addBindValue(qint64(-(i % 5000) * 100));
            q.addBindValue(qint64(0));
            q.exec();
        }
        q.prepare(QStringLiteral("INSERT INTO Contacts (CWN, CSN) VALUES (?, ?)"));
        for (int i = 0; i < rows / 10; ++i) {
            q.addBindValue(QStringLiteral("Profil%1").arg(i % 4));
            q.addBindValue(QStringLiteral("Żabka sklep nr %1").arg(i));
            q.exec();
        }
        db.commit();
    }
    ~BenchDatabase() { CloseDatabase(kBench); }
};

void BM_CreateDatabase(benchmark::State &state)
{
    for (auto _ : state) {
        QTemporaryDir dir;
        OpenDatabase(kBench, dir.path() + QStringLiteral("/kasomir.sqlite"), false);
        benchmark::DoNotOptimize(InitializeDatabase(kBench));
        CloseDatabase(kBench);
    }
}
BENCHMARK(BM_CreateDatabase)->Unit(benchmark::kMillisecond);

void BM_MonthOfDocuments(benchmark::State &state)
{
    BenchDatabase data(int(state.range(0)));
    QSqlQuery q(QSqlDatabase::database(kBench, false));
    q.prepare(QStringLiteral("SELECT ID, DNM, DVL FROM Documents WHERE (DWN=?) AND (DDT>=?) AND (DDT<=?) ORDER BY DDT"));
    for (auto _ : state) {
        q.addBindValue(QStringLiteral("Profil1"));
        q.addBindValue(QStringLiteral("2024-03-01"));
        q.addBindValue(QStringLiteral("2024-03-31"));
        q.exec();
        int n = 0;
        while (q.next())
            ++n;
        benchmark::DoNotOptimize(n);
    }
}
BENCHMARK(BM_MonthOfDocuments)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

void BM_ContactByNameWithoutLetterCase(benchmark::State &state)
{
    BenchDatabase data(int(state.range(0)));
    QSqlQuery q(QSqlDatabase::database(kBench, false));
    q.prepare(QStringLiteral("SELECT ID FROM Contacts WHERE (CWN=?) AND (UPPER(CSN)=UPPER(?))"));
    for (auto _ : state) {
        q.addBindValue(QStringLiteral("Profil2"));
        q.addBindValue(QStringLiteral("ŻABKA SKLEP NR 4242"));
        q.exec();
        benchmark::DoNotOptimize(q.next());
    }
}
BENCHMARK(BM_ContactByNameWithoutLetterCase)->Arg(100000)->Unit(benchmark::kMicrosecond);

void BM_LoadPreferences(benchmark::State &state)
{
    QTemporaryDir dir;
    qputenv("KASOMIR_HOME", QFile::encodeName(dir.path()));
    Preferences p;
    SavePreferences(p);
    WindowPlacement w;
    SaveWindowPlacement(w);
    for (auto _ : state) {
        benchmark::DoNotOptimize(LoadPreferences(p));
    }
    qunsetenv("KASOMIR_HOME");
}
BENCHMARK(BM_LoadPreferences)->Unit(benchmark::kMicrosecond);

void BM_HashProfilePassword(benchmark::State &state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(HashProfilePassword(QStringLiteral("Tajne hasło")));
}
BENCHMARK(BM_HashProfilePassword)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
