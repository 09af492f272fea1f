// Commands over the recurring payments (schedules) and the documents they give a new month.
#include "cli.h"

#include "common/currency_routines.h"
#include "common/date_routines.h"
#include "core/planning/schedule_form.h"
#include "core/planning/schedule_routines.h"
#include "datastore/app_context.h"
#include "datastore/database_routines.h"
#include "datastore/profile_routines.h"

#include <QRegularExpression>
#include <stdexcept>

namespace {

const QString kWrongInput = QStringLiteral("Nieprawidłowe informacje");


QString kindText(int kind)
{
    if (kind == kScheduleMonthly)
        return QStringLiteral("month");
    if (kind == kScheduleYearly)
        return QStringLiteral("year");
    return QString::number(kind);
}

cli::Record scheduleRecord(const ScheduleRecord &s)
{
    return {{QStringLiteral("id"), s.id},
            {QStringLiteral("name"), s.name},
            {QStringLiteral("account"), s.account},
            {QStringLiteral("start"), DateToSQL(s.startDate)},
            {QStringLiteral("every"), kindText(s.intervalKind)},
            {QStringLiteral("day"), s.day},
            {QStringLiteral("count"), s.count},
            {QStringLiteral("value"), s.value.toDecimalText(2)},
            {QStringLiteral("currency"), s.currency.isEmpty() ? QStringLiteral("PLN") : s.currency},
            {QStringLiteral("comment"), s.comment}};
}

int scheduleList(cli::Context &ctx)
{
    if (!ctx.args.isEmpty())
        return cli::usage(QStringLiteral("schedule list [--json]"));
    if (!cli::openProfileDatabase(ctx))
        return cli::Failure;
    bool ok = false;
    const QList<ScheduleRecord> list = LoadSchedules(ScheduleOrder::Name, &ok);
    if (!ok)
        return cli::Failure;
    for (const ScheduleRecord &s : list)
        cli::emitRecord(ctx, scheduleRecord(s));
    return cli::Ok;
}

const QString kAddUsage = QStringLiteral(
    "schedule add --name N --account A --category C --contact K --start YYYY-MM-DD --every month|year|DAYS "
    "--count N|-1 --value V [--comment T]");

int scheduleAdd(cli::Context &ctx)
{
    ScheduleRecord s;
    s.name = ctx.option(QStringLiteral("name")).trimmed();
    const QString account = ctx.option(QStringLiteral("account"));
    const QString category = ctx.option(QStringLiteral("category"));
    const QString contact = ctx.option(QStringLiteral("contact"));
    const QString start = ctx.option(QStringLiteral("start"));
    const QString every = ctx.option(QStringLiteral("every"), QStringLiteral("month"));
    const QString count = ctx.option(QStringLiteral("count"), QStringLiteral("1"));
    const QString value = ctx.option(QStringLiteral("value"));
    s.comment = ctx.option(QStringLiteral("comment")).trimmed();
    if (!ctx.args.isEmpty() || s.name.isEmpty() || account.isEmpty() || category.isEmpty() || contact.isEmpty()
        || start.isEmpty() || value.isEmpty())
        return cli::usage(kAddUsage);

    static const QRegularExpression isoDate(QStringLiteral("^\\d{4}-\\d{2}-\\d{2}$"));
    s.startDate = isoDate.match(start).hasMatch() ? QDate::fromString(start, QStringLiteral("yyyy-MM-dd")) : QDate();
    if (!s.startDate.isValid())
        return cli::usage(QStringLiteral("--start YYYY-MM-DD (prawidłowa data)"));
    s.day = s.startDate.day();

    if (every == QLatin1String("month")) {
        s.intervalKind = kScheduleMonthly;
    } else if (every == QLatin1String("year")) {
        s.intervalKind = kScheduleYearly;
    } else {
        bool ok = false;
        const int days = every.toInt(&ok);
        // 30 and 365 are the two kinds; any other count of days is its own kind.
        if (!ok || days < 1 || days == kScheduleMonthly || days == kScheduleYearly)
            return cli::usage(QStringLiteral("--every month|year|DAYS (liczba dni większa od zera, inna niż 30 i 365)"));
        s.intervalKind = days;
    }

    bool countOk = false;
    s.count = count.toInt(&countOk);
    if (!countOk || (s.count != kScheduleIndefinite && !IsScheduleCountInRange(s.count)))
        return cli::usage(QStringLiteral("--count N|-1 (liczba powtórzeń od 1 do %1 albo -1 bez końca)")
                              .arg(kScheduleCountMax));

    try {
        s.value = TextToCurrency(value);
    } catch (const std::exception &) {
        return cli::usage(QStringLiteral("--value V (kwota, ujemna dla wydatku)"));
    }
    if (s.value.roundedToCents().isZero())
        return cli::fail(kWrongInput, QStringLiteral("Kwota płatności powtarzanej nie może być równa zero."));

    if (!cli::openProfileDatabase(ctx))
        return cli::Failure;
    struct Lookup {
        int (*resolve)(const QString &);
        QString name;
        QString what;
        int *id;
    } lookups[] = {{ResolveScheduleAccount, account, QStringLiteral("konta"), &s.accountId},
                   {ResolveScheduleCategory, category, QStringLiteral("kategorii"), &s.categoryId},
                   {ResolveScheduleContact, contact, QStringLiteral("kontrahenta"), &s.contactId}};
    for (Lookup &l : lookups) {
        *l.id = l.resolve(l.name);
        if (*l.id < 0)
            return cli::Failure;
        if (*l.id == 0)
            return cli::fail(kWrongInput, QStringLiteral("Nie odnaleziono ") + l.what + QStringLiteral(" \"") + l.name
                                              + QStringLiteral("\"."));
    }

    const int id = InsertSchedule(s);
    if (id < 0)
        return cli::Failure;
    ScheduleRecord stored;
    bool found = false;
    if (!ReadSchedule(id, stored, &found) || !found)
        return cli::Failure;
    for (const ScheduleRecord &listed : LoadSchedules(ScheduleOrder::Name))
        if (listed.id == id)
            stored = listed;
    cli::emitRecord(ctx, scheduleRecord(stored));
    return cli::Ok;
}

int scheduleDelete(cli::Context &ctx)
{
    if (ctx.args.size() != 1 || ctx.arg(0).trimmed().isEmpty())
        return cli::usage(QStringLiteral("schedule delete NAME"));
    if (!cli::openProfileDatabase(ctx))
        return cli::Failure;
    const int id = FindScheduleByName(ctx.arg(0));
    if (id < 0)
        return cli::fail(QStringLiteral("Nieprawidłowa płatność"),
                         QStringLiteral("Nie odnaleziono płatności powtarzanej \"") + ctx.arg(0) + QStringLiteral("\"."));
    if (!DeleteSchedule(id))
        return cli::Failure;
    cli::emitRecord(ctx, {{QStringLiteral("id"), id}, {QStringLiteral("name"), ScheduleStoredText(ctx.arg(0))}});
    return cli::Ok;
}

int scheduleGenerate(cli::Context &ctx)
{
    static const QRegularExpression month(QStringLiteral("^(\\d{4})-(\\d{2})$"));
    const QRegularExpressionMatch m = month.match(ctx.arg(0));
    const QDate first = m.hasMatch() ? QDate(m.captured(1).toInt(), m.captured(2).toInt(), 1) : QDate();
    if (ctx.args.size() != 1 || !first.isValid())
        return cli::usage(QStringLiteral("schedule generate YYYY-MM"));
    if (!cli::openProfileDatabase(ctx))
        return cli::Failure;
    const ScheduleGeneration g = GenerateScheduleDocuments(first);
    auto ids = [](const QList<int> &list) {
        QStringList t;
        for (int id : list)
            t << QString::number(id);
        return t.join(u',');
    };
    cli::emitRecord(ctx, {{QStringLiteral("month"), DateToSQL(first)},
                          {QStringLiteral("created"), g.created},
                          {QStringLiteral("skipped"), ids(g.skipped)},
                          {QStringLiteral("present"), ids(g.present)},
                          {QStringLiteral("failed"), ids(g.failed)}});
    return g.ok ? int(cli::Ok) : int(cli::Failure);
}

KASOMIR_CLI_COMMAND({QStringLiteral("schedule list"), QStringLiteral("schedule list [--json]"),
                     QStringLiteral("płatności powtarzane profilu"), scheduleList});
KASOMIR_CLI_COMMAND({QStringLiteral("schedule add"), kAddUsage, QStringLiteral("nowa płatność powtarzana"),
                     scheduleAdd});
KASOMIR_CLI_COMMAND({QStringLiteral("schedule delete"), QStringLiteral("schedule delete NAME"),
                     QStringLiteral("usunięcie płatności powtarzanej (dokumenty zostają)"), scheduleDelete});
KASOMIR_CLI_COMMAND({QStringLiteral("schedule generate"), QStringLiteral("schedule generate YYYY-MM"),
                     QStringLiteral("dokumenty płatności powtarzanych dla nowego miesiąca (miesiąca nie tworzy)"),
                     scheduleGenerate});

} // namespace
