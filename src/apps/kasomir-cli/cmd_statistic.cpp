// The statistics windows' figures: one line per plotted bucket, in chart order.
#include "cli.h"

#include "core/statistics/statistic_routines.h"
#include "datastore/app_context.h"

#include <QFile>

using namespace Statistics;

namespace
{

QString periodUsage(const QString &window)
{
    return QStringLiteral("statistic ") + window +
           QStringLiteral(" --sign incomes|expenses (--month YYYY-MM | --from D --to D | --all) [--xml FILE] "
                          "[--json]");
}
const QString kMonthUsage = QStringLiteral("statistic month [--category NAME] [--xml FILE] [--json]");
const QString kContactUsage = QStringLiteral("statistic contact [--contact NAME] [--xml FILE] [--json]");
const QString kEventUsage = QStringLiteral("statistic event [--name NAME] [--xml FILE] [--json]");
const QString kSummaryUsage = QStringLiteral("statistic summary [--today YYYY-MM-DD] [--xml FILE] [--json]");

int show(cli::Context &ctx, const StatisticRequest &request, const QString &xmlFile)
{
    const StatisticResult result = RecalculateStatistic(App().db(), App().profile, request);
    if (!result.ok)
        return cli::fail(result.title, result.message + QStringLiteral(" ") + result.details);
    for (const StatisticPoint &p : result.points) {
        cli::Record record{{QStringLiteral("label"), p.label},
                           {QStringLiteral("total"), p.total.toDecimalText(4)},
                           {QStringLiteral("tower_label"), p.towerLabel},
                           {QStringLiteral("tower_value"),
                            p.towerInThousands ? ThousandsText(p.total) : p.total.toDecimalText(4)}};
        if (result.hasPie) {
            record.emplace_back(QStringLiteral("pie_value"), ThousandsText(p.pieValue));
            record.emplace_back(QStringLiteral("pie_legend"), p.pieLegend);
        }
        cli::emitRecord(ctx, record);
    }
    if (request.kind == StatisticKind::Summary)
        cli::emitRecord(ctx, {{QStringLiteral("summary"), result.summaryText}});
    if (!xmlFile.isEmpty()) {
        QFile file(xmlFile);
        const QByteArray data = StatisticXml(StatisticCaption(request.kind), result.points).toUtf8();
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(data) != data.size() ||
            !file.flush())
            return cli::fail(QStringLiteral("Problem zapisywania"),
                             QStringLiteral("Zapisanie danych wykresu do pliku %1 jest niemożliwe. %2")
                                 .arg(xmlFile, file.errorString()));
    }
    return cli::Ok;
}

// A selection must be an entry of the window's list.
bool inList(StatisticKind kind, const QString &name)
{
    if (name.isEmpty())
        return true;
    const StatisticList list = LoadStatisticSelection(App().db(), App().profile, kind);
    return list.ok && list.entries.contains(name);
}

int periodCommand(cli::Context &ctx, StatisticKind kind)
{
    const QString usageText = periodUsage(kind == StatisticKind::Category  ? QStringLiteral("category")
                                          : kind == StatisticKind::Company ? QStringLiteral("company")
                                                                           : QStringLiteral("location"));
    StatisticRequest request;
    request.kind = kind;
    const QString sign = ctx.option(QStringLiteral("sign"));
    const QString month = ctx.option(QStringLiteral("month"));
    const QString from = ctx.option(QStringLiteral("from"));
    const QString to = ctx.option(QStringLiteral("to"));
    const bool all = ctx.flag(QStringLiteral("all"));
    const QString xml = ctx.option(QStringLiteral("xml"));
    if (!ctx.args.isEmpty() || (sign != QLatin1String("incomes") && sign != QLatin1String("expenses")))
        return cli::usage(usageText);
    request.sign = sign == QLatin1String("incomes") ? StatisticSign::Incomes : StatisticSign::Expenses;
    const int periods = int(!month.isEmpty()) + int(!from.isEmpty() || !to.isEmpty()) + int(all);
    if (periods != 1)
        return cli::usage(usageText);
    if (!month.isEmpty()) {
        const QDate first = QDate::fromString(month + QStringLiteral("-01"), QStringLiteral("yyyy-MM-dd"));
        if (!first.isValid() || month.size() != 7)
            return cli::usage(usageText);
        if (!cli::openProfileDatabase(ctx))
            return cli::Failure;
        const StatisticList months = LoadStatisticMonths(App().db(), App().profile);
        if (!months.ok)
            return cli::fail(QStringLiteral("Problem kwerendy"),
                             months.message + QStringLiteral(" ") + months.details);
        if (!months.months.contains(first))
            return cli::usage(QStringLiteral("Miesiąc %1 nie należy do miesięcy profilu.\n").arg(month) +
                              usageText);
        request.period = StatisticPeriod::Month;
        request.first = first;
        request.last = first.addMonths(1).addDays(-1);
        return show(ctx, request, xml);
    }
    if (all) {
        request.period = StatisticPeriod::All;
    } else {
        request.period = StatisticPeriod::Range;
        if (!cli::dateValue(from, request.first) || !cli::dateValue(to, request.last))
            return cli::usage(usageText);
    }
    if (!cli::openProfileDatabase(ctx))
        return cli::Failure;
    return show(ctx, request, xml);
}

