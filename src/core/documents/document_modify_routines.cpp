#include "document_modify_routines.h"

#include "common/date_routines.h"
#include "common/log_routines.h"
#include "common/message_routines.h"
#include "common/string_routines.h"
#include "core/accounts/account_routines.h"
#include "core/documents/document_routines.h"
#include "core/documents/document_seams.h"
#include "datastore/app_context.h"
#include "datastore/ledger/document_store.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

namespace DocumentModifyRoutines {

namespace {

const QString kQueryTitle = QStringLiteral("Problem kwerendy");
const QString kDatabaseTitle = QStringLiteral("Wystąpił problem dostępu do bazy danych");
const QString kAccountText = QStringLiteral("Wprowadzone oznaczenie konta jest nieprawidłowe.\n\nUpewnij się że nazwa "
                                            "konta została podana prawidłowo oraz że nie została wcześniej "
                                            "wykorzystana.");
const QString kReadFailure = QStringLiteral("Odczytanie kartoteki płatności jest niemożliwe. Upewnij się że baza "
                                            "danych nie została zablokowana.");

QString errorText(const QSqlQuery &query) { return query.lastError().text(); }

void logConfirm(const QString &text) { WriteLog(QStringLiteral("TfrmDocumentModify.btnConfirmClick: ") + text); }

QList<NamedRow> loadRows(const QString &sql, const QString &profile, bool *ok, QString *error)
{
    QList<NamedRow> rows;
    QSqlQuery q(App().db());
    q.prepare(sql);
    q.addBindValue(profile);
    if (!q.exec()) {
        if (ok)
            *ok = false;
        if (error)
            *error = errorText(q);
        return rows;
    }
    while (q.next())
        rows << NamedRow{q.value(0).toInt(), q.value(2).toString()};
    if (ok)
        *ok = true;
    return rows;
}

// The name column of the current profile's row with that key; empty when there is none.
QString nameOf(const QString &sql, int id)
{
    QSqlQuery q(App().db());
    q.prepare(sql);
    q.addBindValue(id);
    q.addBindValue(App().profile);
    if (!q.exec() || !q.next())
        return QString();
    return q.value(0).toString();
}

QString cleaned(const QString &text) { return CleanName(text.trimmed()).trimmed(); }

} // namespace

Money MinimumDocumentAmount() { return Money::fromUnits(-999999999); }

Money MaximumDocumentAmount() { return Money::fromUnits(999999999); }

Money ClampDocumentAmount(Money value)
{
    if (value < MinimumDocumentAmount())
        return MinimumDocumentAmount();
    if (value > MaximumDocumentAmount())
        return MaximumDocumentAmount();
    return value;
}

QStringList PaymentMethods()
{
    return {AccountRoutines::kCashPayment, AccountRoutines::kCardPayment, AccountRoutines::kTransferPayment};
}

// ---- Field behaviour ----------------------------------------------------------------------------

Money SignedValue(Money value, bool income) { return income ? value.abs() : -value.abs(); }

void ValueFieldLeft(DocumentForm &form)
{
    form.value = SignedValue(form.value, form.income);
    form.paid = form.value;
}

void KindChosen(DocumentForm &form, bool income)
{
    form.income = income;
    form.value = SignedValue(form.value, income);
    form.paid = SignedValue(form.paid, income);
}

Money PaidWithValueSign(Money value, Money paid)
{
    if ((value.isNegative() && paid > Money()) || (value > Money() && paid.isNegative()))
        return -paid;
    return paid;
}

bool IncomeForValue(Money value) { return value > Money(); }

void ApplyElement(DocumentForm &form, const ElementRoutines::Element &element)
{
    form.contact = element.contact;
    if (!form.value.isZero())
        return;
    form.value = element.value;
    form.paid = element.value;
    if (element.value.isNegative())
        form.income = false;
    else if (element.value > Money())
        form.income = true;
}

bool SelectElement(DocumentForm &form, const QString &profile, const QString &name)
{
    ElementRoutines::Element element;
    bool failed = false;
    QString error;
    QString statement;
    if (!ElementRoutines::ReadElement(profile, name, element, &failed, &error, &statement)) {
        if (failed)
            ShowInfoDialog(kQueryTitle, QStringLiteral("Odnalezienie wybranego szablonu płatności jest niemożliwe"),
                           error, statement);
        return false;
    }
    ApplyElement(form, element);
    return true;
}

// ---- Lists --------------------------------------------------------------------------------------

QList<NamedRow> LoadCategoryRows(const QString &profile, bool *ok, QString *error)
{
    return loadRows(QStringLiteral("SELECT ID, CWN, CNM FROM Categories WHERE (CWN=?) ORDER BY CNM ASC"), profile,
                    ok, error);
}

QList<NamedRow> LoadContactRows(const QString &profile, bool *ok, QString *error)
{
    return loadRows(QStringLiteral("SELECT ID, CWN, CSN FROM Contacts WHERE (CWN = ?) ORDER BY CSN"), profile, ok,
                    error);
}

QStringList LoadContactNames(const QString &profile, bool *ok, QString *error)
{
    QStringList names;
    QSqlQuery q(App().db());
    q.prepare(QStringLiteral("SELECT CSN FROM Contacts WHERE(CWN = ?)ORDER BY CSN ASC"));
    q.addBindValue(profile);
    if (!q.exec()) {
        if (ok)
            *ok = false;
        if (error)
            *error = errorText(q);
        return names;
    }
    while (q.next())
        names << q.value(0).toString();
    if (ok)
        *ok = true;
    return names;
}

QString NameOfRow(const QList<NamedRow> &rows, int id)
{
    for (const NamedRow &row : rows)
        if (row.id == id)
            return row.name;
    return QString();
}

QStringList NamesOfRows(const QList<NamedRow> &rows)
{
    QStringList names;
    names.reserve(rows.size());
    for (const NamedRow &row : rows)
        names << row.name;
    return names;
}

// ---- Confirmation -------------------------------------------------------------------------------

void CleanForm(DocumentForm &form)
{
    form.category = cleaned(form.category);
    form.account = cleaned(form.account);
    form.name = cleaned(form.name);
    form.contact = cleaned(form.contact);
    form.date = cleaned(form.date);
    form.comment = cleaned(form.comment);
}

bool MatchListEntry(QString &text, const QStringList &list)
{
    for (const QString &entry : list)
        if (entry == text) // the exact spelling first
            return true;
    for (const QString &entry : list)
        if (entry.compare(text, Qt::CaseInsensitive) == 0) {
            text = entry;
            return true;
        }
    return false;
}

FormCheck CheckForm(DocumentForm &form, const QStringList &accounts, const QStringList &categories)
{
    if (IsBlank(form.name))
        return FormCheck::Name;
    if (!SQLToDate(form.date).isValid())
        return FormCheck::Date;
    if (!MatchListEntry(form.account, accounts))
        return FormCheck::Account;
    if (!MatchListEntry(form.category, categories))
        return FormCheck::Category;
    if (IsBlank(form.contact))
        return FormCheck::Contact;
    if (!PaymentMethods().contains(form.method))
        return FormCheck::Method;
    if (form.value.isZero())
        return FormCheck::Value;
    return FormCheck::Passed;
}

bool ConfirmDocumentForm(DocumentForm &form, const QStringList &accounts, const QStringList &categories)
{
    logConfirm(QStringLiteral("Check supplied data"));
    // 1. Cleaning; the identifiers of the account and card are resolved again below.
    CleanForm(form);
    form.accountId = 0;
    form.paycardId = 0;
    // 2. The checks in their order.
    if (CheckForm(form, accounts, categories) != FormCheck::Passed) {
        ShowMessageDialog(QStringLiteral("Nieprawidłowe informacje"),
                          QStringLiteral("Niektóre pola oznaczone symbolem gwiazdki nie zostały poprawnie "
                                         "wypełnione. Wprowadź prawidłowe dane oraz wybierz odpowiednie elementy z "
                                         "list."),
                          mkMessage);
        return false;
    }
    // A document's paid part always carries the sign of its value.
    form.paid = PaidWithValueSign(form.value, form.paid);

    QSqlDatabase db = App().db();
    const QString profile = App().profile;

    // 3. The account (and card).
    logConfirm(QStringLiteral("get account index"));
    AccountRoutines::AccountRef ref;
    if (!AccountRoutines::GetAccount(form.account, form.method, ref)) {
        ShowMessageDialog(kDatabaseTitle, kAccountText, mkMessage);
        return false;
    }
    form.accountId = ref.accountId;
    form.paycardId = ref.cardId;
    if (form.accountId <= 0) {
        ShowMessageDialog(QStringLiteral("Nieprawidłowe konto"),
                          QStringLiteral("Wybrano nieprawidłowe konto finansowe. Proszę wybrać istniejące konto "
                                         "finansowe"),
                          mkMessage);
        return false;
    }

    // 4. The category.
    logConfirm(QStringLiteral("get account index - get category index"));
    {
        const QString sql = QStringLiteral("SELECT ID, CWN, CNM FROM Categories WHERE (CWN = ?) AND (CNM = ?)");
        QSqlQuery q(db);
        q.prepare(sql);
        q.addBindValue(profile);
        q.addBindValue(form.category);
        if (!q.exec()) {
            ShowInfoDialog(kQueryTitle, QStringLiteral("Odnalezienie wybranej kategorii dla płatności jest niemożliwe"),
                           errorText(q), sql);
            return false;
        }
        if (!q.next()) {
            ShowMessageDialog(kDatabaseTitle,
                              QStringLiteral("Wprowadzona kategoria jest nieprawidłowa.\n\nUpewnij się że nazwa "
                                             "kategorii została podana prawidłowo oraz że wprowadzona nazwa kategorii "
                                             "nie została wcześniej wykorzystana."),
                              mkMessage);
            return false;
        }
        form.categoryId = q.value(0).toInt();
    }

    // 5. The contact, created when the profile has none of that name.
    logConfirm(QStringLiteral("get account index - get contact index"));
    {
        Ledger::DocumentStore store(db);
        const Ledger::StoreResult contact = store.findOrCreateContact(profile, form.contact);
        if (!contact.ok()) {
            logConfirm(QStringLiteral("General exception. SQL:") + contact.statement +
                       QStringLiteral(",Error:") + contact.engineError);
            ShowInfoDialog(
                kQueryTitle, QStringLiteral("Odnalezienie wybranego kontaktu dla płatności jest niemożliwe"),
                contact.engineError.isEmpty() ? contact.message : contact.engineError, contact.statement);
            return false;
        }
        form.contactId = int(contact.id);
    }

    // 6.
    logConfirm(QStringLiteral("ModalResult=mrYes"));
    return true;
}

// ---- Creating and changing a document -----------------------------------------------------------

bool FindDefaultAccount(const QString &profile, QString &name)
{
    const QString sql = QStringLiteral("SELECT ANS, ADF, ACR FROM Accounts WHERE (AWN=?) AND (ADF=1)");
    WriteLog(QStringLiteral("CreateDocument: [") + sql + QStringLiteral("]"));
    QSqlQuery q(App().db());
    q.prepare(sql);
    // Bound as every other statement of the profile binds it; a cleaned name would miss the
    // accounts of a profile whose name holds one of the cleaned characters.
    q.addBindValue(profile);
    if (!q.exec()) {
        WriteLog(QStringLiteral("CreateDocument: <-- ") + errorText(q));
        return false;
    }
    if (!q.next())
        return false;
    name = q.value(0).toString();
    return true;
}

bool CreateDocument(const QString &category, const QDate &date, const FormRunner &run, int *newId)
{
    if (newId)
        *newId = -1;
    const QString head = QStringLiteral("CreateDocument(%1,%2) --> ").arg(DateToSQL(date), category);
    WriteLog(head);
    DocumentForm form;
    form.category = category;
    form.date = DateToSQL(date);

    QString account;
    if (!FindDefaultAccount(App().profile, account)) {
        WriteLog(QStringLiteral("CreateDocument: <-- could not find default account"));
        ShowMessageDialog(QStringLiteral("Nieprawidłowe konto"),
                          QStringLiteral("Nie zaznaczono żadnego konta jako domyślne. Ustaw domyślne konto w module "
                                         "\"Konta\" i spróbuj ponownie."),
                          mkMessage);
        return false;
    }
    form.account = account;
    if (!run || !run(form))
        return false;

    WriteLog(head + QStringLiteral("ShowModal=mrYes"));
    WriteLog(head + QStringLiteral("CreateDocument()"));
    AccountRoutines::AccountRef ref;
    const QString call = QStringLiteral("GetAccount(%1,%2,%3)").arg(form.account, form.method, App().profile);
    if (!AccountRoutines::GetAccount(form.account, form.method, ref)) {
        WriteLog(head + call + QStringLiteral(" = False"));
        ShowMessageDialog(kDatabaseTitle, kAccountText, mkMessage);
        return false;
    }
    WriteLog(head + call + QStringLiteral(" = True"));
    return DocumentRoutines::CreateDocument(App().profile, form.contact, form.category, SQLToDate(form.date),
                                            ref.accountId, ref.cardId, form.method, form.name, form.value,
                                            form.paid, true, form.comment, newId);
}

bool LoadDocumentForm(int id, DocumentForm &form)
{
    if (id < 0)
        return false;
    // Only a document of the current profile is opened.
    const QString sql = QStringLiteral("SELECT * FROM Documents WHERE (ID=?) AND (DWN=?)");
    QSqlQuery q(App().db());
    q.prepare(sql);
    q.addBindValue(id);
    q.addBindValue(App().profile);
    if (!q.exec()) {
        ShowInfoDialog(kQueryTitle, kReadFailure,
                       QStringLiteral("Odnalezienie wybranej płatności jest niemożliwe. Upewnij się że płatność nie "
                                      "została usunięta."),
                       errorText(q));
        return false;
    }
    if (!q.next()) {
        ShowInfoDialog(kQueryTitle, QStringLiteral("Wystąpił problem wykonywania kwerendy"),
                       QStringLiteral("Odnalezienie wybranej płatności jest niemożliwe. Upewnij się że płatność nie "
                                      "została usunięta."),
                       sql);
        return false;
    }
    form.accountId = q.value(QStringLiteral("DAI")).toInt();
    form.categoryId = q.value(QStringLiteral("DCT")).toInt();
    form.name = q.value(QStringLiteral("DNM")).toString();
    form.contactId = q.value(QStringLiteral("DCN")).toInt();
    form.method = q.value(QStringLiteral("DPT")).toString();
    form.paycardId = q.value(QStringLiteral("DPI")).toInt();
    form.date = DateToSQL(SQLToDate(q.value(QStringLiteral("DDT")).toString()));
    form.value = Money::fromRaw(q.value(QStringLiteral("DVL")).toLongLong());
    form.income = !form.value.isNegative();
    form.paid = Money::fromRaw(q.value(QStringLiteral("DPD")).toLongLong());
    form.comment = q.value(QStringLiteral("DCM")).toString();
    // The method list is fixed; a stored text in another letter case takes the list's spelling.
    MatchListEntry(form.method, PaymentMethods());
    // The names the identifiers stand for (the dialog preselects them from its lists as well).
    int method = AccountRoutines::pmNone;
    AccountRoutines::GetPaymentMethod(form.method, method);
    if (method == AccountRoutines::pmCard)
        form.account = nameOf(QStringLiteral("SELECT CNM FROM Paycards WHERE (ID=?) AND (CWN=?)"), form.paycardId);
    else
        form.account = nameOf(QStringLiteral("SELECT ANS FROM Accounts WHERE (ID=?) AND (AWN=?)"), form.accountId);
    form.category = nameOf(QStringLiteral("SELECT CNM FROM Categories WHERE (ID=?) AND (CWN=?)"), form.categoryId);
    form.contact = nameOf(QStringLiteral("SELECT CSN FROM Contacts WHERE (ID=?) AND (CWN=?)"), form.contactId);
    return true;
}

bool SaveDocumentForm(int id, const DocumentForm &form)
{
    Ledger::DocumentRow row;
    row.id = id;
    row.profile = App().profile;
    row.category = form.categoryId;
    row.account = form.accountId;
    row.name = form.name;
    row.contact = form.contactId;
    row.method = form.method;
    row.card = form.paycardId;
    row.date = SQLToDate(form.date);
    row.value = form.value;
    row.paid = form.paid;
    row.factor = Ledger::FactorBySign(
        form.value, [&] { return DocumentSeams::BuyFactor()(form.accountId); },
        [&] { return DocumentSeams::SellFactor()(form.accountId); });
    row.comment = form.comment;
    row.origin = Ledger::DocumentOrigin::Edited;
    Ledger::DocumentStore store(App().db());
    const Ledger::StoreResult r = store.update(row, Ledger::UpdateColumns::AllButReference);
    if (r.code == Ledger::StoreCode::NotFound) {
        // Deleted (or moved to another profile) while the dialog was open.
        ShowInfoDialog(kQueryTitle, QStringLiteral("Wystąpił problem wykonywania kwerendy"),
                       QStringLiteral("Odnalezienie wybranej płatności jest niemożliwe. Upewnij się że płatność nie "
                                      "została usunięta."),
                       QStringLiteral("Zapisanie informacji zostało anulowane"));
        return false;
    }
    if (!r.ok()) {
        ShowInfoDialog(kQueryTitle, kReadFailure, r.engineError,
                       QStringLiteral("Zapisanie informacji zostało anulowane"));
        return false;
    }
    return true;
}

bool ModifyDocument(int id, const FormRunner &run)
{
    DocumentForm form;
    if (!LoadDocumentForm(id, form))
        return false;
    if (!run || !run(form))
        return false;
    return SaveDocumentForm(id, form);
}

} // namespace DocumentModifyRoutines
