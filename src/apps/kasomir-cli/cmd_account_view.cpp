// Commands of the accounts view: its list, the deletion of a holder with its dependent rows and the
// correction of an account's balance.
#include "cli.h"

#include "common/date_routines.h"
#include "common/message_routines.h"
#include "core/accounts/account_view_routines.h"
#include "datastore/app_context.h"

using namespace AccountViewRoutines;

namespace {

const QString kDeleteUsage = QStringLiteral("account delete NAME [--card | --investment]");
const QString kCorrectUsage = QStringLiteral("account correct NAME --balance V [--date YYYY-MM-DD]");
const QString kViewUsage = QStringLiteral("account view [--by-type] [--json]");

int accountView(cli::Context &ctx)
{
    const bool byType = ctx.flag(QStringLiteral("by-type"));
    if (!ctx.args.isEmpty())
        return cli::usage(kViewUsage);
    if (!cli::openProfileDatabase(ctx))
        return cli::Failure;
    const AccountViewList list = LoadAccountView(byType ? AccountOrder::ByType : AccountOrder::ByName);
    for (const AccountViewEntry &e : list.entries) {
        cli::Record record{{QStringLiteral("key"), e.key}};
        for (int i = 0; i < 4; ++i)
            record.emplace_back(QStringLiteral("line%1").arg(i + 1), e.lines.value(i));
        cli::emitRecord(ctx, record);
    }
    return list.ok ? cli::Ok : cli::Failure;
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
                     QStringLiteral("lista kont, kart i rachunków inwestycyjnych z saldami (widok kont)"), accountView});
KASOMIR_CLI_COMMAND({QStringLiteral("account delete"), kDeleteUsage,
                     QStringLiteral("usunięcie konta (z kartami, ograniczeniami, harmonogramami i płatnościami), "
                                    "karty lub rachunku inwestycyjnego"),
                     accountDelete});
KASOMIR_CLI_COMMAND({QStringLiteral("account correct"), kCorrectUsage,
                     QStringLiteral("korekta salda konta na dzień (dokument \"Korekta salda\" różnicy)"),
                     accountCorrect});

} // namespace