int monthCommand(cli::Context &ctx, StatisticKind kind, const QString &option, const QString &usageText)
{
    StatisticRequest request;
    request.kind = kind;
    request.selection = option.isEmpty() ? QString() : ctx.option(option);
    const QString xml = ctx.option(QStringLiteral("xml"));
    if (!ctx.args.isEmpty())
        return cli::usage(usageText);
    if (!cli::openProfileDatabase(ctx))
        return cli::Failure;
    if (!inList(kind, request.selection))
        return cli::usage(QStringLiteral("\"%1\" nie należy do listy wyboru.\n").arg(request.selection) +
                          usageText);
    return show(ctx, request, xml);
}

int summaryCommand(cli::Context &ctx)
{
    StatisticRequest request;
    request.kind = StatisticKind::Summary;
    const QString today = ctx.option(QStringLiteral("today"));
    const QString xml = ctx.option(QStringLiteral("xml"));
    request.today = QDate::currentDate();
    if (!ctx.args.isEmpty() || (!today.isEmpty() && !cli::dateValue(today, request.today)))
        return cli::usage(kSummaryUsage);
    if (!cli::openProfileDatabase(ctx))
        return cli::Failure;
    return show(ctx, request, xml);
}

} // namespace

KASOMIR_CLI_COMMAND({QStringLiteral("statistic category"), periodUsage(QStringLiteral("category")),
                     QStringLiteral("sumy płatności w kategoriach (statystyka \"Miesiąc w kategoriach\")"),
                     [](cli::Context &ctx) { return periodCommand(ctx, StatisticKind::Category); }});
KASOMIR_CLI_COMMAND({QStringLiteral("statistic company"), periodUsage(QStringLiteral("company")),
                     QStringLiteral("sumy płatności podmiotów (statystyka \"Miesiąc w podmiotach\")"),
                     [](cli::Context &ctx) { return periodCommand(ctx, StatisticKind::Company); }});
KASOMIR_CLI_COMMAND(
    {QStringLiteral("statistic location"), periodUsage(QStringLiteral("location")),
     QStringLiteral("sumy płatności w miejscowościach (statystyka \"Miesiąc w lokalizacjach\")"),
     [](cli::Context &ctx) { return periodCommand(ctx, StatisticKind::Location); }});
KASOMIR_CLI_COMMAND({QStringLiteral("statistic month"), kMonthUsage,
                     QStringLiteral("sumy kategorii w miesiącach (statystyka \"Kategorie w miesiącach\")"),
                     [](cli::Context &ctx) {
                         return monthCommand(ctx, StatisticKind::Month, QStringLiteral("category"),
                                             kMonthUsage);
                     }});
KASOMIR_CLI_COMMAND({QStringLiteral("statistic contact"), kContactUsage,
                     QStringLiteral("saldo podmiotu w miesiącach (statystyka \"Podmiot w miesiącach\")"),
                     [](cli::Context &ctx) {
                         return monthCommand(ctx, StatisticKind::Contact, QStringLiteral("contact"),
                                             kContactUsage);
                     }});
KASOMIR_CLI_COMMAND(
    {QStringLiteral("statistic event"), kEventUsage,
     QStringLiteral("sumy płatności o nazwie w miesiącach (statystyka \"Płatność w miesiącach\")"),
     [](cli::Context &ctx) {
         return monthCommand(ctx, StatisticKind::Event, QStringLiteral("name"), kEventUsage);
     }});
KASOMIR_CLI_COMMAND(
    {QStringLiteral("statistic summary"), kSummaryUsage,
     QStringLiteral("zapłacone części płatności do dnia według rodzaju konta (\"Ile mam pieniędzy\")"),
     summaryCommand});
