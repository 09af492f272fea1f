#include "document_routines.h"

#include "document_seams.h"

#include "common/codepage.h"
#include "common/currency_routines.h"
#include "common/date_routines.h"
#include "common/list_item_routines.h"
#include "common/log_routines.h"
#include "common/message_routines.h"
#include "core/shell/shell_context.h"
#include "datastore/app_context.h"
#include "datastore/ledger/document_store.h"
#include "datastore/transaction_guard.h"

#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QVariant>
#include <memory>

namespace DocumentRoutines
{

namespace
{

const QString kCreateTitle = QStringLiteral("Tworzenie płatności");
const QString kQueryTitle = QStringLiteral("Problem kwerendy");
const QString kSaveTitle = QStringLiteral("Problem zapisywania");
const QString kCardMethod = QStringLiteral("Płatność kartą");
const QString kTransferMethod = QStringLiteral("Płatność przelewem");
const QString kMore = QStringLiteral(" (kolejna)");
// The first try with the name as given, then ten with " (kolejna)" appended once more each time.
constexpr int kNameTries = 11;

// Names stored through the dialogs carry no apostrophe; lookups drop it as the SQL writers do.
QString withoutApostrophes(const QString &text)
{
    QString t = text;
    t.remove(u'\'');
    return t;
}

QString isoDate(const QDate &date)
{
    return date.toString(Qt::ISODate);
}

bool sameMethod(const QString &a, const QString &b)
{
    return a.toUpper() == b.toUpper();
}

void logCreate(const QString &text)
{
    WriteLog(QStringLiteral("DocumentRoutines.CreateDocument") + text);
}

bool refuseCreate(const QString &message, bool withPolishMarks = true)
{
    logCreate(QStringLiteral(": ") + message);
    ShowInfoDialog(kCreateTitle, message,
                   withPolishMarks ? QStringLiteral("Utworzenie płatności nie jest możliwe.")
                                   : QStringLiteral("Utworzenie płatności nie jest mozliwe"),
                   QStringLiteral("Tworzenie płatności zostało anulowane."));
    return false;
}

QString errorText(const QSqlQuery &query)
{
    return query.lastError().text();
}

bool isFourteenDigits(const QString &text)
{
    if (text.size() != 14)
        return false;
    for (QChar c : text)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

Money moneyAt(const QSqlQuery &query, int column)
{
    return Money::fromRaw(query.value(column).toLongLong());
}

QString groupedDigits(const QString &digits, const QString &separator)
{
    if (separator.isEmpty() || digits.size() <= 3)
        return digits;
    QString out;
    const int n = int(digits.size());
    for (int i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0)
            out += separator;
        out += digits.at(i);
    }
    return out;
}

} // namespace

// ---- States -------------------------------------------------------------------------------------

bool IsDocumentIncome(Money value)
{
    return value > Money();
}

bool IsDocumentExpense(Money value)
{
    return value < Money();
}

bool IsDocumentPaid(Money value, Money paid)
{
    return paid == value;
}

bool IsDocumentUnpaid(Money value, Money paid)
{
    return (value < Money() && value < paid) || (value > Money() && value > paid);
}

bool IsDocumentOverdue(Money value, Money paid, const QDate &date, const QDate &today)
{
    return IsDocumentUnpaid(value, paid) && date < today;
}

bool IsDocumentToday(Money value, Money paid, const QDate &date, const QDate &today)
{
    return IsDocumentUnpaid(value, paid) && date == today;
}

bool IsDocumentUpcoming(Money value, Money paid, const QDate &date, const QDate &today)
{
    return IsDocumentUnpaid(value, paid) && date > today;
}

DocumentState GetDocumentState(Money value, Money paid, const QDate &date, const QDate &today)
{
    if (!IsDocumentUnpaid(value, paid))
        return DocumentState::Paid;
    if (date < today)
        return DocumentState::Overdue;
    if (date == today)
        return DocumentState::Today;
    return DocumentState::Upcoming;
}

Money DocumentBaseValue(Money value, double factor)
{
    if (factor == 0.0)
        return value;
    return value * factor;
}

// ---- List items ---------------------------------------------------------------------------------

QString DocumentItemKey(int id)
{
    return QStringLiteral("<:") + QString::number(id) + QStringLiteral(":>");
}

int ItemDocumentID(const QString &item)
{
    return ListItemID(item);
}

QString DocumentItemText(const DocumentRecord &d)
{
    const bool unpaid = IsDocumentUnpaid(d.value, d.paid);
    const QString u = unpaid ? QStringLiteral("<u>") : QString();
    const QString uEnd = unpaid ? QStringLiteral("</u>") : QString();
    const int picture = unpaid ? 1 : 0;

    QString item = DocumentItemKey(d.id);
    item += QStringLiteral("<p align=\"left\"><img src=\"idx:") + QString::number(picture) +
            QStringLiteral("\" align=\"middle\"> ") + u + QStringLiteral("<b>") + d.name.toHtmlEscaped() +
            QStringLiteral("</b>") + uEnd + QStringLiteral("</p>");
    item += QStringLiteral("<p align=\"left\"> ") + u + d.method.toHtmlEscaped() +
            (d.value < Money() ? QStringLiteral(" do ") : QStringLiteral(" od ")) +
            d.contact.toHtmlEscaped() + QStringLiteral(" dnia ") + isoDate(d.date) + uEnd +
            QStringLiteral("</p>");
    if (!d.comment.isEmpty())
        item += QStringLiteral("<p align=\"left\"> ") + d.comment.toHtmlEscaped() + QStringLiteral("</p>");
    item += QStringLiteral("<p align=\"right\">") + u + QStringLiteral("Wartość: <b>") +
            CurrencyToText(d.value, d.currency).toHtmlEscaped() + QStringLiteral("</b>") + uEnd +
            QStringLiteral("  </p>");
    return item;
}

QString ClosingItemText(bool anyListed)
{
    QString item = DocumentItemKey(-1) + QStringLiteral("<p align=\"center\"></p>");
    if (anyListed) {
        item +=
            QStringLiteral("<p align=\"center\">Możesz <a href=\"document-create\">wprowadzić</a> kolejną "
                           "płatność albo <a href=\"document-import\">wczytać</a> z wyciągu bankowego.</p>");
    } else {
        item +=
            QStringLiteral("<p align=\"center\"><b>Kategoria nie zawiera żadnych płatności</b></p>"
                           "<p align=\"center\">Możesz <a href=\"document-create\">wprowadzić</a> nową "
                           "płatność albo <a href=\"document-import\">wczytać</a> z wyciągu bankowego.</p>");
    }
    item += QStringLiteral("<p align=\"center\"></p>");
    return item;
}

// ---- Creation -----------------------------------------------------------------------------------

bool CreateDocument(const QString &strManager, const QString &strContact, const QString &strCategory,
                    const QDate &dteDocument, int intAccount, int intPaycard, const QString &strMethod,
                    const QString &strDocument, Money crnValue, Money crnPaid, bool blnApplyCharges,
                    const QString &strComment, int *newId)
{
    if (newId)
        *newId = -1;
    logCreate(QStringLiteral("(strManager=") + strManager + QStringLiteral(", strContact=") + strContact +
              QStringLiteral(", strCategory=") + strCategory + QStringLiteral(", dteDocument=") +
              isoDate(dteDocument) + QStringLiteral(", intAccount=") + QString::number(intAccount) +
              QStringLiteral(", intPaycard=") + QString::number(intPaycard) + QStringLiteral(", strMethod=") +
              strMethod + QStringLiteral(", strDocument=") + strDocument + QStringLiteral(", crnValue=") +
              crnValue.toDecimalText() + QStringLiteral(", crnPaid=") + crnPaid.toDecimalText() +
              QStringLiteral(", blnApplyCharges=") +
              (blnApplyCharges ? QStringLiteral("True") : QStringLiteral("False")) +
              QStringLiteral(", strComment=") + strComment + u')');

    // 1-5: the plain arguments.
    logCreate(QStringLiteral(": checking the arguments"));
    if (strManager.trimmed().isEmpty())
        return refuseCreate(QStringLiteral("Sprecyzowana nazwa właściciela jest nieprawidłowa"), false);
    if (strDocument.trimmed().isEmpty())
        return refuseCreate(QStringLiteral("Sprecyzowana nazwa płatności jest nieprawidłowa"), false);
    if (!dteDocument.isValid())
        return refuseCreate(QStringLiteral("Sprecyzowana data jest nieprawidłowa."));
    if (intAccount <= 0)
        return refuseCreate(QStringLiteral("Sprecyzowane konto płatności jest nieprawidłowe."));
    // Every other comparison of method texts ignores letter case; so does this one.
    if (sameMethod(strMethod, kCardMethod) && intPaycard <= 0)
        return refuseCreate(QStringLiteral("Sprecyzowana karta płatności jest nieprawidłowa."));

    QSqlDatabase db = App().db();

    // 6: the contact, created when missing.
    if (strContact.trimmed().isEmpty())
        return refuseCreate(QStringLiteral("Sprecyzowana nazwa kontrahenta jest nieprawidłowa"), false);
    // Steps 6-10 under one write lock: the free name found in 10 is still free when the row is
    // written, also with a second window or machine storing the same payment, and a refusal after
    // the contact was created leaves no contact behind.
    TransactionGuard transaction(db);
    if (!transaction.ok()) {
        ShowInfoDialog(kCreateTitle, transaction.message(), transaction.details());
        return false;
    }
    Ledger::DocumentStore store(transaction);
    logCreate(QStringLiteral(": looking up the contact ") + Ledger::CleanContactName(strContact));
    const Ledger::StoreResult contact = store.findOrCreateContact(strManager, strContact);
    if (contact.code == Ledger::StoreCode::Invalid)
        return refuseCreate(QStringLiteral("Sprecyzowana nazwa kontrahenta jest nieprawidłowa"), false);
    if (!contact.ok()) {
        logCreate(QStringLiteral(": contact query failed: ") + contact.engineError);
        ShowInfoDialog(kQueryTitle, QStringLiteral("Wystąpił problem wykonywania kwerendy"),
                       QStringLiteral("Odczytanie kartoteki podmiotów jest niemożliwe. Upewnij się że baza "
                                      "danych nie została zablokowana. ") +
                           contact.engineError,
                       contact.statement);
        return false;
    }
    const int contactId = int(contact.id);

    // 7: the category, never created here.
    QString categoryName = strCategory;
    if (categoryName.trimmed().isEmpty())
        categoryName = crnValue > Money() ? QStringLiteral("Dochody") : QStringLiteral("Wydatki");
    categoryName = withoutApostrophes(categoryName);
    logCreate(QStringLiteral(": looking up the category ") + categoryName);
    int categoryId = -1;
    {
        QSqlQuery q(db);
        const QString sql = QStringLiteral("SELECT ID,CWN,CNM FROM Categories WHERE (CWN=?) AND (CNM=?)");
        q.prepare(sql);
        q.addBindValue(strManager);
        q.addBindValue(categoryName);
        const bool ok = q.exec();
        if (ok && q.next())
            categoryId = q.value(0).toInt();
        if (categoryId < 0) {
            logCreate(QStringLiteral(": the category is missing ") + (ok ? QString() : errorText(q)));
            ShowInfoDialog(
                kQueryTitle, QStringLiteral("Wystąpił problem wykonywania kwerendy"),
                QStringLiteral("CreateDocument:Odczytanie kartoteki kategorii jest niemożliwe. Upewnij "
                               "się że baza danych nie została zablokowana.") +
                    (ok ? QString() : u' ' + errorText(q)),
                sql);
            return false;
        }
    }

    // 8: the currency factor of the account.
    const double factor = Ledger::FactorBySign(
        crnValue, [&] { return DocumentSeams::BuyFactor()(intAccount); },
        [&] { return DocumentSeams::SellFactor()(intAccount); });
    logCreate(QStringLiteral(": currency factor ") + QString::number(factor, 'f', 4));

    // 9: bank charges.
    Money paid = crnPaid;
    QDate date = dteDocument;
    if (blnApplyCharges && !paid.isZero()) {
        if (sameMethod(strMethod, kTransferMethod)) {
            const Money charge =
                DocumentSeams::TransferCharge()(QStringLiteral("C"), intAccount, contactId, crnValue);
            paid -= charge;
            logCreate(QStringLiteral(": transfer charge ") + charge.toDecimalText());
        } else if (sameMethod(strMethod, kCardMethod)) {
            const Money charge = DocumentSeams::CardCharge()(intPaycard, date, crnValue);
            paid -= charge;
            logCreate(QStringLiteral(": card charge ") + charge.toDecimalText() + QStringLiteral(", date ") +
                      isoDate(date));
        }
    }

    // 10: a name free on that day, then the row.
    QString name = strDocument;
    for (int attempt = 1; attempt <= kNameTries; ++attempt) {
        logCreate(QStringLiteral(": checking the name ") + name);
        QSqlQuery q(db);
        q.prepare(QStringLiteral("SELECT ID FROM Documents WHERE (DWN=?) AND (DNM=?) AND (DDT=?)"));
        q.addBindValue(strManager);
        q.addBindValue(name);
        q.addBindValue(isoDate(date));
        if (!q.exec()) {
            logCreate(QStringLiteral(": the duplicate query failed: ") + errorText(q));
            ShowInfoDialog(
                kCreateTitle,
                QStringLiteral("Otworzenie kartoteki płatności dla zapisywania płatności jest niemożliwe."),
                errorText(q));
            return false;
        }
        if (q.next()) {
            name += kMore;
            continue;
        }
        Ledger::DocumentRow row;
        row.profile = strManager;
        row.account = intAccount;
        row.card = intPaycard;
        row.category = categoryId;
        row.name = name;
        row.contact = contactId;
        row.method = strMethod;
        row.date = date;
        row.value = crnValue;
        row.paid = paid;
        row.factor = factor;
        row.comment = strComment;
        row.origin = Ledger::DocumentOrigin::Entered;
        const Ledger::StoreResult written = store.insert(row);
        if (!written.ok()) {
            logCreate(QStringLiteral(": posting failed: ") + written.engineError);
            ShowInfoDialog(kCreateTitle, QStringLiteral("Zapisanie płatności jest niemożliwe."),
                           written.engineError);
            return false;
        }
        if (!transaction.commit()) {
            logCreate(QStringLiteral(": commit failed: ") + transaction.details());
            ShowInfoDialog(kCreateTitle, QStringLiteral("Zapisanie płatności jest niemożliwe."),
                           transaction.error());
            return false;
        }
        if (newId)
            *newId = int(row.id);
        logCreate(QStringLiteral(": appended ") + name);
        return true;
    }
    logCreate(QStringLiteral(": the name is taken that day"));
    ShowInfoDialog(kCreateTitle,
                   QStringLiteral("Utworzenie płatności jest niemożliwe. Płatność o tym tytule tego dnia już "
                                  "istnieje. Zmień nazwę płatności i spróbuj ponownie."),
                   QStringLiteral("Utworzenie płatności nie jest możliwe."),
                   QStringLiteral("Tworzenie płatności zostało anulowane."));
    return false;
}

// ---- Deletion and paid mark ---------------------------------------------------------------------

bool DeleteDocument(int id)
{
    QSqlDatabase db = App().db();
    QSqlQuery q(db);
    const QString readSql = QStringLiteral("SELECT ID,DWN,DDT,DNB,DCT,DCN,DVL FROM Documents WHERE (ID=?)");
    q.prepare(readSql);
    q.addBindValue(id);
    if (!q.exec()) {
        ShowInfoDialog(kQueryTitle, QStringLiteral("Odnalezienie usuwanej płatności jest niemożliwe."),
                       errorText(q), readSql);
        return false;
    }
    QList<int> ids{id};
    if (q.next()) {
        const QString profile = q.value(1).toString();
        const QString date = q.value(2).toString();
        const QString number = q.value(3).toString();
        const int category = q.value(4).toInt();
        const int contact = q.value(5).toInt();
        const qint64 value = q.value(6).toLongLong();
        // Only a transfer half has a partner: the other half of the same stamp, the opposite sign first.
        if (isFourteenDigits(number) && category == -1 && contact == -1) {
            QSqlQuery other(db);
            other.prepare(QStringLiteral(
                "SELECT ID FROM Documents WHERE (DWN=?) AND (DDT=?) AND (DNB=?) AND (DCT=-1) AND (DCN=-1) "
                "AND (ID<>?) ORDER BY (CASE WHEN DVL * ? < 0 THEN 0 ELSE 1 END), ABS(ID - ?) LIMIT 1"));
            other.addBindValue(profile);
            other.addBindValue(date);
            other.addBindValue(number);
            other.addBindValue(id);
            other.addBindValue(value < 0 ? -1 : (value > 0 ? 1 : 0));
            other.addBindValue(id);
            if (!other.exec()) {
                ShowInfoDialog(kQueryTitle,
                               QStringLiteral("Odnalezienie usuwanej płatności jest niemożliwe."),
                               errorText(other), other.lastQuery());
                return false;
            }
            if (other.next())
                ids << other.value(0).toInt();
        }
    }
    TransactionGuard transaction(db);
    if (!transaction.ok()) {
        ShowInfoDialog(kQueryTitle, transaction.message(), transaction.details());
        return false;
    }
    Ledger::DocumentStore store(transaction);
    for (int key : ids) {
        const Ledger::StoreResult removed = store.remove(key);
        if (!removed.ok()) {
            ShowInfoDialog(kQueryTitle, QStringLiteral("Usunięcie zaznaczonej płatności jest niemożliwe."),
                           removed.engineError.isEmpty() ? removed.message : removed.engineError,
                           removed.statement);
            return false;
        }
    }
    if (!transaction.commit()) {
        ShowInfoDialog(kQueryTitle, QStringLiteral("Usunięcie zaznaczonej płatności jest niemożliwe."),
                       transaction.details(), QStringLiteral("DELETE FROM Documents WHERE ID=?"));
        return false;
    }
    return true;
}

bool MarkDocumentPaid(int id, bool paid)
{
    Ledger::DocumentStore store(App().db());
    const Ledger::StoreResult r = store.setPaid(id, paid);
    if (r.code == Ledger::StoreCode::NotFound)
        return false;
    if (!r.ok()) {
        ShowInfoDialog(kQueryTitle, QStringLiteral("Zapisanie płatności jest niemożliwe."), r.engineError,
                       r.statement);
        return false;
    }
    return true;
}

bool ReadDocumentPaidState(int id, bool &paid)
{
    QSqlQuery q(App().db());
    q.prepare(QStringLiteral("SELECT ID, DVL, DPD FROM Documents WHERE (ID=?)"));
    q.addBindValue(id);
    if (!q.exec() || !q.next())
        return false;
    paid = IsDocumentPaid(moneyAt(q, 1), moneyAt(q, 2));
    return true;
}

bool ReadDocument(int id, DocumentRecord &d)
{
    QSqlQuery q(App().db());
    q.prepare(QStringLiteral(
        "SELECT Documents.ID, DNM, DNB, DPT, DCM, DDT, DVL, DPD, DCF, DAI, DCT, DCN, DPI, "
        "Accounts.ACR, Accounts.ANS, Contacts.CSN, Categories.CNM FROM Documents "
        "LEFT JOIN Accounts ON Accounts.ID = Documents.DAI LEFT JOIN Contacts ON Contacts.ID = Documents.DCN "
        "LEFT JOIN Categories ON Categories.ID = Documents.DCT WHERE (Documents.ID=?)"));
    q.addBindValue(id);
    if (!q.exec() || !q.next())
        return false;
    d.id = q.value(0).toInt();
    d.name = q.value(1).toString();
    d.number = q.value(2).toString();
    d.method = q.value(3).toString();
    d.comment = q.value(4).toString();
    d.date = QDate::fromString(q.value(5).toString(), Qt::ISODate);
    d.value = moneyAt(q, 6);
    d.paid = moneyAt(q, 7);
    d.factor = q.value(8).toDouble();
    d.accountId = q.value(9).toInt();
    d.categoryId = q.value(10).toInt();
    d.contactId = q.value(11).toInt();
    d.paycardId = q.value(12).toInt();
    d.currency = q.value(13).toString();
    d.account = q.value(14).toString();
    d.contact = q.value(15).toString();
    d.category = q.value(16).toString();
    return true;
}

// ---- Listing ------------------------------------------------------------------------------------

DocumentOrder DocumentOrderFromFlags(bool byDate, bool byName, bool byValue, bool byContact)
{
    if (byDate)
        return DocumentOrder::Date;
    if (byName)
        return DocumentOrder::Name;
    if (byValue)
        return DocumentOrder::Value;
    if (byContact)
        return DocumentOrder::Contact;
    return DocumentOrder::Date;
}

QString DocumentOrderClause(DocumentOrder order)
{
    switch (order) {
    case DocumentOrder::Name:
        return QStringLiteral("Documents.DNM ASC");
    case DocumentOrder::Value:
        return QStringLiteral("Documents.DVL ASC");
    case DocumentOrder::Contact:
        return QStringLiteral("Contacts.CSN ASC");
    case DocumentOrder::Date:
        break;
    }
    return QStringLiteral("Documents.DDT DESC");
}

QString DocumentListStatement(int categoryCount, DocumentOrder order, bool totalsOnly)
{
    // The profile's own categories by name (the index of Categories on CWN, CNM), then their
    // documents of the range (the index of Documents on DWN, DCT, DDT).
    QString sql =
        totalsOnly ? QStringLiteral("SELECT Documents.DVL, Documents.DCF ")
                   : QStringLiteral("SELECT Documents.ID DOCID, Accounts.ACR, Contacts.CSN, Categories.CNM, "
                                    "Documents.DNM, Documents.DNB, Documents.DPT, Documents.DCM, "
                                    "Documents.DDT, Documents.DVL, Documents.DPD, Documents.DCF, "
                                    "Documents.DAI, Documents.DCT, Documents.DCN, Documents.DPI ");
    // The joins in this order: the category rows first, never a walk over the whole range of dates.
    sql +=
        QStringLiteral("FROM Categories CROSS JOIN Documents CROSS JOIN Accounts CROSS JOIN Contacts WHERE "
                       "(Accounts.ID = Documents.DAI) AND (Categories.ID = Documents.DCT) AND "
                       "(Contacts.ID = Documents.DCN) AND (Categories.CWN = ?) AND (");
    for (int i = 0; i < categoryCount; ++i)
        sql += i + 1 < categoryCount ? QStringLiteral("(Categories.CNM = ?) OR ")
                                     : QStringLiteral("(Categories.CNM = ?) ");
    sql += QStringLiteral(") AND (Documents.DWN = ?) AND (Documents.DDT >= ?) AND (Documents.DDT <= ?)");
    if (!totalsOnly)
        sql += QStringLiteral(" ORDER BY ") + DocumentOrderClause(order);
    return sql;
}

DocumentListRequest MakeDocumentListRequest(const QString &category, const QStringList &descendants,
                                            const QString &exportFile)
{
    DocumentListRequest r;
    r.profile = App().profile;
    r.category = category;
    r.descendants = descendants;
    r.monthFirst = App().intervalFirst;
    r.monthLast = App().intervalLast;
    r.order = CurrentDocumentOrder();
    r.exportFile = exportFile;
    return r;
}

QString XmlEscapedText(const QString &text)
{
    QString out;
    out.reserve(text.size());
    const QList<uint> points = text.toUcs4();
    for (uint c : points) {
        switch (c) {
        case '&':
            out += QLatin1String("&amp;");
            continue;
        case '<':
            out += QLatin1String("&lt;");
            continue;
        case '>':
            out += QLatin1String("&gt;");
            continue;
        case '"':
            out += QLatin1String("&quot;");
            continue;
        case '\n':
            out += QLatin1String("&#10;");
            continue;
        case '\r':
            out += QLatin1String("&#13;");
            continue;
        default:
            break;
        }
        if (c < 0x20 && c != '\t') {
            out += u' '; // not allowed in XML 1.0, not even as a reference
            continue;
        }
        if (c < 0x80) {
            out += QChar(char16_t(c));
            continue;
        }
        const QString one = QString::fromUcs4(reinterpret_cast<const char32_t *>(&c), 1);
        if (EncodeText(one, CodePage::Windows1250) == QByteArrayLiteral("?"))
            out += QStringLiteral("&#") + QString::number(c) + u';';
        else
            out += one;
    }
    return out;
}

QString ExportAmountText(Money value)
{
    QString text = value.toDecimalText(2);
    const bool negative = text.startsWith(u'-');
    if (negative)
        text.remove(0, 1);
    const qsizetype point = text.indexOf(u'.');
    const QString whole = text.left(point);
    const QString decimals = text.mid(point);
    const QString amount = (negative ? QStringLiteral("-") : QString()) +
                           groupedDigits(whole, QString(QChar(0x00A0))) + decimals;
    return amount.trimmed();
}

namespace
{

// The export file: the lines as the listing goes, reporting the first failure of each kind once.
class DocumentExport
{
public:
    explicit DocumentExport(const QString &fileName, const QString &category) : m_file(fileName)
    {
        if (!m_file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            ShowInfoDialog(kSaveTitle, QStringLiteral("Tworzenie dokumentu płatności jest niemożliwe."),
                           m_file.errorString());
            return;
        }
        m_open = true;
        if (!line(QStringLiteral("<?xml version=\"1.0\" encoding=\"windows-1250\" ?>")) ||
            !line(QStringLiteral("<kategoria nazwa=\"") + XmlEscapedText(category) + QStringLiteral("\">")))
            fail(QStringLiteral("Tworzenie dokumentu płatności jest niemożliwe."));
    }

