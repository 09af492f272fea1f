// Transfers and card charges: booking transfer pairs into a profile that already holds many of them
// (the stamp check per pair), and the settlement date of a card whose first settlement lies years
// back (the weekly and monthly stepping).
#include "core/accounts/charge_routines.h"
#include "core/accounts/transfer_routines.h"
#include "datastore/app_context.h"
#include "datastore/database_routines.h"

#include <QSqlQuery>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

const QString kConnection = QStringLiteral("transfersBenchConnection");

// A profile with a bank account and a cash wallet on its own connection; the run's context points
// at it while the benchmark runs.
struct TransferProfile {
    QTemporaryDir dir;
    QString previousConnection;
    QString previousProfile;
    bool ok = false;
    TransferProfile()
        : previousConnection(App().connectionName), previousProfile(App().profile)
    {
        const QString file = dir.path() + QStringLiteral("/kasomir.sqlite");
        if (!OpenDatabase(kConnection, file, false) || !InitializeDatabase(kConnection))
            return;
        App().connectionName = kConnection;
        App().profile = QStringLiteral("Dom");
        QSqlQuery q(App().db());
        ok = q.exec(QStringLiteral("INSERT INTO Accounts (ATI, AWN, ANS, ACR, ASNOC, ASNOH) "
                                   "VALUES (1, 'Dom', 'Konto', 'PLN', 1, 20000)"))
             && q.exec(QStringLiteral("INSERT INTO Accounts (ATI, AWN, ANS, ACR) VALUES (6, 'Dom', 'Portfel', 'PLN')"))
             && q.exec(QStringLiteral("INSERT INTO Paycards (CWN, CNM, CAI, CRD, CRI, CEOC, CEOH) VALUES "
                                      "('Dom', 'Tygodniowa', 1, '1990-01-05', 7, 1.5, 10000)"))
             && q.exec(QStringLiteral("INSERT INTO Paycards (CWN, CNM, CAI, CRD, CRI, CEOC, CEOH) VALUES "
                                      "('Dom', 'Miesięczna', 1, '1990-01-31', 30, 1.5, 10000)"));
    }
    ~TransferProfile()
    {
        App().connectionName = previousConnection;
        App().profile = previousProfile;
        CloseDatabase(kConnection);
    }
};

void BM_BookTransfer(benchmark::State &state)
{
    TransferProfile profile;
    if (!profile.ok) {
        state.SkipWithError("no profile");
        return;
    }
    TransferRoutines::TransferForm form;
    form.source = QStringLiteral("Konto");
    form.destination = QStringLiteral("Portfel");
    form.date = QStringLiteral("2008-03-10");
    TransferRoutines::ChooseSource(form);
    TransferRoutines::ChooseDestination(form);
    form.amount = Money::fromUnits(100);
    TransferRoutines::ComputeValues(form);
    // Every pair starts in the same second: each further one steps past the stamps already taken
    // that day only when they collide, so spread the moments over the day.
    QDateTime moment(QDate(2008, 3, 10), QTime(0, 0));
    for (auto _ : state) {
        const auto booked = TransferRoutines::BookTransfer(form, moment);
        benchmark::DoNotOptimize(booked.ok);
        moment = moment.addSecs(1);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_BookTransfer)->Unit(benchmark::kMicrosecond);

void BM_CardSettlement(benchmark::State &state)
{
    TransferProfile profile;
    if (!profile.ok) {
        state.SkipWithError("no profile");
        return;
    }
    const int card = int(state.range(0)); // 1 weekly, 2 monthly, first settlement in 1990
    for (auto _ : state) {
        QDate date(2024, 6, 15);
        benchmark::DoNotOptimize(ChargeRoutines::GetESOCharge(card, date, Money::fromUnits(-100)));
        benchmark::DoNotOptimize(date);
    }
}
BENCHMARK(BM_CardSettlement)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

} // namespace
