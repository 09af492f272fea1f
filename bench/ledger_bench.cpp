// Posting into a large profile: 1 000 000 documents already stored, 1 000 keywords, 200
// categories. "Import" reads, classifies and posts a generated mBank statement into a new bank
// account (every row a new document); "ImportAgain" posts the same file into the same account
// once more (every row already stored); "Floor" is plain SQLite inserting the same rows into the
// same table with the same indexes in one transaction, the bound below which no posting goes.
// peak_mb is the peak resident memory of the process during the timed step (the peak of the
// profile's generation before it is not counted; what the profile keeps in memory is), before_mb
// what the process held when the step began.
//
// With KASOMIR_BENCH_DATABASE_URL the profile is on that server (no "Floor", no saved copy).
// KASOMIR_BENCH_SAVE=DIR keeps a copy of the generated home (DIR/Shared/kasomir.sqlite with the
// bank account "Wyciąg") and the statements (DIR/mbank-100000.csv, ...) for timing kasomir-cli.
#include "document_generator.h"
#include "statement_generator.h"

#include "common/date_routines.h"
#include "core/importexport/import_posting.h"
#include "core/importexport/import_reading.h"
#include "core/importexport/payments_table.h"
#include "core/importexport/statement_formats.h"
#include "datastore/app_context.h"
#include "datastore/sql_dialect.h"

#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <map>
#include <sqlite3.h>

namespace
{

const QString kConnection = QStringLiteral("ledgerBench");

// The peak resident memory is reset here, so that the next reading tells the growth since.
long resetPeak()
{
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (clear.open(QIODevice::WriteOnly))
        clear.write("5");
    QFile status(QStringLiteral("/proc/self/status"));
    status.open(QIODevice::ReadOnly);
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toLong();
    return 0;
}

// The peak resident memory since the reset (the whole process, not the growth).
double peakMb(long /*rssAtReset*/)
{
    QFile status(QStringLiteral("/proc/self/status"));
    status.open(QIODevice::ReadOnly);
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return double(line.mid(6).trimmed().split(' ').first().toLong()) / 1024.0;
    return 0;
}

struct LedgerFixture {
    GeneratedProfile profile;
    QTemporaryDir dir;
    std::map<int, QString> statements; // rows -> file
    int accountNumber = 0;
    bool ok = false;

    LedgerFixture()
    {
        DocumentProfileShape shape;
        shape.profile = QStringLiteral("Ledger");
        shape.connectionName = kConnection;
        if (!GenerateDocumentProfile(shape, profile) ||
            !AddGeneratedKeywords(kConnection, shape.profile, 1000))
            return;
        for (int rows : {100000, 1000000}) {
            const QString file = dir.filePath(QStringLiteral("mbank-%1.csv").arg(rows));
            QFile out(file);
            const QByteArray bytes = GenerateStatement(sfMBank, rows);
            if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size())
                return;
            statements[rows] = file;
        }
        ok = true;
        const QString save = qEnvironmentVariable("KASOMIR_BENCH_SAVE");
        if (!save.isEmpty() && !BenchOnServer())
            saveCopy(save);
    }

    void use() const
    {
        App().connectionName = kConnection;
        App().profile = profile.shape.profile;
    }

    int newAccount(const QString &name = QString())
    {
        QSqlQuery q(QSqlDatabase::database(kConnection, false));
        q.prepare(QStringLiteral("INSERT INTO Accounts (ATI, AWN, ANS, ACR) VALUES (1, ?, ?, 'PLN')"));
        q.addBindValue(profile.shape.profile);
        q.addBindValue(name.isEmpty() ? QStringLiteral("Import %1").arg(++accountNumber) : name);
        q.exec();
        return int(SqlDialect::lastInsertId(QSqlDatabase::database(kConnection, false), q));
    }

    void saveCopy(const QString &folder)
    {
        QDir().mkpath(folder + QStringLiteral("/Shared"));
        const QString target = folder + QStringLiteral("/Shared/kasomir.sqlite");
        QFile::remove(target);
        newAccount(QStringLiteral("Wyciąg"));
        QSqlQuery q(QSqlDatabase::database(kConnection, false));
        q.prepare(QStringLiteral("VACUUM INTO ?"));
        q.addBindValue(target);
        q.exec();
        for (const auto &[rows, file] : statements) {
            QFile::remove(folder + u'/' + QFileInfo(file).fileName());
            QFile::copy(file, folder + u'/' + QFileInfo(file).fileName());
        }
    }
};

LedgerFixture &fixture()
{
    static LedgerFixture f;
    f.use();
    return f;
}

