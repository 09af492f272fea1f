// "doc multiple": up to ten payments of one receipt stored as the receipt entry dialog stores them
// (the same checks in the same order, the rows one by one through the storing CreateDocument).
#include "cli.h"

#include "common/date_routines.h"
#include "core/accounts/account_routines.h"
#include "core/documents/document_routines.h"
#include "core/documents/multiple_entry_routines.h"
#include "datastore/app_context.h"

using namespace MultipleEntryRoutines;

namespace
{

const QString kSynopsis = QStringLiteral(
    "doc multiple (--income | --expense) --contact NAME [--date YYYY-MM-DD] [--method cash|card|transfer] "
    "[--account NAME] [--category PRESET] [--keywords] [--inherit] ROW... (ROW: \"NAZWA;KATEGORIA;KWOTA\", "
    "najwyżej dziesięć, pusty ROW zachowuje swoje miejsce)");

// "NAME;CATEGORY;AMOUNT" read from the right, so that only the last two separators count; "" is an
// empty row.
bool readRow(const QString &text, RowFields &row)
{
    if (text.isEmpty())
        return true;
    const qsizetype last = text.lastIndexOf(u';');
    const qsizetype middle = last > 0 ? text.lastIndexOf(u';', last - 1) : -1;
    if (last < 0 || middle < 0)
        return false;
    row.name = text.left(middle);
    row.category = text.mid(middle + 1, last - middle - 1);
    const QString amount = text.mid(last + 1).trimmed();
    if (amount.isEmpty())
        return true;
    const std::optional<Money> value = cli::moneyValue(amount);
    if (!value)
        return false;
    row.amount = *value;
    return true;
}

int docMultiple(cli::Context &ctx)
{
    const bool income = ctx.flag(QStringLiteral("income"));
    const bool expense = ctx.flag(QStringLiteral("expense"));
    const QString contact = ctx.option(QStringLiteral("contact"));
    const QString dateText = ctx.option(QStringLiteral("date"));
    const QString methodKey = ctx.option(QStringLiteral("method"), QStringLiteral("cash"));
    const QString account = ctx.option(QStringLiteral("account"), QStringLiteral("\x01"));
    const QString preset = ctx.option(QStringLiteral("category"));
    const bool keywords = ctx.flag(QStringLiteral("keywords"));
    const bool inherit = ctx.flag(QStringLiteral("inherit"));
    if (income == expense || contact.isNull() || ctx.args.isEmpty() || ctx.args.size() > kRowCount)
        return cli::usage(kSynopsis);
    QString method;
    if (methodKey == QLatin1String("cash"))
        method = AccountRoutines::kCashPayment;
    else if (methodKey == QLatin1String("card"))
        method = AccountRoutines::kCardPayment;
    else if (methodKey == QLatin1String("transfer"))
        method = AccountRoutines::kTransferPayment;
    else
        return cli::usage(kSynopsis);

    MultipleEntryForm form = NewMultipleEntryForm(income, preset);
    // The date text is checked by the confirmation, as the dialog's date field is.
    if (!dateText.isNull())
        form.date = dateText;
    for (int i = 0; i < ctx.args.size(); ++i)
        if (!readRow(ctx.args.at(i), form.rows[i]))
            return cli::usage(kSynopsis + QStringLiteral(" (wiersz ") + QString::number(i + 1) +
                              QStringLiteral(": \"NAZWA;KATEGORIA;KWOTA\", kwota z kropką)"));

    if (!cli::connectProfile(ctx))
        return cli::Failure;
    const QString profile = App().profile;
    // The lists as the dialog fills them when shown; a failing list stays empty, as the dialog's does.
    const ListLoad contacts = RefreshContacts(profile);
    const ListLoad categories = RefreshCategorys(profile);
    for (const ListLoad *load : {&contacts, &categories})
        if (!load->ok)
            return cli::fail(QStringLiteral("Problem kwerendy"), load->failure);
    const AccountRoutines::AccountList accounts =
        AccountRoutines::PopulateAccountList(AccountListCode(method), true, 0);
    form.contact = contact;
    form.method = method;
    form.account = account == QLatin1String("\x01") ? accounts.pick.value_or(QString()) : account;
    if (form.rows[0].category.trimmed().isEmpty())
        ApplyPresetCategory(form, categories.names);
    // Leaving each name field, then entering its category field, in row order.
    for (int i = 0; i < kRowCount; ++i) {
        if (keywords)
            ProcessPaymentTitle(profile, form.rows[i].name, form.rows[i].category);
        if (inherit && i > 0)
            InheritCategory(i + 1, form.rows[i - 1].category, form.rows[i].category);
    }

    const EntryResult checked =
        ConfirmMultipleEntry(form, MultipleEntryLists{contacts.names, accounts.names(), categories.names});
    if (!checked.ok())
        return cli::fail(checked.title, checked.message);

    int used = 0;
    for (const RowEntry &entry : form.entries)
        used += entry.used;
    const QList<StoredRow> stored = StoreMultipleEntry(form, profile);
    for (const StoredRow &row : stored) {
        DocumentRoutines::DocumentRecord d;
        if (!DocumentRoutines::ReadDocument(row.id, d))
            return cli::fail(QStringLiteral("Problem kwerendy"),
                             QStringLiteral("Odczytanie płatności jest niemożliwe."));
        cli::emitRecord(ctx, {{QStringLiteral("row"), row.row},
                              {QStringLiteral("id"), row.id},
                              {QStringLiteral("name"), d.name},
                              {QStringLiteral("value"), d.value.toDecimalText(2)},
                              {QStringLiteral("paid"), d.paid.toDecimalText(2)}});
    }
    // A row the storing routine refused has shown its message; the others stay stored.
    return stored.size() == used ? cli::Ok : cli::Failure;
}

KASOMIR_CLI_COMMAND(
    {QStringLiteral("doc multiple"), kSynopsis,
     QStringLiteral("kilka płatności z jednego paragonu, jak w oknie \"Wprowadź kilka płatności\""),
     docMultiple});

} // namespace
