#include "contact_routines.h"

#include "common/currency_routines.h"
#include "common/date_routines.h"
#include "common/string_routines.h"
#include "common/validation_routines.h"
#include "core/documents/document_routines.h"
#include "datastore/transaction_guard.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>
#include <algorithm>

namespace ContactRoutines
{

namespace
{

constexpr int kWidth = 255;

const QString kQueryProblem = QStringLiteral("Problem kwerendy");
const QString kSaveAnyway = QStringLiteral("\n\nCzy chcesz zapisać zmiany mimo tego?");

// What QuotedText always did to a stored text: apostrophes out.
QString unquoted(const QString &text)
{
    QString t = text;
    return t.remove(u'\'');
}

QString cut(const QString &text)
{
    return text.left(kWidth);
}

ContactResult failure(const QString &message, const QString &engine, const QString &statement,
                      const QString &title = kQueryProblem)
{
    ContactResult r;
    r.code = ContactCode::Failed;
    r.title = title;
    r.message = message;
    r.detail = engine;
    r.secondDetail = statement;
    return r;
}

// The transaction could not begin (another program holds the file): nothing was written.
ContactResult notBegun(const TransactionGuard &transaction)
{
    return failure(transaction.message(), transaction.details(), QString(),
                   QStringLiteral("Problem zapisywania"));
}

ContactResult storeFailure(const QString &message, const Ledger::StoreResult &s)
{
    return failure(message, s.engineError.isEmpty() ? s.message : s.engineError, s.statement);
}

ContactRow readRow(const QSqlQuery &q)
{
    ContactRow c;
    c.id = q.value(0).toLongLong();
    c.profile = q.value(1).toString();
    c.name = q.value(2).toString();
    c.full1 = q.value(3).toString();
    c.full2 = q.value(4).toString();
    c.taxNumber = q.value(5).toString();
    c.city = q.value(6).toString();
    c.address = q.value(7).toString();
    c.postalCode = q.value(8).toString();
    c.phone = q.value(9).toString();
    c.fax = q.value(10).toString();
    c.email = q.value(11).toString();
    c.bankName = q.value(12).toString();
    c.bankAccount = q.value(13).toString();
    return c;
}

const QString kColumns =
    QStringLiteral("ID, CWN, CSN, CF1, CF2, CTC, CCN, CAS, CPC, CPN, CFN, CEA, CBN, CBA");

// Keys of the profile's contacts of that stored name; false when the lookup failed.
bool contactKeys(const QSqlDatabase &db, const QString &profile, const QString &name, QList<qint64> &keys,
                 QString &error, QString &statement)
{
    statement = QStringLiteral("SELECT ID FROM Contacts WHERE (CWN=?) AND (CSN=?) ORDER BY ID");
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!q.prepare(statement))
        return error = q.lastError().text(), false;
    q.addBindValue(profile);
    q.addBindValue(name);
    if (!q.exec())
        return error = q.lastError().text(), false;
    while (q.next())
        keys << q.value(0).toLongLong();
    return true;
}

} // namespace

QStringList BankNames()
{
    static const char *const names[] = {"Amerbank",
                                        "Austria Bank",
                                        "Bank Gospodarki Żywnościowej",
                                        "Bank Handlowy w Warszawie",
                                        "Bank Inicjatyw Społeczno-Ekonomicznych",
                                        "Bank Komunalny w Gdyni",
                                        "Bank Pekao SA",
                                        "Bank Pocztowy",
                                        "Bank Przemysłowo-Handlowy",
                                        "Bank Przemysłowy",
                                        "Bank Rozwoju Budownictwa",
                                        "Bank Rozwoju Eksportu",
                                        "Bank Śląski",
                                        "Bank Wschodni",
                                        "Bank Współpracy Europejskiej",
                                        "Bank Zachodni",
                                        "BIG Bank Gdański",
                                        "Citibank",
                                        "Fortis Bank Polska",
                                        "Gospodarczy Bank Południowo-Zachodni",
                                        "Górnośląski Bank Gospodarczy",
                                        "Handlobank",
                                        "ING Barings Bank",
                                        "Invest Bank",
                                        "Kredyt Bank",
                                        "LG Petro Bank",
                                        "Lukas Bank",
                                        "mBank",
                                        "Powszechna Kasa Oszczędności",
                                        "Powszechny Bank Kredytowy",
                                        "Handlobank",
                                        "Raiffeisen Bank Polska",
                                        "Rheinhyp BRE Bank",
                                        "Warmińsko-Mazurski Bank Regionalny",
                                        "Wielkopolski Bank Kredytowy"};
    QStringList list;
    for (const char *n : names)
        list << QString::fromUtf8(n);
    return list;
}

