// The document store's rules: values and factors by origin, the factor by sign, contact cleaning
// and reuse, batches (stored rows skipped, a failure leaving nothing), the monthly totals equal to
// a full recount, and no document or contact written anywhere else in the sources.
#include "support/month_totals.h"
#include "support/temp_home.h"

#include "datastore/app_context.h"
#include "datastore/ledger/document_store.h"
#include "datastore/transaction_guard.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>
#include <gtest/gtest.h>
#include <vector>

using namespace Ledger;

namespace
{

Money money(const char *text)
{
    return *Money::fromDecimalText(QString::fromLatin1(text));
}

class StoreTest : public ::testing::Test
{
protected:
    TempHome home{QStringLiteral("Dom")};

    QVariant scalar(const QString &sql, const QVariantList &values = {})
    {
        QSqlQuery q(App().db());
        q.prepare(sql);
        for (const QVariant &v : values)
            q.addBindValue(v);
        if (!q.exec() || !q.next())
            return {};
        return q.value(0);
    }
    int documents() { return scalar(QStringLiteral("SELECT COUNT(*) FROM Documents")).toInt(); }

    DocumentRow row(const QString &name, const QDate &date, const char *value, int account = 1)
    {
        DocumentRow r;
        r.profile = QStringLiteral("Dom");
        r.account = account;
        r.name = name;
        r.date = date;
        r.value = money(value);
        r.paid = r.value;
        r.origin = DocumentOrigin::Imported;
        return r;
    }

    QString kept() { return KeptMonthTotals(App().db()); }
    QString recount() { return RecountedMonthTotals(App().db()); }
};

TEST_F(StoreTest, ValuesAndFactorsAreStoredByOrigin)
{
    struct Case {
        DocumentOrigin origin;
        qint64 value; // DVL and DPD as stored
        double factor;
    };
    // -12.3456 with the factor 4.35678: four decimals for what is posted with them, two for what
    // the SQL text writes with two; imports, device payments, transfers and corrections carry 0.
    const std::vector<Case> cases = {
        {DocumentOrigin::Entered, -123456, 4.35678},  {DocumentOrigin::Edited, -123456, 4.35678},
        {DocumentOrigin::Imported, -123456, 0.0},     {DocumentOrigin::Device, -123456, 0.0},
        {DocumentOrigin::Scheduled, -123500, 4.3568}, {DocumentOrigin::OpeningBalance, -123500, 4.36},
        {DocumentOrigin::Transfer, -123456, 0.0},     {DocumentOrigin::Correction, -123456, 0.0},
        {DocumentOrigin::Loan, -123456, 4.35678},     {DocumentOrigin::Credit, -123500, 4.36},
    };
    DocumentStore store(App().db());
    for (const Case &c : cases) {
        DocumentRow r = row(QStringLiteral("x"), QDate(2024, 5, 1), "-12.3456");
        r.factor = 4.35678;
        r.origin = c.origin;
        ASSERT_TRUE(store.insert(r).ok());
        QSqlQuery q(App().db());
        q.exec(QStringLiteral("SELECT DVL, DPD, DCF FROM Documents WHERE ID=%1").arg(r.id));
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.value(0).toLongLong(), c.value) << int(c.origin);
        EXPECT_EQ(q.value(1).toLongLong(), c.value) << int(c.origin);
        EXPECT_DOUBLE_EQ(q.value(2).toDouble(), c.factor) << int(c.origin);
    }
    // A scheduled document in a foreign currency keeps the factor's four decimals.
    EXPECT_DOUBLE_EQ(StoredFactor(4.3567, DocumentOrigin::Scheduled), 4.3567);
    EXPECT_DOUBLE_EQ(StoredFactor(4.3567, DocumentOrigin::OpeningBalance), 4.36);
    EXPECT_EQ(StoredValue(money("0.125"), DocumentOrigin::Scheduled), money("0.12")); // halves to even
}

