#include "import_posting.h"

#include "import_summary.h"
#include "keywords.h"
#include "log_buffer.h"
#include "payments_table.h"

#include "common/currency_routines.h"
#include "common/date_routines.h"
#include "common/log_routines.h"
#include "common/message_routines.h"
#include "common/string_routines.h"
#include "core/accounts/account_routines.h"
#include "datastore/app_context.h"
#include "datastore/database_routines.h"
#include "datastore/ledger/document_store.h"
#include "datastore/sql_dialect.h"
#include "datastore/transaction_guard.h"

#include <QElapsedTimer>
#include <QSqlError>
#include <QSqlQuery>
#include <algorithm>
#include <memory>
#include <vector>

namespace ImportPosting
{

namespace
{

const QString kQueryTitle = QStringLiteral("Problem kwerendy");
const QString kImportTitle = QStringLiteral("Importowanie transakcji");

void queryProblem(const QString &text, const QSqlQuery &q)
{
    ShowInfoDialog(kQueryTitle, text, q.lastError().text(), q.lastQuery());
}

// CleanName without a copy when there is nothing to remove (most names).
QString cleanName(const QString &text)
{
    for (QChar c : text)
        switch (c.unicode()) {
        case u'\'':
        case u'`':
        case u'~':
        case u'?':
        case u'/':
        case u'\\':
        case u'!':
        case u'#':
        case u'%':
        case u'&':
        case u'*':
            return CleanName(text);
        default:
            break;
        }
    return text;
}

QString cleaned(const QString &text, int width)
{
    QString s = cleanName(text.trimmed());
    if (s.size() > width)
        s.truncate(width);
    return s;
}

// The day a date of 0 stands for.
const QDate kDayZero(1899, 12, 30);

// A page cache large enough for the posting of a long statement, for the time of the posting.
class LargeCache
{
public:
    LargeCache(QSqlDatabase db, int rows) : m_db(std::move(db))
    {
        const QString read = SqlDialect::cacheSizeQuery(m_db);
        if (read.isEmpty() || rows < 1000)
            return;
        QSqlQuery q(m_db);
        if (!q.exec(read) || !q.next())
            return;
        m_previous = q.value(0).toString();
        // About 1 kB of pages per row, at most 96 MB.
        const qint64 kilobytes = std::min<qint64>(qint64(rows), 96 * 1024);
        q.exec(SqlDialect::cacheSize(m_db, kilobytes));
    }
    ~LargeCache()
    {
        if (m_previous.isEmpty())
            return;
        QSqlQuery q(m_db);
        q.exec(QStringLiteral("PRAGMA cache_size=") + m_previous);
    }

private:
    QSqlDatabase m_db;
    QString m_previous;
};

} // namespace

bool IsInvalidPaymentDate(const QDate &date)
{
    return !date.isValid() || date <= kDayZero;
}

void ReadCategoryPresets(PaymentsTable &table, TKeywords &keywords, const Progress &progress, bool rowLog)
{
    QElapsedTimer timer;
    timer.start();
    if (!table.isOpen())
        table.open();
    keywords.setTextLog(rowLog);
    int proposed = 0;
    const int total = table.rowCount();
    for (int i = 0; i < total; ++i) {
        PaymentRow &row = table.row(i);
        const QString title = cleanName(row.Name.trimmed());
        const QString contact = cleanName(row.Contact.trimmed());
        QString category = cleanName(row.Category.trimmed());
        if (category.isEmpty()) {
            // One of them alone needs no new text (nor a copy when there is nothing to trim).
            const QString text = (contact.isEmpty() ? title
                                  : title.isEmpty() ? contact
                                                    : QString(title + u' ' + contact))
                                     .trimmed();
            if (!text.isEmpty())
                category = keywords.GetCategoryByKeyword(text, true);
            proposed += !category.isEmpty();
        }
        if (category.isEmpty())
            category = row.Value.isNegative() ? kExpenseCategory : kIncomeCategory;
        row.Category = category.left(PaymentsTable::kTextWidth);
        if (progress)
            progress(i + 1, total);
    }
    keywords.setTextLog(true);
    WriteLog(QStringLiteral("ImportPosting.ReadCategoryPresets: rows %1, proposed by keywords %2, %3 ms")
                 .arg(total)
                 .arg(proposed)
                 .arg(timer.elapsed()));
}

void ReadCategoryPresets(PaymentsTable &table, const Progress &progress, bool rowLog)
{
    TKeywords keywords(App().profile, App().connectionName);
    ReadCategoryPresets(table, keywords, progress, rowLog);
}

AccountCheck CheckImportAccount(int accountId)
{
    QSqlQuery q(App().db());
    q.prepare(QStringLiteral("SELECT ID, AWN, ANS FROM Accounts WHERE (ID=?) AND (AWN=?) AND (ATI=?)"));
    q.addBindValue(accountId);
    q.addBindValue(App().profile);
    q.addBindValue(int(AccountRoutines::akBankAccount));
    if (!q.exec()) {
        queryProblem(QStringLiteral("Odnalezienie wybranego rachunku jest niemożliwe."), q);
        return AccountCheck::Failed;
    }
    if (accountId > 0 && q.next())
        return AccountCheck::Valid;
    ShowMessageDialog(
        kImportTitle,
        QStringLiteral("Wybrane konto docelowe dla importowanych transakcji jest nieprawidłowe. Wybierz "
                       "konto dla którego chcesz importować transakcje. Możesz importować transakcje do "
                       "rachunków bankowych. Upewnij się że zdefiniowano co najmniej jedno konto "
                       "bankowe."),
        mkMessage);
    return AccountCheck::Invalid;
}

// ---- The posting -------------------------------------------------------------------------------

namespace
{

// Contacts and categories of one posting, each distinct name looked up (or created) once.
class PostingNames
{
public:
    PostingNames(QSqlDatabase db, Ledger::DocumentStore &store)
        : m_db(db), m_store(store), m_find(db), m_insert(db)
    {
        // Category names are unique in a profile without regard to letter case.
        m_find.prepare(
            QStringLiteral("SELECT ID, CNM FROM Categories WHERE (CWN=?) AND (UPPER(TRIM(CNM))=UPPER(?)) "
                           "ORDER BY ID") +
            SqlDialect::limit(1));
        m_insert.prepare(QStringLiteral("INSERT INTO Categories (CWN, CLV, CNM, CCN) VALUES (?, 0, ?, '0')"));
    }

