#include "multiple_entry_routines.h"

#include "common/date_routines.h"
#include "common/log_routines.h"
#include "common/string_routines.h"
#include "core/accounts/account_routines.h"
#include "core/documents/document_modify_routines.h"
#include "core/documents/document_routines.h"
#include "core/documents/element_routines.h"
#include "core/importexport/keywords.h"

namespace MultipleEntryRoutines
{

namespace
{

const QString kInvalidData = QStringLiteral("Nieprawidłowe dane");

QString cleaned(const QString &text)
{
    return CleanName(text.trimmed()).trimmed();
}

EntryResult refuse(EntryCheck check, const QString &message, int row = 0, const QString &title = kInvalidData)
{
    EntryResult r;
    r.check = check;
    r.row = row;
    r.title = title;
    r.message = message;
    return r;
}

ListLoad listLoad(bool ok, const QStringList &names, const char *routine, const QString &error)
{
    ListLoad load;
    load.ok = ok;
    if (ok)
        load.names = names;
    else
        load.failure = QStringLiteral("TfrmDocumentModify.") + QLatin1String(routine) +
                       QStringLiteral(" query failed: ") + error;
    return load;
}

} // namespace

QString PresetCategory(const QString &selectedNode, bool income)
{
    const QString preset = selectedNode.trimmed();
    if (!IsBlank(preset))
        return preset;
    return income ? QStringLiteral("Dochody") : QStringLiteral("Wydatki");
}

MultipleEntryForm NewMultipleEntryForm(bool income, const QString &selectedNode, const QDateTime &now)
{
    MultipleEntryForm form;
    form.income = income;
    form.presetCategory = PresetCategory(selectedNode, income);
    form.presetDate = now;
    form.date = DateToSQL(now.date());
    return form;
}

void ResetEntries(MultipleEntryForm &form)
{
    for (RowEntry &entry : form.entries)
        entry = RowEntry();
}

void ApplyPresetCategory(MultipleEntryForm &form, const QStringList &categories)
{
    if (categories.contains(form.presetCategory))
        form.rows[0].category = form.presetCategory;
}

int AccountListCode(const QString &method)
{
    if (method.compare(AccountRoutines::kTransferPayment, Qt::CaseInsensitive) == 0)
        return AccountRoutines::pmTransfer;
    if (method.compare(AccountRoutines::kCardPayment, Qt::CaseInsensitive) == 0)
        return AccountRoutines::pmCard;
    return AccountRoutines::pmCash;
}

// ---- Lists --------------------------------------------------------------------------------------

ListLoad RefreshElements(const QString &profile)
{
    bool ok = false;
    QString error;
    const QStringList names = ElementRoutines::LoadElementNames(profile, &ok, &error);
    return listLoad(ok, names, "RefreshElements", error);
}

ListLoad RefreshCategorys(const QString &profile)
{
    bool ok = false;
    QString error;
    const auto rows = DocumentModifyRoutines::LoadCategoryRows(profile, &ok, &error);
    return listLoad(ok, DocumentModifyRoutines::NamesOfRows(rows), "RefreshCategorys", error);
}

ListLoad RefreshContacts(const QString &profile)
{
    bool ok = false;
    QString error;
    const auto rows = DocumentModifyRoutines::LoadContactRows(profile, &ok, &error);
    return listLoad(ok, DocumentModifyRoutines::NamesOfRows(rows), "RefreshContacts", error);
}

// ---- Confirmation -------------------------------------------------------------------------------

Money RowValue(Money amount, bool income)
{
    // A Money already holds four decimals: "rounded to money" is the value itself.
    if (amount.isZero())
        return Money();
    return income ? amount : -amount.abs();
}

EntryResult ConfirmMultipleEntry(MultipleEntryForm &form, const MultipleEntryLists &lists)
{
    using DocumentModifyRoutines::MatchListEntry;
    // 1. The shared texts cleaned; the identifiers are resolved again below.
    form.contact = cleaned(form.contact);
    form.date = cleaned(form.date);
    form.account = cleaned(form.account);
    form.method = cleaned(form.method);
    form.accountId = 0;
    form.paycardId = 0;

    // 2.-4. Contact, date, account.
    if (IsBlank(form.contact) || !MatchListEntry(form.contact, lists.contacts))
        return refuse(
            EntryCheck::Contact,
            QStringLiteral("Należy wprowadzić nazwę kontrahenta dla płatności. Nazwa kontrahenta to nazwa "
                           "osoby której płacisz lub która płaci Tobie."));
    if (!SQLToDate(form.date).isValid())
        return refuse(
            EntryCheck::Date,
            QStringLiteral("Należy wprowadzić prawidłową datę dla płatności. Sprawdź czy format daty jest "
                           "prawidłowy lub wybierz datę z kalendarza."));
    if (IsBlank(form.account) || !MatchListEntry(form.account, lists.accounts))
        return refuse(
            EntryCheck::Account,
            QStringLiteral("Należy wprowadzić istniejące konto finansowe dla płatności. Konto finansowe to "
                           "konta z którego realizowana jest płatność."));

    // 5. The method's code, the account and the card.
    int method = AccountRoutines::pmNone;
    AccountRoutines::AccountRef ref;
    if (!AccountRoutines::GetPaymentMethod(form.method, method) ||
        !AccountRoutines::GetAccount(form.account, form.method, ref))
        return refuse(
            EntryCheck::AccountLookup,
            QStringLiteral("Wprowadzone oznaczenie konta jest nieprawidłowe.\n\nUpewnij się że nazwa konta "
                           "została podana prawidłowo oraz że nie została wcześniej wykorzystana."),
            0, QStringLiteral("Wystąpił problem dostępu do bazy danych"));
    form.accountId = ref.accountId;
    form.paycardId = method == AccountRoutines::pmCard ? ref.cardId : 0;

    // 6. The rows into their entries.
    for (int i = 0; i < kRowCount; ++i) {
        RowFields &fields = form.rows[i];
        RowEntry &entry = form.entries[i];
        fields.name = cleaned(fields.name);
        entry.used = !IsBlank(fields.name);
        entry.name = entry.used ? fields.name : QString();
        fields.category = cleaned(fields.category);
        QString category = fields.category;
        entry.category =
            !IsBlank(category) && MatchListEntry(category, lists.categories) ? category : QString();
        entry.value = RowValue(fields.amount, form.income);
        entry.paid = entry.value;
        entry.applyCharges = false;
        entry.comment.clear();
    }

    // 7. The used rows in order; the first failure names its row.
    bool anyUsed = false;
    for (int i = 0; i < kRowCount; ++i) {
        const RowEntry &entry = form.entries[i];
        if (!entry.used)
            continue;
        anyUsed = true;
        const QString n = QString::number(i + 1);
        if (entry.category.isEmpty())
            return refuse(
                EntryCheck::RowCategory,
                QStringLiteral("Należy wprowadzić nazwę kategorii w wierszu ") + n +
                    QStringLiteral(". Nazwa kategorii musi zostać sprecyzowana dla każdej płatności."),
                i + 1);
        if (entry.value.isZero())
            return refuse(EntryCheck::RowValue,
                          QStringLiteral("Należy wprowadzić wartość płatności w wierszu ") + n +
                              QStringLiteral(". Wartość płatności powinna odpowiadać kwocie danej pozycji na "
                                             "rachunku."),
                          i + 1);
    }
    if (!anyUsed)
        return refuse(EntryCheck::NoRow,
                      QStringLiteral("Należy wprowadzić nazwę przynajmniej jednej płatności."));
    return EntryResult();
}

// ---- Storing ------------------------------------------------------------------------------------

QList<StoredRow> StoreMultipleEntry(MultipleEntryForm &form, const QString &profile)
{
    QList<StoredRow> stored;
    const QDate date = SQLToDate(form.date);
    for (int i = 0; i < kRowCount; ++i) {
        RowEntry &entry = form.entries[i];
        if (!entry.used)
            continue;
        entry.profile = profile;
        entry.contact = form.contact;
        entry.accountId = form.accountId;
        entry.paycardId = form.paycardId;
        entry.method = form.method;
        entry.date = date;
        // Each row on its own: a refused row has shown its message, the next rows still go in.
        int id = -1;
        if (DocumentRoutines::CreateDocument(entry.profile, entry.contact, entry.category, entry.date,
                                             entry.accountId, entry.paycardId, entry.method, entry.name,
                                             entry.value, entry.paid, entry.applyCharges, entry.comment, &id))
            stored.append(StoredRow{i + 1, id});
    }
    return stored;
}

// ---- Row behaviour ------------------------------------------------------------------------------

bool ProcessPaymentTitle(const QString &profile, const QString &name, QString &category,
                         const QString &connectionName)
{
    const QString title = name.trimmed();
    if (title.isEmpty())
        return false;
    TKeywords keywords(profile, connectionName);
    const QString proposed = keywords.GetCategoryByKeyword(name, true);
    if (proposed.isEmpty())
        return false;
    WriteLog(QStringLiteral("TfrmDocumentMultiple.ProcessPaymentTitle: ") + name + u'=' + proposed);
    category = proposed;
    return true;
}

bool InheritCategory(int row, const QString &previousCategory, QString &category)
{
    if (row < 2 || row > kRowCount || !IsBlank(category) || IsBlank(previousCategory))
        return false;
    category = previousCategory;
    if (row == 2)
        WriteLog(QStringLiteral("TfrmDocumentMultiple.ProcessPaymentTitle: cboDCT2.Text inheriting from: "
                                "cboDCT1.Text"));
    return true;
}

} // namespace MultipleEntryRoutines
