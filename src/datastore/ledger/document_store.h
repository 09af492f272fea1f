#pragma once
// DocumentStore: the one way documents and contacts are written, changed and deleted. Every area
// that books money (entry, schedules, transfers, account creation and correction, the statement
// import, Synchro, and each later one) builds DocumentRow values and hands them to the store, which
// applies the data's rules in one place: the rounding of the values by the row's origin, the
// currency factor by sign, the cleaning of contact names.
//
// The store writes inside the caller's transaction (a TransactionGuard, or a single statement on
// its own) and never shows anything: every call returns a StoreResult with a code, a Polish
// sentence, the engine's text and the statement, and the caller decides how to tell the user.
//
// insertBatch is the fast path of a large posting (a statement import): one prepared statement of
// the SQLite library reused with bound values (on a server: one INSERT per chunk of 5 000 rows,
// each column bound as one array), the stored rows of each account read once for the duplicate test, the
// monthly paid totals (AccountMonths) added once per account and month instead of by the per-row trigger, and
// all-or-nothing: a failure inside the batch leaves none of its rows.

#include "common/money.h"

#include <QDate>
#include <QHash>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <functional>
#include <memory>
#include <span>

class TransactionGuard;
struct sqlite3;

namespace Ledger
{

// Where a document comes from; it decides how its values are stored.
enum class DocumentOrigin {
    Entered,        // the document dialog and the multiple entry: four decimals
    Edited,         // the document dialog changing a document: four decimals
    Imported,       // a statement line: four decimals, factor 0
    Device,         // a handheld payment (Synchro): four decimals, factor 0
    Scheduled,      // generated from a schedule: two decimals, the factor with four
    OpeningBalance, // "Zasilenie konta" of a new account: two decimals, the factor with two
    Transfer,       // a half of a transfer between own accounts: four decimals, factor 0
    Correction,     // "Korekta salda": four decimals, factor 0
    Loan,           // both documents of a private loan: four decimals, the factor as given
    Credit,         // a credit's inflow and repayments: two decimals, the factor with two
    Deposit,        // a deposit's payment and expected inflow: two decimals, the factor with two
};

struct DocumentRow {
    qint64 id = 0; // set by insert
    QString profile;
    int account = 0;
    int card = 0;      // DPI, 0 when none
    int category = -1; // DCT
    QString name;      // DNM
    QString reference; // DNB
    int contact = -1;  // DCN
    QDate date;
    Money value;
    Money paid;
    double factor = 0; // DCF; 0 counts as 1
    QString method;    // DPT
    QString comment;   // DCM
    DocumentOrigin origin = DocumentOrigin::Entered;
};

// A document paid in full without category or contact (an opening balance, a transfer half, a
// balance correction).
DocumentRow SettledDocument(const QString &profile, int account, const QString &name, const QDate &date,
                            Money value, DocumentOrigin origin);

// Column widths of the text the store writes.
inline constexpr int kReferenceWidth = 50; // DNB
inline constexpr int kNameWidth = 255;     // DNM, Contacts.CSN

// The stored form of a value and a factor for an origin.
Money StoredValue(Money value, DocumentOrigin origin);
double StoredFactor(double factor, DocumentOrigin origin);
// Decimals of the factor in statement text for an origin (2 or 4).
int FactorDecimals(DocumentOrigin origin);
// The factor of a document by the sign of its value: the buy factor for an expense, the sell
// factor for an income, 0 for a zero value. Only the factor needed is asked for.
double FactorBySign(Money value, const std::function<double()> &buy, const std::function<double()> &sell);
// A contact name as stored: trimmed, without the characters CleanName removes, cut to the column
// width and trimmed again.
QString CleanContactName(const QString &name);

// A contact row with every column, as the contact dialog gives it (texts stored as they stand).
struct ContactRow {
    qint64 id = 0;                     // set by insertContact
    QString profile;                   // CWN
    QString name;                      // CSN
    QString full1, full2, taxNumber;   // CF1, CF2, CTC
    QString city, address, postalCode; // CCN, CAS, CPC
    QString phone, fax, email;         // CPN, CFN, CEA
    QString bankName, bankAccount;     // CBN (bank and branch joined), CBA
};

enum class StoreCode {
    Ok,
    NoTransaction, // the caller's transaction never began: nothing was written
    Failed,        // a statement failed (engineError, statement)
    NotFound,      // the row to change or delete is not there (or of another profile)
    Invalid,       // a row the store refuses (no profile, no date)
};

struct StoreResult {
    StoreCode code = StoreCode::Ok;
    QString message;     // Polish sentence for the user
    QString engineError; // the engine's text
    QString statement;   // the statement that failed
    qint64 id = 0;       // key of the inserted row or of the contact
    int inserted = 0;    // insertBatch: rows written
    int skipped = 0;     // insertBatch: rows already stored
    bool ok() const { return code == StoreCode::Ok; }
};

struct BatchOptions {
    // Rows equal to a stored document of the same profile and account (reference, date, value and
    // name) are skipped, not written again, and so are repeats inside the batch.
    bool skipStored = true;
};

enum class UpdateColumns {
    All,             // every column but ID
    AllButReference, // every column but ID and DNB (the document dialog)
    AllButComment,   // every column but ID and DCM (a payment brought in again keeps the user's note)
};

class DocumentStore
{
public:
    // The store writes on the guard's connection; when the guard is not ok() every call returns
    // NoTransaction with the guard's error.
    explicit DocumentStore(const TransactionGuard &transaction);
    // Single statements outside a transaction (each is atomic on its own).
    explicit DocumentStore(QSqlDatabase db);
    ~DocumentStore();
    DocumentStore(const DocumentStore &) = delete;
    DocumentStore &operator=(const DocumentStore &) = delete;