    void add(const DocumentRecord &d)
    {
        if (!m_open)
            return;
        if (!line(QStringLiteral("<pozycja><data>") + isoDate(d.date) + QStringLiteral("</data><nazwa>") +
                  XmlEscapedText(d.name) + QStringLiteral("</nazwa><kontakt>") + XmlEscapedText(d.contact) +
                  QStringLiteral("</kontakt><kwota>") + XmlEscapedText(ExportAmountText(d.value)) +
                  QStringLiteral("</kwota><waluta>") + XmlEscapedText(d.currency) +
                  QStringLiteral("</waluta><komentarz>") + XmlEscapedText(d.comment) +
                  QStringLiteral("</komentarz></pozycja>")))
            fail(QStringLiteral("Dopisywanie dokumentu płatności jest niemożliwe."));
    }

    void close()
    {
        if (!m_open)
            return;
        const bool ok = line(QStringLiteral("</kategoria>")) && m_file.flush();
        m_file.close();
        if (!ok || m_file.error() != QFileDevice::NoError)
            ShowInfoDialog(kSaveTitle, QStringLiteral("Zamykanie dokumentu płatności jest niemożliwe."),
                           m_file.errorString());
        m_open = false;
    }

private:
    bool line(const QString &text)
    {
        const QByteArray bytes = EncodeText(text, CodePage::Windows1250) + QByteArrayLiteral("\r\n");
        return m_file.write(bytes) == bytes.size();
    }
    void fail(const QString &message)
    {
        ShowInfoDialog(kSaveTitle, message, m_file.errorString());
        m_file.close();
        m_open = false;
    }