QString JoinBankName(const QString &bank, const QString &branch)
{
    return branch.isEmpty() ? bank : bank + u'/' + branch;
}

void SplitBankName(const QString &stored, QString &bank, QString &branch)
{
    const int slash = stored.indexOf(u'/');
    if (slash < 0) {
        bank = stored;
        branch.clear();
        return;
    }
    bank = stored.left(slash);
    branch = stored.mid(slash + 1).left(kWidth);
}

ContactForm FormFromRow(const ContactRow &row)
{
    ContactForm f;
    f.name = row.name;
    f.full1 = row.full1;
    f.full2 = row.full2;
    f.taxNumber = row.taxNumber;
    f.city = row.city;
    f.address = row.address;
    f.postalCode = row.postalCode;
    f.phone = row.phone;
    f.fax = row.fax;
    f.email = row.email;
    SplitBankName(row.bankName, f.bank, f.branch);
    f.bankAccount = row.bankAccount;
    return f;
}

ContactRow RowFromForm(const QString &profile, const ContactForm &form)
{
    ContactRow r;
    r.profile = profile;
    r.name = cut(unquoted(form.name));
    r.full1 = cut(unquoted(form.full1));
    r.full2 = cut(unquoted(form.full2));
    r.taxNumber = cut(unquoted(form.taxNumber));
    r.city = cut(unquoted(form.city));
    r.address = cut(unquoted(form.address));
    r.postalCode = cut(unquoted(form.postalCode));
    r.phone = cut(unquoted(form.phone));
    r.fax = cut(unquoted(form.fax));
    r.email = cut(unquoted(form.email));
    QString bank = unquoted(form.bank);
    bank.remove(u'/');
    r.bankName = cut(JoinBankName(bank, unquoted(form.branch)));
    r.bankAccount = cut(unquoted(form.bankAccount));
    return r;
}

bool CanConfirmContact(const QString &shortName)
{
    return !shortName.trimmed().isEmpty();
}

ContactConfirmation ConfirmContactForm(const ContactForm &form)
{
    ContactConfirmation c;
    ContactForm &f = c.form;
    f = form;
    for (QString *t : {&f.name, &f.full1, &f.full2, &f.taxNumber, &f.city, &f.address, &f.postalCode,
                       &f.phone, &f.fax, &f.email, &f.bank, &f.branch, &f.bankAccount})
        *t = t->trimmed();
    f.name = CleanName(f.name).trimmed();
    if (!f.taxNumber.isEmpty() && !IsValidNIP(f.taxNumber))
        c.questions.append(
            {QStringLiteral("Nieprawidłowe informacje"),
             QStringLiteral("Wprowadzony numer podatkowy kontaktu wydaje się być nieprawidłowy.") +
                 kSaveAnyway});
    if (!f.email.isEmpty() && !f.email.contains(u'@'))
        c.questions.append(
            {QStringLiteral("Nieprawidłowe informacje"),
             QStringLiteral("Wprowadzony adres e-mail kontaktu wydaje się być nieprawidłowy.") +
                 kSaveAnyway});
    return c;
}

