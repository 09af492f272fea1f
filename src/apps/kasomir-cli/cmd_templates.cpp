// "template list|add|delete": the profile's document templates.
#include "cli.h"

#include "common/currency_routines.h"
#include "core/documents/element_routines.h"
#include "datastore/app_context.h"
#include "datastore/database_routines.h"
#include "datastore/profile_routines.h"

using namespace ElementRoutines;

namespace {

int templateList(cli::Context &ctx)
{
    const QString synopsis = QStringLiteral("template list [--incomes|--expenses] [--order name|contact|value] [--json]");
    ElementFilter filter = ElementFilter::All;
    if (ctx.flag(QStringLiteral("incomes")))
        filter = ElementFilter::Incomes;
    if (ctx.flag(QStringLiteral("expenses")))
        filter = filter == ElementFilter::All ? ElementFilter::Expenses : ElementFilter::All;
    const QString order = ctx.option(QStringLiteral("order"));
    if (!ctx.args.isEmpty())
        return cli::usage(synopsis);
    if (!cli::connectProfile(ctx))
        return cli::Failure;
    ElementOrder by = ReadElementOrder();
    if (order == QLatin1String("name"))
        by = ElementOrder::Name;
    else if (order == QLatin1String("contact"))
        by = ElementOrder::Contact;
    else if (order == QLatin1String("value"))
        by = ElementOrder::Value;
    else if (!order.isEmpty())
        return cli::usage(synopsis);
    bool ok = false;
    const QList<Element> elements = LoadElements(App().profile, filter, by, &ok);
    if (!ok)
        return cli::Failure;
    for (const Element &e : elements)
        cli::emitRecord(ctx, {{QStringLiteral("name"), e.name},
                              {QStringLiteral("contact"), e.contact},
                              {QStringLiteral("value"), e.value.toDecimalText(2)}});
    return cli::Ok;
}

int templateAdd(cli::Context &ctx)
{
    const QString synopsis = QStringLiteral("template add NAME [--contact NAME] [--value V]");
    Element e;
    e.contact = ctx.option(QStringLiteral("contact"));
    const QString value = ctx.option(QStringLiteral("value"), QStringLiteral("0"));
    if (ctx.args.size() != 1 || ctx.arg(0).trimmed().isEmpty())
        return cli::usage(synopsis);
    e.name = ctx.arg(0);
    try {
        e.value = TextToCurrency(value);
    } catch (const std::exception &) {
        return cli::usage(synopsis + QStringLiteral(" (kwota z kropką)"));
    }
    if (!cli::connectProfile(ctx))
        return cli::Failure;
    if (!CreateElement(App().profile, e))
        return cli::Failure;
    Element stored;
    ReadElement(App().profile, e.name.trimmed(), stored);
    cli::emitRecord(ctx, {{QStringLiteral("name"), stored.name},
                          {QStringLiteral("contact"), stored.contact},
                          {QStringLiteral("value"), stored.value.toDecimalText(2)}});
    return cli::Ok;
}

int templateDelete(cli::Context &ctx)
{
    if (ctx.args.size() != 1)
        return cli::usage(QStringLiteral("template delete NAME"));
    if (!cli::connectProfile(ctx))
        return cli::Failure;
    if (!ElementExists(App().profile, ctx.arg(0)))
        return cli::fail(QStringLiteral("Nieprawidłowy szablon"),
                         QStringLiteral("Nie odnaleziono szablonu \"") + ctx.arg(0) + u'"');
    return DeleteElement(App().profile, ctx.arg(0)) ? cli::Ok : cli::Failure;
}

KASOMIR_CLI_COMMAND({QStringLiteral("template list"),
                     QStringLiteral("template list [--incomes|--expenses] [--order name|contact|value] [--json]"),
                     QStringLiteral("szablony płatności"), templateList});
KASOMIR_CLI_COMMAND({QStringLiteral("template add"), QStringLiteral("template add NAME [--contact NAME] [--value V]"),
                     QStringLiteral("nowy szablon płatności"), templateAdd});
KASOMIR_CLI_COMMAND({QStringLiteral("template delete"), QStringLiteral("template delete NAME"),
                     QStringLiteral("usunięcie szablonu płatności"), templateDelete});

} // namespace