    QFile m_file;
    bool m_open = false;
};

} // namespace

DocumentListing RefreshDocuments(const DocumentListRequest &request)
{
    DocumentListing listing;
    if (request.category.isEmpty())
        return listing;

    QStringList names = request.descendants;
    names << request.category;
    const QDate currentFirst = FirstDayOfMonth(request.monthFirst);
    const QDate previousFirst = FirstDayOfMonth(AddMonths(-1, currentFirst));
    const QString failure =
        QStringLiteral("Odczytanie kartoteki płatności jest niemożliwe. Upewnij się że baza danych "
                       "nie została zablokowana.");
    auto run = [&](QSqlQuery &q, const QString &sql, const QDate &from, const QDate &to) {
        q.setForwardOnly(true);
        q.prepare(sql);
        q.addBindValue(request.profile);
        for (const QString &name : names)
            q.addBindValue(name);
        q.addBindValue(request.profile);
        q.addBindValue(isoDate(from));
        q.addBindValue(isoDate(to));
        if (q.exec())
            return true;
        ShowInfoDialog(kQueryTitle, failure, errorText(q), sql);
        return false;
    };

    // The month before: only its sum counts.
    int previousRows = 0;
    {
        QSqlQuery q(App().db());
        if (!run(q, DocumentListStatement(int(names.size()), request.order, true), previousFirst,
                 currentFirst.addDays(-1)))
            return listing;
        while (q.next()) {
            listing.previousTotal += DocumentBaseValue(moneyAt(q, 0), q.value(1).toDouble());
            ++previousRows;
        }
    }

    QSqlQuery q(App().db());
    if (!run(q, DocumentListStatement(int(names.size()), request.order, false), currentFirst,
             request.monthLast))
        return listing;
    enum { cDocId, cAcr, cCsn, cCnm, cDnm, cDnb, cDpt, cDcm, cDdt, cDvl, cDpd, cDcf, cDai, cDct, cDcn, cDpi };

    std::unique_ptr<DocumentExport> exporter;
    auto startExport = [&] {
        if (!exporter && !request.exportFile.isEmpty())
            exporter = std::make_unique<DocumentExport>(request.exportFile, request.category);
    };
    if (previousRows > 0)
        startExport();
    while (q.next()) {
        startExport();
        DocumentRecord d;
        d.id = q.value(cDocId).toInt();
        d.currency = q.value(cAcr).toString();
        d.contact = q.value(cCsn).toString();
        d.category = q.value(cCnm).toString();
        d.name = q.value(cDnm).toString();
        d.number = q.value(cDnb).toString();
        d.method = q.value(cDpt).toString();
        d.comment = q.value(cDcm).toString();
        d.date = QDate::fromString(q.value(cDdt).toString().left(10), Qt::ISODate);
        d.value = moneyAt(q, cDvl);
        d.paid = moneyAt(q, cDpd);
        d.factor = q.value(cDcf).toDouble();
        d.accountId = q.value(cDai).toInt();
        d.categoryId = q.value(cDct).toInt();
        d.contactId = q.value(cDcn).toInt();
        d.paycardId = q.value(cDpi).toInt();
        listing.currentTotal += DocumentBaseValue(d.value, d.factor);
        listing.items << DocumentItemText(d);
        if (exporter)
            exporter->add(d);
        listing.documents << std::move(d);
    }
    if (exporter)
        exporter->close();
    listing.items << ClosingItemText(!listing.documents.isEmpty());

    const QString &s = request.statisticCurrency;
    listing.previousBarTitle =
        QStringLiteral("Poprzedni miesiąc (") + CurrencyToText(listing.previousTotal, s) + u')';
    listing.currentBarTitle =
        QStringLiteral("Bieżący miesiąc (") + CurrencyToText(listing.currentTotal, s) + u')';
    listing.previousBarValue = listing.previousTotal.abs().toDouble();
    listing.currentBarValue = listing.currentTotal.abs().toDouble();
    listing.statistic1 = QStringLiteral("Bieżący miesiąc: <a href=\"changecurrency\">") +
                         CurrencyToText(listing.currentTotal, s) +
                         QStringLiteral("</a>, poprzedni miesiąc: <a href=\"changecurrency\">") +
                         CurrencyToText(listing.previousTotal, s) + QStringLiteral("</a>, porównanie:");
    // A month's average per day divides by its number of days (the first and the last day both count).
    const qint64 days = request.monthFirst.isValid() && request.monthLast.isValid()
                            ? request.monthFirst.daysTo(request.monthLast) + 1
                            : 0;
    if (days > 0) {
        const Money perDay =
            Money::fromDouble(double(listing.currentTotal.raw()) / double(days) / Money::kScale);
        listing.statistic2 = QStringLiteral("Bieżący miesiąc: <a href=\"changecurrency\">") +
                             CurrencyToText(perDay, s) + QStringLiteral("</a> dziennie");
    } else {
        listing.statistic2 = QStringLiteral("Bieżący miesiąc: <a href=\"changecurrency\">?</a> dziennie");
    }
    listing.header = request.category + QStringLiteral(" i podkategorie (bilans: ") +
                     CurrencyToText(listing.currentTotal, QStringLiteral("PLN")) + QStringLiteral(" )");
    listing.ok = true;
    return listing;
}

DocumentOrder CurrentDocumentOrder()
{
    // The main window keeps the sort entries in force in its preferences (written when it closes).
    const Preferences &p = Shell().preferences;
    return DocumentOrderFromFlags(p.prgmDocumentOrderDate, p.prgmDocumentOrderName, p.prgmDocumentOrderValue,
                                  p.prgmDocumentOrderContact);
}

} // namespace DocumentRoutines
