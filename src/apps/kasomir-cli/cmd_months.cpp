// Budget months (the month dialogs' checks and texts) and the start page's payments of today.
#include "cli.h"

#include "common/currency_routines.h"
#include "common/date_routines.h"
#include "core/shell/interval_routines.h"
#include "core/shell/start_page_routines.h"
#include "datastore/app_context.h"

namespace
{

void emitMonth(const cli::Context &ctx, const QDate &first)
{
    const QDate last(first.year(), first.month(), DaysInMonth(first.year(), first.month()));
    cli::emitRecord(ctx, {{QStringLiteral("month"), IntervalEntryText(first)},
                          {QStringLiteral("first"), DateToSQL(first)},
                          {QStringLiteral("last"), DateToSQL(last)}});
}

int monthList(cli::Context &ctx)
{
    if (!ctx.args.isEmpty())
        return cli::usage(QStringLiteral("month list"));
    if (!cli::openProfileDatabase(ctx))
        return cli::Failure;
    bool ok = true;
    const QList<QDate> months = LoadIntervals(&ok);
    if (!ok)
        return cli::Failure;
    for (const QDate &month : months)
        emitMonth(ctx, month);
    return cli::Ok;
}

int monthAdd(cli::Context &ctx)
{
    if (ctx.args.size() != 2)
        return cli::usage(QStringLiteral("month add YEAR MONTHNAME"));
    if (!cli::openProfileDatabase(ctx))
        return cli::Failure;
    QDate first;
    // The creation dialog's checks, the insert and the month's scheduled documents.
    if (!ConfirmIntervalModify(ctx.arg(0), ctx.arg(1), &first))
        return cli::Failure;
    emitMonth(ctx, first);
    return cli::Ok;
}

int monthCurrent(cli::Context &ctx)
{
    if (!cli::openProfileDatabase(ctx))
        return cli::Failure;
    bool ok = true;
    const QStringList entries = IntervalEntries(LoadIntervals(&ok));
    if (!ok)
        return cli::Failure;
    // Without a month given: the one the selection dialog starts with (the newest).
    const QString typed = ctx.args.isEmpty() ? IntervalSelectPreset(entries, QDate()) : ctx.args.join(u' ');
    QDate first;
    QDate last;
    if (!ConfirmIntervalSelect(typed, entries, &first, &last))
        return cli::Failure;
    emitMonth(ctx, first);
    return cli::Ok;
}

const QString kTodayUsage = QStringLiteral("today [--today YYYY-MM-DD] [--counts] [--json]");

int today(cli::Context &ctx)
{
    const bool counts = ctx.flag(QStringLiteral("counts"));
    const QString dayText = ctx.option(QStringLiteral("today"));
    QDate day = QDate::currentDate();
    if (!dayText.isNull()) {
        day = QDate::fromString(dayText, Qt::ISODate);
        if (!day.isValid())
            return cli::usage(kTodayUsage);
    }
    if (!ctx.args.isEmpty())
        return cli::usage(kTodayUsage);
    if (!cli::openProfileDatabase(ctx))
        return cli::Failure;
    TodayPayments payments;
    if (!LoadTodayPayments(App().profile, day, &payments))
        return cli::Failure;
    // --counts: how many there are of each, the lists being cut to the newest as on the page.
    if (counts) {
        cli::emitRecord(ctx, {{QStringLiteral("state"), QStringLiteral("zaległe")},
                              {QStringLiteral("count"), QString::number(payments.overdueCount)}});
        cli::emitRecord(ctx, {{QStringLiteral("state"), QStringLiteral("dzisiejsze")},
                              {QStringLiteral("count"), QString::number(payments.todayCount)}});
        return cli::Ok;
    }
    const auto emitList = [&ctx](const QList<TodayPayment> &list, const QString &state) {
        for (const TodayPayment &p : list)
            cli::emitRecord(ctx, {{QStringLiteral("state"), state},
                                  {QStringLiteral("date"), DateToSQL(p.date)},
                                  {QStringLiteral("title"), p.title},
                                  {QStringLiteral("value"), p.value.toDecimalText(2)},
                                  {QStringLiteral("currency"), p.currency},
                                  {QStringLiteral("text"), CurrencyToText(p.value, p.currency)}});
    };
    emitList(payments.overdue, QStringLiteral("zaległa"));
    emitList(payments.today, QStringLiteral("dzisiejsza"));
    return cli::Ok;
}

KASOMIR_CLI_COMMAND({QStringLiteral("month list"), QStringLiteral("month list [--json]"),
                     QStringLiteral("miesiące budżetowe profilu, od najnowszego"), monthList});
KASOMIR_CLI_COMMAND({QStringLiteral("month add"), QStringLiteral("month add YEAR MONTHNAME"),
                     QStringLiteral("nowy miesiąc budżetowy (z płatnościami powtarzanymi tego miesiąca)"),
                     monthAdd});
KASOMIR_CLI_COMMAND({QStringLiteral("month current"), QStringLiteral("month current [YEAR MONTHNAME]"),
                     QStringLiteral("miesiąc budżetowy wybrany jak w oknie wyboru miesiąca"), monthCurrent});
KASOMIR_CLI_COMMAND(
    {QStringLiteral("today"), kTodayUsage,
     QStringLiteral("zaległe i dzisiejsze płatności (najnowsze %1 każdych), jak na ekranie Finanse na "
                    "dziś; --counts: ile ich jest")
         .arg(kStartPageListed),
     today});

} // namespace