ContactResult CreateContactRow(const QSqlDatabase &db, const QString &profile, const ContactForm &form,
                               CreatePath path)
{
    const QString failed =
        QStringLiteral("Utworzenie nowego podmiotu jest niemożliwe. Upewnij się że parametry podmiotu są "
                       "nieprawidłowe");
    ContactRow row = RowFromForm(profile, form);
    row.name = CleanName(row.name).trimmed();
    if (row.name.isEmpty())
        return failure(failed, QStringLiteral("Sprecyzowana nazwa kontrahenta jest nieprawidłowa"),
                       QString());
    TransactionGuard transaction(db);
    if (!transaction.ok())
        return notBegun(transaction);
    QList<qint64> keys;
    QString error, statement;
    if (!contactKeys(db, CleanName(profile), row.name, keys, error, statement))
        return failure(failed, error, statement);
    if (!keys.isEmpty()) {
        ContactResult r;
        r.code = ContactCode::Duplicate;
        r.title = QStringLiteral("Tworzenie podmiotu");
        r.message =
            QStringLiteral("Utworzenie podmiotu jest niemożliwe. Podmiot został utworzony uprzednio.");
        if (path == CreatePath::View) {
            r.detail = QStringLiteral("Utworzenie elementu jest niemożliwe");
            r.secondDetail = QStringLiteral("Operacja tworzenia elementu została anulowana");
        } else {
            r.detail = QStringLiteral("Utworzenie nowego kontaktu jest niemożliwe.");
            r.secondDetail = QStringLiteral("Operacja tworzenia nowego kontaktu została anulowana.");
        }
        return r;
    }
    Ledger::DocumentStore store(transaction);
    const Ledger::StoreResult s = store.insertContact(row);
    if (!s.ok())
        return storeFailure(failed, s);
    if (!transaction.commit())
        return failure(failed, transaction.details(), QString());
    ContactResult r;
    r.id = row.id;
    return r;
}

ContactResult ReadContact(const QSqlDatabase &db, const QString &profile, const QString &name,
                          ContactRow &row)
{
    const QString sql = QStringLiteral("SELECT ") + kColumns +
                        QStringLiteral(" FROM Contacts WHERE (CWN=?) AND (CSN=?) ORDER BY ID");
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!q.prepare(sql) || (q.addBindValue(profile), q.addBindValue(name.trimmed()), !q.exec()))
        return failure(
            QStringLiteral("Odczytanie kartoteki podmiotów jest niemożliwe. Upewnij się że baza danych "
                           "nie została zablokowana."),
            q.lastError().text(), sql);
    if (!q.next()) {
        ContactResult r;
        r.code = ContactCode::NotFound;
        r.title = QStringLiteral("Kartoteka kontaktów");
        r.message = QStringLiteral("Odnalezienie wybranego kontaktu jest niemożliwe.");
        return r;
    }
    row = readRow(q);
    ContactResult r;
    r.id = row.id;
    return r;
}

ContactResult ModifyContactRow(const QSqlDatabase &db, const QString &profile, qint64 id,
                               const ContactForm &form)
{
    const QString failed = QStringLiteral("Odczytanie kartoteki podmiotów jest niemożliwe. Upewnij się że "
                                          "baza danych nie została zablokowana.");
    ContactRow row = RowFromForm(profile, form);
    row.id = id;
    if (row.name.isEmpty())
        return failure(failed, QStringLiteral("Sprecyzowana nazwa kontrahenta jest nieprawidłowa"),
                       QString());
    Ledger::DocumentStore store(db);
    const Ledger::StoreResult s = store.updateContact(row);
    if (s.code == Ledger::StoreCode::NotFound) {
        ContactResult r;
        r.code = ContactCode::NotFound;
        r.title = QStringLiteral("Kartoteka kontaktów");
        r.message = QStringLiteral("Odnalezienie wybranego kontaktu jest niemożliwe.");
        return r;
    }
    if (!s.ok())
        return storeFailure(failed, s);
    ContactResult r;
    r.id = id;
    return r;
}

