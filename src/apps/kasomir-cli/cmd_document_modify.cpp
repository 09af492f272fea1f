// "doc modify": a document of the profile changed as the document dialog changes it (the same
// checks, lookups and writing; no charges).
#include "cli.h"

#include "common/currency_routines.h"
#include "core/accounts/account_routines.h"
#include "core/documents/category_routines.h"
#include "core/documents/document_modify_routines.h"
#include "core/documents/document_routines.h"
#include "datastore/app_context.h"
#include "datastore/database_routines.h"
#include "datastore/profile_routines.h"

#include <optional>

using namespace DocumentModifyRoutines;

namespace {

const QString kSynopsis = QStringLiteral(
    "doc modify ID [--name TEXT] [--contact NAME] [--date YYYY-MM-DD] [--value V] [--paid P] [--method TEXT] "
    "[--account NAME] [--category NAME] [--comment TEXT]");

std::optional<Money> amountOption(const QString &text)
{
    try {
        return TextToCurrency(text);
    } catch (const std::exception &) {
        return std::nullopt;
    }
}

int docModify(cli::Context &ctx)
{
    struct TextOption {
        const char *name;
        QString DocumentForm::*field;
    };
    static const TextOption texts[] = {{"name", &DocumentForm::name},         {"contact", &DocumentForm::contact},
                                       {"date", &DocumentForm::date},         {"method", &DocumentForm::method},
                                       {"account", &DocumentForm::account},   {"category", &DocumentForm::category},
                                       {"comment", &DocumentForm::comment}};
    QList<std::pair<QString DocumentForm::*, QString>> given;
    for (const TextOption &t : texts) {
        const QString value = ctx.option(QString::fromLatin1(t.name), QStringLiteral("\x01"));
        if (value != QLatin1String("\x01"))
            given.append({t.field, value});
    }
    const QString valueText = ctx.option(QStringLiteral("value"));
    const QString paidText = ctx.option(QStringLiteral("paid"));
    bool ok = false;
    const int id = ctx.arg(0).toInt(&ok);
    if (ctx.args.size() != 1 || !ok)
        return cli::usage(kSynopsis);
    std::optional<Money> value, paid;
    if (!valueText.isEmpty() && !(value = amountOption(valueText)))
        return cli::usage(kSynopsis + QStringLiteral(" (kwoty z kropką)"));
    if (!paidText.isEmpty() && !(paid = amountOption(paidText)))
        return cli::usage(kSynopsis + QStringLiteral(" (kwoty z kropką)"));

    if (!cli::connectProfile(ctx))
        return cli::Failure;
    DocumentForm form;
    if (!LoadDocumentForm(id, form))
        return cli::Failure;
    for (const auto &[field, text] : given)
        form.*field = text;
    if (value) {
        // As the dialog: a new value is paid in full unless a paid part is given.
        form.value = ClampDocumentAmount(*value);
        form.income = IncomeForValue(form.value);
        form.paid = form.value;
    }
    if (paid)
        form.paid = ClampDocumentAmount(*paid);

    int method = AccountRoutines::pmNone;
    QStringList accounts;
    if (AccountRoutines::GetPaymentMethod(form.method, method))
        accounts = AccountRoutines::PopulateAccountList(method, false, 0).names();
    const QStringList categories = NamesOfRows(LoadCategoryRows(App().profile));
    if (!ConfirmDocumentForm(form, accounts, categories) || !SaveDocumentForm(id, form))
        return cli::Failure;

    DocumentRoutines::DocumentRecord d;
    if (!DocumentRoutines::ReadDocument(id, d))
        return cli::fail(QStringLiteral("Problem kwerendy"), QStringLiteral("Odczytanie płatności jest niemożliwe."));
    cli::emitRecord(ctx, {{QStringLiteral("id"), d.id},
                          {QStringLiteral("date"), d.date.toString(Qt::ISODate)},
                          {QStringLiteral("name"), d.name},
                          {QStringLiteral("contact"), d.contact},
                          {QStringLiteral("category"), d.category},
                          {QStringLiteral("method"), d.method},
                          {QStringLiteral("account"), d.account},
                          {QStringLiteral("value"), d.value.toDecimalText(2)},
                          {QStringLiteral("paid"), d.paid.toDecimalText(2)},
                          {QStringLiteral("factor"), d.factor},
                          {QStringLiteral("number"), d.number},
                          {QStringLiteral("comment"), d.comment}});
    return cli::Ok;
}

KASOMIR_CLI_COMMAND({QStringLiteral("doc modify"), kSynopsis,
                     QStringLiteral("zmiana płatności jak w oknie płatności (nowa kwota zapłacona w całości, "
                                    "chyba że podano --paid)"),
                     docModify});

} // namespace