TEST_F(StoreTest, MarkerDeleteAndMoveTouchOnlyTheirRows)
{
    DocumentStore store(App().db());
    DocumentRow a = row(QStringLiteral("a"), QDate(2024, 5, 1), "-10");
    a.reference = QStringLiteral("LEASE A");
    DocumentRow b = a;
    b.name = QStringLiteral("b");
    DocumentRow other = a;
    other.profile = QStringLiteral("Inny");
    DocumentRow c = row(QStringLiteral("c"), QDate(2024, 5, 1), "-10");
    c.reference = QStringLiteral("LEASE AB");
    for (DocumentRow *r : {&a, &b, &other, &c})
        ASSERT_TRUE(store.insert(*r).ok());
    // A move keeps the paid part and stores the value and factor by the origin.
    ASSERT_TRUE(store
                    .updateDateValue(a.id, QStringLiteral("Dom"), QDate(2024, 6, 2), money("-7.12345"),
                                     4.12345, DocumentOrigin::Credit)
                    .ok());
    QSqlQuery q(App().db());
    q.exec(QStringLiteral("SELECT DDT, DVL, DPD, DCF FROM Documents WHERE ID=%1").arg(a.id));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), QStringLiteral("2024-06-02"));
    EXPECT_EQ(q.value(1).toLongLong(), -71200);
    EXPECT_EQ(q.value(2).toLongLong(), -100000);
    EXPECT_DOUBLE_EQ(q.value(3).toDouble(), 4.12);
    EXPECT_EQ(store
                  .updateDateValue(a.id, QStringLiteral("Inny"), QDate(2024, 6, 2), money("-1"), 1,
                                   DocumentOrigin::Edited)
                  .code,
              StoreCode::NotFound);
    ASSERT_TRUE(store.removeOfReference(QStringLiteral("Dom"), QStringLiteral("LEASE A")).ok());
    EXPECT_EQ(documents(), 2); // the other profile's and the longer marker's stay
}

TEST_F(StoreTest, FactorBySignAsksOnlyForTheOneNeeded)
{
    struct Case {
        const char *value;
        double expected;
        int buyAsked, sellAsked;
    };
    for (const Case &c : std::vector<Case>{{"-0.0001", 4.1, 1, 0}, {"0.0001", 4.2, 0, 1}, {"0", 0.0, 0, 0}}) {
        int buy = 0, sell = 0;
        const double f = FactorBySign(
            money(c.value),
            [&] {
                ++buy;
                return 4.1;
            },
            [&] {
                ++sell;
                return 4.2;
            });
        EXPECT_DOUBLE_EQ(f, c.expected) << c.value;
        EXPECT_EQ(buy, c.buyAsked) << c.value;
        EXPECT_EQ(sell, c.sellAsked) << c.value;
    }
}

TEST_F(StoreTest, ContactsAreCleanedOnceAndReused)
{
    struct Case {
        QString given, stored;
    };
    const std::vector<Case> cases = {
        {QStringLiteral("  Jan Kowalski "), QStringLiteral("Jan Kowalski")},
        {QStringLiteral("O'Neil & Syn*"), QStringLiteral("ONeil  Syn")},
        {QStringLiteral("#%!?"), QStringLiteral("Nieustalony kontakt")}, // nothing left: the fallback
        {QString(300, u'k') + QStringLiteral("  "), QString(255, u'k')},
    };
    DocumentStore store(App().db());
    for (const Case &c : cases) {
        const StoreResult r =
            store.findOrCreateContact(QStringLiteral("Dom"), c.given, QStringLiteral("Nieustalony kontakt"));
        ASSERT_TRUE(r.ok()) << c.given.toStdString();
        EXPECT_EQ(scalar(QStringLiteral("SELECT CSN FROM Contacts WHERE ID=?"), {r.id}).toString(), c.stored);
        // Found again by another store (the database, not the memory of this one).
        DocumentStore other(App().db());
        EXPECT_EQ(
            other.findOrCreateContact(QStringLiteral("Dom"), c.stored, QStringLiteral("Nieustalony kontakt"))
                .id,
            r.id);
    }
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM Contacts")).toInt(), int(cases.size()));
    // Another profile has its own contact of the same name; no name and no fallback is refused.
    EXPECT_NE(store.findOrCreateContact(QStringLiteral("Inny"), QStringLiteral("Jan Kowalski")).id,
              store.findOrCreateContact(QStringLiteral("Dom"), QStringLiteral("Jan Kowalski")).id);
    EXPECT_EQ(store.findOrCreateContact(QStringLiteral("Dom"), QStringLiteral(" ' ")).code,
              StoreCode::Invalid);

    // The names of a profile read at once (an import's store) give the stored keys, and a new name
    // is created once; only a store on a transaction may read them so.
    EXPECT_EQ(store.readContacts(QStringLiteral("Dom")).code, StoreCode::NoTransaction);
    const qint64 jan = store.findOrCreateContact(QStringLiteral("Dom"), QStringLiteral("Jan Kowalski")).id;
    TransactionGuard tx(App().db());
    DocumentStore import(tx);
    ASSERT_TRUE(import.readContacts(QStringLiteral("Dom")).ok());
    EXPECT_EQ(import.findOrCreateContact(QStringLiteral("Dom"), QStringLiteral("Jan Kowalski")).id, jan);
    const qint64 fresh = import.findOrCreateContact(QStringLiteral("Dom"), QStringLiteral("Nowy")).id;
    EXPECT_GT(fresh, 0);
    EXPECT_EQ(import.findOrCreateContact(QStringLiteral("Dom"), QStringLiteral("Nowy")).id, fresh);
    ASSERT_TRUE(tx.commit());
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM Contacts WHERE CSN='Nowy'")).toInt(), 1);
}