    // The key of the contact the row's counterparty text stands for; -1 after a reported failure.
    int contact(const QString &text)
    {
        if (const auto it = m_contacts.constFind(text); it != m_contacts.cend())
            return *it;
        const Ledger::StoreResult r = m_store.findOrCreateContact(App().profile, text, kUnknownContact);
        if (!r.ok()) {
            ShowInfoDialog(
                kQueryTitle,
                QStringLiteral("Wyszukanie lub utworzenie kontaktu dla importowanej płatności jest "
                               "niemożliwe."),
                r.engineError.isEmpty() ? r.message : r.engineError, r.statement);
            return -1;
        }
        m_contacts.insert(text, int(r.id));
        return int(r.id);
    }

    // The key of the category of that (cleaned) name, created at the top level when missing.
    int category(const QString &name)
    {
        // Most rows name one of a few categories in the same spelling.
        if (const auto it = m_spelled.constFind(name); it != m_spelled.cend())
            return *it;
        const int id = resolveCategory(name);
        if (id > 0)
            m_spelled.insert(name, id);
        return id;
    }
    QString categoryName(int id) const { return m_categoryNames.value(id); }

private:
    int resolveCategory(const QString &name)
    {
        const QString folded = name.trimmed().toCaseFolded();
        if (const auto it = m_categories.constFind(folded); it != m_categories.cend())
            return *it;
        m_find.bindValue(0, App().profile);
        m_find.bindValue(1, name.trimmed());
        if (!m_find.exec())
            return failed(m_find);
        int id = 0;
        QString stored = name;
        if (m_find.next()) {
            id = m_find.value(0).toInt();
            stored = m_find.value(1).toString();
        } else {
            m_insert.bindValue(0, App().profile);
            m_insert.bindValue(1, name);
            if (!m_insert.exec())
                return failed(m_insert);
            id = int(SqlDialect::lastInsertId(m_db, m_insert));
        }
        m_find.finish();
        if (id <= 0)
            return failed(m_find);
        m_categories.insert(folded, id);
        m_categoryNames.insert(id, stored);
        return id;
    }

