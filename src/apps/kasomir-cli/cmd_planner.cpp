// The planner, its payment history and the month calendar of the date pop-up.
#include "cli.h"

#include "common/date_routines.h"
#include "common/file_routines.h"
#include "core/planning/calendar_model.h"
#include "core/planning/planner_routines.h"
#include "datastore/app_context.h"

#include <QSaveFile>

using namespace PlannerRoutines;

namespace
{

const QString kListUsage = QStringLiteral("planner list [--month YYYY-MM] [--json]");
const QString kMoveUsage = QStringLiteral("planner move ID DAY");
const QString kExportUsage = QStringLiteral("planner export [--month YYYY-MM] [--weekends] FILE");
const QString kHistoryUsage = QStringLiteral(
    "planner history --from D --to D [--kind all|incomes|expenses] [--order name|date|value] [--json]");
const QString kGridUsage = QStringLiteral("calendar grid YYYY-MM [--no-day-names] [--json]");
const QString kStepUsage = QStringLiteral("calendar step YYYY-MM-DD home|end|left|right|up|down|next|prev");
const QString kCheckUsage = QStringLiteral("calendar check YYYY-MM-DD");

// --month, else the budget month in force (the calendar month of today while none is chosen).
bool monthRange(const QString &text, QDate &first, QDate &last)
{
    if (!text.isEmpty()) {
        if (!cli::dateValue(text + QStringLiteral("-01"), first))
            return false;
    } else if (App().intervalFirst.isValid()) {
        first = App().intervalFirst;
    } else {
        first = QDate(QDate::currentDate().year(), QDate::currentDate().month(), 1);
    }
    last = first.addMonths(1).addDays(-1);
    return true;
}

int failChange(const PlannerChange &c)
{
    return cli::fail(c.title,
                     c.detail.isEmpty() ? c.message : c.message + QStringLiteral(" (") + c.detail + u')');
}

int plannerList(cli::Context &ctx)
{
    QDate first, last;
    const QString month = ctx.option(QStringLiteral("month"));
    if (!ctx.args.isEmpty())
        return cli::usage(kListUsage);
    if (!cli::openProfileDatabase(ctx))
        return cli::Failure;
    if (!monthRange(month, first, last))
        return cli::usage(kListUsage);
    PlannerResult r = PlannerItems(App().db(), App().profile, first, last);
    if (!r.ok)
        return cli::fail(QStringLiteral("Problem kwerendy"),
                         QStringLiteral("Odczytanie kartoteki płatności jest "
                                        "niemożliwe. Upewnij się że baza danych "
                                        "nie została zablokowana. ") +
                             r.error);
    std::stable_sort(r.items.begin(), r.items.end(), [](const PlannerItem &a, const PlannerItem &b) {
        return a.day != b.day ? a.day < b.day : a.id < b.id;
    });
    for (const PlannerItem &i : r.items)
        cli::emitRecord(
            ctx, {{QStringLiteral("id"), i.id},
                  {QStringLiteral("day"), i.day},
                  {QStringLiteral("name"), i.name},
                  {QStringLiteral("value"), i.value.toDecimalText(2)},
                  {QStringLiteral("currency"), i.currency.isEmpty() ? QStringLiteral("PLN") : i.currency},
                  {QStringLiteral("track"), i.track},
                  {QStringLiteral("underline"), i.underline ? 1 : 0}});
    return cli::Ok;
}

int plannerMove(cli::Context &ctx)
{
    bool idOk = false, dayOk = false;
    const int id = ctx.arg(0).toInt(&idOk);
    const int day = ctx.arg(1).toInt(&dayOk);
    if (ctx.args.size() != 2 || !idOk || !dayOk || day < 1 || day > 31)
        return cli::usage(kMoveUsage);
    if (!cli::openProfileDatabase(ctx))
        return cli::Failure;
    const PlannerChange c = MovePlannerDocument(App().db(), App().profile, id, day);
    if (c.status == PlannerStatus::BadDay)
        return cli::usage(kMoveUsage);
    if (c.status != PlannerStatus::Ok && c.status != PlannerStatus::Unchanged)
        return failChange(c);
    cli::emitRecord(ctx, {{QStringLiteral("id"), id}, {QStringLiteral("date"), DateToSQL(c.date)}});
    return cli::Ok;
}

int plannerExport(cli::Context &ctx)
{
    const bool weekends = ctx.flag(QStringLiteral("weekends"));
    const QString month = ctx.option(QStringLiteral("month"));
    if (ctx.args.size() != 1 || ctx.arg(0).isEmpty())
        return cli::usage(kExportUsage);
    if (!cli::openProfileDatabase(ctx))
        return cli::Failure;
    QDate first, last;
    if (!monthRange(month, first, last))
        return cli::usage(kExportUsage);
    const PlannerResult r = PlannerItems(App().db(), App().profile, first, last);
    QSaveFile file(ctx.arg(0));
    const QByteArray html = PlannerHtml(first, last, r.items, weekends).toUtf8();
    if (!r.ok || !file.open(QIODevice::WriteOnly) || file.write(html) != html.size() || !file.commit())
        return cli::fail(
            QStringLiteral("Problem zapisu"),
            QStringLiteral("Zapisanie kalendarza jest niemożliwe. Upewnij się że dostęp do pliku lub "
                           "dysku jest możliwy. ") +
                (r.ok ? file.errorString() : r.error));
    return cli::Ok;
}

int plannerHistory(cli::Context &ctx)
{
    QDate from, to;
    const bool range = cli::dateValue(ctx.option(QStringLiteral("from")), from) &&
                       cli::dateValue(ctx.option(QStringLiteral("to")), to) && from <= to;
    const QString kindText = ctx.option(QStringLiteral("kind"), QStringLiteral("all"));
    const QString orderText = ctx.option(QStringLiteral("order"), QStringLiteral("date"));
    HistoryKind kind = HistoryKind::All;
    HistoryOrder order = HistoryOrder::ByDate;
    if (kindText == QLatin1String("incomes"))
        kind = HistoryKind::Incomes;
    else if (kindText == QLatin1String("expenses"))
        kind = HistoryKind::Expenses;
    else if (kindText != QLatin1String("all"))
        return cli::usage(kHistoryUsage);
    if (orderText == QLatin1String("name"))
        order = HistoryOrder::ByName;
    else if (orderText == QLatin1String("value"))
        order = HistoryOrder::ByValue;
    else if (orderText != QLatin1String("date"))
        return cli::usage(kHistoryUsage);
    if (!range || !ctx.args.isEmpty())
        return cli::usage(kHistoryUsage);
    if (!cli::openProfileDatabase(ctx))
        return cli::Failure;
    const HistoryResult r = PlannerHistory(App().db(), App().profile, from, to, kind, order);
    if (!r.ok)
        return cli::fail(QStringLiteral("Problem kwerendy"), r.error);
    for (const HistoryRow &row : r.rows)
        cli::emitRecord(ctx, cli::historyRecord(row));
    cli::emitRecord(ctx, {{QStringLiteral("summary"), QStringLiteral("summary")},
                          {QStringLiteral("total"), r.total.toDecimalText(2)},
                          {QStringLiteral("header"), r.header}});
    return cli::Ok;
}

int calendarGrid(cli::Context &ctx)
{
    const bool noNames = ctx.flag(QStringLiteral("no-day-names"));
    QDate first;
    if (ctx.args.size() != 1 || !cli::dateValue(ctx.arg(0) + QStringLiteral("-01"), first))
        return cli::usage(kGridUsage);
    TVeltaroCalendarModel model;
    model.setDaysVisible(!noNames);
    model.SetDate(first.year(), first.month(), 1);
    for (int i = 0; i < model.cellCount(); ++i)
        cli::emitRecord(ctx, {{QStringLiteral("cell"), i}, {QStringLiteral("text"), model.CellText(i)}});
    cli::emitRecord(
        ctx, {{QStringLiteral("first"), model.firstCell()}, {QStringLiteral("last"), model.lastCell()}});
    return cli::Ok;
}

int calendarStep(cli::Context &ctx)
{
    QDate date;
    if (ctx.args.size() != 2 || !cli::dateValue(ctx.arg(0), date))
        return cli::usage(kStepUsage);
    TVeltaroCalendarModel model;
    model.SetDate(date.year(), date.month(), date.day());
    const QString step = ctx.arg(1);
    using Key = TVeltaroCalendarModel::Key;
    if (step == QLatin1String("next"))
        model.NextMonth();
    else if (step == QLatin1String("prev"))
        model.PrevMonth();
    else if (step == QLatin1String("home"))
        model.Step(Key::Home);
    else if (step == QLatin1String("end"))
        model.Step(Key::End);
    else if (step == QLatin1String("left"))
        model.Step(Key::Left);
    else if (step == QLatin1String("right"))
        model.Step(Key::Right);
    else if (step == QLatin1String("up"))
        model.Step(Key::Up);
    else if (step == QLatin1String("down"))
        model.Step(Key::Down);
    else
        return cli::usage(kStepUsage);
    cli::print(DateToSQL(model.GetDate()));
    return cli::Ok;
}

int calendarCheck(cli::Context &ctx)
{
    const QStringList parts = ctx.arg(0).split(u'-');
    bool y = false, m = false, d = false;
    if (ctx.args.size() != 1 || parts.size() != 3)
        return cli::usage(kCheckUsage);
    const int year = parts.at(0).toInt(&y), month = parts.at(1).toInt(&m), day = parts.at(2).toInt(&d);
    if (!y || !m || !d)
        return cli::usage(kCheckUsage);
    cli::emitRecord(
        ctx, {{QStringLiteral("valid"), TVeltaroCalendarModel::IsValidDate(year, month, day) ? 1 : 0}});
    return cli::Ok;
}

KASOMIR_CLI_COMMAND({QStringLiteral("planner list"), kListUsage,
                     QStringLiteral("płatności miesiąca dzień po dniu (planer)"), plannerList});
KASOMIR_CLI_COMMAND({QStringLiteral("planner move"), kMoveUsage,
                     QStringLiteral("przeniesienie płatności na inny dzień jej miesiąca"), plannerMove});
KASOMIR_CLI_COMMAND({QStringLiteral("planner export"), kExportUsage,
                     QStringLiteral("zapis kalendarza miesiąca jako strony HTML"), plannerExport});
KASOMIR_CLI_COMMAND({QStringLiteral("planner history"), kHistoryUsage,
                     QStringLiteral("historia płatności w okresie z sumą w walucie podstawowej"),
                     plannerHistory});
KASOMIR_CLI_COMMAND({QStringLiteral("calendar grid"), kGridUsage,
                     QStringLiteral("komórki kalendarza miesiąca i zakres wybieralnych dni"), calendarGrid});
KASOMIR_CLI_COMMAND({QStringLiteral("calendar step"), kStepUsage,
                     QStringLiteral("data po kroku klawisza lub miesiąca w kalendarzu"), calendarStep});
KASOMIR_CLI_COMMAND({QStringLiteral("calendar check"), kCheckUsage,
                     QStringLiteral("czy trzy liczby tworzą datę (kalendarz)"), calendarCheck});

} // namespace
