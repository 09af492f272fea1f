// The documents view's search, the payments browser and the paid toggle.
#include "cli.h"

#include "core/documents/document_view_routines.h"
#include "datastore/app_context.h"

#include <QDate>

using namespace DocumentViewRoutines;

namespace
{

const QString kSearchSynopsis = QStringLiteral(
    "doc search [--name TEXT [--whole] [--case]] [--date-on | --date-before | --date-after YYYY-MM-DD] "
    "[--value-eq | --value-below | --value-above V] [--json]");
const QString kBrowseSynopsis = QStringLiteral(
    "doc browse today|upcoming|overdue [--kind all|incomes|expenses] [--order name|date|value] "
    "[--today YYYY-MM-DD] [--json]");

// One of a group of exclusive options: its comparison and text. False when more than one is given.
bool comparisonOption(cli::Context &ctx, const QStringList &names, Comparison &comparison, QString &text)
{
    const Comparison kinds[] = {Comparison::Equal, Comparison::Below, Comparison::Above};
    int given = 0;
    for (int i = 0; i < names.size(); ++i) {
        const QString value = ctx.option(names.at(i), QString());
        if (value.isNull())
            continue;
        ++given;
        comparison = kinds[i];
        text = value;
    }
    return given <= 1;
}

int docSearch(cli::Context &ctx)
{
    SearchCriteria c;
    const QString name = ctx.option(QStringLiteral("name"), QString());
    const bool whole = ctx.flag(QStringLiteral("whole"));
    c.matchCase = ctx.flag(QStringLiteral("case"));
    c.nameMatch = name.isNull() ? NameMatch::Ignore : (whole ? NameMatch::Whole : NameMatch::Part);
    c.name = name;
    if (!comparisonOption(
            ctx, {QStringLiteral("date-on"), QStringLiteral("date-before"), QStringLiteral("date-after")},
            c.dateComparison, c.dateText) ||
        !comparisonOption(
            ctx, {QStringLiteral("value-eq"), QStringLiteral("value-below"), QStringLiteral("value-above")},
            c.valueComparison, c.valueText) ||
        !ctx.args.isEmpty() || (name.isNull() && (whole || c.matchCase)))
        return cli::usage(kSearchSynopsis);
    if (!cli::openProfileDatabase(ctx))
        return cli::Failure;
    c.profile = App().profile;
    const SearchResult result = SearchDocuments(App().db(), c);
    if (!result.ok())
        return cli::fail(result.title, result.detail.isEmpty()
                                           ? result.message
                                           : result.message + QStringLiteral(" ") + result.detail);
    for (const SearchRow &r : result.rows)
        cli::emitRecord(ctx, {{QStringLiteral("id"), r.id},
                              {QStringLiteral("date"), r.date.toString(Qt::ISODate)},
                              {QStringLiteral("name"), r.name},
                              {QStringLiteral("contact"), r.contact},
                              {QStringLiteral("value"), r.value.toDecimalText(2)},
                              {QStringLiteral("paid"), r.paid.toDecimalText(2)},
                              {QStringLiteral("currency"), r.currency},
                              {QStringLiteral("unpaid"), (r.value - r.paid).abs().toDecimalText(2)}});
    return cli::Ok;
}

int docBrowse(cli::Context &ctx)
{
    const QString kindText = ctx.option(QStringLiteral("kind"), QStringLiteral("all"));
    const QString orderText = ctx.option(QStringLiteral("order"), QString());
    const QString todayText = ctx.option(QStringLiteral("today"), QString());
    const QString modeText = ctx.arg(0);
    BrowseMode mode = BrowseMode::Today;
    if (modeText == QLatin1String("upcoming"))
        mode = BrowseMode::Upcoming;
    else if (modeText == QLatin1String("overdue"))
        mode = BrowseMode::Overdue;
    else if (modeText != QLatin1String("today"))
        return cli::usage(kBrowseSynopsis);
    BrowseKind kind = BrowseKind::All;
    if (kindText == QLatin1String("incomes"))
        kind = BrowseKind::Incomes;
    else if (kindText == QLatin1String("expenses"))
        kind = BrowseKind::Expenses;
    else if (kindText != QLatin1String("all"))
        return cli::usage(kBrowseSynopsis);
    BrowseOrder order = BrowseOrder::None;
    if (orderText == QLatin1String("name"))
        order = BrowseOrder::Name;
    else if (orderText == QLatin1String("date"))
        order = BrowseOrder::Date;
    else if (orderText == QLatin1String("value"))
        order = BrowseOrder::Value;
    else if (!orderText.isEmpty())
        return cli::usage(kBrowseSynopsis);
    QDate today = QDate::currentDate();
    if ((!todayText.isEmpty() && !cli::dateValue(todayText, today)) || ctx.args.size() != 1)
        return cli::usage(kBrowseSynopsis);
    if (!cli::openProfileDatabase(ctx))
        return cli::Failure;
    const BrowseResult result = BrowseDocuments(App().db(), App().profile, mode, kind, order, today);
    if (!result.ok)
        return cli::fail(result.title, result.message + QStringLiteral(" ") + result.detail);
    for (const BrowseRow &r : result.rows)
        cli::emitRecord(ctx, {{QStringLiteral("id"), r.id},
                              {QStringLiteral("date"), r.date.toString(Qt::ISODate)},
                              {QStringLiteral("name"), r.name},
                              {QStringLiteral("method"), r.method},
                              {QStringLiteral("contact"), r.contact},
                              {QStringLiteral("remaining"), r.remaining.toDecimalText(2)},
                              {QStringLiteral("currency"), r.currency}});
    cli::emitRecord(ctx, {{QStringLiteral("summary"), QStringLiteral("summary")},
                          {QStringLiteral("total"), result.sum.toDecimalText(2)},
                          {QStringLiteral("sentence"), result.assistantText},
                          {QStringLiteral("caption"), result.caption}});
    return cli::Ok;
}

int docToggle(cli::Context &ctx)
{
    bool number = false;
    const int id = ctx.arg(0).toInt(&number);
    if (ctx.args.size() != 1 || !number)
        return cli::usage(QStringLiteral("doc toggle ID"));
    if (!cli::openProfileDatabase(ctx))
        return cli::Failure;
    const PaidToggle toggle = ToggleDocumentPaid(App().db(), App().profile, id);
    if (toggle.status == ToggleStatus::NotFound)
        return cli::fail(QStringLiteral("Nieprawidłowa płatność"),
                         QStringLiteral("Nie odnaleziono płatności ") + QString::number(id));
    if (toggle.status != ToggleStatus::Ok)
        return cli::fail(QStringLiteral("Problem kwerendy"), toggle.detail);
    cli::emitRecord(ctx,
                    {{QStringLiteral("id"), id}, {QStringLiteral("paid"), toggle.paid.toDecimalText(2)}});
    return cli::Ok;
}

KASOMIR_CLI_COMMAND({QStringLiteral("doc search"), kSearchSynopsis,
                     QStringLiteral("wyszukiwanie płatności po nazwie, dacie i kwocie"), docSearch});
KASOMIR_CLI_COMMAND({QStringLiteral("doc browse"), kBrowseSynopsis,
                     QStringLiteral("płatności dzisiejsze, nadchodzące albo zaległe z sumą"), docBrowse});
KASOMIR_CLI_COMMAND({QStringLiteral("doc toggle"), QStringLiteral("doc toggle ID"),
                     QStringLiteral("przełączenie zapłacona/niezapłacona (częściowa wpłata przepada)"),
                     docToggle});

} // namespace
