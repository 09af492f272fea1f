// Reminder's list without its window: the restrictions of the profile with their state, then the
// expenses that are due with the amount still to pay and the days since their date.
#include "cli.h"

#include "core/planning/restriction_routines.h"
#include "core/reminder/reminder_routines.h"
#include "datastore/app_context.h"
#include "datastore/database_routines.h"
#include "datastore/profile_routines.h"

namespace {

int reminderList(cli::Context &ctx)
{
    const QString synopsis = QStringLiteral("reminder [--today YYYY-MM-DD] [--json]");
    QDate today = QDate::currentDate();
    const QString todayText = ctx.option(QStringLiteral("today"));
    if (!todayText.isNull()) {
        today = QDate::fromString(todayText, Qt::ISODate);
        if (!today.isValid())
            return cli::usage(synopsis);
    }
    if (!ctx.args.isEmpty())
        return cli::usage(synopsis);

    // As Reminder: read-only, the profile of the settings file unless one is given.
    QString error;
    if (!ConnectReminderDatabase(&error))
        return cli::fail(ReminderConnectionFailureTitle(), ReminderConnectionFailureText(error));
    App().profile = ctx.profile.isEmpty() ? ReminderProfileName() : ctx.profile;

    const ReminderList list = BuildReminderList(App().profile, today);
    for (const QString &item : list.restrictionItems) {
        const RestrictionPrintLine line = RestrictionItemPrintLine(item);
        cli::emitRecord(ctx, {{QStringLiteral("kind"), QStringLiteral("restriction")},
                              {QStringLiteral("id"), RestrictionItemID(item)},
                              {QStringLiteral("rule"), line.name1.trimmed()},
                              {QStringLiteral("message"), line.name3.trimmed()},
                              {QStringLiteral("state"), line.value.trimmed()}});
    }
    for (const OverduePayment &p : list.overdue) {
        cli::emitRecord(ctx, {{QStringLiteral("kind"), QStringLiteral("payment")},
                              {QStringLiteral("id"), p.DOCID},
                              {QStringLiteral("date"), p.DDT.toString(Qt::ISODate)},
                              {QStringLiteral("method"), p.DPT},
                              {QStringLiteral("contact"), p.CSN},
                              {QStringLiteral("due"), p.due.toDecimalText(2)},
                              {QStringLiteral("currency"), p.ACR.isEmpty() ? QStringLiteral("PLN") : p.ACR},
                              {QStringLiteral("days"), p.days}});
    }
    if (list.overdueOk && list.overdue.isEmpty())
        cli::emitRecord(ctx, {{QStringLiteral("kind"), QStringLiteral("none")},
                              {QStringLiteral("text"), QStringLiteral("Nie ma płatności do uregulowania")}});
    return list.restrictionsOk && list.overdueOk ? cli::Ok : cli::Failure;
}

KASOMIR_CLI_COMMAND({QStringLiteral("reminder"), QStringLiteral("reminder [--today YYYY-MM-DD] [--json]"),
                     QStringLiteral("lista przypominacza: ograniczenia i zaległe wydatki profilu"), reminderList});

} // namespace