ConfirmQuestion DeleteQuestion(const QString &name)
{
    return {
        QStringLiteral("Usuwanie podmiotu"),
        QStringLiteral("Usunąć podmiot \"%1\"?").arg(name) +
            QStringLiteral("\n\nUsunięcie kontaktu spowoduje usunięcie wszystkich płatności powiązanych z "
                           "usuwanym kontaktem.")};
}

ConfirmQuestion DeleteManyQuestion()
{
    return {
        QStringLiteral("Usuwanie podmiotu"),
        QStringLiteral("Znaleziono więcej niż jeden kontakt o tej nazwie. Usunięcie wybranego kontaktu "
                       "spowoduje usunięcie wszystkich kontaktów o tej nazwie.\n\nCzy chcesz kontynuować?")};
}

int CountContactsNamed(const QSqlDatabase &db, const QString &profile, const QString &name)
{
    QList<qint64> keys;
    QString error, statement;
    if (!contactKeys(db, CleanName(profile), CleanName(name.trimmed()), keys, error, statement))
        return -1;
    return int(keys.size());
}

ContactResult DeleteContact(const QSqlDatabase &db, const QString &profile, const QString &name)
{
    const QString contactFailed =
        QStringLiteral("Usunięcie podmiotu jest niemożliwe. Sprawdź czy podmiot nie został związany z "
                       "wprowadzonymi płatnościami.");
    TransactionGuard transaction(db);
    if (!transaction.ok())
        return notBegun(transaction);
    QList<qint64> keys;
    QString error, statement;
    if (!contactKeys(db, CleanName(profile), CleanName(name.trimmed()), keys, error, statement))
        return failure(contactFailed, error, statement);
    if (keys.isEmpty()) {
        ContactResult r;
        r.code = ContactCode::NotFound;
        r.title = QStringLiteral("Kartoteka kontaktów");
        r.message = QStringLiteral("Odnalezienie wybranego kontaktu jest niemożliwe.");
        return r;
    }
    Ledger::DocumentStore store(transaction);
    ContactResult r;
    for (const qint64 key : keys) {
        const Ledger::StoreResult docs = store.removeOfContact(profile, key);
        if (!docs.ok())
            return storeFailure(QStringLiteral("Usunięcie płatności okazało się niemożliwe. Upewnij się że "
                                               "usuwana płatność istnieje."),
                                docs);
        r.documents += docs.inserted;
        const Ledger::StoreResult contact = store.removeContact(CleanName(profile), key);
        if (!contact.ok())
            return storeFailure(contactFailed, contact);
        ++r.contacts;
    }
    if (!transaction.commit())
        return failure(contactFailed, transaction.details(), QString());
    return r;
}

QString ContactsHeader(ContactOrder order)
{
    return order == ContactOrder::ByName ? QStringLiteral("Kontakty sortowane według nazwy")
                                         : QStringLiteral("Kontakty sortowane według miasta");
}

