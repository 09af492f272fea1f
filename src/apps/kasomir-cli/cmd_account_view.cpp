// Commands of the accounts view: its list, the deletion of a holder with its dependent rows and the
// correction of an account's balance.
#include "cli.h"

#include "common/date_routines.h"
#include "common/message_routines.h"
#include "core/accounts/account_view_routines.h"
#include "datastore/app_context.h"

using namespace AccountViewRoutines;

namespace
{

const QString kDeleteUsage = QStringLiteral("account delete NAME [--card | --investment]");
const QString kCorrectUsage = QStringLiteral("account correct NAME --balance V [--date YYYY-MM-DD]");
const QString kViewUsage = QStringLiteral("account view [--by-type] [--today YYYY-MM-DD] [--json]");
const QString kChartUsage = QStringLiteral("account chart NAME [--month YYYY-MM] [--json]");
const QString kBrowseUsage =
    QStringLiteral("account browse (NAME | --card NAME | --investment NAME) --from D --to D "
                   "[--kind all|incomes|expenses] [--unclassified] [--order name|date|value] [--json]");
const QString kBalancesUsage = QStringLiteral("account balances NAME --from D --to D [--json]");
const QString kDefaultUsage = QStringLiteral("account default NAME [--card | --investment]");
const QString kImportFormatUsage = QStringLiteral("account import-format NAME [--card | --investment]");

QString money2(const Money &value)
{
    return value.toDecimalText(2);
}
QString money2(const std::optional<Money> &value)
{
    return value ? value->toDecimalText(2) : QString();
}

// A value in thousands with four decimals, halves to even, as the chart draws it.
QString thousands(const Money &value)
{
    const qint64 raw = value.raw();
    qint64 q = raw / 1000;
    const qint64 r = raw % 1000;
    const qint64 twice = 2 * (r < 0 ? -r : r);
    if (twice > 1000 || (twice == 1000 && (q % 2) != 0))
        q += raw < 0 ? -1 : 1;
    return Money::fromRaw(q).toDecimalText(4);
}

// The entry key of the one argument with the kind chosen by --card / --investment; empty for wrong
// usage (no name, more than one, both kinds).
QString holderKey(cli::Context &ctx)
{
    const bool card = ctx.flag(QStringLiteral("card"));
    const bool investment = ctx.flag(QStringLiteral("investment"));
    if ((card && investment) || ctx.args.size() != 1 || ctx.arg(0).isEmpty())
        return QString();
    return (card ? kKindPaycard : investment ? kKindExchange : kKindAccount) + ctx.arg(0);
}

int unknownAccount(const QString &name)
{
    return cli::fail(QStringLiteral("Nieprawidłowe konto"),
                     QStringLiteral("Nie odnaleziono konta \"%1\".").arg(name));
}

// --from and --to, both required, in order.
bool dateRange(cli::Context &ctx, QDate &first, QDate &last)
{
    return cli::dateValue(ctx.option(QStringLiteral("from")), first) &&
           cli::dateValue(ctx.option(QStringLiteral("to")), last) && first <= last;
}

int accountView(cli::Context &ctx)
{
    const bool byType = ctx.flag(QStringLiteral("by-type"));
    const QString todayText = ctx.option(QStringLiteral("today"));
    QDate today = QDate::currentDate();
    if (!ctx.args.isEmpty() || (!todayText.isEmpty() && !cli::dateValue(todayText, today)))
        return cli::usage(kViewUsage);
    if (!cli::openProfileDatabase(ctx))
        return cli::Failure;
    const AccountViewList list = LoadAccountView(byType ? AccountOrder::ByType : AccountOrder::ByName, today);
    for (const AccountViewEntry &e : list.entries) {
        cli::Record record{{QStringLiteral("key"), e.key}};
        for (int i = 0; i < 4; ++i)
            record.emplace_back(QStringLiteral("line%1").arg(i + 1), e.lines.value(i));
        record.emplace_back(QStringLiteral("id"), e.id);
        record.emplace_back(QStringLiteral("balance"), money2(e.balance));
        record.emplace_back(QStringLiteral("available"), money2(e.available));
        cli::emitRecord(ctx, record);
    }
    return list.ok ? cli::Ok : cli::Failure;
}

int accountChart(cli::Context &ctx)
{
    const QString monthText = ctx.option(QStringLiteral("month"));
    if (ctx.args.size() != 1 || ctx.arg(0).isEmpty())
        return cli::usage(kChartUsage);
    QDate first;
    if (!monthText.isEmpty() && !cli::dateValue(monthText + QStringLiteral("-01"), first))
        return cli::usage(kChartUsage);
    if (!cli::openProfileDatabase(ctx))
        return cli::Failure;
    QDate last;
    if (first.isValid()) {
        last = first.addMonths(1).addDays(-1);
    } else {
        const MonthRange month = SelectedMonth();
        first = month.first;
        last = month.last;
    }
    const int id = FindAccountID(ctx.arg(0));
    if (id <= 0)
        return unknownAccount(ctx.arg(0));
    for (const BalancePoint &p : AccountBalanceChart(id, first, last))
        cli::emitRecord(ctx, {{QStringLiteral("day"), DateToSQL(p.day)},
                              {QStringLiteral("label"), p.label},
                              {QStringLiteral("value"), money2(p.value)},
                              {QStringLiteral("thousands"), thousands(p.value)}});
    return cli::Ok;
}

int accountBrowse(cli::Context &ctx)
{
    const QString card = ctx.option(QStringLiteral("card"));
    const QString investment = ctx.option(QStringLiteral("investment"));
    const QString kind = ctx.option(QStringLiteral("kind"), QStringLiteral("all"));
    const QString order = ctx.option(QStringLiteral("order"), QStringLiteral("date"));
    const bool unclassified = ctx.flag(QStringLiteral("unclassified"));
    BrowseOptions o;
    const bool range = dateRange(ctx, o.first, o.last);
    const int named =
        (ctx.args.size() == 1 ? 1 : 0) + (card.isEmpty() ? 0 : 1) + (investment.isEmpty() ? 0 : 1);
    if (named != 1 || ctx.args.size() > 1 || !range)
        return cli::usage(kBrowseUsage);
    if (kind == QLatin1String("all"))
        o.mode = BrowseMode::All;
    else if (kind == QLatin1String("incomes"))
        o.mode = BrowseMode::Incomes;
    else if (kind == QLatin1String("expenses"))
        o.mode = BrowseMode::Expenses;
    else
        return cli::usage(kBrowseUsage);
    if (order == QLatin1String("name"))
        o.order = BrowseOrder::ByName;
    else if (order == QLatin1String("date"))
        o.order = BrowseOrder::ByDate;
    else if (order == QLatin1String("value"))
        o.order = BrowseOrder::ByValue;
    else
        return cli::usage(kBrowseUsage);
    o.filter = unclassified ? BrowseFilter::Unclassified : BrowseFilter::None;
    if (!cli::openProfileDatabase(ctx))
        return cli::Failure;
    const QString name = !card.isEmpty() ? card : !investment.isEmpty() ? investment : ctx.arg(0);
    const QString key = (!card.isEmpty()         ? kKindPaycard
                         : !investment.isEmpty() ? kKindExchange
                                                 : kKindAccount) +
                        name;
    o.holderKind = !card.isEmpty()         ? QStringLiteral("paycard")
                   : !investment.isEmpty() ? QStringLiteral("exchange")
                                           : QStringLiteral("account");
    o.holderId = FindHolderID(key);
    if (o.holderId < 0)
        return cli::Failure;
    if (o.holderId == 0)
        return unknownAccount(name);
    const BrowseResult r = BrowseHolderPayments(o);
    if (!r.ok)
        return cli::Failure;
    for (const BrowseRow &row : r.rows)
        cli::emitRecord(ctx, cli::historyRecord(row));
    cli::emitRecord(ctx, {{QStringLiteral("summary"), QStringLiteral("summary")},
                          {QStringLiteral("count"), r.paymentCount},
                          {QStringLiteral("total"), money2(r.total)},
                          {QStringLiteral("header"), r.header},
                          {QStringLiteral("text"), r.summary}});
    return cli::Ok;
}

int accountBalances(cli::Context &ctx)
{
    QDate first, last;
    const bool range = dateRange(ctx, first, last);
    if (ctx.args.size() != 1 || ctx.arg(0).isEmpty() || !range)
        return cli::usage(kBalancesUsage);
    if (!cli::openProfileDatabase(ctx))
        return cli::Failure;
    const int id = FindAccountID(ctx.arg(0));
    if (id <= 0)
        return unknownAccount(ctx.arg(0));
    bool ok = true;
    const QList<BalanceRow> rows = LoadAccountBalances(id, first, last, &ok);
    for (const BalanceRow &row : rows)
        cli::emitRecord(ctx, {{QStringLiteral("id"), row.BalanceID},
                              {QStringLiteral("date"), DateToSQL(row.BalanceDate)},
                              {QStringLiteral("name"), row.BalanceName},
                              {QStringLiteral("amount"), money2(row.BalanceAmount)},
                              {QStringLiteral("balance"), money2(row.BalanceValue)}});
    return ok ? cli::Ok : cli::Failure;
}

int accountDefault(cli::Context &ctx)
{
    const QString key = holderKey(ctx);
    if (key.isEmpty())
        return cli::usage(kDefaultUsage);
    if (!cli::openProfileDatabase(ctx))
        return cli::Failure;
    // Only accounts qualify: the refusal comes before any lookup, as in the window.
    if (KeyKind(key) == HolderKind::Account && FindHolderID(key) == 0)
        return unknownAccount(ctx.arg(0));
    return SetDefaultFromEntry(key) ? cli::Ok : cli::Failure;
}

int accountImportFormat(cli::Context &ctx)
{
    const QString key = holderKey(ctx);
    if (key.isEmpty())
        return cli::usage(kImportFormatUsage);
    if (!cli::openProfileDatabase(ctx))
        return cli::Failure;
    const int id = FindHolderID(key);
    if (id < 0)
        return cli::Failure;
    if (id == 0)
        return unknownAccount(ctx.arg(0));
    ImportChoice choice;
    if (!ChooseEntryImportFormat(key, choice))
        return cli::Failure;
    cli::emitRecord(ctx,
                    {{QStringLiteral("code"), choice.code}, {QStringLiteral("routine"), choice.routine}});
    return cli::Ok;
}

int accountDelete(cli::Context &ctx)
{
    const bool card = ctx.flag(QStringLiteral("card"));
    const bool investment = ctx.flag(QStringLiteral("investment"));
    if (ctx.args.size() != 1 || ctx.arg(0).isEmpty() || (card && investment))
        return cli::usage(kDeleteUsage);
    if (!cli::openProfileDatabase(ctx))
        return cli::Failure;
    const QString key = (card ? kKindPaycard : investment ? kKindExchange : kKindAccount) + ctx.arg(0);
    const int id = FindHolderID(key);
    if (id < 0)
        return cli::Failure;
    if (id == 0)
        return cli::fail(QStringLiteral("Nieprawidłowe konto"),
                         QStringLiteral("Nie odnaleziono konta \"%1\".").arg(ctx.arg(0)));
    if (!DeleteHolder(key))
        return cli::Failure;
    cli::emitRecord(ctx, {{QStringLiteral("deleted"), ctx.arg(0)}, {QStringLiteral("id"), id}});
    return cli::Ok;
}

int accountCorrect(cli::Context &ctx)
{
    const QString balanceText = ctx.option(QStringLiteral("balance"));
    const QString dateText = ctx.option(QStringLiteral("date"));
    if (ctx.args.size() != 1 || balanceText.isEmpty())
        return cli::usage(kCorrectUsage);
    const auto balance = cli::moneyValue(balanceText);
    if (!balance)
        return cli::usage(kCorrectUsage);
    QDate day = QDate::currentDate();
    if (!dateText.isEmpty() && !cli::dateValue(dateText, day))
        return cli::usage(kCorrectUsage);
    if (!cli::openProfileDatabase(ctx))
        return cli::Failure;
    const int id = FindAccountID(ctx.arg(0));
    if (id <= 0)
        return cli::fail(QStringLiteral("Nieprawidłowe konto"),
                         QStringLiteral("Nie odnaleziono konta \"%1\".").arg(ctx.arg(0)));
    const CorrectionResult r = CorrectAccountBalance(id, day, *balance);
    if (!r.ok)
        return cli::Failure;
    cli::emitRecord(ctx, {{QStringLiteral("name"), ctx.arg(0)},
                          {QStringLiteral("date"), DateToSQL(day)},
                          {QStringLiteral("before"), r.before.toDecimalText()},
                          {QStringLiteral("correction"), r.difference.toDecimalText()},
                          {QStringLiteral("balance"), balance->toDecimalText()},
                          {QStringLiteral("document"), r.documentId}});
    return cli::Ok;
}

KASOMIR_CLI_COMMAND({QStringLiteral("account view"), kViewUsage,
                     QStringLiteral("lista kont, kart i rachunków inwestycyjnych z saldami (widok kont)"),
                     accountView});
KASOMIR_CLI_COMMAND({QStringLiteral("account chart"), kChartUsage,
                     QStringLiteral("saldo konta dzień po dniu w miesiącu (wykres widoku kont)"),
                     accountChart});
KASOMIR_CLI_COMMAND(
    {QStringLiteral("account browse"), kBrowseUsage,
     QStringLiteral("płatności i transfery konta, karty lub rachunku inwestycyjnego w okresie"),
     accountBrowse});
KASOMIR_CLI_COMMAND(
    {QStringLiteral("account balances"), kBalancesUsage,
     QStringLiteral("salda otwarcia, korekty i transfery konta w okresie z saldem na ich dzień"),
     accountBalances});
KASOMIR_CLI_COMMAND({QStringLiteral("account default"), kDefaultUsage,
                     QStringLiteral("ustawienie konta jako domyślnego"), accountDefault});
KASOMIR_CLI_COMMAND({QStringLiteral("account import-format"), kImportFormatUsage,
                     QStringLiteral("format wyciągów wybierany dla konta (kod i procedura)"),
                     accountImportFormat});
KASOMIR_CLI_COMMAND(
    {QStringLiteral("account delete"), kDeleteUsage,
     QStringLiteral("usunięcie konta (z kartami, ograniczeniami, harmonogramami i płatnościami), "
                    "karty lub rachunku inwestycyjnego"),
     accountDelete});
KASOMIR_CLI_COMMAND({QStringLiteral("account correct"), kCorrectUsage,
                     QStringLiteral("korekta salda konta na dzień (dokument \"Korekta salda\" różnicy)"),
                     accountCorrect});

} // namespace
