// Contacts on the profile of 1 000 000 documents and 500 contacts: one contact's history of a year,
// the deletion of a contact with its documents (about 2 000, rolled back after each run), and the
// contacts view of 10 000 contacts in the card layout built and painted.
#include "document_generator.h"

#include "core/documents/contact_routines.h"
#include "datastore/app_context.h"
#include "datastore/transaction_guard.h"
#include "gui/documents/frame_contact.h"

#include <QApplication>
#include <QPixmap>
#include <benchmark/benchmark.h>
#include <memory>

using namespace ContactRoutines;

namespace
{

void BM_Contacts_HistoryOfAYear(benchmark::State &state)
{
    GeneratedProfile &p = SharedDocumentProfile();
    if (!p.ok() || p.contactNames.isEmpty()) {
        state.SkipWithError("no generated profile");
        return;
    }
    qint64 items = 0;
    for (auto _ : state) {
        items = ContactHistory(App().db(), p.shape.profile, p.contactNames.at(0), QDate(2020, 1, 1),
                               QDate(2020, 12, 31), HistoryKind::All, HistoryOrder::ByDate)
                    .items.size();
        benchmark::DoNotOptimize(items);
    }
    state.counters["items"] = double(items);
}

void BM_Contacts_DeleteWithDocuments(benchmark::State &state)
{
    GeneratedProfile &p = SharedDocumentProfile();
    if (!p.ok() || p.contactNames.isEmpty()) {
        state.SkipWithError("no generated profile");
        return;
    }
    QSqlDatabase db = App().db();
    int documents = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // The deletion joins this transaction, which is rolled back: every run deletes the same rows.
        auto outer = std::make_unique<TransactionGuard>(db);
        state.ResumeTiming();
        const ContactResult r = DeleteContact(db, p.shape.profile, p.contactNames.at(1));
        state.PauseTiming();
        documents = r.documents;
        outer->rollback();
        outer.reset();
        if (!r.ok()) {
            state.SkipWithError("the deletion failed");
            break;
        }
        state.ResumeTiming();
    }
    state.counters["documents"] = documents;
}

void BM_Contacts_CardViewOf10000(benchmark::State &state)
{
    if (!qobject_cast<QApplication *>(QCoreApplication::instance())) {
        state.SkipWithError("no widget application");
        return;
    }
    static GeneratedProfile contacts;
    const QString connection = App().connectionName;
    const QString profile = App().profile;
    if (!contacts.ok()) {
        DocumentProfileShape shape;
        shape.profile = QStringLiteral("Kontakty");
        shape.documents = 1000;
        shape.accounts = 2;
        shape.foreignAccounts = 0;
        shape.contacts = 10000;
        shape.connectionName = QStringLiteral("benchContacts");
        if (!GenerateDocumentProfile(shape, contacts)) {
            state.SkipWithError("the contacts could not be generated");
            return;
        }
    }
    App().connectionName = contacts.shape.connectionName;
    App().profile = contacts.shape.profile;
    int cards = 0;
    for (auto _ : state) {
        TfraContact view;
        view.resize(1280, 900);
        view.RefreshContactsView();
        QPixmap canvas(view.size());
        view.render(&canvas);
        cards = view.cards()->cardCount();
        benchmark::DoNotOptimize(cards);
    }
    state.counters["contacts"] = cards;
    App().connectionName = connection;
    App().profile = profile;
}

} // namespace

BENCHMARK(BM_Contacts_HistoryOfAYear)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Contacts_DeleteWithDocuments)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Contacts_CardViewOf10000)->Unit(benchmark::kMillisecond)->Iterations(20);