TEST_F(StoreTest, BatchSkipsStoredRowsAndRepeatsAndKeepsTheMonthlyTotals)
{
    DocumentStore store(App().db());
    DocumentRow before = row(QStringLiteral("Czynsz"), QDate(2024, 3, 5), "-100");
    before.reference = QStringLiteral("1");
    ASSERT_TRUE(store.insert(before).ok());
    std::vector<DocumentRow> rows = {row(QStringLiteral("Czynsz"), QDate(2024, 3, 5), "-100"),
                                     row(QStringLiteral("Czynsz"), QDate(2024, 3, 5), "-100"),
                                     row(QStringLiteral("Prąd"), QDate(2024, 3, 31), "-50.5"),
                                     row(QStringLiteral("Pensja"), QDate(2024, 4, 1), "3000"),
                                     row(QStringLiteral("Czynsz"), QDate(2024, 3, 5), "-100", 2)};
    for (DocumentRow &r : rows)
        r.reference = QStringLiteral("1");
    rows[3].paid = Money();                                           // planned, not paid
    rows[2].comment = QStringLiteral("a \"b\" \\c, {d} 'e' NULL\nż"); // text that must stay as it is
    rows[3].name = QStringLiteral("NULL");
    TransactionGuard tx(App().db());
    DocumentStore batchStore(tx);
    const StoreResult r = batchStore.insertBatch(rows);
    ASSERT_TRUE(r.ok()) << r.engineError.toStdString();
    ASSERT_TRUE(tx.commit());
    EXPECT_EQ(r.inserted, 3);
    EXPECT_EQ(r.skipped, 2); // the stored one and its repeat; the other account's is new
    EXPECT_EQ(rows[0].id, 0);
    EXPECT_EQ(rows[1].id, 0);
    EXPECT_GT(rows[4].id, 0);
    for (int i : {2, 3, 4}) // each written row's key is its own
        EXPECT_EQ(scalar(QStringLiteral("SELECT DNM || '/' || DAI FROM Documents WHERE ID=?"), {rows[i].id})
                      .toString(),
                  rows[i].name + u'/' + QString::number(rows[i].account))
            << i;
    EXPECT_EQ(scalar(QStringLiteral("SELECT DCM FROM Documents WHERE ID=?"), {rows[2].id}).toString(),
              rows[2].comment);
    EXPECT_EQ(documents(), 4);
    EXPECT_EQ(kept(), recount());
    EXPECT_EQ(kept(), QStringLiteral("1:2024-03=-1505000 2:2024-03=-1000000"));
    // The per-row trigger is back for every other writer.
    DocumentRow later = row(QStringLiteral("Gaz"), QDate(2024, 4, 2), "-10");
    ASSERT_TRUE(store.insert(later).ok());
    EXPECT_EQ(kept(), recount());

    // Changing and deleting keep them too.
    later.paid = money("-4");
    later.date = QDate(2024, 5, 2);
    ASSERT_TRUE(store.update(later).ok());
    EXPECT_EQ(kept(), recount());
    ASSERT_TRUE(store.setPaid(rows[3].id, true).ok());
    EXPECT_EQ(kept(), recount());
    ASSERT_TRUE(store.remove(rows[2].id).ok());
    EXPECT_EQ(kept(), recount());
    ASSERT_TRUE(store.removeOfAccount(QStringLiteral("Dom"), 2).ok());
    EXPECT_EQ(kept(), recount());
}

