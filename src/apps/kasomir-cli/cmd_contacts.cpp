// "contact add|set|delete|show|list|cities|history": the profile's contacts as the contacts view
// keeps them (the dialog's questions answered "Tak").
#include "cli.h"

#include "core/documents/contact_routines.h"
#include "datastore/app_context.h"
#include "datastore/profile_routines.h"

using namespace ContactRoutines;

namespace
{

const QString kFieldUsage = QStringLiteral("[--full1 T] [--full2 T] [--nip T] [--city T] [--address T] "
                                           "[--postal T] [--phone T] [--fax T] [--email T] "
                                           "[--bank T] [--branch T] [--account T]");

// The options given override the form's fields.
void applyOptions(cli::Context &ctx, ContactForm &f)
{
    const std::pair<const char *, QString *> fields[] = {
        {"name", &f.name},          {"full1", &f.full1}, {"full2", &f.full2},
        {"nip", &f.taxNumber},      {"city", &f.city},   {"address", &f.address},
        {"postal", &f.postalCode},  {"phone", &f.phone}, {"fax", &f.fax},
        {"email", &f.email},        {"bank", &f.bank},   {"branch", &f.branch},
        {"account", &f.bankAccount}};
    for (const auto &[option, field] : fields) {
        const QString value = ctx.option(QString::fromLatin1(option), QStringLiteral("\x01"));
        if (value != QStringLiteral("\x01"))
            *field = value;
    }
}

int refused(const ContactResult &r)
{
    return cli::fail(r.title, r.detail.isEmpty() ? r.message : r.message + u' ' + r.detail);
}

void emitContact(const cli::Context &ctx, const ContactRow &row)
{
    QString bank, branch;
    SplitBankName(row.bankName, bank, branch);
    cli::emitRecord(ctx, {{QStringLiteral("id"), row.id},
                          {QStringLiteral("name"), row.name},
                          {QStringLiteral("full1"), row.full1},
                          {QStringLiteral("full2"), row.full2},
                          {QStringLiteral("nip"), row.taxNumber},
                          {QStringLiteral("city"), row.city},
                          {QStringLiteral("address"), row.address},
                          {QStringLiteral("postal"), row.postalCode},
                          {QStringLiteral("phone"), row.phone},
                          {QStringLiteral("fax"), row.fax},
                          {QStringLiteral("email"), row.email},
                          {QStringLiteral("bank"), bank},
                          {QStringLiteral("branch"), branch},
                          {QStringLiteral("account"), row.bankAccount}});
}

int showStored(const cli::Context &ctx, const QString &name)
{
    ContactRow row;
    const ContactResult r = ReadContact(App().db(), App().profile, name, row);
    if (!r.ok())
        return refused(r);
    emitContact(ctx, row);
    return cli::Ok;
}

int contactAdd(cli::Context &ctx)
{
    ContactForm form;
    applyOptions(ctx, form);
    if (!ctx.args.isEmpty() || !CanConfirmContact(form.name))
        return cli::usage(QStringLiteral("contact add --name N ") + kFieldUsage);
    const ContactConfirmation c = ConfirmContactForm(form);
    if (!CanConfirmContact(c.form.name))
        return cli::fail(QStringLiteral("Nieprawidłowe informacje"),
                         QStringLiteral("Sprecyzowana nazwa kontrahenta jest nieprawidłowa"));
    if (!cli::openProfileDatabase(ctx))
        return cli::Failure;
    const ContactResult r = CreateContactRow(App().db(), App().profile, c.form, CreatePath::View);
    return r.ok() ? showStored(ctx, c.form.name) : refused(r);
}

int contactSet(cli::Context &ctx)
{
    const QString synopsis = QStringLiteral("contact set NAME [--name N] ") + kFieldUsage;
    if (ctx.args.isEmpty())
        return cli::usage(synopsis);
    const QString name = ctx.arg(0);
    ContactForm changes;
    // Read the options first, into a form marked with what was given.
    const QString unset = QStringLiteral("\x01");
    for (QString *f : {&changes.name, &changes.full1, &changes.full2, &changes.taxNumber, &changes.city,
                       &changes.address, &changes.postalCode, &changes.phone, &changes.fax, &changes.email,
                       &changes.bank, &changes.branch, &changes.bankAccount})
        *f = unset;
    applyOptions(ctx, changes);
    if (ctx.args.size() != 1)
        return cli::usage(synopsis);
    if (!cli::openProfileDatabase(ctx))
        return cli::Failure;
    ContactRow row;
    ContactResult r = ReadContact(App().db(), App().profile, name, row);
    if (!r.ok())
        return refused(r);
    ContactForm form = FormFromRow(row);
    QString *target[] = {&form.name,    &form.full1,      &form.full2,      &form.taxNumber, &form.city,
                         &form.address, &form.postalCode, &form.phone,      &form.fax,       &form.email,
                         &form.bank,    &form.branch,     &form.bankAccount};
    const QString *given[] = {&changes.name,       &changes.full1,   &changes.full2,      &changes.taxNumber,
                              &changes.city,       &changes.address, &changes.postalCode, &changes.phone,
                              &changes.fax,        &changes.email,   &changes.bank,       &changes.branch,
                              &changes.bankAccount};
    for (int i = 0; i < 13; ++i)
        if (*given[i] != unset)
            *target[i] = *given[i];
    const ContactConfirmation c = ConfirmContactForm(form);
    if (!CanConfirmContact(c.form.name))
        return cli::fail(QStringLiteral("Nieprawidłowe informacje"),
                         QStringLiteral("Sprecyzowana nazwa kontrahenta jest nieprawidłowa"));
    r = ModifyContactRow(App().db(), App().profile, row.id, c.form);
    return r.ok() ? showStored(ctx, c.form.name) : refused(r);
}

int contactDelete(cli::Context &ctx)
{
    if (ctx.args.size() != 1)
        return cli::usage(QStringLiteral("contact delete NAME"));
    if (!cli::openProfileDatabase(ctx))
        return cli::Failure;
    const ContactResult r = DeleteContact(App().db(), App().profile, ctx.arg(0));
    if (!r.ok())
        return refused(r);
    cli::emitRecord(ctx,
                    {{QStringLiteral("contacts"), r.contacts}, {QStringLiteral("documents"), r.documents}});
    return cli::Ok;
}

int contactShow(cli::Context &ctx)
{
    if (ctx.args.size() != 1)
        return cli::usage(QStringLiteral("contact show NAME [--json]"));
    if (!cli::openProfileDatabase(ctx))
        return cli::Failure;
    return showStored(ctx, ctx.arg(0));
}

int contactList(cli::Context &ctx)
{
    const QString order = ctx.option(QStringLiteral("order"), QStringLiteral("name"));
    if (!ctx.args.isEmpty() || (order != QLatin1String("name") && order != QLatin1String("city")))
        return cli::usage(QStringLiteral("contact list [--order name|city] [--json]"));
    if (!cli::openProfileDatabase(ctx))
        return cli::Failure;
    const ContactsView view =
        RefreshContactsView(App().db(), App().profile,
                            order == QLatin1String("city") ? ContactOrder::ByCity : ContactOrder::ByName);
    if (!view.ok)
        return cli::fail(view.title, view.message + u' ' + view.detail);
    for (const ContactRow &r : view.rows)
        cli::emitRecord(ctx, {{QStringLiteral("name"), r.name},
                              {QStringLiteral("address"), r.address},
                              {QStringLiteral("city"), r.city},
                              {QStringLiteral("phone"), r.phone},
                              {QStringLiteral("email"), r.email},
                              {QStringLiteral("account"), r.bankAccount}});
    return cli::Ok;
}

int contactCities(cli::Context &ctx)
{
    if (!ctx.args.isEmpty())
        return cli::usage(QStringLiteral("contact cities"));
    if (!cli::openProfileDatabase(ctx))
        return cli::Failure;
    for (const QString &city : LocationNames())
        cli::emitRecord(ctx, {{QStringLiteral("city"), city}});
    return cli::Ok;
}

int contactHistory(cli::Context &ctx)
{
    const QString synopsis = QStringLiteral("contact history NAME --from D --to D [--kind "
                                            "all|incomes|expenses] [--order name|date|value] [--json]");
    QDate from, to;
    const bool range = cli::dateValue(ctx.option(QStringLiteral("from")), from) &&
                       cli::dateValue(ctx.option(QStringLiteral("to")), to) && from <= to;
    const QStringList kinds = {QStringLiteral("all"), QStringLiteral("incomes"), QStringLiteral("expenses")};
    const QStringList orders = {QStringLiteral("name"), QStringLiteral("date"), QStringLiteral("value")};
    const int kind = int(kinds.indexOf(ctx.option(QStringLiteral("kind"), kinds.at(0))));
    const int order = int(orders.indexOf(ctx.option(QStringLiteral("order"), orders.at(1))));
    if (!range || kind < 0 || order < 0 || ctx.args.size() != 1)
        return cli::usage(synopsis);
    if (!cli::openProfileDatabase(ctx))
        return cli::Failure;
    const ContactHistoryResult r = ContactHistory(App().db(), App().profile, ctx.arg(0), from, to,
                                                  HistoryKind(kind), HistoryOrder(order));
    if (!r.ok)
        return cli::fail(r.title, r.message + u' ' + r.detail);
    for (const ContactHistoryItem &item : r.items)
        cli::emitRecord(ctx, {{QStringLiteral("id"), item.id},
                              {QStringLiteral("date"), item.date},
                              {QStringLiteral("name"), item.name},
                              {QStringLiteral("method"), item.method},
                              {QStringLiteral("value"), item.value.toDecimalText(2)}});
    cli::emitRecord(ctx, {{QStringLiteral("summary"), QStringLiteral("summary")},
                          {QStringLiteral("total"), r.total.toDecimalText(2)},
                          {QStringLiteral("header"), r.header}});
    return cli::Ok;
}

KASOMIR_CLI_COMMAND({QStringLiteral("contact add"), QStringLiteral("contact add --name N ") + kFieldUsage,
                     QStringLiteral("nowy kontakt"), contactAdd});
KASOMIR_CLI_COMMAND({QStringLiteral("contact set"),
                     QStringLiteral("contact set NAME [--name N] ") + kFieldUsage,
                     QStringLiteral("zmiana kontaktu (--name zmienia nazwę)"), contactSet});
KASOMIR_CLI_COMMAND({QStringLiteral("contact delete"), QStringLiteral("contact delete NAME"),
                     QStringLiteral("usunięcie kontaktu z jego płatnościami"), contactDelete});
KASOMIR_CLI_COMMAND({QStringLiteral("contact show"), QStringLiteral("contact show NAME [--json]"),
                     QStringLiteral("dane kontaktu"), contactShow});
KASOMIR_CLI_COMMAND({QStringLiteral("contact list"),
                     QStringLiteral("contact list [--order name|city] [--json]"),
                     QStringLiteral("kontakty profilu"), contactList});
KASOMIR_CLI_COMMAND({QStringLiteral("contact cities"), QStringLiteral("contact cities"),
                     QStringLiteral("lista miast"), contactCities});
KASOMIR_CLI_COMMAND({QStringLiteral("contact history"),
                     QStringLiteral("contact history NAME --from D --to D [--kind all|incomes|expenses] "
                                    "[--order name|date|value] [--json]"),
                     QStringLiteral("historia płatności kontaktu"), contactHistory});

} // namespace