    int failed(const QSqlQuery &q)
    {
        queryProblem(
            QStringLiteral("Wyszukanie lub utworzenie kategorii dla importowanej płatności jest niemożliwe."),
            q);
        return -1;
    }

    QSqlDatabase m_db;
    Ledger::DocumentStore &m_store;
    QSqlQuery m_find, m_insert;
    QHash<QString, int> m_contacts;   // counterparty as read -> ID
    QHash<QString, int> m_categories; // folded name -> ID
    QHash<QString, int> m_spelled;    // name as the rows give it -> ID
    QHash<int, QString> m_categoryNames;
};

QString rowLogLine(const PaymentRow &row)
{
    return QStringLiteral(
               "Processing payment details: boolPaymentImport=%1, strPaymentID=%2, dtePaymentDate=%3, "
               "strPaymentName=%4, strPaymentContact=%5, strPaymentCategory=%6, crnPaymentValue=%7, "
               "boolPaymentTemplate=%8")
        .arg(BoolToText(row.Import), QString::number(row.ID),
             row.Date.isValid() ? DateToSQL(row.Date) : QString(), row.Name, row.Contact, row.Category,
             row.Value.toDecimalText(), BoolToText(row.Template));
}

void logSummary(int accountId, int read, int ticked, const PostingResult &r, qint64 ms, const QString &end)
{
    WriteLog(
        QStringLiteral("ImportPosting.PostPayments(DAI:%1): rows read %2, ticked %3, posted %4, skipped %5, "
                       "%6 ms%7")
            .arg(accountId)
            .arg(read)
            .arg(ticked)
            .arg(r.posted)
            .arg(r.skippedStored)
            .arg(ms)
            .arg(end.isEmpty() ? QString() : QStringLiteral(", ") + end));
}

} // namespace

PostingResult PostPayments(const PaymentsTable &table, int accountId, const PostingOptions &options)
{
    QElapsedTimer timer;
    timer.start();
    PostingResult result;
    if (CheckImportAccount(accountId) != AccountCheck::Valid) {
        result.accountRefused = true;
        return result;
    }
    const int total = table.rowCount();
    LogBuffer log;
    const bool rowLog = options.rowLog && log.active();

    // Every ticked row is read and checked before anything is written: a bad one posts nothing.
    int ticked = 0;
    for (const PaymentRow &row : table.rows()) {
        if (!row.Import)
            continue;
        if (IsInvalidPaymentDate(row.Date)) {
            if (rowLog)
                log.add(rowLogLine(row));
            log.flush();
            ShowMessageDialog(kImportTitle,
                              QStringLiteral("Data płatności jest nieprawidłowa. Upewnij się że wszystkie "
                                             "importowane płatności zawierają poprawne daty"),
                              mkWarning);
            result.stoppedAtInvalidDate = true;
            logSummary(accountId, total, ticked, result, timer.elapsed(),
                       QStringLiteral("stopped at the invalid date of row ") + QString::number(row.ID));
            return result;
        }
        ++ticked;
    }

    QSqlDatabase db = App().db();
    const LargeCache cache(db, ticked);
    TransactionGuard tx(db);
    if (!tx.ok()) {
        ShowInfoDialog(kQueryTitle,
                       QStringLiteral("Otworzenie kartoteki zaimportowanych płatności jest niemożliwe."),
                       tx.error());
        result.failed = true;
        return result;
    }
    Ledger::DocumentStore store(tx);
    // A statement may bring a new counterparty on every row: the profile's names are read once.
    if (const Ledger::StoreResult read = store.readContacts(App().profile); !read.ok()) {
        ShowInfoDialog(kQueryTitle, read.message, read.engineError, read.statement);
        result.failed = true;
        return result;
    }
    PostingNames names(db, store);
    std::vector<Ledger::DocumentRow> documents;
    documents.reserve(std::size_t(ticked));
    std::vector<int> source; // the table row of each document
    source.reserve(std::size_t(ticked));
    QHash<qint64, QDate> days;
    for (int i = 0; i < total; ++i) {
        const PaymentRow &row = table.row(i);
        if (rowLog)
            log.add(rowLogLine(row));
        if (!row.Import)
            continue;
        Ledger::DocumentRow d;
        d.profile = App().profile;
        d.account = accountId;
        d.reference = cleaned(QString::number(row.ID), kReferenceWidth);
        d.name = cleaned(row.Name.left(PaymentsTable::kTextWidth), kNameWidth);
        if (d.name.isEmpty())
            d.name = kUntitled;
        QString category = cleaned(row.Category.left(PaymentsTable::kTextWidth), kNameWidth);
        if (category.isEmpty())
            category = kUnknownCategory;
        d.contact = names.contact(row.Contact.left(PaymentsTable::kTextWidth));
        d.category = d.contact > 0 ? names.category(category) : -1;
        if (d.contact <= 0 || d.category <= 0) {
            log.flush();
            result.failed = true;
            logSummary(accountId, total, ticked, result, timer.elapsed(),
                       QStringLiteral("failed, nothing posted"));
            return result; // the guard takes back the contacts and categories created so far
        }
        d.date = row.Date;
        d.value = row.Value;
        d.paid = row.Value; // settled in full
        d.method = AccountRoutines::kTransferPayment;
        d.origin = Ledger::DocumentOrigin::Imported;
        documents.push_back(std::move(d));
        source.push_back(i);
        if (options.progress)
            options.progress(i + 1, total);
    }
    log.flush();

    const Ledger::StoreResult batch = store.insertBatch(documents);
    if (!batch.ok()) {
        ShowInfoDialog(kQueryTitle, QStringLiteral("Zapisanie importowanej płatności jest niemożliwe."),
                       batch.engineError.isEmpty() ? batch.message : batch.engineError, batch.statement);
        result.failed = true;
        logSummary(accountId, total, ticked, result, timer.elapsed(),
                   QStringLiteral("failed, nothing posted"));
        return result;
    }

    // Learning: the words of every ticked row marked "Naucz", posted now or stored before.
    std::unique_ptr<TKeywords> keywords;
    for (std::size_t k = 0; k < documents.size(); ++k) {
        const PaymentRow &row = table.row(source[k]);
        if (!row.Template)
            continue;
        if (!keywords)
            keywords = std::make_unique<TKeywords>(App().profile, App().connectionName);
        const QString name = names.categoryName(documents[k].category);
        if (!keywords->SaveKeywords(row.Name + u' ' + row.Contact, name))
            ShowInfoDialog(
                QStringLiteral("Problem zapisu"),
                QStringLiteral("Zapisanie słów kluczowych płatności dla bieżącej kategorii jest niemożliwe."),
                QStringLiteral("Category: ") + row.Category.left(PaymentsTable::kTextWidth) +
                    QStringLiteral(", Keywords: ") + row.Name + u' ' + row.Contact,
                db.lastError().text());
    }

    if (!tx.commit()) {
        ShowInfoDialog(kQueryTitle, QStringLiteral("Zapisanie importowanych płatności jest niemożliwe."),
                       tx.error());
        result.failed = true;
        logSummary(accountId, total, ticked, result, timer.elapsed(),
                   QStringLiteral("commit failed, nothing posted"));
        return result;
    }
    result.posted = batch.inserted;
    result.skippedStored = batch.skipped;
    result.completed = true;
    result.message = ImportSummaryText(result.posted, result.skippedStored, options.skippedBad);
    logSummary(accountId, total, ticked, result, timer.elapsed(), QString());
    if (options.showCount)
        ShowMessageDialog(kImportTitle, result.message, mkInformation);
    return result;
}

} // namespace ImportPosting