// A row is a repeat only when account, reference, day, value and name (in its letter case) are
// all the same; a stored day is read as the date routine reads it, whatever follows or separates.
TEST_F(StoreTest, BatchRepeatsAreTheRowsEqualInEveryKeyColumn)
{
    DocumentStore store(App().db());
    auto stored = [&](const char *reference, const QString &name, const char *value, const QString &day) {
        DocumentRow r = row(name, QDate(2024, 3, 1), value);
        r.reference = QString::fromLatin1(reference);
        ASSERT_TRUE(store.insert(r).ok());
        QSqlQuery q(App().db());
        q.prepare(QStringLiteral("UPDATE Documents SET DDT=? WHERE ID=?"));
        q.addBindValue(day);
        q.addBindValue(r.id);
        ASSERT_TRUE(q.exec());
    };
    stored("7", QStringLiteral("Czynsz"), "-100", QStringLiteral("2024-03-05"));
    stored("8", QStringLiteral("Gaz"), "-1", QStringLiteral("2024-03-06 12:00:00"));
    stored("9", QStringLiteral("Woda"), "-2", QStringLiteral("2024-03-0x"));
    stored("10", QStringLiteral("Prąd"), "-3", QStringLiteral("2024ż03ż08"));
    struct Case {
        const char *reference;
        QString name;
        QDate day;
        const char *value;
        int account;
        bool skipped;
    };
    const std::vector<Case> cases = {
        {"7", QStringLiteral("Czynsz"), QDate(2024, 3, 5), "-100", 1, true},
        {"7", QStringLiteral("czynsz"), QDate(2024, 3, 5), "-100", 1, false},
        {"70", QStringLiteral("Czynsz"), QDate(2024, 3, 5), "-100", 1, false},
        {"7", QStringLiteral("Czynsz"), QDate(2024, 3, 5), "-100.0001", 1, false},
        {"7", QStringLiteral("Czynsz"), QDate(2024, 3, 4), "-100", 1, false},
        {"8", QStringLiteral("Gaz"), QDate(2024, 3, 6), "-1", 1, true},
        {"9", QStringLiteral("Woda"), QDate(2024, 3, 7), "-2", 1, false},
        {"10", QStringLiteral("Prąd"), QDate(2024, 3, 8), "-3", 1, true},
        {"7", QStringLiteral("czynsz"), QDate(2024, 3, 5), "-100", 1, true}, // a repeat of the second
        {"7", QStringLiteral("Czynsz"), QDate(2024, 3, 5), "-100", 2, false},
        {"11", QStringLiteral("Nowy rok"), QDate(2025, 1, 1), "-4", 1, false},
    };
    std::vector<DocumentRow> rows;
    for (const Case &c : cases) {
        rows.push_back(row(c.name, c.day, c.value, c.account));
        rows.back().reference = QString::fromLatin1(c.reference);
    }
    TransactionGuard tx(App().db());
    const StoreResult r = DocumentStore(tx).insertBatch(rows);
    ASSERT_TRUE(r.ok()) << r.engineError.toStdString();
    ASSERT_TRUE(tx.commit());
    for (std::size_t i = 0; i < cases.size(); ++i)
        EXPECT_EQ(rows[i].id == 0, cases[i].skipped) << "case " << i;
    EXPECT_EQ(r.skipped, 4);
    EXPECT_EQ(r.inserted, 7);
    EXPECT_EQ(documents(), 11);
}