ContactsView RefreshContactsView(const QSqlDatabase &db, const QString &profile, ContactOrder order)
{
    ContactsView view;
    view.header = ContactsHeader(order);
    {
        // Rows without a name are left by older writers; nothing can select or show them.
        QSqlQuery q(db);
        if (!q.prepare(QStringLiteral("SELECT ID FROM Contacts WHERE (CWN=?) AND (CSN IS NULL)")) ||
            (q.addBindValue(profile), !q.exec())) {
            view.ok = false;
            view.title = QStringLiteral("Problem kontaktów");
            view.message = QStringLiteral("Wyczyszczenie pustych kontaktów jest niemożliwe.");
            view.detail = QStringLiteral(
                "Upewnij się że posiadasz uprawnienia do zapisu na dysku gdzie zainstalowano program.");
            view.secondDetail = q.lastError().text();
            return view;
        }
        QList<qint64> nameless;
        while (q.next())
            nameless << q.value(0).toLongLong();
        if (!nameless.isEmpty()) {
            TransactionGuard transaction(db);
            Ledger::DocumentStore store(transaction);
            Ledger::StoreResult s;
            for (const qint64 id : nameless)
                if (s = store.removeContact(profile, id); !s.ok())
                    break;
            if (!s.ok() || !transaction.commit()) {
                view.ok = false;
                view.title = QStringLiteral("Problem kontaktów");
                view.message = QStringLiteral("Wyczyszczenie pustych kontaktów jest niemożliwe.");
                view.detail = QStringLiteral(
                    "Upewnij się że posiadasz uprawnienia do zapisu na dysku gdzie zainstalowano program.");
                view.secondDetail = s.ok() ? transaction.details() : s.engineError + s.message;
                return view;
            }
        }
    }
    const QString sql = QStringLiteral("SELECT ") + kColumns +
                        QStringLiteral(" FROM Contacts WHERE (CWN=?) ") +
                        (order == ContactOrder::ByName ? QStringLiteral("ORDER BY CSN ASC, ID ASC")
                                                       : QStringLiteral("ORDER BY CCN ASC, CSN ASC, ID ASC"));
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!q.prepare(sql) || (q.addBindValue(profile), !q.exec())) {
        view.ok = false;
        view.title = kQueryProblem;
        view.message = QStringLiteral("Wystąpił problem wykonywania kwerendy");
        view.detail = q.lastError().text();
        view.secondDetail = sql;
        return view;
    }
    while (q.next()) {
        ContactRow c = readRow(q);
        for (QString *t :
             {&c.name, &c.city, &c.address, &c.postalCode, &c.phone, &c.fax, &c.email, &c.taxNumber})
            *t = cut(*t);
        view.rows.append(c);
    }
    return view;
}

QStringList ContactCities(const QList<ContactRow> &rows)
{
    QStringList cities;
    for (const ContactRow &r : rows)
        cities << r.city;
    cities.sort();
    cities.removeDuplicates();
    return cities;
}

QList<std::pair<QString, QString>> CardLines(const ContactRow &row)
{
    QList<std::pair<QString, QString>> lines;
    const auto add = [&](const QString &label, const QString &value) {
        if (!value.isEmpty())
            lines.append({label, value});
    };
    add(QStringLiteral("Adres"), row.address);
    add(QString(), QString(row.postalCode + u' ' + row.city).trimmed());
    add(QStringLiteral("Telefon"), row.phone);
    add(QStringLiteral("Faks"), row.fax);
    add(QStringLiteral("e-mail"), row.email);
    add(QStringLiteral("NIP"), row.taxNumber);
    return lines;
}

QString ContactHistoryHeader(const QString &name, HistoryKind kind, HistoryOrder order)
{
    const QString k = kind == HistoryKind::All       ? QStringLiteral("płatności ")
                      : kind == HistoryKind::Incomes ? QStringLiteral("dochody ")
                                                     : QStringLiteral("wydatki ");
    const QString o = order == HistoryOrder::ByName   ? QStringLiteral("sortowane według nazwy ")
                      : order == HistoryOrder::ByDate ? QStringLiteral("sortowane według daty ")
                                                      : QStringLiteral("sortowane według wartości ");
    return name + QStringLiteral(" - ") + k + o;
}

