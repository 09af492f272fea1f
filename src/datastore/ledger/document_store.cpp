#include "document_store.h"

#include "common/currency_routines.h"
#include "common/date_routines.h"
#include "common/string_routines.h"
#include "datastore/database_routines.h"
#include "datastore/sql_dialect.h"
#include "datastore/transaction_guard.h"

#include <QLocale>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <new>
#include <optional>
#include <vector>

#include <sqlite3.h>

namespace Ledger
{

namespace
{

const QString kInsertSql =
    QStringLiteral("INSERT INTO Documents (DWN, DAI, DPI, DCT, DNM, DNB, DCN, DDT, DVL, DPD, "
                   "DCF, DPT, DCM) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
const QString kFindContactSql =
    QStringLiteral("SELECT ID FROM Contacts WHERE (CWN=?) AND (CSN=?) ORDER BY ID");
const QString kInsertContactSql = QStringLiteral("INSERT INTO Contacts (CWN, CSN) VALUES (?, ?)");
// The per-row trigger that keeps AccountMonths; a batch adds its totals itself.
const char kMonthTrigger[] = "trgDocumentsInsertMonth";

const QString kWriteFailed =
    QStringLiteral("Zapisanie płatności jest niemożliwe. Upewnij się że baza danych nie "
                   "została zablokowana.");
const QString kContactFailed = QStringLiteral("Wyszukanie lub utworzenie kontaktu jest niemożliwe.");

QString notNull(const QString &text)
{
    return text.isNull() ? QStringLiteral("") : text;
}

// Half to even through Money, as every money value is rounded.
double roundTo(double value, int decimals)
{
    const Money m = Money::fromDouble(value);
    return (decimals == 2 ? m.roundedToCents() : m).toDouble();
}

QList<QVariant> rowValues(const DocumentRow &r)
{
    const Money value = StoredValue(r.value, r.origin);
    const Money paid = StoredValue(r.paid, r.origin);
    return {notNull(r.profile),
            r.account,
            r.card,
            r.category,
            notNull(r.name),
            notNull(r.reference),
            r.contact,
            DateToSQL(r.date),
            value.raw(),
            paid.raw(),
            StoredFactor(r.factor, r.origin),
            notNull(r.method),
            notNull(r.comment)};
}

// The text of a column as the library hands it over in UTF-16 (valid until the next step).
QStringView columnView(sqlite3_stmt *s, int column)
{
    const auto *data = static_cast<const char16_t *>(sqlite3_column_text16(s, column));
    const int bytes = sqlite3_column_bytes16(s, column);
    return data ? QStringView(data, bytes / 2) : QStringView();
}

// The julian day of a stored DDT as SQLToDate reads it; nullopt for no date. The usual
// "YYYY-MM-DD" is read from the library's bytes without a conversion.
std::optional<qint64> storedDay(sqlite3_stmt *s, int column)
{
    const auto *t = sqlite3_column_text(s, column);
    const int n = sqlite3_column_bytes(s, column);
    auto digits = [t](int from, int count) {
        int v = 0;
        for (int i = from; i < from + count; ++i) {
            if (t[i] < '0' || t[i] > '9')
                return -1;
            v = v * 10 + (t[i] - '0');
        }
        return v;
    };
    QDate date;
    int y = -1, m = -1, d = -1;
    // The separators must be single bytes for the digits to stand where the date routine reads.
    if (t && n >= 10 && t[4] < 0x80 && t[7] < 0x80 && (y = digits(0, 4)) >= 0 && (m = digits(5, 2)) >= 0 &&
        (d = digits(8, 2)) >= 0)
        date = QDate(y, m, d);
    else
        date = SQLToDate(columnView(s, column).toString());
    if (!date.isValid())
        return std::nullopt;
    return date.toJulianDay();
}

// The duplicate test of a batch: the batch's rows chained by a hash of their key (no copies of
// their texts), the stored rows of their days looked up in it as they are read. Two rows are
// equal when group (profile, account), day, value, reference and name are; of equal rows of the
// batch only the earliest is chained, the later ones repeat it.
class BatchKeys
{
public:
    BatchKeys(std::span<const DocumentRow> rows, const std::vector<int> &rowGroup)
        : m_rows(rows), m_group(rowGroup), m_day(rows.size()), m_first(rows.size()),
          m_next(rows.size(), kNone), m_stored(rows.size(), 0)
    {
        std::size_t buckets = 16;
        while (buckets < 2 * rows.size())
            buckets *= 2;
        m_mask = buckets - 1;
        m_heads.assign(buckets, kNone);
        for (std::uint32_t i = 0; i < rows.size(); ++i) {
            const DocumentRow &row = rows[i];
            m_day[i] = row.date.toJulianDay();
            std::uint32_t &head = m_heads[bucket(rowGroup[i], m_day[i], row.value.raw())];
            m_first[i] = i;
            for (std::uint32_t j = head; j != kNone; j = m_next[j])
                if (sameKey(j, rowGroup[i], m_day[i], row.value.raw()) &&
                    QStringView(m_rows[j].reference) == QStringView(row.reference) &&
                    QStringView(m_rows[j].name) == QStringView(row.name)) {
                    m_first[i] = j;
                    break;
                }
            if (m_first[i] == i) {
                m_next[i] = head;
                head = i;
            }
        }
    }

    // The batch's row equal to a stored one is skipped (with the rows that repeat it).
    void markStored(int group, qint64 day, qint64 value, QUtf8StringView reference, QUtf8StringView name)
    {
        for (std::uint32_t j = m_heads[bucket(group, day, value)]; j != kNone; j = m_next[j])
            if (sameKey(j, group, day, value) && QAnyStringView::equal(reference, m_rows[j].reference) &&
                QAnyStringView::equal(name, m_rows[j].name)) {
                m_stored[j] = 1;
                return;
            }
    }

    // Equal to a stored row or to an earlier row of the batch.
    bool skip(std::size_t i) const { return m_first[i] != i || m_stored[i]; }

private:
    static constexpr std::uint32_t kNone = 0xffffffffu;

    std::size_t bucket(int group, qint64 day, qint64 value) const
    {
        // Values are mostly whole cents (multiples of 100) and a group has few days: all mixed.
        std::uint64_t h = std::uint64_t(value) ^ std::uint64_t(day) * 0x9e3779b97f4a7c15ull ^
                          std::uint64_t(std::uint32_t(group)) * 0xc2b2ae3d27d4eb4full;
        h = (h ^ (h >> 30)) * 0xbf58476d1ce4e5b9ull;
        h = (h ^ (h >> 27)) * 0x94d049bb133111ebull;
        return std::size_t(h ^ (h >> 31)) & m_mask;
    }
    bool sameKey(std::uint32_t j, int group, qint64 day, qint64 value) const
    {
        return m_group[j] == group && m_day[j] == day && m_rows[j].value.raw() == value;
    }

    std::span<const DocumentRow> m_rows;
    const std::vector<int> &m_group;
    std::vector<qint64> m_day;
    std::vector<std::uint32_t> m_first; // the earliest row of the batch equal to each
    std::vector<std::uint32_t> m_next;  // the next earliest row in the same bucket
    std::vector<std::uint32_t> m_heads;
    std::vector<char> m_stored; // of earliest rows: equal to a stored one
    std::size_t m_mask = 0;
};

// The text of a column in the library's own UTF-8 (valid until the next step).
QUtf8StringView columnUtf8(sqlite3_stmt *s, int column)
{
    const auto *data = reinterpret_cast<const char *>(sqlite3_column_text(s, column));
    return data ? QUtf8StringView(data, sqlite3_column_bytes(s, column)) : QUtf8StringView();
}

// The UTF-16 of a text for the library; a null text as an empty one (never NULL in the column).
const void *utf16(const QString &text)
{
    static const char16_t empty[] = u"";
    return text.isNull() ? static_cast<const void *>(empty) : static_cast<const void *>(text.utf16());
}

// A text written row after row (the profile, the method): converted once while it stays the same.
struct Repeated {
    QString text;
    QByteArray utf8;
    bool plain = false; // no surrogate halves: the library's own conversion gives these bytes
    bool set = false;
    // Whether `utf8` holds `t` as the library would store it.
    bool sameAs(const QString &t)
    {
        if (!set || t != text) {
            text = t;
            utf8 = t.toUtf8();
            plain = std::none_of(t.cbegin(), t.cend(), [](QChar c) { return c.isSurrogate(); });
            set = true;
        }
        return plain;
    }
};

// A prepared statement of the library, finalized when it goes.
class Statement
{
public:
    Statement(sqlite3 *db, const char *sql)
    {
        m_rc = sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &m_stmt, nullptr);
    }
    ~Statement() { sqlite3_finalize(m_stmt); }
    Statement(const Statement &) = delete;
    Statement &operator=(const Statement &) = delete;
    bool ok() const { return m_rc == SQLITE_OK && m_stmt; }
    sqlite3_stmt *get() const { return m_stmt; }
    void text(int i, const QString &t)
    {
        sqlite3_bind_text16(m_stmt, i, utf16(t), int(t.size() * 2), SQLITE_TRANSIENT);
    }
    void integer(int i, qint64 v) { sqlite3_bind_int64(m_stmt, i, v); }

private:
    sqlite3_stmt *m_stmt = nullptr;
    int m_rc = SQLITE_ERROR;
};

// The rows a batch writes, as a table of the library's that one INSERT … SELECT reads: a statement
// for the whole batch instead of one per row, whose own work (start, end, the key's sequence) was
// about a seventh of the posting. Read only through its pointer argument, never by name alone.
struct PendingRows {
    std::span<const DocumentRow> rows;
    const std::vector<std::size_t> *order = nullptr;
};

const char kPendingType[] = "kasomir-ledger-pending";
const char kPendingTable[] = "ledger_pending";

namespace pending
{

enum Column {
    Profile,
    Account,
    Card,
    Category,
    Name,
    Reference,
    Contact,
    Day,
    Value,
    Paid,
    Factor,
    Method,
    Comment,
    Rows
};

struct Cursor {
    sqlite3_vtab_cursor base; // first: the library sees only this
    const PendingRows *pending = nullptr;
    std::size_t at = 0;
    char day[10] = {};
    Repeated profile, method, comment;
};

int connect(sqlite3 *db, void *, int, const char *const *, sqlite3_vtab **table, char **)
{
    const int rc =
        sqlite3_declare_vtab(db, "CREATE TABLE x(profile, account, card, category, name, reference, "
                                 "contact, day, value, paid, factor, method, comment, rows HIDDEN)");
    if (rc != SQLITE_OK)
        return rc;
    *table = static_cast<sqlite3_vtab *>(sqlite3_malloc(sizeof(sqlite3_vtab)));
    if (!*table)
        return SQLITE_NOMEM;
    std::memset(*table, 0, sizeof(sqlite3_vtab));
    return SQLITE_OK;
}

int disconnect(sqlite3_vtab *table)
{
    sqlite3_free(table);
    return SQLITE_OK;
}

// Only with its rows argument (ledger_pending(?)).
int bestIndex(sqlite3_vtab *, sqlite3_index_info *info)
{
    for (int i = 0; i < info->nConstraint; ++i) {
        const auto &c = info->aConstraint[i];
        if (c.iColumn != Rows || c.op != SQLITE_INDEX_CONSTRAINT_EQ)
            continue;
        if (!c.usable)
            return SQLITE_CONSTRAINT;
        info->aConstraintUsage[i].argvIndex = 1;
        info->aConstraintUsage[i].omit = 1;
        info->estimatedCost = 1;
        return SQLITE_OK;
    }
    return SQLITE_CONSTRAINT;
}

int openCursor(sqlite3_vtab *, sqlite3_vtab_cursor **cursor)
{
    *cursor = &(new (std::nothrow) Cursor)->base;
    return *cursor ? SQLITE_OK : SQLITE_NOMEM;
}

int closeCursor(sqlite3_vtab_cursor *cursor)
{
    delete reinterpret_cast<Cursor *>(cursor);
    return SQLITE_OK;
}

int filterRows(sqlite3_vtab_cursor *cursor, int, const char *, int argc, sqlite3_value **argv)
{
    Cursor *c = reinterpret_cast<Cursor *>(cursor);
    c->pending =
        argc > 0 ? static_cast<const PendingRows *>(sqlite3_value_pointer(argv[0], kPendingType)) : nullptr;
    c->at = 0;
    return SQLITE_OK;
}

int nextRow(sqlite3_vtab_cursor *cursor)
{
    ++reinterpret_cast<Cursor *>(cursor)->at;
    return SQLITE_OK;
}

int atEnd(sqlite3_vtab_cursor *cursor)
{
    const Cursor *c = reinterpret_cast<const Cursor *>(cursor);
    return !c->pending || c->at >= c->pending->order->size();
}

void resultText(sqlite3_context *context, const QString &text)
{
    // The row outlives the statement.
    sqlite3_result_text16(context, utf16(text), int(text.size() * 2), SQLITE_STATIC);
}

// A text that stays the same row after row (the profile, the method), converted once.
void resultText(sqlite3_context *context, const QString &text, Repeated &r)
{
    if (!r.sameAs(text))
        return resultText(context, text);
    sqlite3_result_text(context, r.utf8.constData(), int(r.utf8.size()), SQLITE_STATIC);
}

int columnValue(sqlite3_vtab_cursor *cursor, sqlite3_context *context, int column)
{
    Cursor *c = reinterpret_cast<Cursor *>(cursor);
    const DocumentRow &row = c->pending->rows[(*c->pending->order)[c->at]];
    switch (column) {
    case Profile:
        resultText(context, row.profile, c->profile);
        break;
    case Account:
        sqlite3_result_int64(context, row.account);
        break;
    case Card:
        sqlite3_result_int64(context, row.card);
        break;
    case Category:
        sqlite3_result_int64(context, row.category);
        break;
    case Name:
        resultText(context, row.name);
        break;
    case Reference:
        resultText(context, row.reference);
        break;
    case Contact:
        sqlite3_result_int64(context, row.contact);
        break;
    case Day: {
        // As DateToSQL writes it.
        int y = 0, m = 0, d = 0;
        row.date.getDate(&y, &m, &d);
        if (y < 1 || y > 9999) {
            const QByteArray t = DateToSQL(row.date).toUtf8();
            sqlite3_result_text(context, t.constData(), int(t.size()), SQLITE_TRANSIENT);
            break;
        }
        char *t = c->day;
        t[0] = char('0' + y / 1000);
        t[1] = char('0' + y / 100 % 10);
        t[2] = char('0' + y / 10 % 10);
        t[3] = char('0' + y % 10);
        t[4] = '-';
        t[5] = char('0' + m / 10);
        t[6] = char('0' + m % 10);
        t[7] = '-';
        t[8] = char('0' + d / 10);
        t[9] = char('0' + d % 10);
        sqlite3_result_text(context, t, 10, SQLITE_TRANSIENT);
        break;
    }
    case Value:
        sqlite3_result_int64(context, StoredValue(row.value, row.origin).raw());
        break;
    case Paid:
        sqlite3_result_int64(context, StoredValue(row.paid, row.origin).raw());
        break;
    case Factor:
        sqlite3_result_double(context, StoredFactor(row.factor, row.origin));
        break;
    case Method:
        resultText(context, row.method, c->method);
        break;
    case Comment:
        resultText(context, row.comment, c->comment);
        break;
    default:
        sqlite3_result_null(context);
    }
    return SQLITE_OK;
}

int rowId(sqlite3_vtab_cursor *cursor, sqlite3_int64 *id)
{
    *id = sqlite3_int64(reinterpret_cast<const Cursor *>(cursor)->at);
    return SQLITE_OK;
}

// Eponymous only (no CREATE VIRTUAL TABLE), read only.
const sqlite3_module kModule = {0,          nullptr,     connect,    bestIndex, disconnect, nullptr,
                                openCursor, closeCursor, filterRows, nextRow,   atEnd,      columnValue,
                                rowId,      nullptr,     nullptr,    nullptr,   nullptr,    nullptr,
                                nullptr,    nullptr,     nullptr,    nullptr,   nullptr,    nullptr};

} // namespace pending

bool execSql(sqlite3 *db, const char *sql)
{
    return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

} // namespace

// ---- Rules --------------------------------------------------------------------------------------

Money StoredValue(Money value, DocumentOrigin origin)
{
    switch (origin) {
    case DocumentOrigin::Scheduled:
    case DocumentOrigin::OpeningBalance:
    case DocumentOrigin::Credit:
    case DocumentOrigin::Deposit:
        return value.roundedToCents();
    default:
        return value;
    }
}

int FactorDecimals(DocumentOrigin origin)
{
    return origin == DocumentOrigin::OpeningBalance || origin == DocumentOrigin::Credit ||
                   origin == DocumentOrigin::Deposit
               ? 2
               : 4;
}

double StoredFactor(double factor, DocumentOrigin origin)
{
    switch (origin) {
    case DocumentOrigin::Imported:
    case DocumentOrigin::Device:
    case DocumentOrigin::Transfer:
    case DocumentOrigin::Correction:
        return 0.0;
    case DocumentOrigin::Scheduled:
    case DocumentOrigin::OpeningBalance:
    case DocumentOrigin::Credit:
    case DocumentOrigin::Deposit:
        return roundTo(factor, FactorDecimals(origin));
    default:
        return factor;
    }
}

double FactorBySign(Money value, const std::function<double()> &buy, const std::function<double()> &sell)
{
    if (value.isNegative())
        return buy ? buy() : 0.0;
    if (value > Money())
        return sell ? sell() : 0.0;
    return 0.0;
}

DocumentRow SettledDocument(const QString &profile, int account, const QString &name, const QDate &date,
                            Money value, DocumentOrigin origin)
{
    DocumentRow row;
    row.profile = profile;
    row.account = account;
    row.name = name;
    row.date = date;
    row.value = value;
    row.paid = value;
    row.origin = origin;
    return row;
}

QString CleanContactName(const QString &name)
{
    return CleanName(name.trimmed()).left(kNameWidth).trimmed();
}

QString DocumentStore::InsertText(const DocumentRow &r)
{
    const Money value = StoredValue(r.value, r.origin);
    const Money paid = StoredValue(r.paid, r.origin);
    return QStringLiteral(
               "INSERT INTO Documents (DWN,DAI,DCT,DNM,DNB,DCN,DDT,DVL,DPD,DCF,DPT,DCM) VALUES (") +
           QuotedText(r.profile) + u',' + QString::number(r.account) + u',' + QString::number(r.category) +
           u',' + QuotedText(r.name) + u',' + QuotedText(r.reference) + u',' + QString::number(r.contact) +
           u',' + QuotedText(DateToSQL(r.date)) + u',' + CurrencyToSQL(value) + u',' + CurrencyToSQL(paid) +
           u',' + FloatToSQL(StoredFactor(r.factor, r.origin), FactorDecimals(r.origin)) + u',' +
           QuotedText(r.method) + u',' + QuotedText(r.comment) + QStringLiteral(");");
}

// ---- The store ----------------------------------------------------------------------------------

DocumentStore::DocumentStore(const TransactionGuard &transaction)
    : m_db(transaction.db()), m_ok(transaction.ok()), m_inTransaction(transaction.ok()),
      m_error(transaction.error())
{
}

DocumentStore::DocumentStore(QSqlDatabase db) : m_db(std::move(db))
{
    if (!m_db.isOpen()) {
        m_ok = false;
        m_error = QStringLiteral("Brak połączenia z bazą danych.");
    }
}

DocumentStore::~DocumentStore() = default;

StoreResult DocumentStore::refused() const
{
    StoreResult r;
    r.code = StoreCode::NoTransaction;
    r.message = m_error;
    return r;
}

StoreResult DocumentStore::exec(const QString &sql, const QList<QVariant> &values, bool needRow)
{
    if (!m_ok)
        return refused();
    StoreResult r;
    QSqlQuery q(m_db);
    bool done = q.prepare(sql);
    if (done) {
        for (const QVariant &v : values)
            q.addBindValue(v);
        done = q.exec();
    }
    if (!done) {
        r.code = StoreCode::Failed;
        r.message = kWriteFailed;
        r.engineError = q.lastError().text();
        r.statement = sql;
        return r;
    }
    if (needRow && q.numRowsAffected() < 1) {
        r.code = StoreCode::NotFound;
        r.message =
            QStringLiteral("Odnalezienie wybranej płatności jest niemożliwe. Upewnij się że płatność nie "
                           "została usunięta.");
        r.statement = sql;
        return r;
    }
    r.inserted = q.numRowsAffected();
    // Only an INSERT draws a key (on a server, asking after another statement of a session that
    // drew none fails, and spoils its transaction).
    if (sql.startsWith(QLatin1String("INSERT")))
        r.id = SqlDialect::lastInsertId(m_db, q);
    return r;
}

StoreResult DocumentStore::insert(DocumentRow &row)
{
    if (row.profile.trimmed().isEmpty() || !row.date.isValid()) {
        StoreResult r;
        r.code = StoreCode::Invalid;
        r.message = QStringLiteral("Płatność bez właściciela albo bez daty nie może zostać zapisana.");
        return r;
    }
    StoreResult r = exec(kInsertSql, rowValues(row));
    if (r.ok()) {
        row.id = r.id;
        r.inserted = 1;
    }
    return r;
}

StoreResult DocumentStore::update(const DocumentRow &row, UpdateColumns columns)
{
    QList<QVariant> values = rowValues(row);
    QString sql;
    if (columns == UpdateColumns::All) {
        sql = QStringLiteral(
            "UPDATE Documents SET DWN=?, DAI=?, DPI=?, DCT=?, DNM=?, DNB=?, DCN=?, DDT=?, DVL=?, "
            "DPD=?, DCF=?, DPT=?, DCM=? WHERE (ID=?) AND (DWN=?)");
    } else if (columns == UpdateColumns::AllButReference) {
        values.removeAt(5);
        sql = QStringLiteral(
            "UPDATE Documents SET DWN=?, DAI=?, DPI=?, DCT=?, DNM=?, DCN=?, DDT=?, DVL=?, DPD=?, "
            "DCF=?, DPT=?, DCM=? WHERE (ID=?) AND (DWN=?)");
    } else {
        values.removeLast();
        sql = QStringLiteral(
            "UPDATE Documents SET DWN=?, DAI=?, DPI=?, DCT=?, DNM=?, DNB=?, DCN=?, DDT=?, DVL=?, "
            "DPD=?, DCF=?, DPT=? WHERE (ID=?) AND (DWN=?)");
    }
    values << row.id << notNull(row.profile);
    StoreResult r = exec(sql, values, true);
    r.id = row.id;
    return r;
}

StoreResult DocumentStore::setPaid(qint64 id, bool paid)
{
    return exec(paid ? QStringLiteral("UPDATE Documents SET DPD=DVL WHERE (ID=?)")
                     : QStringLiteral("UPDATE Documents SET DPD=0 WHERE (ID=?)"),
                {id}, true);
}

StoreResult DocumentStore::setDate(qint64 id, const QString &profile, const QDate &date)
{
    if (!date.isValid()) {
        StoreResult r;
        r.code = StoreCode::Invalid;
        r.message = QStringLiteral("Data płatności jest nieprawidłowa.");
        return r;
    }
    return exec(QStringLiteral("UPDATE Documents SET DDT=? WHERE (ID=?) AND (DWN=?)"),
                {DateToSQL(date), id, profile}, true);
}

StoreResult DocumentStore::remove(qint64 id)
{
    return exec(QStringLiteral("DELETE FROM Documents WHERE ID=?"), {id});
}

StoreResult DocumentStore::removeOfReference(const QString &profile, const QString &reference,
                                             const QString &indexCondition)
{
    QString sql = QStringLiteral("DELETE FROM Documents WHERE (DWN = ?) AND (DNB = ?)");
    if (!indexCondition.isEmpty())
        sql += QStringLiteral(" AND ") + indexCondition;
    return exec(sql, {profile, reference});
}

StoreResult DocumentStore::updateDateValue(qint64 id, const QString &profile, const QDate &date, Money value,
                                           double factor, DocumentOrigin origin)
{
    if (!date.isValid()) {
        StoreResult r;
        r.code = StoreCode::Invalid;
        r.message = QStringLiteral("Płatność bez daty nie może zostać zapisana.");
        return r;
    }
    StoreResult r = exec(QStringLiteral("UPDATE Documents SET DDT=?, DVL=?, DCF=? WHERE (ID=?) AND (DWN=?)"),
                         {DateToSQL(date), StoredValue(value, origin).raw(), StoredFactor(factor, origin), id,
                          notNull(profile)},
                         true);
    r.id = id;
    return r;
}

StoreResult DocumentStore::removeOfAccount(const QString &profile, int account)
{
    return exec(QStringLiteral("DELETE FROM Documents WHERE (DWN = ?) AND (DAI = ?)"), {profile, account});
}

StoreResult DocumentStore::removeOfCard(const QString &profile, int card)
{
    return exec(QStringLiteral("DELETE FROM Documents WHERE (DWN = ?) AND (DPI = ?)"), {profile, card});
}

StoreResult DocumentStore::removeOfCategory(const QString &profile, int category)
{
    return exec(QStringLiteral("DELETE FROM Documents WHERE (DWN=?) AND (DCT=?)"), {profile, category});
}

namespace
{
QList<QVariant> contactValues(const ContactRow &c)
{
    return {notNull(c.name),    notNull(c.full1),      notNull(c.full2),    notNull(c.city),
            notNull(c.address), notNull(c.postalCode), notNull(c.phone),    notNull(c.fax),
            notNull(c.email),   notNull(c.taxNumber),  notNull(c.bankName), notNull(c.bankAccount)};
}
} // namespace

StoreResult DocumentStore::insertContact(ContactRow &row)
{
    if (row.profile.trimmed().isEmpty() || row.name.trimmed().isEmpty()) {
        StoreResult r;
        r.code = StoreCode::Invalid;
        r.message = QStringLiteral("Sprecyzowana nazwa kontrahenta jest nieprawidłowa");
        return r;
    }
    QList<QVariant> values = contactValues(row);
    values.prepend(row.profile);
    StoreResult r = exec(QStringLiteral("INSERT INTO Contacts (CWN, CSN, CF1, CF2, CCN, CAS, CPC, CPN, CFN, "
                                        "CEA, CTC, CBN, CBA) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                         values);
    if (r.ok()) {
        row.id = r.id;
        m_contacts.insert(row.profile + u'\n' + row.name, r.id);
    }
    return r;
}

StoreResult DocumentStore::updateContact(const ContactRow &row)
{
    QList<QVariant> values = contactValues(row);
    values << row.id << notNull(row.profile);
    StoreResult r =
        exec(QStringLiteral("UPDATE Contacts SET CSN=?, CF1=?, CF2=?, CCN=?, CAS=?, CPC=?, CPN=?, "
                            "CFN=?, CEA=?, CTC=?, CBN=?, CBA=? WHERE (ID=?) AND (CWN=?)"),
             values, true);
    // A remembered key of the old name would now find a row of another name.
    m_contacts.clear();
    m_contactProfiles.clear();
    r.id = row.id;
    return r;
}

StoreResult DocumentStore::removeContact(const QString &profile, qint64 id)
{
    m_contacts.clear();
    m_contactProfiles.clear();
    StoreResult r =
        exec(QStringLiteral("DELETE FROM Contacts WHERE (ID=?) AND (CWN=?)"), {id, profile}, true);
    r.id = id;
    return r;
}

StoreResult DocumentStore::removeOfContact(const QString &profile, qint64 contact)
{
    return exec(QStringLiteral("DELETE FROM Documents WHERE (DWN=?) AND (DCN=?)"), {profile, contact});
}

StoreResult DocumentStore::readContacts(const QString &profile)
{
    if (!m_ok)
        return refused();
    StoreResult r;
    if (!m_inTransaction) {
        r.code = StoreCode::NoTransaction;
        r.message = kContactFailed;
        return r;
    }
    QSqlQuery all(m_db);
    all.setForwardOnly(true);
    const QString sql = QStringLiteral("SELECT ID, CSN FROM Contacts WHERE (CWN=?) ORDER BY ID");
    if (!all.prepare(sql) || (all.addBindValue(profile), !all.exec())) {
        r.code = StoreCode::Failed;
        r.message = kContactFailed;
        r.engineError = all.lastError().text();
        r.statement = sql;
        return r;
    }
    while (all.next()) {
        const QString key = profile + u'\n' + all.value(1).toString();
        if (!m_contacts.contains(key)) // the first of equal names, as the search finds it
            m_contacts.insert(key, all.value(0).toLongLong());
    }
    m_contactProfiles.insert(profile);
    return r;
}

StoreResult DocumentStore::findOrCreateContact(const QString &profile, const QString &name,
                                               const QString &fallback)
{
    if (!m_ok)
        return refused();
    QString stored = CleanContactName(name);
    if (stored.isEmpty())
        stored = CleanContactName(fallback);
    StoreResult r;
    if (stored.isEmpty()) {
        r.code = StoreCode::Invalid;
        r.message = QStringLiteral("Sprecyzowana nazwa kontrahenta jest nieprawidłowa");
        return r;
    }
    const QString key = profile + u'\n' + stored;
    auto failed = [&](const QSqlQuery &q, const QString &sql) {
        r.code = StoreCode::Failed;
        r.message = kContactFailed;
        r.engineError = q.lastError().text();
        r.statement = sql;
        return r;
    };
    if (const auto it = m_contacts.constFind(key); it != m_contacts.cend()) {
        r.id = *it;
        return r;
    }
    bool inserted = false;
    bool found = false;
    if (!m_contactProfiles.contains(profile)) {
        QSqlQuery find(m_db);
        if (!find.prepare(kFindContactSql))
            return failed(find, kFindContactSql);
        find.addBindValue(profile);
        find.addBindValue(stored);
        if (!find.exec())
            return failed(find, kFindContactSql);
        if ((found = find.next()))
            r.id = find.value(0).toLongLong();
    }
    if (!found) {
        inserted = true;
        // Kept prepared: an import may add a name for every row.
        if (!m_insertContact) {
            m_insertContact = std::make_unique<QSqlQuery>(m_db);
            if (!m_insertContact->prepare(kInsertContactSql)) {
                const StoreResult f = failed(*m_insertContact, kInsertContactSql);
                m_insertContact.reset();
                return f;
            }
        }
        QSqlQuery &insert = *m_insertContact;
        insert.bindValue(0, profile);
        insert.bindValue(1, stored);
        if (!insert.exec())
            return failed(insert, kInsertContactSql);
        // The inserted row's own key: a search again could miss a name the column stores otherwise.
        r.id = SqlDialect::lastInsertId(m_db, insert);
    }
    if (r.id <= 0) {
        r.code = StoreCode::Failed;
        r.message = kContactFailed;
        r.statement = inserted ? kInsertContactSql : kFindContactSql;
        return r;
    }
    m_contacts.insert(key, r.id);
    return r;
}

// ---- The batch ----------------------------------------------------------------------------------

StoreResult DocumentStore::insertBatch(std::span<DocumentRow> rows, const BatchOptions &options)
{
    if (!m_ok)
        return refused();
    StoreResult result;
    for (const DocumentRow &row : rows)
        if (row.profile.trimmed().isEmpty() || !row.date.isValid()) {
            result.code = StoreCode::Invalid;
            result.message =
                QStringLiteral("Płatność bez właściciela albo bez daty nie może zostać zapisana.");
            return result;
        }
    if (rows.empty())
        return result;
    sqlite3 *handle = SqliteHandle(m_db);
    return handle ? sqliteBatch(handle, rows, options) : serverBatch(rows, options);
}

namespace
{

// The (profile, account) groups of a batch with their days, and each row's group.
// A stored row as the server's batch compares it with the rows to post.
struct RowKey {
    int group = 0; // the (profile, account) of the batch
    QString reference;
    qint64 day = 0;
    qint64 value = 0;
    QString name;
    bool operator==(const RowKey &) const = default;
};
size_t qHash(const RowKey &k, size_t seed = 0)
{
    return qHashMulti(seed, k.reference, k.day, k.value, k.name);
}

struct BatchGroup {
    QString profile;
    int account = 0;
    QDate first, last;
};
struct BatchGroups {
    std::vector<BatchGroup> groups;
    std::vector<int> rowGroup;
};

BatchGroups groupRows(std::span<const DocumentRow> rows)
{
    BatchGroups b;
    QHash<QPair<QString, int>, int> groupOf;
    b.rowGroup.resize(rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const DocumentRow &row = rows[i];
        const auto key = qMakePair(row.profile, row.account);
        auto it = groupOf.find(key);
        if (it == groupOf.end()) {
            it = groupOf.insert(key, int(b.groups.size()));
            b.groups.push_back({row.profile, row.account, row.date, row.date});
        }
        BatchGroup &g = b.groups[std::size_t(*it)];
        g.first = std::min(g.first, row.date);
        g.last = std::max(g.last, row.date);
        b.rowGroup[i] = *it;
    }
    return b;
}

// In the order of the indexes that begin with profile and day (and account): the pages they touch
// follow one another. Rows of one day keep the batch's order. Only the rows `keep` takes.
template <typename Keep>
std::vector<std::size_t> postingOrder(std::span<const DocumentRow> rows, const std::vector<int> &rowGroup,
                                      Keep keep)
{
    std::vector<std::size_t> order;
    order.reserve(rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (keep(i))
            order.push_back(i);
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        if (rows[a].date != rows[b].date)
            return rows[a].date < rows[b].date;
        return rowGroup[a] < rowGroup[b];
    });
    return order;
}

// year * 12 + month - 1 as AccountMonths.AMYM ("2024-03").
QString monthText(int ym)
{
    return QStringLiteral("%1-%2").arg(ym / 12, 4, 10, QChar(u'0')).arg(ym % 12 + 1, 2, 10, QChar(u'0'));
}

const char kStoredRowsSql[] =
    "SELECT DNB, DDT, DVL, DNM FROM Documents WHERE (DWN=?) AND (DAI=?) AND (DDT BETWEEN ? AND ?)";

// Rows of one INSERT on a server (one round trip each); the month totals go in chunks of
// kMonthChunk rows of a multi-row VALUES.
constexpr int kServerChunk = 5000;
constexpr int kMonthChunk = 500;

} // namespace

// A server: the stored rows of each (profile, account) read once, the new ones written in
// INSERTs of a chunk of rows each (one array per column), and the monthly totals added once per account and
// month while the per-row trigger stands aside for the transaction; all inside a savepoint of the batch.
StoreResult DocumentStore::serverBatch(std::span<DocumentRow> rows, const BatchOptions &options)
{
    StoreResult result;
    auto failure = [](const QSqlQuery &q, const QString &sql) {
        StoreResult r;
        r.code = StoreCode::Failed;
        r.message = kWriteFailed;
        r.engineError = q.lastError().text();
        r.statement = sql;
        return r;
    };
    const QString savepoint = QStringLiteral("SAVEPOINT ledger_batch");
    QSqlQuery sp(m_db);
    if (!sp.exec(savepoint))
        return failure(sp, savepoint);
    // A failed statement spoils the server's transaction up to the savepoint; going back to it
    // also puts back the month setting.
    auto undo = [&](const QSqlQuery &q, const QString &sql) {
        StoreResult r = failure(q, sql);
        QSqlQuery back(m_db);
        back.exec(QStringLiteral("ROLLBACK TO SAVEPOINT ledger_batch"));
        back.exec(QStringLiteral("RELEASE SAVEPOINT ledger_batch"));
        for (DocumentRow &row : rows)
            row.id = 0;
        return r;
    };

    const BatchGroups batch = groupRows(rows);
    QSet<RowKey> stored;
    if (options.skipStored) {
        const QString sql = QString::fromLatin1(kStoredRowsSql);
        QSqlQuery read(m_db);
        read.setForwardOnly(true);
        if (!read.prepare(sql))
            return undo(read, sql);
        for (std::size_t g = 0; g < batch.groups.size(); ++g) {
            const BatchGroup &group = batch.groups[g];
            read.bindValue(0, group.profile);
            read.bindValue(1, group.account);
            read.bindValue(2, DateToSQL(group.first));
            read.bindValue(3, DateToSQL(group.last));
            if (!read.exec())
                return undo(read, sql);
            while (read.next())
                stored.insert({int(g), read.value(0).toString(),
                               SQLToDate(read.value(1).toString()).toJulianDay(), read.value(2).toLongLong(),
                               read.value(3).toString()});
        }
    }

    // The rows to write, in the posting order, without the stored ones and the repeats.
    std::vector<std::size_t> pending;
    pending.reserve(rows.size());
    for (std::size_t index : postingOrder(rows, batch.rowGroup, [](std::size_t) { return true; })) {
        DocumentRow &row = rows[index];
        row.id = 0;
        if (options.skipStored) {
            RowKey key{batch.rowGroup[index], row.reference, row.date.toJulianDay(), row.value.raw(),
                       row.name};
            if (stored.contains(key)) {
                ++result.skipped;
                continue;
            }
            stored.insert(std::move(key));
        }
        pending.push_back(index);
    }
    if (pending.empty()) {
        sp.exec(QStringLiteral("RELEASE SAVEPOINT ledger_batch"));
        return result;
    }

    QString previousMonths;
    {
        QSqlQuery q(m_db);
        if (!q.exec(SqlDialect::batchMonthsQuery()) || !q.next())
            return undo(q, SqlDialect::batchMonthsQuery());
        previousMonths = q.value(0).toString();
    }
    auto setMonths = [](QSqlQuery &q, const QString &value) {
        if (!q.prepare(SqlDialect::setBatchMonths()))
            return false;
        q.addBindValue(value);
        return q.exec();
    };
    if (QSqlQuery q(m_db); !setMonths(q, QStringLiteral("on")))
        return undo(q, SqlDialect::setBatchMonths());

    // Paid totals added: (group, year * 12 + month) -> ten-thousandths.
    QHash<QPair<int, int>, qint64> months;
    const QString head = QStringLiteral("INSERT INTO Documents (DWN, DAI, DPI, DCT, DNM, DNB, DCN, DDT, DVL, "
                                        "DPD, DCF, DPT, DCM)");
    const QString sql = SqlDialect::arrayInsert(
                            head, {QStringLiteral("TEXT"), QStringLiteral("BIGINT"), QStringLiteral("BIGINT"),
                                   QStringLiteral("BIGINT"), QStringLiteral("TEXT"), QStringLiteral("TEXT"),
                                   QStringLiteral("BIGINT"), QStringLiteral("TEXT"), QStringLiteral("BIGINT"),
                                   QStringLiteral("BIGINT"), QStringLiteral("DOUBLE PRECISION"),
                                   QStringLiteral("TEXT"), QStringLiteral("TEXT")}) +
                        SqlDialect::returningId();
    QSqlQuery ins(m_db);
    if (!ins.prepare(sql))
        return undo(ins, sql);
    for (std::size_t from = 0; from < pending.size(); from += kServerChunk) {
        const int count = int(std::min<std::size_t>(kServerChunk, pending.size() - from));
        // The chunk's columns as the texts of 13 arrays, in the order of kInsertSql.
        QString columns[13];
        for (QString &c : columns) {
            c.reserve(count * 16);
            c += u'{';
        }
        for (int k = 0; k < count; ++k) {
            const DocumentRow &r = rows[pending[from + std::size_t(k)]];
            const bool first = k == 0;
            using SqlDialect::appendArrayNumber;
            using SqlDialect::appendArrayText;
            appendArrayText(columns[0], r.profile, first);
            appendArrayNumber(columns[1], QString::number(r.account), first);
            appendArrayNumber(columns[2], QString::number(r.card), first);
            appendArrayNumber(columns[3], QString::number(r.category), first);
            appendArrayText(columns[4], r.name, first);
            appendArrayText(columns[5], r.reference, first);
            appendArrayNumber(columns[6], QString::number(r.contact), first);
            appendArrayText(columns[7], DateToSQL(r.date), first);
            appendArrayNumber(columns[8], QString::number(StoredValue(r.value, r.origin).raw()), first);
            appendArrayNumber(columns[9], QString::number(StoredValue(r.paid, r.origin).raw()), first);
            // Shortest text that reads back as the same double.
            appendArrayNumber(
                columns[10],
                QString::number(StoredFactor(r.factor, r.origin), 'g', QLocale::FloatingPointShortest),
                first);
            appendArrayText(columns[11], r.method, first);
            appendArrayText(columns[12], r.comment, first);
        }
        for (int c = 0; c < 13; ++c) {
            columns[c] += u'}';
            ins.bindValue(c, columns[c]);
        }
        if (!ins.exec())
            return undo(ins, sql);
        for (int k = 0; k < count; ++k) {
            if (!ins.next())
                return undo(ins, sql);
            const std::size_t index = pending[from + std::size_t(k)];
            DocumentRow &row = rows[index];
            row.id = ins.value(0).toLongLong();
            months[qMakePair(batch.rowGroup[index], row.date.year() * 12 + row.date.month() - 1)] +=
                StoredValue(row.paid, row.origin).raw();
        }
        ins.finish();
        result.inserted += count;
    }

    // The totals, a chunk of months per statement.
    std::vector<std::pair<QPair<int, int>, qint64>> totals;
    totals.reserve(std::size_t(months.size()));
    for (auto it = months.cbegin(); it != months.cend(); ++it)
        totals.emplace_back(it.key(), it.value());
    for (std::size_t from = 0; from < totals.size(); from += kMonthChunk) {
        const int count = int(std::min<std::size_t>(kMonthChunk, totals.size() - from));
        const QString sql = SqlDialect::addToMonthTotals(count);
        QSqlQuery add(m_db);
        if (!add.prepare(sql))
            return undo(add, sql);
        int at = 0;
        for (int k = 0; k < count; ++k) {
            const auto &[key, paid] = totals[from + std::size_t(k)];
            const BatchGroup &g = batch.groups[std::size_t(key.first)];
            add.bindValue(at++, g.profile);
            add.bindValue(at++, g.account);
            add.bindValue(at++, monthText(key.second));
            add.bindValue(at++, paid);
        }
        if (!add.exec())
            return undo(add, sql);
    }
    if (QSqlQuery q(m_db); !setMonths(q, previousMonths))
        return undo(q, SqlDialect::setBatchMonths());
    if (!sp.exec(QStringLiteral("RELEASE SAVEPOINT ledger_batch")))
        return undo(sp, QStringLiteral("RELEASE SAVEPOINT ledger_batch"));
    return result;
}

StoreResult DocumentStore::sqliteBatch(sqlite3 *handle, std::span<DocumentRow> rows,
                                       const BatchOptions &options)
{
    StoreResult result;
    auto fail = [&](const char *what) {
        result.code = StoreCode::Failed;
        result.message = kWriteFailed;
        result.engineError = QString::fromUtf8(sqlite3_errmsg(handle));
        result.statement = QString::fromUtf8(what);
        return result;
    };
    // A savepoint of its own: a failure takes back the batch and nothing of the caller's work.
    if (!execSql(handle, "SAVEPOINT ledger_batch"))
        return fail("SAVEPOINT ledger_batch");
    auto undo = [&](const char *what) {
        StoreResult r = fail(what);
        execSql(handle, "ROLLBACK TO ledger_batch");
        execSql(handle, "RELEASE ledger_batch");
        for (DocumentRow &row : rows)
            row.id = 0;
        r.inserted = r.skipped = 0;
        return r;
    };

    // The (profile, account) groups of the batch with their days.
    const BatchGroups batch = groupRows(rows);
    const std::vector<BatchGroup> &groups = batch.groups;
    const std::vector<int> &rowGroup = batch.rowGroup;
    QHash<qint64, QString> days; // julian day -> ISO text
    auto dayText = [&days](const QDate &d) -> const QString & {
        QString &t = days[d.toJulianDay()];
        if (t.isEmpty())
            t = DateToSQL(d);
        return t;
    };

    // The stored rows of each group over its days, read once.
    std::optional<BatchKeys> keys;
    if (options.skipStored) {
        keys.emplace(rows, rowGroup);
        const char *sql = kStoredRowsSql;
        Statement read(handle, sql);
        if (!read.ok())
            return undo(sql);
        for (std::size_t g = 0; g < groups.size(); ++g) {
            read.text(1, groups[g].profile);
            read.integer(2, groups[g].account);
            read.text(3, dayText(groups[g].first));
            read.text(4, dayText(groups[g].last));
            int rc;
            sqlite3_stmt *s = read.get();
            while ((rc = sqlite3_step(s)) == SQLITE_ROW)
                if (const std::optional<qint64> day = storedDay(s, 1))
                    keys->markStored(int(g), *day, sqlite3_column_int64(s, 2), columnUtf8(s, 0),
                                     columnUtf8(s, 3));
            sqlite3_reset(s);
            if (rc != SQLITE_DONE)
                return undo(sql);
        }
    }

    // The per-row trigger goes for the batch (inside the savepoint: a failure brings it back);
    // when it cannot, the trigger keeps the totals and the batch adds none.
    QByteArray triggerSql;
    {
        Statement q(handle, "SELECT sql FROM sqlite_master WHERE type='trigger' AND name=?");
        if (q.ok()) {
            sqlite3_bind_text(q.get(), 1, kMonthTrigger, -1, SQLITE_STATIC);
            if (sqlite3_step(q.get()) == SQLITE_ROW)
                triggerSql = QByteArray(reinterpret_cast<const char *>(sqlite3_column_text(q.get(), 0)));
        }
    }
    const bool ownTotals =
        !triggerSql.isEmpty() &&
        execSql(handle, QByteArray(QByteArray("DROP TRIGGER ") + kMonthTrigger).constData());

    {
        const auto kept = [&](std::size_t i) {
            if (!keys || !keys->skip(i))
                return true;
            rows[i].id = 0;
            ++result.skipped;
            return false;
        };
        const std::vector<std::size_t> order = postingOrder(rows, rowGroup, kept);
        if (!order.empty()) {
            const char *sql =
                "INSERT INTO Documents (DWN, DAI, DPI, DCT, DNM, DNB, DCN, DDT, DVL, DPD, DCF, DPT, DCM) "
                "SELECT profile, account, card, category, name, reference, contact, day, value, paid, "
                "factor, method, comment FROM ledger_pending(?)";
            // The table of pending rows is registered on the connection the first time it is missing.
            std::optional<Statement> insert(std::in_place, handle, sql);
            if (!insert->ok() && sqlite3_create_module_v2(handle, kPendingTable, &pending::kModule, nullptr,
                                                          nullptr) == SQLITE_OK)
                insert.emplace(handle, sql);
            if (!insert->ok())
                return undo(sql);
            Statement &ins = *insert;
            const PendingRows pendingRows{rows, &order};
            sqlite3_bind_pointer(ins.get(), 1, const_cast<PendingRows *>(&pendingRows), kPendingType,
                                 nullptr);
            if (sqlite3_step(ins.get()) != SQLITE_DONE)
                return undo(sql);
            // The keys follow one another in the order the rows were read: the last one less the
            // count, unless another row came between (checked, as a wrong key would be worse).
            const qint64 count = qint64(order.size());
            const qint64 last = sqlite3_last_insert_rowid(handle);
            const qint64 first = last - count + 1;
            if (sqlite3_changes64(handle) != count)
                return undo(sql);
            const char *check = "SELECT COUNT(*) FROM Documents WHERE ID BETWEEN ? AND ?";
            Statement keysCheck(handle, check);
            if (!keysCheck.ok())
                return undo(check);
            keysCheck.integer(1, first);
            keysCheck.integer(2, last);
            if (sqlite3_step(keysCheck.get()) != SQLITE_ROW ||
                sqlite3_column_int64(keysCheck.get(), 0) != count)
                return undo(check);
            for (std::size_t k = 0; k < order.size(); ++k)
                rows[order[k]].id = first + qint64(k);
            result.inserted = int(count);
        }
        // Paid totals added: (group, year * 12 + month) -> ten-thousandths.
        QHash<QPair<int, int>, qint64> months;
        if (ownTotals)
            for (std::size_t index : order) {
                const DocumentRow &row = rows[index];
                months[qMakePair(rowGroup[index], row.date.year() * 12 + row.date.month() - 1)] +=
                    StoredValue(row.paid, row.origin).raw();
            }
        if (ownTotals) {
            const char *sql = "INSERT INTO AccountMonths (AMWN, AMAI, AMYM, AMPD) VALUES (?, ?, ?, ?) "
                              "ON CONFLICT (AMWN, AMAI, AMYM) DO UPDATE SET AMPD = AMPD + excluded.AMPD";
            Statement add(handle, sql);
            if (!add.ok())
                return undo(sql);
            for (auto it = months.cbegin(); it != months.cend(); ++it) {
                const BatchGroup &g = groups[std::size_t(it.key().first)];
                add.text(1, g.profile);
                add.integer(2, g.account);
                add.text(3, monthText(it.key().second));
                add.integer(4, it.value());
                if (sqlite3_step(add.get()) != SQLITE_DONE)
                    return undo(sql);
                sqlite3_reset(add.get());
            }
        }
    }
    if (ownTotals && !execSql(handle, triggerSql.constData()))
        return undo("CREATE TRIGGER trgDocumentsInsertMonth");
    if (!execSql(handle, "RELEASE ledger_batch"))
        return undo("RELEASE ledger_batch");
    return result;
}

} // namespace Ledger
