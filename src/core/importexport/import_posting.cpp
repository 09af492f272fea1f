#include "import_posting.h"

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
#include "datastore/sql_dialect.h"

#include <QSqlError>
#include <QSqlQuery>
#include <algorithm>

namespace ImportPosting {

namespace {

const QString kQueryTitle = QStringLiteral("Problem kwerendy");
const QString kImportTitle = QStringLiteral("Importowanie transakcji");

void queryProblem(const QString &text, const QSqlQuery &q)
{
    ShowInfoDialog(kQueryTitle, text, q.lastError().text(), q.lastQuery());
}

// The key of the profile's row that `find` finds by `findName`, else of the row `insert` adds
// with `insertName`; -1 after telling `problem` when a statement fails. `stored` receives the
// found row's second column (the name as the profile has it).
int findOrInsert(QSqlQuery &find, const QString &findName, QSqlQuery &insert, const QString &insertName,
                 const QString &problem, QString *stored = nullptr)
{
    find.bindValue(0, App().profile);
    find.bindValue(1, findName);
    if (!find.exec()) {
        queryProblem(problem, find);
        return -1;
    }
    int id = 0;
    if (find.next()) {
        id = find.value(0).toInt();
        if (stored)
            *stored = find.value(1).toString();
    } else {
        insert.bindValue(0, App().profile);
        insert.bindValue(1, insertName);
        if (!insert.exec()) {
            queryProblem(problem, insert);
            return -1;
        }
        id = insert.lastInsertId().toInt();
    }
    find.finish();
    return id;
}

// CleanName without a copy when there is nothing to remove (most names).
QString cleanName(const QString &text)
{
    for (QChar c : text)
        switch (c.unicode()) {
        case u'\'': case u'`': case u'~': case u'?': case u'/': case u'\\': case u'!': case u'#': case u'%':
        case u'&': case u'*':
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

// What the duplicate test compares besides profile and account.
struct DuplicateKey {
    QString reference;
    QString date;
    qint64 value = 0;
    QString title;
    bool operator==(const DuplicateKey &) const = default;
};
size_t qHash(const DuplicateKey &k, size_t seed = 0)
{
    return qHashMulti(seed, k.reference, k.date, k.value, k.title);
}

// A page cache large enough for the posting of a long statement, for the time of the posting.
class LargeCache {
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

bool IsInvalidPaymentDate(const QDate &date) { return !date.isValid() || date <= kDayZero; }

void ReadCategoryPresets(PaymentsTable &table, TKeywords &keywords, const Progress &progress)
{
    if (!table.isOpen())
        table.open();
    const int total = table.rowCount();
    for (int i = 0; i < total; ++i) {
        PaymentRow &row = table.row(i);
        const QString title = cleanName(row.Name.trimmed());
        const QString contact = cleanName(row.Contact.trimmed());
        QString category = cleanName(row.Category.trimmed());
        if (category.isEmpty()) {
            const QString text = QString(title + u' ' + contact).trimmed();
            if (!text.isEmpty())
                category = keywords.GetCategoryByKeyword(text, true);
        }
        if (category.isEmpty())
            category = row.Value.isNegative() ? kExpenseCategory : kIncomeCategory;
        row.Category = category.left(PaymentsTable::kTextWidth);
        if (progress)
            progress(i + 1, total);
    }
}

void ReadCategoryPresets(PaymentsTable &table, const Progress &progress)
{
    TKeywords keywords(App().profile, App().connectionName);
    ReadCategoryPresets(table, keywords, progress);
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
    ShowMessageDialog(kImportTitle,
                      QStringLiteral("Wybrane konto docelowe dla importowanych transakcji jest nieprawidłowe. Wybierz "
                                     "konto dla którego chcesz importować transakcje. Możesz importować transakcje do "
                                     "rachunków bankowych. Upewnij się że zdefiniowano co najmniej jedno konto "
                                     "bankowe."),
                      mkMessage);
    return AccountCheck::Invalid;
}

// ---- TImportPosting -----------------------------------------------------------------------------

struct TImportPosting::Statements {
    explicit Statements(const QSqlDatabase &db)
        : findContact(db), insertContact(db), findCategory(db), insertCategory(db), findDocument(db),
          insertDocument(db), updateDocument(db)
    {
        findContact.prepare(QStringLiteral("SELECT ID FROM Contacts WHERE (CWN=?) AND (CSN=?) ORDER BY ID")
                            + SqlDialect::limit(1));
        insertContact.prepare(QStringLiteral("INSERT INTO Contacts (CWN, CSN) VALUES (?, ?)"));
        // Category names are unique in a profile without regard to letter case.
        findCategory.prepare(QStringLiteral("SELECT ID, CNM FROM Categories WHERE (CWN=?) AND "
                                            "(UPPER(TRIM(CNM))=UPPER(?)) ORDER BY ID")
                             + SqlDialect::limit(1));
        insertCategory.prepare(QStringLiteral("INSERT INTO Categories (CWN, CLV, CNM, CCN) VALUES (?, 0, ?, '0')"));
        findDocument.prepare(QStringLiteral("SELECT ID FROM Documents WHERE (DWN=?) AND (DAI=?) AND (DDT=?) AND "
                                            "(DNB=?) AND (DVL=?) AND (DNM=?) ORDER BY ID")
                             + SqlDialect::limit(1));
        insertDocument.prepare(QStringLiteral("INSERT INTO Documents (DWN, DAI, DPI, DCT, DNM, DNB, DCN, DDT, DVL, "
                                              "DPD, DCF, DPT) VALUES (?, ?, 0, ?, ?, ?, ?, ?, ?, ?, 0, ?)"));
        updateDocument.prepare(QStringLiteral("UPDATE Documents SET DWN=?, DAI=?, DPI=0, DCT=?, DNM=?, DNB=?, DCN=?, "
                                              "DDT=?, DVL=?, DPD=?, DCF=0, DPT=? WHERE ID=?"));
    }
    QSqlQuery findContact, insertContact, findCategory, insertCategory, findDocument, insertDocument,
        updateDocument;

    // The account's documents of the prepared days: duplicate key -> ID.
    int duplicateAccount = 0;
    QDate firstDay, lastDay;
    QHash<DuplicateKey, int> documents;
    QHash<qint64, QString> days; // julian day -> ISO text
};

TImportPosting::TImportPosting()
    : m_sql(std::make_unique<Statements>(App().db())),
      m_keywords(std::make_unique<TKeywords>(App().profile, App().connectionName)),
      m_log(std::make_unique<LogBuffer>())
{
}

TImportPosting::~TImportPosting() = default;

bool TImportPosting::PrepareDuplicates(int accountId, const QDate &first, const QDate &last)
{
    Statements &s = *m_sql;
    s.duplicateAccount = 0;
    s.documents.clear();
    if (!first.isValid() || !last.isValid() || first > last)
        return true;
    QSqlQuery q(App().db());
    q.setForwardOnly(true);
    q.prepare(QStringLiteral("SELECT ID, DNB, DDT, DVL, DNM FROM Documents WHERE (DWN=?) AND (DAI=?) AND "
                             "(DDT BETWEEN ? AND ?) ORDER BY ID"));
    q.addBindValue(App().profile);
    q.addBindValue(accountId);
    q.addBindValue(DateToSQL(first));
    q.addBindValue(DateToSQL(last));
    if (!q.exec()) {
        queryProblem(QStringLiteral("Otworzenie kartoteki płatności dla zapisania importowanej płatności jest "
                                    "niemożliwe."),
                     q);
        return false;
    }
    while (q.next()) {
        const DuplicateKey key{q.value(1).toString(), q.value(2).toString(), q.value(3).toLongLong(),
                               q.value(4).toString()};
        if (!s.documents.contains(key))
            s.documents.insert(key, q.value(0).toInt());
    }
    s.duplicateAccount = accountId;
    s.firstDay = first;
    s.lastDay = last;
    return true;
}

int TImportPosting::contactId(const QString &name)
{
    const auto it = m_contacts.constFind(name);
    if (it != m_contacts.cend())
        return *it;
    const int id = findOrInsert(
        m_sql->findContact, name, m_sql->insertContact, name,
        QStringLiteral("Wyszukanie lub utworzenie kontaktu dla importowanej płatności jest niemożliwe."));
    if (id <= 0)
        return -1;
    m_contacts.insert(name, id);
    return id;
}

int TImportPosting::categoryId(const QString &name)
{
    const QString folded = name.trimmed().toCaseFolded();
    const auto it = m_categories.constFind(folded);
    if (it != m_categories.cend())
        return *it;
    // Found by its trimmed name; a new one keeps the name as given.
    QString stored = name;
    const int id = findOrInsert(
        m_sql->findCategory, name.trimmed(), m_sql->insertCategory, name,
        QStringLiteral("Wyszukanie lub utworzenie kategorii dla importowanej płatności jest niemożliwe."), &stored);
    if (id <= 0)
        return -1;
    m_categories.insert(folded, id);
    m_categoryNames.insert(id, stored);
    return id;
}

bool TImportPosting::AppendTransaction(int accountId, const QString &reference, const QString &counterparty,
                                       Money amount, const QString &title, const QString &category,
                                       const QDate &date)
{
    const QString ref = cleaned(reference, kReferenceWidth);
    QString contact = cleaned(counterparty, kNameWidth);
    QString categoryName = cleaned(category, kNameWidth);
    QString name = cleaned(title, kNameWidth);
    QString &day = m_sql->days[date.toJulianDay()];
    if (day.isEmpty())
        day = DateToSQL(date);
    if (m_log->active())
        m_log->add(QStringLiteral("AppendTransaction(DAI:%1,DDT:%2,DNB:%3,DNM:%4,DCN:%5,DVL:%6")
                       .arg(QString::number(accountId), day, ref, name, contact, CurrencyToSQL(amount)));
    if (name.isEmpty())
        name = kUntitled;
    if (contact.isEmpty())
        contact = kUnknownContact;
    if (categoryName.isEmpty())
        categoryName = kUnknownCategory;

    const int contactKey = contactId(contact);
    if (contactKey <= 0)
        return false;
    const int categoryKey = categoryId(categoryName);
    if (categoryKey <= 0)
        return false;

    Statements &s = *m_sql;
    const DuplicateKey key{ref, day, amount.raw(), name};
    const bool prepared = s.duplicateAccount == accountId && date >= s.firstDay && date <= s.lastDay;
    int existing = 0;
    if (prepared) {
        existing = s.documents.value(key, 0);
    } else {
        QSqlQuery &find = s.findDocument;
        find.bindValue(0, App().profile);
        find.bindValue(1, accountId);
        find.bindValue(2, day);
        find.bindValue(3, ref);
        find.bindValue(4, amount.raw());
        find.bindValue(5, name);
        if (!find.exec()) {
            queryProblem(QStringLiteral("Otworzenie kartoteki płatności dla zapisania importowanej płatności jest "
                                        "niemożliwe."),
                         find);
            return false;
        }
        if (find.next())
            existing = find.value(0).toInt();
        find.finish();
    }

    QSqlQuery &write = existing > 0 ? s.updateDocument : s.insertDocument;
    write.bindValue(0, App().profile);
    write.bindValue(1, accountId);
    write.bindValue(2, categoryKey);
    write.bindValue(3, name);
    write.bindValue(4, ref);
    write.bindValue(5, contactKey);
    write.bindValue(6, day);
    write.bindValue(7, amount.raw());
    write.bindValue(8, amount.raw()); // settled in full
    write.bindValue(9, AccountRoutines::kTransferPayment);
    if (existing > 0)
        write.bindValue(10, existing);
    if (!write.exec()) {
        queryProblem(QStringLiteral("Zapisanie importowanej płatności jest niemożliwe."), write);
        return false;
    }
    m_lastOverwrite = existing > 0;
    m_lastDocumentId = existing > 0 ? existing : write.lastInsertId().toInt();
    if (prepared && existing <= 0)
        s.documents.insert(key, m_lastDocumentId);
    return true;
}

bool TImportPosting::SaveCategoryKeywords(const QString &category, const QString &text)
{
    // The category the row was posted under, by the name it is stored with.
    QString name = cleaned(category, kNameWidth);
    if (name.isEmpty())
        name = kUnknownCategory;
    const int id = categoryId(name);
    if (id > 0)
        name = m_categoryNames.value(id, name);
    m_log->flush();
    if (id > 0 && m_keywords->SaveKeywords(text, name))
        return true;
    ShowInfoDialog(QStringLiteral("Problem zapisu"),
                   QStringLiteral("Zapisanie słów kluczowych płatności dla bieżącej kategorii jest niemożliwe."),
                   QStringLiteral("Category: ") + category + QStringLiteral(", Keywords: ") + text,
                   App().db().lastError().text());
    return false;
}

// ---- The posting loop -------------------------------------------------------------------------

PostingResult PostPayments(const PaymentsTable &table, int accountId, const PostingOptions &options)
{
    PostingResult result;
    if (CheckImportAccount(accountId) != AccountCheck::Valid) {
        result.accountRefused = true;
        return result;
    }
    QSqlDatabase db = App().db();
    const LargeCache cache(db, table.rowCount());
    QString error;
    if (!BeginWriteTransaction(db, &error)) {
        ShowInfoDialog(kQueryTitle,
                       QStringLiteral("Otworzenie kartoteki zaimportowanych płatności jest niemożliwe."), error);
        result.failed = true;
        return result;
    }
    TImportPosting posting;
    LogBuffer &log = posting.log();
    // The ticked rows' days, so the duplicate test reads the account's documents once.
    QDate first, last;
    for (const PaymentRow &row : table.rows()) {
        if (!row.Import || IsInvalidPaymentDate(row.Date))
            continue;
        if (!first.isValid() || row.Date < first)
            first = row.Date;
        if (!last.isValid() || row.Date > last)
            last = row.Date;
    }
    posting.PrepareDuplicates(accountId, first, last);

    const int total = table.rowCount();
    for (int i = 0; i < total; ++i) {
        const PaymentRow &row = table.row(i);
        const QString id = QString::number(row.ID);
        if (log.active())
            log.add(QStringLiteral("Processing payment details: boolPaymentImport=%1, strPaymentID=%2, "
                                   "dtePaymentDate=%3, strPaymentName=%4, strPaymentContact=%5, "
                                   "strPaymentCategory=%6, crnPaymentValue=%7, boolPaymentTemplate=%8")
                        .arg(BoolToText(row.Import), id,
                             row.Date.isValid() ? DateToSQL(row.Date) : QString(), row.Name, row.Contact,
                             row.Category, row.Value.toDecimalText(), BoolToText(row.Template)));
        if (row.Import) {
            if (IsInvalidPaymentDate(row.Date)) {
                log.flush();
                ShowMessageDialog(kImportTitle,
                                  QStringLiteral("Data płatności jest nieprawidłowa. Upewnij się że wszystkie "
                                                 "importowane płatności zawierają poprawne daty"),
                                  mkWarning);
                result.stoppedAtInvalidDate = true;
                break;
            }
            if (posting.AppendTransaction(accountId, id.left(PaymentsTable::kTextWidth),
                                          row.Contact.left(PaymentsTable::kTextWidth), row.Value,
                                          row.Name.left(PaymentsTable::kTextWidth),
                                          row.Category.left(PaymentsTable::kTextWidth), row.Date)) {
                ++result.posted;
                if (row.Template)
                    posting.SaveCategoryKeywords(row.Category.left(PaymentsTable::kTextWidth),
                                                 row.Name + u' ' + row.Contact);
            }
        }
        if (options.progress)
            options.progress(i + 1, total);
    }
    log.flush();
    if (!db.commit()) {
        const QString text = db.lastError().text();
        db.rollback();
        ShowInfoDialog(kQueryTitle, QStringLiteral("Zapisanie importowanych płatności jest niemożliwe."), text);
        result.failed = true;
        result.stoppedAtInvalidDate = false;
        result.posted = 0;
        return result;
    }
    if (result.stoppedAtInvalidDate)
        return result;
    result.completed = true;
    if (options.showCount)
        ShowMessageDialog(kImportTitle, QStringLiteral("Zaimportowano %1 transakcji").arg(result.posted),
                          mkInformation);
    return result;
}

} // namespace ImportPosting