bool readAndPost(const QString &file, int account, int rows, benchmark::State &state)
{
    PaymentsTable table;
    // The decoded lines go before the posting, as kasomir-cli lets them go.
    if (!ImportReading::ReadStatementFile(QStringLiteral("MBANK2"), file, table, false).ok ||
        table.rowCount() != rows) {
        state.SkipWithError("the statement was not read");
        return false;
    }
    ImportPosting::ReadCategoryPresets(table);
    ImportPosting::PostingOptions options;
    options.showCount = false;
    const auto r = ImportPosting::PostPayments(table, account, options);
    if (!r.completed) {
        state.SkipWithError("the posting did not complete");
        return false;
    }
    return true;
}

// Times `post` once per iteration (after `prepare`, untimed) with the peak memory it reaches.
template <typename Prepare, typename Post>
void timedWithPeak(benchmark::State &state, int rows, Prepare prepare, Post post)
{
    if (!fixture().ok) {
        state.SkipWithError("no fixture");
        return;
    }
    double peak = 0;
    long base = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const int account = prepare();
        base = resetPeak();
        state.ResumeTiming();
        if (!post(account))
            break;
        state.PauseTiming();
        peak = std::max(peak, peakMb(base));
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * rows);
    state.counters["peak_mb"] = peak;
    // What the process held before the step (the profile, and what the generation left).
    state.counters["before_mb"] = double(base) / 1024.0;
}

void BM_LedgerImport(benchmark::State &state)
{
    const int rows = int(state.range(0));
    timedWithPeak(
        state, rows, [] { return fixture().newAccount(); },
        [&](int account) { return readAndPost(fixture().statements[rows], account, rows, state); });
}

void BM_LedgerImportAgain(benchmark::State &state)
{
    const int rows = int(state.range(0));
    int account = 0;
    timedWithPeak(
        state, rows,
        [&] {
            // The first import, untimed: the timed one finds every row stored.
            account = fixture().newAccount();
            readAndPost(fixture().statements[rows], account, rows, state);
            return account;
        },
        [&](int a) { return readAndPost(fixture().statements[rows], a, rows, state); });
    QSqlQuery q(QSqlDatabase::database(kConnection, false));
    q.exec(QStringLiteral("SELECT COUNT(*) FROM Documents WHERE DAI=%1").arg(account));
    state.counters["stored"] = q.next() ? q.value(0).toDouble() : -1;
}

