// Commands over the stock and fund quotes and the holdings of the investment accounts.
#include "cli.h"

#include "common/date_routines.h"
#include "core/investments/quote_routines.h"
#include "core/investments/rate_file_reader.h"
#include "datastore/app_context.h"

#include <QFile>
#include <QSqlError>
#include <QSqlQuery>

using namespace QuoteRoutines;

namespace
{

// The accounts view values investment accounts through the quotes.
const bool kValuationInstalled = [] {
    InstallExchangeValuation();
    return true;
}();

bool readDay(cli::Context &ctx, const QString &option, QDate &day)
{
    const QString text = ctx.option(option);
    if (text.isEmpty()) {
        day = QDate::currentDate();
        return true;
    }
    return cli::dateValue(text, day);
}

int failWith(const Failure &f)
{
    return cli::fail(f.title, f.details.isEmpty() ? f.message : f.message + u' ' + f.details);
}

// The profile's investment account of that name; 0 (reported) when there is none.
int exchangeId(const QString &name)
{
    QSqlQuery q(App().db());
    q.prepare(QStringLiteral("SELECT ID FROM Exchanges WHERE (EWN = ?) AND (ENM = ?) ORDER BY ID"));
    q.addBindValue(App().profile);
    q.addBindValue(name.trimmed());
    if (!q.exec()) {
        cli::fail(QStringLiteral("Problem kwerendy"), q.lastError().text());
        return 0;
    }
    if (!q.next()) {
        cli::fail(QStringLiteral("Nieprawidłowe informacje"),
                  QStringLiteral("Nie odnaleziono rachunku inwestycyjnego \"%1\".").arg(name));
        return 0;
    }
    return q.value(0).toInt();
}

int quotesFetch(cli::Context &ctx)
{
    const QString synopsis = QStringLiteral("quotes fetch [--today YYYY-MM-DD] [--site URL]");
    QDate today;
    const QString site = ctx.option(QStringLiteral("site"));
    if (!readDay(ctx, QStringLiteral("today"), today) || !ctx.args.isEmpty())
        return cli::usage(synopsis);
    HttpSettings settings = LoadHttpSettings();
    if (!site.isEmpty()) {
        if (!IsBrowsableAddress(QUrl(site)))
            return cli::usage(QStringLiteral("--site: adres http:// lub https://"));
        settings.siteAddress = site.endsWith(u'/') ? site : site + u'/';
    }
    if (!cli::openProfileDatabase(ctx))
        return cli::Failure;
    HttpClient client(settings);
    const DownloadResult result = RefreshExchangeContents(client, App().db(), App().profile, today);
    for (const QuoteDownload &f : result.files) {
        if (f.received)
            cli::emitRecord(ctx, {{QStringLiteral("date"), DateToSQL(f.day)},
                                  {QStringLiteral("kind"), f.kind},
                                  {QStringLiteral("stored"), f.stored}});
        else
            cli::emitRecord(ctx, {{QStringLiteral("date"), DateToSQL(f.day)},
                                  {QStringLiteral("kind"), f.kind},
                                  {QStringLiteral("failure"), f.failureLine}});
    }
    return cli::Ok;
}

int quotesLoad(cli::Context &ctx)
{
    const QString synopsis = QStringLiteral("quotes load --kind S|F FILE [--today YYYY-MM-DD]");
    QDate today;
    const QString kind = ctx.option(QStringLiteral("kind")).toUpper();
    if (!readDay(ctx, QStringLiteral("today"), today) || ctx.args.size() != 1 ||
        (kind != kStockKind && kind != kFundKind))
        return cli::usage(synopsis);
    QFile file(ctx.arg(0));
    if (!file.open(QIODevice::ReadOnly))
        return cli::fail(
            QStringLiteral("Problem odczytu"),
            QStringLiteral("Odczytanie pliku %1 jest niemożliwe: %2").arg(ctx.arg(0), file.errorString()));
    const QByteArray body = file.readAll();
    if (!HoldsRateBlocks(body))
        return cli::fail(QStringLiteral("Problem odczytu"),
                         QStringLiteral("Pobrany plik nie zawiera kursów."));
    if (!cli::openProfileDatabase(ctx))
        return cli::Failure;
    const QuoteFileResult result =
        StoreQuoteFile(App().db(), App().profile, kind, QString::fromUtf8(body), today);
    if (!result.ok())
        return failWith(result.failure);
    for (const QuoteBlock &b : result.stored)
        cli::emitRecord(ctx, {{QStringLiteral("status"), QStringLiteral("stored")},
                              {QStringLiteral("name"), b.name},
                              {QStringLiteral("date"), DateToSQL(b.date)},
                              {QStringLiteral("value"), b.value.toDecimalText()}});
    for (const QuoteBlock &b : result.skipped)
        cli::emitRecord(ctx,
                        {{QStringLiteral("status"), QStringLiteral("skipped")},
                         {QStringLiteral("lines"), QStringLiteral("%1-%2").arg(b.firstLine).arg(b.lastLine)},
                         {QStringLiteral("problem"), b.problem}});
    return cli::Ok;
}

int quotesList(cli::Context &ctx)
{
    QDate day;
    if (!readDay(ctx, QStringLiteral("date"), day) || !ctx.args.isEmpty())
        return cli::usage(QStringLiteral("quotes list [--date YYYY-MM-DD] [--json]"));
    if (!cli::openProfileDatabase(ctx))
        return cli::Failure;
    const ExchangeView view = RefreshExchanges(App().db(), App().profile, day);
    if (!view.ok())
        return failWith(view.failure);
    for (const ExchangeRow &row : view.rows) {
        cli::Record record{{QStringLiteral("type"), row.type},
                           {QStringLiteral("name"), row.name},
                           {QStringLiteral("count"), row.count}};
        for (int n = 0; n < kQuoteColumns; ++n) {
            const auto &v = row.values[size_t(n)];
            record.push_back({QStringLiteral("d%1").arg(n), v ? v->toDecimalText() : QString()});
        }
        cli::emitRecord(ctx, record);
    }
    return cli::Ok;
}

int quotesChart(cli::Context &ctx)
{
    const QString synopsis = QStringLiteral("quotes chart NAME --month YYYY-MM");
    const QString month = ctx.option(QStringLiteral("month"));
    QDate first;
    if (ctx.args.size() != 1 || !cli::dateValue(month + QStringLiteral("-01"), first))
        return cli::usage(synopsis);
    if (!cli::openProfileDatabase(ctx))
        return cli::Failure;
    Failure failure;
    const QList<ChartPoint> points =
        RefreshStatistic(App().db(), App().profile, ctx.arg(0), first, LastDayOfMonth(first), &failure);
    if (failure.isSet())
        return failWith(failure);
    for (const ChartPoint &p : points)
        cli::emitRecord(
            ctx, {{QStringLiteral("day"), p.label}, {QStringLiteral("quote"), p.quote.toDecimalText()}});
    return cli::Ok;
}

int holdingsList(cli::Context &ctx)
{
    const QString synopsis = QStringLiteral(
        "holdings list --investment NAME [--order name|quantity] [--today YYYY-MM-DD] [--json]");
    QDate today;
    const QString investment = ctx.option(QStringLiteral("investment"));
    const QString order = ctx.option(QStringLiteral("order"), QStringLiteral("name"));
    if (!readDay(ctx, QStringLiteral("today"), today) || !ctx.args.isEmpty() || investment.isEmpty() ||
        (order != QLatin1String("name") && order != QLatin1String("quantity")))
        return cli::usage(synopsis);
    if (!cli::openProfileDatabase(ctx))
        return cli::Failure;
    const int id = exchangeId(investment);
    if (id <= 0)
        return cli::Failure;
    const HoldingsList list = RefreshHoldings(
        App().db(), App().profile, id,
        order == QLatin1String("name") ? HoldingsOrder::Name : HoldingsOrder::Quantity, today);
    if (!list.ok())
        return failWith(list.failure);
    for (const Holding &h : list.holdings)
        cli::emitRecord(ctx, {{QStringLiteral("kind"), h.kind},
                              {QStringLiteral("name"), h.name},
                              {QStringLiteral("quantity"), h.quantity},
                              {QStringLiteral("value"), h.value ? h.value->toDecimalText() : QString()},
                              {QStringLiteral("balance"), h.balance.toDecimalText()}});
    cli::print(list.summary);
    return cli::Ok;
}

int holdingsBook(cli::Context &ctx, TransactionKind kind)
{
    const QString synopsis =
        QStringLiteral("holdings %1 --investment NAME --security S --quantity Q --date YYYY-MM-DD")
            .arg(kind == TransactionKind::Buy ? QStringLiteral("buy") : QStringLiteral("sell"));
    const QString investment = ctx.option(QStringLiteral("investment"));
    TransactionRequest request;
    request.kind = kind;
    request.name = ctx.option(QStringLiteral("security"));
    request.quantityText = ctx.option(QStringLiteral("quantity"));
    const QString date = ctx.option(QStringLiteral("date"));
    if (!ctx.args.isEmpty() || investment.isEmpty() || request.name.isEmpty() ||
        request.quantityText.isEmpty() || date.isEmpty())
        return cli::usage(synopsis);
    if (!cli::dateValue(date, request.date))
        return cli::fail(QStringLiteral("Nieprawidłowe informacje"),
                         QStringLiteral("Nieprawidłowa data transakcji."));
    if (!cli::openProfileDatabase(ctx))
        return cli::Failure;
    request.exchangeId = exchangeId(investment);
    if (request.exchangeId <= 0)
        return cli::Failure;
    const TransactionOutcome out = EnterTransaction(App().db(), App().profile, request);
    if (!out.ok())
        return failWith(out.failure);
    cli::emitRecord(ctx, {{QStringLiteral("id"), out.documentId},
                          {QStringLiteral("account"), out.bankAccount},
                          {QStringLiteral("date"), DateToSQL(request.date)},
                          {QStringLiteral("name"), out.documentName},
                          {QStringLiteral("reference"), out.marker},
                          {QStringLiteral("value"), out.value.toDecimalText()},
                          {QStringLiteral("held"), out.quantity}});
    return cli::Ok;
}

int holdingsBuy(cli::Context &ctx)
{
    return holdingsBook(ctx, TransactionKind::Buy);
}
int holdingsSell(cli::Context &ctx)
{
    return holdingsBook(ctx, TransactionKind::Sell);
}

KASOMIR_CLI_COMMAND({QStringLiteral("quotes fetch"),
                     QStringLiteral("quotes fetch [--today YYYY-MM-DD] [--site URL]"),
                     QStringLiteral("pobranie notowań ostatnich ośmiu dni ze strony produktu"), quotesFetch});
KASOMIR_CLI_COMMAND({QStringLiteral("quotes load"),
                     QStringLiteral("quotes load --kind S|F FILE [--today YYYY-MM-DD]"),
                     QStringLiteral("zapis notowań z pliku"), quotesLoad});
KASOMIR_CLI_COMMAND({QStringLiteral("quotes list"),
                     QStringLiteral("quotes list [--date YYYY-MM-DD] [--json]"),
                     QStringLiteral("kartoteka walorów na dzień"), quotesList});
KASOMIR_CLI_COMMAND({QStringLiteral("quotes chart"), QStringLiteral("quotes chart NAME --month YYYY-MM"),
                     QStringLiteral("notowania waloru w miesiącu"), quotesChart});
KASOMIR_CLI_COMMAND(
    {QStringLiteral("holdings list"),
     QStringLiteral("holdings list --investment NAME [--order name|quantity] [--today YYYY-MM-DD]"),
     QStringLiteral("walory rachunku inwestycyjnego"), holdingsList});
KASOMIR_CLI_COMMAND(
    {QStringLiteral("holdings buy"),
     QStringLiteral("holdings buy --investment NAME --security S --quantity Q --date YYYY-MM-DD"),
     QStringLiteral("zakup walorów"), holdingsBuy});
KASOMIR_CLI_COMMAND(
    {QStringLiteral("holdings sell"),
     QStringLiteral("holdings sell --investment NAME --security S --quantity Q --date YYYY-MM-DD"),
     QStringLiteral("sprzedaż walorów"), holdingsSell});

} // namespace
