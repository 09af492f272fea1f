// Commands over deposits: the plan, the save, the list, the rate history and the delete. Deposits
// are named by id (their names may repeat).
#include "cli.h"
#include "credit_cli.h"

#include "common/date_routines.h"
#include "core/credit/deposit_routines.h"
#include "datastore/app_context.h"

#include <QSqlQuery>

namespace
{

using namespace Credit;

const QString kPlanUsage = QStringLiteral("deposit plan --value P --rate R --months M --start D");
const QString kAddUsage =
    QStringLiteral("deposit add --name N --contact C --category K --account A --value P "
                   "--rate R --months M --start D [--comment T]");

// --value, --rate, --months and --start into the form; empty when they are all readable.
QString readTerms(cli::Context &ctx, DepositForm &form)
{
    const std::optional<Money> value = cli::moneyValue(ctx.option(QStringLiteral("value")));
    bool rateOk = false;
    form.rate = QString(ctx.option(QStringLiteral("rate"))).replace(u',', u'.').toDouble(&rateOk);
    bool monthsOk = false;
    form.months = ctx.option(QStringLiteral("months")).toInt(&monthsOk);
    QDate start;
    if (!value)
        return QStringLiteral("--value P (kwota)");
    if (!rateOk)
        return QStringLiteral("--rate R (procent w skali roku)");
    if (!monthsOk)
        return QStringLiteral("--months M (1-120)");
    if (!cli::dateValue(ctx.option(QStringLiteral("start")), start))
        return QStringLiteral("--start YYYY-MM-DD");
    form.principal = *value;
    form.startDate = DateToSQL(start);
    return {};
}

int depositPlan(cli::Context &ctx)
{
    DepositForm form;
    const QString bad = readTerms(ctx, form);
    if (!bad.isEmpty() || !ctx.args.isEmpty())
        return cli::usage(bad.isEmpty() ? kPlanUsage : bad);
    if (const CreditResult r = form.leaveStep(3); !r.ok())
        return failWith(r);
    if (const CreditResult r = form.leaveStep(4); !r.ok())
        return failWith(r);
    cli::emitRecord(ctx, {{QStringLiteral("end"), DateToSQL(form.plan().end)},
                          {QStringLiteral("inflow"), form.plan().inflow.toDecimalText(4)}});
    return cli::Ok;
}

cli::Record depositRecord(const DepositRecord &d)
{
    return {{QStringLiteral("id"), d.id},
            {QStringLiteral("name"), d.name},
            {QStringLiteral("account"), d.account},
            {QStringLiteral("start"), DateToSQL(d.start)},
            {QStringLiteral("end"), DateToSQL(d.end)},
            {QStringLiteral("principal"), d.principal.toDecimalText(4)}};
}

// The deposit's documents as stored: id, date, name, value, paid, factor, marker.
void emitDocuments(const cli::Context &ctx, const QList<qint64> &ids)
{
    for (const qint64 id : ids) {
        QSqlQuery q(App().db());
        q.prepare(QStringLiteral("SELECT ID, DDT, DNM, DVL, DPD, DCF, DNB FROM Documents WHERE ID = ?"));
        q.addBindValue(id);
        if (!q.exec() || !q.next())
            continue;
        cli::emitRecord(ctx,
                        {{QStringLiteral("id"), q.value(0).toLongLong()},
                         {QStringLiteral("date"), q.value(1).toString()},
                         {QStringLiteral("name"), q.value(2).toString()},
                         {QStringLiteral("value"), Money::fromRaw(q.value(3).toLongLong()).toDecimalText(4)},
                         {QStringLiteral("paid"), Money::fromRaw(q.value(4).toLongLong()).toDecimalText(4)},
                         {QStringLiteral("factor"), QString::number(q.value(5).toDouble(), 'g', 15)},
                         {QStringLiteral("marker"), q.value(6).toString()}});
    }
}

int depositAdd(cli::Context &ctx)
{
    DepositForm form;
    form.name = ctx.option(QStringLiteral("name"));
    form.contact = ctx.option(QStringLiteral("contact"));
    form.category = ctx.option(QStringLiteral("category"));
    form.account = ctx.option(QStringLiteral("account"));
    form.comment = ctx.option(QStringLiteral("comment"));
    const QString bad = readTerms(ctx, form);
    if (!bad.isEmpty() || !ctx.args.isEmpty())
        return cli::usage(bad.isEmpty() ? kAddUsage : bad);
    if (!cli::openProfileDatabase(ctx))
        return cli::Failure;
    QSqlDatabase db = App().db();
    CreditResult r = form.loadLists(db, App().profile);
    for (int step = 2; r.ok() && step <= 4; ++step)
        r = form.leaveStep(step);
    if (!r.ok())
        return failWith(r);
    DepositSaved saved;
    if (!(r = SaveDeposit(db, App().profile, form, &saved)).ok())
        return failWith(r);
    cli::emitRecord(ctx, depositRecord(FindDeposit(db, App().profile, saved.id, nullptr)));
    emitDocuments(ctx, {saved.payment, saved.inflow});
    return cli::Ok;
}

int depositList(cli::Context &ctx)
{
    const QString order = ctx.option(QStringLiteral("order"), QStringLiteral("name"));
    DepositOrder o = DepositOrder::Name;
    if (order == QLatin1String("date"))
        o = DepositOrder::Date;
    else if (order == QLatin1String("value"))
        o = DepositOrder::Value;
    else if (order != QLatin1String("name") || !ctx.args.isEmpty())
        return cli::usage(QStringLiteral("deposit list [--order name|date|value]"));
    if (!cli::openProfileDatabase(ctx))
        return cli::Failure;
    CreditResult r;
    const QList<DepositRecord> list = LoadDeposits(App().db(), App().profile, o, &r);
    if (!r.ok())
        return failWith(r);
    for (const DepositRecord &d : list)
        cli::emitRecord(ctx, depositRecord(d));
    return cli::Ok;
}

// The deposit id of the first argument; 0 (usage reported) when it is not a number.
qint64 depositId(const cli::Context &ctx, const QString &usage)
{
    bool ok = false;
    const qint64 id = ctx.arg(0).toLongLong(&ok);
    if (!ok || id <= 0 || ctx.args.size() != 1) {
        cli::usage(usage);
        return 0;
    }
    return id;
}

int depositRates(cli::Context &ctx)
{
    const qint64 id = depositId(ctx, QStringLiteral("deposit rates ID"));
    if (id <= 0)
        return cli::Usage;
    if (!cli::openProfileDatabase(ctx))
        return cli::Failure;
    CreditResult r;
    const QList<DepositRate> rates = LoadDepositRates(App().db(), App().profile, id, &r);
    if (!r.ok())
        return failWith(r);
    for (const DepositRate &rate : rates)
        cli::emitRecord(ctx, {{QStringLiteral("number"), rate.number},
                              {QStringLiteral("date"), DateToSQL(rate.date)},
                              {QStringLiteral("rate"), DepositRateText(rate.rate)}});
    return cli::Ok;
}

// Runs a rate operation on the deposit of the first argument and prints the new inflow.
template <typename Operation> int rateCommand(cli::Context &ctx, const QString &usage, Operation operation)
{
    const qint64 id = depositId(ctx, usage);
    if (id <= 0)
        return cli::Usage;
    if (!cli::openProfileDatabase(ctx))
        return cli::Failure;
    Money inflow;
    if (const CreditResult r = operation(App().db(), App().profile, id, &inflow); !r.ok())
        return failWith(r);
    cli::emitRecord(ctx, {{QStringLiteral("id"), id}, {QStringLiteral("inflow"), inflow.toDecimalText(4)}});
    return cli::Ok;
}

int rowOption(cli::Context &ctx)
{
    bool ok = false;
    const int row = ctx.option(QStringLiteral("row")).toInt(&ok);
    return ok ? row : 0;
}

int rateAdd(cli::Context &ctx)
{
    const QString date = ctx.option(QStringLiteral("date"));
    const QString rate = ctx.option(QStringLiteral("rate"));
    return rateCommand(ctx, QStringLiteral("deposit rate add ID --date D --rate R"),
                       [&](QSqlDatabase db, const QString &profile, qint64 id, Money *inflow) {
                           return AddDepositRate(db, profile, id, date, rate, inflow);
                       });
}

int rateSet(cli::Context &ctx)
{
    const int row = rowOption(ctx);
    const QString date = ctx.option(QStringLiteral("date"));
    const QString rate = ctx.option(QStringLiteral("rate"));
    const QString usage = QStringLiteral("deposit rate set ID --row N [--date D] --rate R");
    if (row <= 0)
        return cli::usage(usage);
    return rateCommand(ctx, usage, [&](QSqlDatabase db, const QString &profile, qint64 id, Money *inflow) {
        QString day = date;
        if (day.isEmpty()) {
            const QList<DepositRate> rates = LoadDepositRates(db, profile, id, nullptr);
            if (row <= rates.size())
                day = DateToSQL(rates.at(row - 1).date);
        }
        return ChangeDepositRate(db, profile, id, row, day, rate, inflow);
    });
}

int rateDelete(cli::Context &ctx)
{
    const int row = rowOption(ctx);
    const QString usage = QStringLiteral("deposit rate delete ID --row N");
    if (row <= 0)
        return cli::usage(usage);
    return rateCommand(ctx, usage, [&](QSqlDatabase db, const QString &profile, qint64 id, Money *inflow) {
        return DeleteDepositRate(db, profile, id, row, inflow);
    });
}

int recompute(cli::Context &ctx)
{
    return rateCommand(ctx, QStringLiteral("deposit recompute ID"), RecomputeDeposit);
}

int depositDelete(cli::Context &ctx)
{
    const qint64 id = depositId(ctx, QStringLiteral("deposit delete ID"));
    if (id <= 0)
        return cli::Usage;
    if (!cli::openProfileDatabase(ctx))
        return cli::Failure;
    if (const CreditResult r = DeleteDeposit(App().db(), App().profile, id); !r.ok())
        return failWith(r);
    cli::emitRecord(ctx, {{QStringLiteral("deleted"), id}});
    return cli::Ok;
}

KASOMIR_CLI_COMMAND({QStringLiteral("deposit plan"), kPlanUsage,
                     QStringLiteral("data końca i oczekiwany wpływ lokaty (nic nie zapisuje)"), depositPlan});
KASOMIR_CLI_COMMAND({QStringLiteral("deposit add"), kAddUsage,
                     QStringLiteral("nowa lokata z dwoma płatnościami"), depositAdd});
KASOMIR_CLI_COMMAND({QStringLiteral("deposit list"), QStringLiteral("deposit list [--order name|date|value]"),
                     QStringLiteral("kartoteka lokat"), depositList});
KASOMIR_CLI_COMMAND({QStringLiteral("deposit rates"), QStringLiteral("deposit rates ID"),
                     QStringLiteral("zmiany oprocentowania lokaty"), depositRates});
KASOMIR_CLI_COMMAND({QStringLiteral("deposit rate add"),
                     QStringLiteral("deposit rate add ID --date D --rate R"),
                     QStringLiteral("nowa zmiana oprocentowania (przelicza wpływ)"), rateAdd});
KASOMIR_CLI_COMMAND({QStringLiteral("deposit rate set"),
                     QStringLiteral("deposit rate set ID --row N [--date D] --rate R"),
                     QStringLiteral("zmiana oprocentowania (przelicza wpływ)"), rateSet});
KASOMIR_CLI_COMMAND({QStringLiteral("deposit rate delete"), QStringLiteral("deposit rate delete ID --row N"),
                     QStringLiteral("usunięcie zmiany oprocentowania (przelicza wpływ)"), rateDelete});
KASOMIR_CLI_COMMAND({QStringLiteral("deposit recompute"), QStringLiteral("deposit recompute ID"),
                     QStringLiteral("przeliczenie oczekiwanego wpływu lokaty"), recompute});
KASOMIR_CLI_COMMAND({QStringLiteral("deposit delete"), QStringLiteral("deposit delete ID"),
                     QStringLiteral("usunięcie lokaty wraz z jej płatnościami"), depositDelete});

} // namespace