// The same rows through the library alone, in one transaction with the monthly trigger off (its
// totals are what a batch adds at the end). The second argument is the index set of Documents: 2
// the schema's own (committed), 1 only the two a profile cannot list without (balances by account
// and day, documents by day), 0 the table alone; with 1 and 0 the others are dropped inside the
// transaction, untimed, and it is rolled back. The third is the form: 0 one prepared statement
// stepped per row with bound values, 1 one INSERT ... SELECT from a temporary table filled untimed.
void BM_LedgerFloor(benchmark::State &state)
{
    LedgerFixture &f = fixture();
    const int rows = int(state.range(0));
    const int indexSet = int(state.range(1));
    const bool oneStatement = state.range(2) != 0;
    if (!f.ok) {
        state.SkipWithError("no fixture");
        return;
    }
    if (BenchOnServer()) {
        state.SkipWithError("the library's own floor: SQLite only");
        return;
    }
    PaymentsTable table;
    ImportReading::ReadStatementFile(QStringLiteral("MBANK2"), f.statements[rows], table, false);
    QSqlDatabase db = QSqlDatabase::database(kConnection, false);
    sqlite3 *handle = *static_cast<sqlite3 *const *>(db.driver()->handle().data());
    // In day order, as the store's batch inserts them.
    std::vector<PaymentRow> sorted = table.rows();
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const PaymentRow &a, const PaymentRow &b) { return a.Date < b.Date; });
    table.clear();
    for (const PaymentRow &r : sorted)
        table.append(r);
    QList<QByteArray> days, names;
    for (const PaymentRow &r : table.rows()) {
        days << DateToSQL(r.Date).toUtf8();
        names << r.Name.toUtf8();
    }
    QList<QByteArray> dropped;
    if (indexSet < 2) {
        QSqlQuery q(db);
        q.exec(QStringLiteral("SELECT name FROM sqlite_master WHERE type='index' AND tbl_name='Documents' "
                              "AND sql IS NOT NULL"));
        while (q.next()) {
            const QString name = q.value(0).toString();
            if (indexSet == 0 ||
                (name != QLatin1String("idxDocumentsBalance") && name != QLatin1String("idxDocumentsBudget")))
                dropped << QByteArray("DROP INDEX ") + name.toUtf8();
        }
    }
    // Binds row i's values from the first parameter on.
    auto bind = [&](sqlite3_stmt *s, int i, int account) {
        const PaymentRow &r = table.row(i);
        sqlite3_bind_int(s, 1, account);
        sqlite3_bind_text(s, 2, names[i].constData(), int(names[i].size()), SQLITE_STATIC);
        const QByteArray ref = QByteArray::number(r.ID);
        sqlite3_bind_text(s, 3, ref.constData(), int(ref.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(s, 4, days[i].constData(), int(days[i].size()), SQLITE_STATIC);
        sqlite3_bind_int64(s, 5, r.Value.raw());
        sqlite3_bind_int64(s, 6, r.Value.raw());
    };
    // One statement stepped once per row.
    auto stepRows = [&](const char *sql, int account) {
        sqlite3_stmt *s = nullptr;
        sqlite3_prepare_v2(handle, sql, -1, &s, nullptr);
        for (int i = 0; i < table.rowCount(); ++i) {
            bind(s, i, account);
            sqlite3_step(s);
            sqlite3_reset(s);
        }
        sqlite3_finalize(s);
    };
    for (auto _ : state) {
        state.PauseTiming();
        const int account = f.newAccount();
        if (oneStatement) {
            sqlite3_exec(handle,
                         "DROP TABLE IF EXISTS temp.floor_rows; CREATE TEMP TABLE floor_rows (DAI, DNM, DNB, "
                         "DDT, DVL, DPD)",
                         nullptr, nullptr, nullptr);
            stepRows("INSERT INTO temp.floor_rows VALUES (?, ?, ?, ?, ?, ?)", account);
        }
        if (indexSet < 2) {
            sqlite3_exec(handle, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
            for (const QByteArray &drop : dropped)
                sqlite3_exec(handle, drop.constData(), nullptr, nullptr, nullptr);
        }
        state.ResumeTiming();
        if (indexSet == 2)
            sqlite3_exec(handle, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        sqlite3_exec(handle, "DROP TRIGGER trgDocumentsInsertMonth", nullptr, nullptr, nullptr);
        if (oneStatement) {
            sqlite3_exec(
                handle,
                "INSERT INTO Documents (DWN, DAI, DPI, DCT, DNM, DNB, DCN, DDT, DVL, DPD, DCF, DPT, "
                "DCM) SELECT 'Ledger', DAI, 0, 1, DNM, DNB, 1, DDT, DVL, DPD, 0, 'Płatność przelewem', "
                "'' FROM temp.floor_rows ORDER BY rowid",
                nullptr, nullptr, nullptr);
        } else {
            stepRows(
                "INSERT INTO Documents (DWN, DAI, DPI, DCT, DNM, DNB, DCN, DDT, DVL, DPD, DCF, DPT, DCM) "
                "VALUES ('Ledger', ?, 0, 1, ?, ?, 1, ?, ?, ?, 0, 'Płatność przelewem', '')",
                account);
        }
        if (indexSet < 2) {
            state.PauseTiming();
            sqlite3_exec(handle, "ROLLBACK", nullptr, nullptr, nullptr);
            state.ResumeTiming();
            continue;
        }
        // The trigger back as the schema has it, the transaction committed.
        sqlite3_exec(handle,
                     "CREATE TRIGGER trgDocumentsInsertMonth AFTER INSERT ON Documents "
                     "WHEN new.DDT IS NOT NULL AND new.DWN IS NOT NULL AND new.DAI IS NOT NULL "
                     "BEGIN INSERT INTO AccountMonths (AMWN, AMAI, AMYM, AMPD) "
                     "VALUES (new.DWN, new.DAI, substr(new.DDT, 1, 7), COALESCE(new.DPD, 0)) "
                     "ON CONFLICT (AMWN, AMAI, AMYM) DO UPDATE SET AMPD = AMPD + excluded.AMPD; END; COMMIT",
                     nullptr, nullptr, nullptr);
    }
    sqlite3_exec(handle, "DROP TABLE IF EXISTS temp.floor_rows", nullptr, nullptr, nullptr);
    state.SetItemsProcessed(state.iterations() * rows);
}

BENCHMARK(BM_LedgerImport)->Arg(100000)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK(BM_LedgerImportAgain)->Arg(100000)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK(BM_LedgerFloor)
    ->Args({100000, 2, 0})
    ->Args({100000, 2, 1})
    ->Args({100000, 1, 1})
    ->Args({100000, 0, 1})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1);
BENCHMARK(BM_LedgerImport)
    ->Name("BM_LedgerImportMillion")
    ->Arg(1000000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1);

} // namespace