    // One document; row.id receives its key.
    StoreResult insert(DocumentRow &row);
    // Many documents at once, in one savepoint: all of them or none. Each written row's id is set;
    // a skipped one keeps id 0 (see BatchOptions).
    StoreResult insertBatch(std::span<DocumentRow> rows, const BatchOptions &options = {});
    // Changes the row of that key (and profile).
    StoreResult update(const DocumentRow &row, UpdateColumns columns = UpdateColumns::All);
    // The paid part: the whole value or nothing.
    StoreResult setPaid(qint64 id, bool paid);
    // Moves the profile's document to another day (the planner); NotFound for another profile's.
    StoreResult setDate(qint64 id, const QString &profile, const QDate &date);
    StoreResult remove(qint64 id);
    // Every document of the profile carrying that marker (DNB), paid or not.
    // `indexCondition`, when given, is added to the statement so that a partial index of such
    // documents answers it (it must be the index's own condition, word for word).
    StoreResult removeOfReference(const QString &profile, const QString &reference,
                                  const QString &indexCondition = QString());
    // Moves one document of the profile to another day with another value and factor (stored by the
    // origin's rules); the paid part and the other columns stay.
    StoreResult updateDateValue(qint64 id, const QString &profile, const QDate &date, Money value,
                                double factor, DocumentOrigin origin);
    // Every document of the profile on the account / card / in the category (the delete cascades).
    StoreResult removeOfAccount(const QString &profile, int account);
    StoreResult removeOfCard(const QString &profile, int card);
    StoreResult removeOfCategory(const QString &profile, int category);

    // The key of the profile's contact of that (cleaned) name, created with CWN and CSN only when
    // missing; an empty name becomes `fallback`. Names are remembered for the store's life, so a
    // batch asks the database once per distinct name. result.id is the key.
    StoreResult findOrCreateContact(const QString &profile, const QString &name,
                                    const QString &fallback = {});

    // Reads every contact name of the profile at once: findOrCreateContact then creates a name
    // not among them without asking the database first. Only for a store on a transaction (which
    // holds the write lock) that alone creates the profile's contacts until it ends, such as a
    // statement import that may bring a new name on every row; NoTransaction otherwise.
    StoreResult readContacts(const QString &profile);

    // A contact row with all its columns (no check of the name: the caller looks first); row.id
    // receives its key.
    StoreResult insertContact(ContactRow &row);
    // Every column but ID and CWN of the profile's contact row.id.
    StoreResult updateContact(const ContactRow &row);
    // The profile's contact row of that key (its documents are the caller's: removeOfContact).
    StoreResult removeContact(const QString &profile, qint64 id);
    // Every document of the profile that refers to the contact.
    StoreResult removeOfContact(const QString &profile, qint64 contact);

    // The insert as statement text with its values (for the details of an error box).
    static QString InsertText(const DocumentRow &row);

    QSqlDatabase db() const { return m_db; }

private:
    StoreResult refused() const;
    StoreResult sqliteBatch(sqlite3 *handle, std::span<DocumentRow> rows, const BatchOptions &options);
    StoreResult serverBatch(std::span<DocumentRow> rows, const BatchOptions &options);
    StoreResult exec(const QString &sql, const QList<QVariant> &values, bool needRow = false);

    QSqlDatabase m_db;
    bool m_ok = true;
    bool m_inTransaction = false; // on a guard's transaction
    QString m_error;
    QHash<QString, qint64> m_contacts; // profile + '\n' + stored name -> ID
    QSet<QString> m_contactProfiles;   // profiles whose names m_contacts holds all of
    std::unique_ptr<QSqlQuery> m_insertContact;
};

} // namespace Ledger