TEST_F(StoreTest, AFailureInsideABatchLeavesNothingAndTheCallersWorkStands)
{
    // A second 'zły' is refused, whatever the day.
    QSqlQuery q(App().db());
    ASSERT_TRUE(q.exec(QStringLiteral("CREATE UNIQUE INDEX odmowa ON Documents (DNM) WHERE DNM = 'zły'")));
    TransactionGuard tx(App().db());
    ASSERT_TRUE(tx.ok());
    DocumentStore store(tx);
    DocumentRow mine = row(QStringLiteral("przed"), QDate(2024, 1, 1), "-1");
    ASSERT_TRUE(store.insert(mine).ok()); // the caller's own write in the same transaction
    std::vector<DocumentRow> rows = {row(QStringLiteral("a"), QDate(2024, 2, 1), "-1"),
                                     row(QStringLiteral("zły"), QDate(2024, 2, 2), "-2"),
                                     row(QStringLiteral("c"), QDate(2024, 2, 3), "-3"),
                                     row(QStringLiteral("zły"), QDate(2024, 2, 4), "-4")};
    const StoreResult r = store.insertBatch(rows);
    EXPECT_EQ(r.code, StoreCode::Failed);
    EXPECT_FALSE(r.engineError.isEmpty());
    EXPECT_EQ(r.inserted, 0);
    for (const DocumentRow &d : rows)
        EXPECT_EQ(d.id, 0);
    // The transaction goes on after the failed batch, with the per-row month bookkeeping back.
    DocumentRow after = row(QStringLiteral("po"), QDate(2024, 3, 1), "-5");
    ASSERT_TRUE(store.insert(after).ok());
    ASSERT_TRUE(tx.commit());
    EXPECT_EQ(documents(), 2); // the caller's rows only
    EXPECT_EQ(kept(), recount());
    EXPECT_EQ(kept(), QStringLiteral("1:2024-01=-10000 1:2024-03=-50000"));

    // A row without a date is refused before anything is written.
    std::vector<DocumentRow> undated = {row(QStringLiteral("a"), QDate(2024, 2, 1), "-1"),
                                        row(QStringLiteral("b"), QDate(), "-1")};
    EXPECT_EQ(DocumentStore(App().db()).insertBatch(undated).code, StoreCode::Invalid);
    EXPECT_EQ(documents(), 2);
}

// The batch hands its rows to the library as a table only through a typed pointer: SQL text on the
// same connection reads nothing from it, whatever it passes.
TEST_F(StoreTest, TheBatchsRowTableGivesNothingToSqlText)
{
    SQLITE_ONLY_TEST();
    std::vector<DocumentRow> rows = {row(QStringLiteral("a"), QDate(2024, 2, 1), "-1")};
    {
        TransactionGuard tx(App().db());
        ASSERT_TRUE(DocumentStore(tx).insertBatch(rows).ok());
        ASSERT_TRUE(tx.commit());
    }
    const qint64 address = qint64(reinterpret_cast<quintptr>(&rows));
    for (const QVariant &argument : {QVariant(address), QVariant(QByteArray(16, '\xff')), QVariant()}) {
        QSqlQuery q(App().db());
        ASSERT_TRUE(q.prepare(QStringLiteral("SELECT COUNT(*) FROM ledger_pending(?)")));
        q.addBindValue(argument);
        ASSERT_TRUE(q.exec() && q.next()) << q.lastError().text().toStdString();
        EXPECT_EQ(q.value(0).toInt(), 0) << argument.typeName();
    }
    QSqlQuery bare(App().db());
    EXPECT_FALSE(bare.exec(QStringLiteral("SELECT * FROM ledger_pending")));
    EXPECT_EQ(documents(), 1);
}

TEST_F(StoreTest, AStoreOnATransactionThatNeverBeganWritesNothing)
{
    TransactionGuard never{QSqlDatabase()};
    ASSERT_FALSE(never.ok());
    DocumentStore store(never);
    DocumentRow r = row(QStringLiteral("a"), QDate(2024, 2, 1), "-1");
    const StoreResult one = store.insert(r);
    EXPECT_EQ(one.code, StoreCode::NoTransaction);
    EXPECT_EQ(one.message, never.error());
    std::vector<DocumentRow> rows{r};
    EXPECT_EQ(store.insertBatch(rows).code, StoreCode::NoTransaction);
    EXPECT_EQ(store.findOrCreateContact(QStringLiteral("Dom"), QStringLiteral("Jan")).code,
              StoreCode::NoTransaction);
    EXPECT_EQ(documents(), 0);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM Contacts")).toInt(), 0);
}