ContactHistoryResult ContactHistory(const QSqlDatabase &db, const QString &profile, const QString &name,
                                    const QDate &from, const QDate &to, HistoryKind kind, HistoryOrder order)
{
    ContactHistoryResult result;
    result.header = ContactHistoryHeader(name, kind, order);
    result.summary = QStringLiteral("Suma: ") + CurrencyToText(Money());
    const auto failed = [&](const QSqlQuery &q, const QString &sql) {
        result.ok = false;
        result.title = kQueryProblem;
        result.message = QStringLiteral("Odczytanie kartoteki płatności jest niemożliwe. Upewnij się że baza "
                                        "danych nie została zablokowana.");
        result.detail = q.lastError().text() + QStringLiteral(" [") + sql + u']';
        return result;
    };
    const QString find = QStringLiteral("SELECT ID FROM Contacts WHERE (CWN = ?) AND (CSN = ?) ORDER BY ID");
    QSqlQuery c(db);
    if (!c.prepare(find) || (c.addBindValue(profile), c.addBindValue(name), !c.exec()))
        return failed(c, find);
    const qint64 contact = c.next() ? c.value(0).toLongLong() : 0;
    QString sql = QStringLiteral("SELECT ID, DNM, DPT, DDT, DCM, DVL, DCF FROM Documents WHERE (DWN = ?) AND "
                                 "(DCN = ?) AND (DDT >= ?) AND (DDT <= ?) ");
    if (kind == HistoryKind::Incomes)
        sql += QStringLiteral("AND (DVL > 0) ");
    else if (kind == HistoryKind::Expenses)
        sql += QStringLiteral("AND (DVL < 0) ");
    sql += QStringLiteral("AND (DPD <> 0) ");
    sql += order == HistoryOrder::ByName   ? QStringLiteral("ORDER BY DNM ASC, ID ASC")
           : order == HistoryOrder::ByDate ? QStringLiteral("ORDER BY DDT ASC, ID ASC")
                                           : QStringLiteral("ORDER BY DPD ASC, ID ASC");
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!q.prepare(sql))
        return failed(q, sql);
    q.addBindValue(profile);
    q.addBindValue(contact);
    q.addBindValue(DateToSQL(from));
    q.addBindValue(DateToSQL(to));
    if (!q.exec())
        return failed(q, sql);
    const QString who = name.toHtmlEscaped();
    while (q.next()) {
        ContactHistoryItem item;
        item.id = q.value(0).toInt();
        item.name = q.value(1).toString();
        item.method = q.value(2).toString();
        item.date = q.value(3).toString().left(10);
        const QString comment = q.value(4).toString();
        const Money stored = Money::fromRaw(q.value(5).toLongLong());
        item.value = DocumentRoutines::DocumentBaseValue(stored, q.value(6).toDouble());
        QString text = DocumentRoutines::DocumentItemKey(item.id);
        text += QStringLiteral("<p align=\"left\">  <b><1>%1</1></b></p>").arg(item.name.toHtmlEscaped());
        text += (stored >= Money() ? QStringLiteral("<p align=\"left\">  <2>%1 od %2 dnia %3</2></p>")
                                   : QStringLiteral("<p align=\"left\">  <2>%1 do %2 dnia %3</2></p>"))
                    .arg(item.method.toHtmlEscaped(), who, item.date);
        if (!comment.isEmpty())
            text += QStringLiteral("<p align=\"left\">  %1</p>").arg(comment.toHtmlEscaped());
        text += QStringLiteral("<p align=\"right\">Wartość: <b><3>%1</3></b>  </p>")
                    .arg(CurrencyToText(item.value));
        item.text = text;
        result.total += item.value;
        result.items.append(item);
    }
    result.summary = QStringLiteral("Suma: ") + CurrencyToText(result.total);
    return result;
}

NamedValues HistoryPrintValues(const QString &itemText)
{
    const auto part = [&](const char *tag) {
        return UnescapeHtml(TagValue(QString::fromLatin1(tag), itemText));
    };
    return {{QStringLiteral("lblName"), part("1")},
            {QStringLiteral("lblType"), part("2")},
            {QStringLiteral("lblValue"), part("3")}};
}

NamedValues ContactPrintValues(const ContactRow &row)
{
    return {{QStringLiteral("lblName"), row.name},
            {QStringLiteral("lblAddress1"), row.address},
            {QStringLiteral("lblAddress2"), QString(row.postalCode + u' ' + row.city)},
            {QStringLiteral("lblPhoneNumber"),
             row.phone.isEmpty() ? QStringLiteral(" ") : QStringLiteral("tel. ") + row.phone},
            {QStringLiteral("lblFaxNumber"),
             row.fax.isEmpty() ? QStringLiteral(" ") : QStringLiteral("fax. ") + row.fax},
            {QStringLiteral("lblEMailbox"), row.email}};
}

} // namespace ContactRoutines
