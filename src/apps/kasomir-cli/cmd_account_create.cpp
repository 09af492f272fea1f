// Commands that create and change the money holders: bank accounts and cash wallets with their
// opening balance, payment cards, investment accounts. They fill the same forms as the properties
// dialogs, so the dialogs' checks and messages apply.
#include "cli.h"

#include "core/accounts/account_create_routines.h"
#include "core/accounts/account_routines.h"
#include "datastore/app_context.h"
#include "datastore/database_routines.h"
#include "datastore/profile_routines.h"

#include <QDate>

#include <optional>

using namespace AccountCreateRoutines;

namespace {

// The options of one command as they are taken out of the arguments; a bad value is remembered
// and turns the command into a usage error.
class Options {
public:
    explicit Options(cli::Context &ctx) : m_ctx(ctx) {}
    bool ok() const { return m_ok; }

    void text(const char *name, QString &target)
    {
        const QString key = QString::fromLatin1(name);
        if (present(key))
            target = m_ctx.option(key);
    }
    void money(const char *name, Money &target)
    {
        const QString key = QString::fromLatin1(name);
        if (!present(key))
            return;
        const auto v = cli::moneyValue(m_ctx.option(key));
        if (v)
            target = *v;
        else
            m_ok = false;
    }
    // "--name PCT MIN": a fee with its minimum.
    void fee(const char *name, double &percent, Money &minimum)
    {
        const QString key = QStringLiteral("--") + QLatin1String(name);
        const int at = int(m_ctx.args.indexOf(key));
        if (at < 0)
            return;
        if (at + 2 >= m_ctx.args.size()) {
            m_ok = false;
            m_ctx.args.remove(at, m_ctx.args.size() - at);
            return;
        }
        const auto p = cli::numberValue(m_ctx.args.at(at + 1));
        const auto m = cli::moneyValue(m_ctx.args.at(at + 2));
        m_ctx.args.remove(at, 3);
        if (!p || !m) {
            m_ok = false;
            return;
        }
        percent = *p;
        minimum = *m;
    }
    bool present(const QString &key) const
    {
        const QString dashed = QStringLiteral("--") + key;
        for (const QString &a : m_ctx.args)
            if (a == dashed || a.startsWith(dashed + u'='))
                return true;
        return false;
    }

private:
    cli::Context &m_ctx;
    bool m_ok = true;
};

void bankOptions(Options &o, BankAccountForm &f)
{
    o.text("name", f.name);
    o.text("comment", f.comment);
    o.text("bank", f.bank);
    o.text("branch", f.branch);
    o.text("number", f.number);
    o.money("debit-limit", f.debitLimit);
    o.money("credit-limit", f.creditLimit);
    o.fee("cash-in", f.cashInPercent, f.cashInMinimum);
    o.fee("cash-out", f.cashOutPercent, f.cashOutMinimum);
    o.fee("same-bank", f.sameBankPercent, f.sameBankMinimum);
    o.fee("other-bank", f.otherBankPercent, f.otherBankMinimum);
}

void paycardOptions(Options &o, PaycardForm &f, cli::Context &ctx)
{
    o.text("name", f.name);
    o.text("number", f.number);
    o.text("account", f.account);
    o.text("comment", f.comment);
    o.text("first-settlement", f.date);
    if (o.present(QStringLiteral("type"))) {
        const QString type = ctx.option(QStringLiteral("type"));
        if (type == QLatin1String("debit"))
            f.typeText = PaycardTypeText(0);
        else if (type == QLatin1String("credit"))
            f.typeText = PaycardTypeText(1);
        else
            f.typeText = type; // a listed text, or refused by the check
    }
    if (o.present(QStringLiteral("interval"))) {
        const QString interval = ctx.option(QStringLiteral("interval"));
        bool number = false;
        const int code = interval.toInt(&number);
        f.intervalText = number ? SettlementIntervalText(code) : interval;
        if (number && f.intervalText.isEmpty())
            f.intervalText = interval; // refused by the check
    }
    o.money("daily-limit", f.dailyLimit);
    o.money("monthly-limit", f.monthlyLimit);
    o.fee("atm-own", f.atmOwnPercent, f.atmOwnMinimum);
    o.fee("atm-other", f.atmOtherPercent, f.atmOtherMinimum);
    o.fee("cashless", f.cashlessPercent, f.cashlessMinimum);
}

void exchangeOptions(Options &o, ExchangeForm &f)
{
    o.text("name", f.name);
    o.text("account", f.account);
    o.text("number", f.number);
    o.text("comment", f.comment);
}

cli::Record holderRecord(const char *kind, int id, const QString &name)
{
    return {{QStringLiteral("kind"), QString::fromLatin1(kind)},
            {QStringLiteral("id"), id},
            {QStringLiteral("name"), name}};
}

const QString kAddUsage = QStringLiteral(
    "account add bank|cash --name N --bank NAME (tylko bank) [--currency SYM] [--branch B] [--number NRB] "
    "[--comment C] "
    "[--balance V --date YYYY-MM-DD] [--default] [--debit-limit V] [--credit-limit V] [--cash-in PCT MIN] "
    "[--cash-out PCT MIN] [--same-bank PCT MIN] [--other-bank PCT MIN]");

int accountAdd(cli::Context &ctx)
{
    const QString kind = ctx.arg(0);
    if (kind != QLatin1String("bank") && kind != QLatin1String("cash"))
        return cli::usage(kAddUsage);
    ctx.args.removeFirst();
    Options o(ctx);
    BankAccountForm f;
    f.date = QDate::currentDate().toString(Qt::ISODate);
    o.text("currency", f.currency);
    o.money("balance", f.balance);
    o.text("date", f.date);
    const bool makeDefault = ctx.flag(QStringLiteral("default"));
    const bool bank = kind == QLatin1String("bank");
    // The bank account dialog requires the bank's name, so the command does too.
    if (bank && !o.present(QStringLiteral("bank")))
        return cli::usage(
            QStringLiteral("account add bank --name N --bank NAME (nazwa banku jest wymagana)"));
    if (bank) {
        bankOptions(o, f);
    } else {
        o.text("name", f.name);
        o.text("comment", f.comment);
    }
    if (!o.ok() || !ctx.args.isEmpty())
        return cli::usage(kAddUsage);
    if (!cli::openProfileDatabase(ctx))
        return cli::Failure;

    SaveOutcome out;
    if (kind == QLatin1String("bank")) {
        if (!ConfirmBankAccountForm(f, true))
            return cli::Failure;
        out = SaveNewBankAccount(f);
    } else {
        CashAccountForm c;
        c.name = f.name;
        c.comment = f.comment;
        c.currency = f.currency;
        c.balance = f.balance;
        c.date = f.date;
        if (!ConfirmCashAccountForm(c, true))
            return cli::Failure;
        f.name = c.name;
        out = SaveNewCashAccount(c);
    }
    if (out.result != SaveResult::Saved)
        return cli::Failure;
    if (makeDefault && out.markable && !ApplyDefaultMark(out.id))
        return cli::Failure;
    cli::emitRecord(ctx, holderRecord(kind == QLatin1String("bank") ? "bank" : "cash", out.id, f.name));
    return cli::Ok;
}

const QString kCardUsage = QStringLiteral(
    "account card add --account A --name N [--number NUM] [--type debit|credit] [--interval 0|7|30] "
    "[--first-settlement YYYY-MM-DD] [--daily-limit V] [--monthly-limit V] [--atm-own PCT MIN] "
    "[--atm-other PCT MIN] [--cashless PCT MIN] [--comment C]");

int cardAdd(cli::Context &ctx)
{
    Options o(ctx);
    PaycardForm f;
    f.typeText = PaycardTypeText(0);
    f.intervalText = SettlementIntervalText(0);
    f.date = QDate::currentDate().toString(Qt::ISODate);
    paycardOptions(o, f, ctx);
    if (!o.ok() || !ctx.args.isEmpty())
        return cli::usage(kCardUsage);
    if (!cli::openProfileDatabase(ctx))
        return cli::Failure;
    if (!ConfirmPaycardForm(f, BankAccountNames()))
        return cli::Failure;
    const SaveOutcome out = SaveNewPaycard(f);
    if (out.result != SaveResult::Saved)
        return cli::Failure;
    cli::emitRecord(ctx, holderRecord("card", out.id, f.name));
    return cli::Ok;
}

const QString kInvestmentUsage =
    QStringLiteral("account investment add --name N --account A [--number NB] [--comment C]");

int investmentAdd(cli::Context &ctx)
{
    Options o(ctx);
    ExchangeForm f;
    exchangeOptions(o, f);
    if (!o.ok() || !ctx.args.isEmpty())
        return cli::usage(kInvestmentUsage);
    if (!cli::openProfileDatabase(ctx))
        return cli::Failure;
    if (!ConfirmExchangeForm(f))
        return cli::Failure;
    const SaveOutcome out = SaveNewExchange(f);
    if (out.result != SaveResult::Saved)
        return cli::Failure;
    cli::emitRecord(ctx, holderRecord("investment", out.id, f.name));
    return cli::Ok;
}

const QString kSetUsage = QStringLiteral(
    "account set NAME [--card|--investment] [--name NOWA] [--comment C] [opcje polecenia add tego rodzaju; "
    "waluta i saldo początkowe pozostają]");

int accountSet(cli::Context &ctx)
{
    const bool card = ctx.flag(QStringLiteral("card"));
    const bool investment = ctx.flag(QStringLiteral("investment"));
    if (ctx.args.isEmpty() || ctx.args.first().startsWith(QLatin1String("--")) || (card && investment))
        return cli::usage(kSetUsage);
    const QString name = ctx.args.takeFirst();
    if (!cli::openProfileDatabase(ctx))
        return cli::Failure;
    Options o(ctx);
    int id = 0;
    if (card) {
        PaycardForm f;
        if (!ReadPaycard(name, id, f))
            return cli::fail(kInvalidTitle, QStringLiteral("Nie odnaleziono karty \"%1\".").arg(name));
        paycardOptions(o, f, ctx);
        if (!o.ok() || !ctx.args.isEmpty())
            return cli::usage(kSetUsage);
        if (!ConfirmPaycardForm(f, BankAccountNames()) || UpdatePaycard(id, f) != SaveResult::Saved)
            return cli::Failure;
        cli::emitRecord(ctx, holderRecord("card", id, f.name));
        return cli::Ok;
    }
    if (investment) {
        ExchangeForm f;
        if (!ReadExchange(name, id, f))
            return cli::fail(kInvalidTitle, QStringLiteral("Nie odnaleziono rachunku \"%1\".").arg(name));
        exchangeOptions(o, f);
        if (!o.ok() || !ctx.args.isEmpty())
            return cli::usage(kSetUsage);
        if (!ConfirmExchangeForm(f) || UpdateExchange(id, f) != SaveResult::Saved)
            return cli::Failure;
        cli::emitRecord(ctx, holderRecord("investment", id, f.name));
        return cli::Ok;
    }
    int kind = 0;
    BankAccountForm f;
    if (!ReadAccount(name, id, kind, f))
        return cli::fail(kInvalidTitle, QStringLiteral("Nie odnaleziono konta \"%1\".").arg(name));
    const bool bank = kind == AccountRoutines::akBankAccount;
    if (bank) {
        bankOptions(o, f);
    } else {
        o.text("name", f.name);
        o.text("comment", f.comment);
    }
    if (!o.ok() || !ctx.args.isEmpty())
        return cli::usage(kSetUsage);
    if (bank) {
        if (!ConfirmBankAccountForm(f, false))
            return cli::Failure;
    } else {
        CashAccountForm c;
        c.name = f.name;
        c.comment = f.comment;
        if (!ConfirmCashAccountForm(c, false))
            return cli::Failure;
        f.name = c.name;
        f.comment = c.comment;
    }
    if (UpdateAccount(id, kind, f) != SaveResult::Saved)
        return cli::Failure;
    cli::emitRecord(ctx, holderRecord(bank ? "bank" : "cash", id, f.name));
    return cli::Ok;
}

KASOMIR_CLI_COMMAND({QStringLiteral("account add"), kAddUsage,
                     QStringLiteral("nowy rachunek bankowy lub portfel z saldem początkowym"), accountAdd});
KASOMIR_CLI_COMMAND({QStringLiteral("account card add"), kCardUsage, QStringLiteral("nowa karta bankowa"), cardAdd});
KASOMIR_CLI_COMMAND({QStringLiteral("account investment add"), kInvestmentUsage,
                     QStringLiteral("nowy rachunek inwestycyjny"), investmentAdd});
KASOMIR_CLI_COMMAND({QStringLiteral("account set"), kSetUsage,
                     QStringLiteral("zmiana właściwości konta, karty lub rachunku inwestycyjnego"), accountSet});

} // namespace