// Contact rows: every column written, changed by key within the profile only, removed with or
// without their documents.
TEST_F(StoreTest, ContactRowsAreWrittenChangedAndRemovedWithinTheirProfile)
{
    TransactionGuard transaction(App().db());
    ASSERT_TRUE(transaction.ok());
    DocumentStore store(transaction);
    ContactRow c;
    c.profile = QStringLiteral("Dom");
    c.name = QStringLiteral("Sklep");
    c.address = QStringLiteral("ul. Długa 5/7");
    c.bankName = QStringLiteral("Bank Śląski/Oddział 2");
    ASSERT_TRUE(store.insertContact(c).ok());
    ASSERT_GT(c.id, 0);
    EXPECT_EQ(
        scalar(QStringLiteral("SELECT CAS || '|' || CBN || '|' || CF1 FROM Contacts WHERE ID=?"), {c.id})
            .toString(),
        QStringLiteral("ul. Długa 5/7|Bank Śląski/Oddział 2|"));
    // The name is known to the store's lookup at once.
    EXPECT_EQ(store.findOrCreateContact(QStringLiteral("Dom"), QStringLiteral("Sklep")).id, c.id);

    c.name = QStringLiteral("Piekarnia");
    c.city = QStringLiteral("Łódź");
    ASSERT_TRUE(store.updateContact(c).ok());
    EXPECT_EQ(scalar(QStringLiteral("SELECT CSN || '|' || CCN FROM Contacts WHERE ID=?"), {c.id}).toString(),
              QStringLiteral("Piekarnia|Łódź"));
    // The renamed row is no longer found by its old name.
    EXPECT_NE(store.findOrCreateContact(QStringLiteral("Dom"), QStringLiteral("Sklep")).id, c.id);
    ContactRow foreign = c;
    foreign.profile = QStringLiteral("Obcy");
    EXPECT_EQ(store.updateContact(foreign).code, StoreCode::NotFound);
    EXPECT_EQ(store.removeContact(QStringLiteral("Obcy"), c.id).code, StoreCode::NotFound);

    DocumentRow mine = row(QStringLiteral("a"), QDate(2024, 2, 1), "-5");
    mine.contact = int(c.id);
    DocumentRow other = row(QStringLiteral("b"), QDate(2024, 2, 1), "-6");
    other.contact = int(c.id) + 100;
    ASSERT_TRUE(store.insert(mine).ok());
    ASSERT_TRUE(store.insert(other).ok());
    const StoreResult removed = store.removeOfContact(QStringLiteral("Dom"), c.id);
    ASSERT_TRUE(removed.ok());
    EXPECT_EQ(removed.inserted, 1);
    EXPECT_EQ(documents(), 1);
    EXPECT_TRUE(store.removeContact(QStringLiteral("Dom"), c.id).ok());
    ASSERT_TRUE(transaction.commit());
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM Contacts WHERE ID=?"), {c.id}).toInt(), 0);

    TransactionGuard never{QSqlDatabase()};
    DocumentStore refused(never);
    EXPECT_EQ(refused.insertContact(c).code, StoreCode::NoTransaction);
    EXPECT_EQ(refused.removeOfContact(QStringLiteral("Dom"), 1).code, StoreCode::NoTransaction);
}

// Every document and contact is written through the store: no other source file inserts them.
TEST(StoreSources, NoInsertOfDocumentsOrContactsOutsideTheStore)
{
    const QDir src(QStringLiteral(KASOMIR_FIXTURES_DIR "/../../src"));
    ASSERT_TRUE(src.exists());
    const QRegularExpression insert(QStringLiteral("INSERT\\s+INTO\\s+(Documents|Contacts)\\b"),
                                    QRegularExpression::CaseInsensitiveOption);
    QStringList offenders;
    int files = 0;
    QDirIterator it(src.absolutePath(), {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        ++files;
        if (path.contains(QStringLiteral("/datastore/ledger/document_store.")))
            continue;
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
        if (insert.match(QString::fromUtf8(f.readAll())).hasMatch())
            offenders << src.relativeFilePath(path);
    }
    EXPECT_GT(files, 100);
    EXPECT_TRUE(offenders.isEmpty()) << offenders.join(u' ').toStdString();
}

} // namespace
