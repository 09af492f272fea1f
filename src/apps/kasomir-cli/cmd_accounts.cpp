// Commands over the accounts and the currency rates.
#include "cli.h"

#include "common/date_routines.h"
#include "common/message_routines.h"
#include "core/accounts/account_routines.h"
#include "core/investments/currency_register.h"
#include "core/investments/exchange_routines.h"
#include "datastore/app_context.h"
#include "datastore/database_routines.h"
#include "datastore/profile_routines.h"

#include <QSqlError>
#include <QSqlQuery>

using namespace AccountRoutines;
using namespace ExchangeRoutines;

namespace {


// Messages of the register's checks are errors here: they go to stderr.
class ErrorPrompt : public Prompt {
public:
    ErrorPrompt() : m_previous(CurrentPrompt()) { SetPrompt(this); }
    ~ErrorPrompt() override { SetPrompt(m_previous); }
    int message(const QString &title, const QString &text, int kind) override
    {
        if (kind == mkInformation || kind == mkMessage) {
            cli::fail(title, text);
            return mrOk;
        }
        return m_previous->message(title, text, kind);
    }
    void info(const QString &title, const QString &text, const QString &detail, const QString &second) override
    {
        m_previous->info(title, text, detail, second);
    }

private:
    Prompt *m_previous;
};

bool readDate(cli::Context &ctx, QDate &day)
{
    const QString text = ctx.option(QStringLiteral("date"));
    if (text.isEmpty()) {
        day = QDate::currentDate();
        return true;
    }
    return cli::dateValue(text, day);
}

bool readMoney(const QString &text, Money &value)
{
    const auto m = cli::moneyValue(text);
    if (!m)
        return false;
    value = *m;
    return true;
}

cli::Record rateRecord(const QString &symbol, const Money &buy, const Money &sell)
{
    return {{QStringLiteral("symbol"), symbol},
            {QStringLiteral("buy"), buy.toDecimalText()},
            {QStringLiteral("sell"), sell.toDecimalText()}};
}

int accountList(cli::Context &ctx)
{
    if (!ctx.args.isEmpty())
        return cli::usage(QStringLiteral("account list [--json]"));
    if (!cli::openProfileDatabase(ctx))
        return cli::Failure;
    QSqlQuery q(App().db());
    q.prepare(QStringLiteral("SELECT ID, ATI, ANS, ACR, ADF FROM Accounts WHERE (AWN = ?) ORDER BY ANS ASC"));
    q.addBindValue(App().profile);
    if (!q.exec())
        return cli::fail(QStringLiteral("Problem kwerendy"), q.lastError().text());
    const QDate today = QDate::currentDate();
    while (q.next()) {
        const int id = q.value(0).toInt();
        const int kind = q.value(1).toInt();
        const QString currency = q.value(3).toString().trimmed();
        cli::emitRecord(ctx, {{QStringLiteral("id"), id},
                              {QStringLiteral("kind"), kind == akCashWallet ? QStringLiteral("budżet domowy")
                                                                            : QStringLiteral("rachunek bankowy")},
                              {QStringLiteral("name"), q.value(2).toString()},
                              {QStringLiteral("currency"), currency.isEmpty() ? ExchangeRoutines::kBaseCurrency : currency.toUpper()},
                              {QStringLiteral("default"), q.value(4).toInt() != 0},
                              {QStringLiteral("balance"), GetAccountBalanceByID(id, today).toDecimalText()}});
    }
    return cli::Ok;
}

int accountBalance(cli::Context &ctx)
{
    QDate day;
    if (!readDate(ctx, day) || ctx.args.size() != 1)
        return cli::usage(QStringLiteral("account balance NAME [--date YYYY-MM-DD]"));
    if (!cli::openProfileDatabase(ctx))
        return cli::Failure;
    AccountRef ref;
    if (!GetAccountID(ctx.arg(0), pmTransfer, ref))
        return cli::fail(QStringLiteral("Nieprawidłowe informacje"),
                         QStringLiteral("Nie odnaleziono konta \"%1\".").arg(ctx.arg(0)));
    cli::emitRecord(ctx, {{QStringLiteral("name"), ctx.arg(0)},
                          {QStringLiteral("date"), DateToSQL(day)},
                          {QStringLiteral("balance"), GetAccountBalanceByID(ref.accountId, day).toDecimalText()}});
    return cli::Ok;
}

int ratesList(cli::Context &ctx)
{
    if (!ctx.args.isEmpty())
        return cli::usage(QStringLiteral("rates list [--json]"));
    if (!cli::openProfileDatabase(ctx))
        return cli::Failure;
    bool ok = false;
    const QList<CurrencyRate> rates = LoadCurrencyRates(&ok);
    if (!ok)
        return cli::Failure;
    for (const CurrencyRate &r : rates)
        cli::emitRecord(ctx, rateRecord(r.symbol, r.buy, r.sell));
    return cli::Ok;
}

int ratesSet(cli::Context &ctx)
{
    Money buy, sell;
    if (ctx.args.size() != 3 || !readMoney(ctx.arg(1), buy) || !readMoney(ctx.arg(2), sell))
        return cli::usage(QStringLiteral("rates set SYMBOL BUY SELL"));
    if (!cli::openProfileDatabase(ctx))
        return cli::Failure;
    ErrorPrompt errors;
    CurrencyRegister reg;
    reg.beginCreate();
    if (!reg.confirm(ctx.arg(0), buy, sell))
        return cli::Failure;
    cli::emitRecord(ctx, rateRecord(reg.symbol(), reg.buy(), reg.sell()));
    return cli::Ok;
}

int ratesDelete(cli::Context &ctx)
{
    if (ctx.args.size() != 1)
        return cli::usage(QStringLiteral("rates delete SYMBOL"));
    if (!cli::openProfileDatabase(ctx))
        return cli::Failure;
    if (!DeleteCurrencyRate(ctx.arg(0).trimmed().toUpper()))
        return cli::fail(QStringLiteral("Usuwanie kursu"),
                         QStringLiteral("Nie odnaleziono kursu waluty %1.").arg(ctx.arg(0)));
    return cli::Ok;
}

int ratesFetch(cli::Context &ctx)
{
    QDate day;
    const QString site = ctx.option(QStringLiteral("site"));
    if (!readDate(ctx, day) || !ctx.args.isEmpty())
        return cli::usage(QStringLiteral("rates fetch [--date YYYY-MM-DD] [--site URL]"));
    HttpSettings settings = LoadHttpSettings();
    if (!site.isEmpty()) {
        if (!IsBrowsableAddress(QUrl(site)))
            return cli::usage(QStringLiteral("--site: adres http:// lub https://"));
        settings.siteAddress = site;
    }
    if (!cli::openProfileDatabase(ctx))
        return cli::Failure;
    HttpClient client(settings);
    const RatesDownload result = RefreshCURContents(client, day);
    if (!result.ok)
        return cli::Failure;
    for (const RateBlock &b : result.stored)
        cli::emitRecord(ctx, rateRecord(b.symbol, b.buy, b.sell));
    for (const RateBlock &b : result.skipped)
        cli::fail(QStringLiteral("Pominięty kurs"),
                  QStringLiteral("wiersze %1-%2: %3").arg(b.firstLine).arg(b.lastLine).arg(b.problem));
    return cli::Ok;
}

KASOMIR_CLI_COMMAND({QStringLiteral("account list"), QStringLiteral("account list [--json]"),
                     QStringLiteral("konta profilu z dzisiejszym saldem"), accountList});
KASOMIR_CLI_COMMAND({QStringLiteral("account balance"), QStringLiteral("account balance NAME [--date YYYY-MM-DD]"),
                     QStringLiteral("saldo konta na dzień"), accountBalance});
KASOMIR_CLI_COMMAND({QStringLiteral("rates list"), QStringLiteral("rates list [--json]"),
                     QStringLiteral("kursy walut profilu"), ratesList});
KASOMIR_CLI_COMMAND({QStringLiteral("rates set"), QStringLiteral("rates set SYMBOL BUY SELL"),
                     QStringLiteral("zapis kursu waluty"), ratesSet});
KASOMIR_CLI_COMMAND({QStringLiteral("rates delete"), QStringLiteral("rates delete SYMBOL"),
                     QStringLiteral("usunięcie kursu waluty"), ratesDelete});
KASOMIR_CLI_COMMAND({QStringLiteral("rates fetch"), QStringLiteral("rates fetch [--date YYYY-MM-DD] [--site URL]"),
                     QStringLiteral("pobranie kursów dnia ze strony produktu"), ratesFetch});

} // namespace
