// Commands of transfers between own holders and of the bank charges: a transfer booked as its two
// documents with the dialog's computation and checks, and each charge routine on its own.
#include "cli.h"

#include "common/date_routines.h"
#include "core/accounts/account_routines.h"
#include "core/accounts/charge_routines.h"
#include "core/accounts/transfer_routines.h"
#include "datastore/app_context.h"
#include "datastore/database_routines.h"
#include "datastore/profile_routines.h"

#include <QSqlError>
#include <QSqlQuery>

#include <optional>

using namespace TransferRoutines;

namespace {

// "--commission PCT MIN": false when present and incomplete or unreadable.
bool takeCommission(cli::Context &ctx, double &percent, Money &minimum)
{
    const int at = int(ctx.args.indexOf(QStringLiteral("--commission")));
    if (at < 0)
        return true;
    if (at + 2 >= ctx.args.size())
        return false;
    const auto p = cli::numberValue(ctx.args.at(at + 1));
    const auto m = cli::moneyValue(ctx.args.at(at + 2));
    ctx.args.remove(at, 3);
    if (!p || !m)
        return false;
    percent = *p;
    minimum = *m;
    return true;
}

const QString kTransferUsage =
    QStringLiteral("transfer --from A --to B --value V --date YYYY-MM-DD [--form cash|card|transfer] [--rate R] "
                   "[--commission PCT MIN]");

int transfer(cli::Context &ctx)
{
    TransferForm f;
    f.source = ctx.option(QStringLiteral("from"));
    f.destination = ctx.option(QStringLiteral("to"));
    const auto value = cli::moneyValue(ctx.option(QStringLiteral("value")));
    f.date = ctx.option(QStringLiteral("date"), QDate::currentDate().toString(Qt::ISODate));
    const QString form = ctx.option(QStringLiteral("form"), QStringLiteral("cash"));
    const QString rateText = ctx.option(QStringLiteral("rate"));
    double percent = 0;
    Money minimum;
    const bool commissionOk = takeCommission(ctx, percent, minimum);
    std::optional<Money> rate;
    if (!rateText.isEmpty())
        rate = cli::moneyValue(rateText);
    QDate day;
    if (f.source.isEmpty() || f.destination.isEmpty() || !value || !commissionOk || !ctx.args.isEmpty()
        || (!rateText.isEmpty() && !rate) || !cli::dateValue(f.date, day))
        return cli::usage(kTransferUsage);
    if (form == QLatin1String("cash"))
        f.form = kCashForm;
    else if (form == QLatin1String("card"))
        f.form = kCardForm;
    else if (form == QLatin1String("transfer"))
        f.form = kTransferForm;
    else
        return cli::usage(kTransferUsage);
    if (!cli::openProfileDatabase(ctx))
        return cli::Failure;

    const QDateTime started = QDateTime::currentDateTime();
    if (!ChooseSource(f) || !ChooseDestination(f))
        return cli::Failure;
    ApplySuggestedRate(f);
    if (rate)
        f.rate = *rate;
    f.amount = *value;
    f.commissionPercent = percent;
    f.commissionMinimum = minimum;
    ComputeValues(f);
    if (!ConfirmTransfer(f, TransferLists(f.form)))
        return cli::Failure;
    const BookedTransfer booked = BookTransfer(f, started);
    if (!booked.ok)
        return cli::Failure;
    cli::emitRecord(ctx, {{QStringLiteral("number"), booked.stamp},
                          {QStringLiteral("from"), f.source},
                          {QStringLiteral("to"), f.destination},
                          {QStringLiteral("taken"), f.sourceValue.toDecimalText()},
                          {QStringLiteral("currency"), f.sourceCurrency},
                          {QStringLiteral("credited"), f.destinationValue.toDecimalText()},
                          {QStringLiteral("destinationCurrency"), f.destinationCurrency},
                          {QStringLiteral("rate"), f.rate.toDecimalText()}});
    return cli::Ok;
}

// The id of a named holder of the profile (0 when none): an account, or a card.
int accountIdOf(const QString &name)
{
    AccountRoutines::AccountRef ref;
    return AccountRoutines::GetAccountID(name, AccountRoutines::pmTransfer, ref) ? ref.accountId : 0;
}

int cardIdOf(const QString &name)
{
    AccountRoutines::AccountRef ref;
    return AccountRoutines::GetAccountID(name, AccountRoutines::pmCard, ref) ? ref.cardId : 0;
}

int contactIdOf(const QString &name)
{
    QSqlQuery q(App().db());
    q.prepare(QStringLiteral("SELECT ID FROM Contacts WHERE (CWN = ?) AND (CSN = ?) ORDER BY ID"));
    q.addBindValue(App().profile);
    q.addBindValue(AccountRoutines::StoredName(name));
    return q.exec() && q.next() ? q.value(0).toInt() : 0;
}

int notFound(const char *what, const QString &name)
{
    return cli::fail(QStringLiteral("Nieprawidłowe informacje"),
                     QStringLiteral("Nie odnaleziono %1 \"%2\".").arg(QLatin1String(what), name));
}

cli::Record feeRecord(const Money &fee) { return {{QStringLiteral("fee"), fee.toDecimalText()}}; }

const QString kMspUsage = QStringLiteral("charge msp --from ACCOUNT (--to ACCOUNT | --contact NAME) --value V");
const QString kEspUsage = QStringLiteral("charge esp --card CARD --date YYYY-MM-DD --value V");
const QString kAtmUsage = QStringLiteral("charge atm --card CARD --value V");
const QString kCashInUsage = QStringLiteral("charge cashin --account ACCOUNT --value V");
const QString kCashOutUsage = QStringLiteral("charge cashout --account ACCOUNT --value V");

int chargeMsp(cli::Context &ctx)
{
    const QString from = ctx.option(QStringLiteral("from"));
    const QString to = ctx.option(QStringLiteral("to"));
    const QString contact = ctx.option(QStringLiteral("contact"));
    const auto value = cli::moneyValue(ctx.option(QStringLiteral("value")));
    if (from.isEmpty() || to.isEmpty() == contact.isEmpty() || !value || !ctx.args.isEmpty())
        return cli::usage(kMspUsage);
    if (!cli::openProfileDatabase(ctx))
        return cli::Failure;
    const int source = accountIdOf(from);
    if (!source)
        return notFound("konta", from);
    const int destination = to.isEmpty() ? contactIdOf(contact) : accountIdOf(to);
    if (!destination)
        return to.isEmpty() ? notFound("kontaktu", contact) : notFound("konta", to);
    cli::emitRecord(ctx, feeRecord(ChargeRoutines::GetMSOCharge(to.isEmpty() ? u'C' : u'A', source, destination,
                                                                *value)));
    return cli::Ok;
}

int chargeEsp(cli::Context &ctx)
{
    const QString card = ctx.option(QStringLiteral("card"));
    QDate date;
    const bool dateOk = cli::dateValue(ctx.option(QStringLiteral("date")), date);
    const auto value = cli::moneyValue(ctx.option(QStringLiteral("value")));
    if (card.isEmpty() || !dateOk || !value || !ctx.args.isEmpty())
        return cli::usage(kEspUsage);
    if (!cli::openProfileDatabase(ctx))
        return cli::Failure;
    const int id = cardIdOf(card);
    if (!id)
        return notFound("karty", card);
    const Money fee = ChargeRoutines::GetESOCharge(id, date, *value);
    cli::emitRecord(ctx, {{QStringLiteral("fee"), fee.toDecimalText()}, {QStringLiteral("settlement"), DateToSQL(date)}});
    return cli::Ok;
}

int chargeAtm(cli::Context &ctx)
{
    const QString card = ctx.option(QStringLiteral("card"));
    const auto value = cli::moneyValue(ctx.option(QStringLiteral("value")));
    if (card.isEmpty() || !value || !ctx.args.isEmpty())
        return cli::usage(kAtmUsage);
    if (!cli::openProfileDatabase(ctx))
        return cli::Failure;
    const int id = cardIdOf(card);
    if (!id)
        return notFound("karty", card);
    cli::emitRecord(ctx, feeRecord(ChargeRoutines::GetATMCharge(id, *value)));
    return cli::Ok;
}

int counterCharge(cli::Context &ctx, bool deposit)
{
    const QString account = ctx.option(QStringLiteral("account"));
    const auto value = cli::moneyValue(ctx.option(QStringLiteral("value")));
    if (account.isEmpty() || !value || !ctx.args.isEmpty())
        return cli::usage(deposit ? kCashInUsage : kCashOutUsage);
    if (!cli::openProfileDatabase(ctx))
        return cli::Failure;
    const int id = accountIdOf(account);
    if (!id)
        return notFound("konta", account);
    cli::emitRecord(ctx, feeRecord(deposit ? ChargeRoutines::GetCashInCharge(id, *value)
                                           : ChargeRoutines::GetCashOutCharge(id, *value)));
    return cli::Ok;
}

KASOMIR_CLI_COMMAND({QStringLiteral("transfer"), kTransferUsage,
                     QStringLiteral("przelew między własnymi kontami (dwie płatności)"), transfer});
KASOMIR_CLI_COMMAND({QStringLiteral("charge msp"), kMspUsage, QStringLiteral("prowizja od przelewu"), chargeMsp});
KASOMIR_CLI_COMMAND({QStringLiteral("charge esp"), kEspUsage,
                     QStringLiteral("prowizja od płatności kartą i data rozliczenia"), chargeEsp});
KASOMIR_CLI_COMMAND({QStringLiteral("charge atm"), kAtmUsage, QStringLiteral("prowizja od wypłaty z bankomatu"),
                     chargeAtm});
KASOMIR_CLI_COMMAND({QStringLiteral("charge cashin"), kCashInUsage, QStringLiteral("prowizja od wpłaty w kasie"),
                     [](cli::Context &ctx) { return counterCharge(ctx, true); }});
KASOMIR_CLI_COMMAND({QStringLiteral("charge cashout"), kCashOutUsage, QStringLiteral("prowizja od wypłaty w kasie"),
                     [](cli::Context &ctx) { return counterCharge(ctx, false); }});

} // namespace
