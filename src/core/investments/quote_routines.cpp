#include "quote_routines.h"

#include "common/currency_routines.h"
#include "common/date_routines.h"
#include "common/log_routines.h"
#include "core/accounts/account_routines.h"
#include "core/investments/rate_file_reader.h"
#include "datastore/app_context.h"
#include "datastore/database_routines.h"
#include "datastore/ledger/document_store.h"
#include "datastore/transaction_guard.h"

#include <QHash>
#include <QSqlError>
#include <QSqlQuery>
#include <stdexcept>

namespace QuoteRoutines
{

namespace
{

const QString kQueryProblem = QStringLiteral("Problem kwerendy");
const QString kNotFoundExchange =
    QStringLiteral("Odnalezienie nazwy bieżącego rachunku inwestycyjnego jest "
                   "niemożliwe. Upewnij się że baza danych nie została zablokowana");
const QString kNotFoundBank =
    QStringLiteral("Odnalezienie konta bieżącego rachunku inwestycyjnego jest niemożliwe. "
                   "Upewnij się że baza danych nie została zablokowana");
const QString kStocksUnreadable =
    QStringLiteral("Odczytanie kartoteki operacji na indeksach giełdowych jest "
                   "niemożliwe. Upewnij się że posiadach prawa dostępu do bazy danych.");
const QString kFundsUnreadable =
    QStringLiteral("Odczytanie kartoteki operacji na jednostkach funduszy jest "
                   "niemożliwe. Upewnij się że posiadach prawa dostępu do bazy danych.");
const QString kBadTransaction = QStringLiteral("Nieprawidłowa transakcja");

// Names are kept as the quote files write them, without apostrophes (the SQL text writers drop them).
QString storedName(const QString &name)
{
    QString n = name.trimmed();
    n.remove(u'\'');
    return n;
}

Failure queryFailure(const QString &title, const QString &message, const QSqlQuery &q)
{
    return {title, message, q.lastError().text() + QStringLiteral("\n") + q.lastQuery()};
}

// The holding tables by kind.
struct HoldingTable {
    QString table, profile, account, date, name, quantity, comment;
    QString unreadable;
};
const HoldingTable &holdingTable(const QString &kind)
{
    static const HoldingTable stocks{QStringLiteral("ExchangeStocks"),
                                     QStringLiteral("SWN"),
                                     QStringLiteral("SEI"),
                                     QStringLiteral("SDT"),
                                     QStringLiteral("SNM"),
                                     QStringLiteral("SQT"),
                                     QStringLiteral("SCM"),
                                     kStocksUnreadable};
    static const HoldingTable funds{
        QStringLiteral("ExchangeFunds"), QStringLiteral("FWN"), QStringLiteral("FEI"), QStringLiteral("FDT"),
        QStringLiteral("FNM"),           QStringLiteral("FQT"), QStringLiteral("FCM"), kFundsUnreadable};
    return kind == kFundKind ? funds : stocks;
}

} // namespace

// --- The quote file ---------------------------------------------------------------------------

std::optional<QuoteBlock> QuoteFileReader::feedLine(const QString &rawLine)
{
    ++m_line;
    const QString line = rawLine.toUpper().trimmed();
    if (line == QLatin1String("{")) {
        m_first = m_line;
        m_name.clear();
        m_value = Money();
        m_valueSeen = false;
        m_errors.clear();
        return std::nullopt;
    }
    if (line == QLatin1String("}")) {
        QuoteBlock block;
        block.name = storedName(m_name);
        block.date = m_date;
        block.value = m_value;
        block.firstLine = m_first;
        block.lastLine = m_line;
        QStringList problems = m_errors;
        if (block.name.isEmpty())
            problems << QStringLiteral("brak nazwy waloru (NAME)");
        if (!m_valueSeen)
            problems << QStringLiteral("brak notowania (VALUE)");
        block.problem = problems.join(QStringLiteral("; "));
        m_first = 0;
        m_name.clear();
        m_value = Money();
        m_valueSeen = false;
        m_errors.clear();
        return block;
    }
    QString key, value;
    if (!SplitRateLine(line, key, value))
        return std::nullopt;
    if (key == QLatin1String("NAME")) {
        m_name = value;
    } else if (key == QLatin1String("DATE")) {
        const QDate date = SQLToDate(value);
        // A bad date spoils its block only; the next block without a date keeps the last good one.
        if (date.isValid() && value.size() == 10)
            m_date = date;
        else
            m_errors << QStringLiteral("nieprawidłowa data \"%1\"").arg(value);
    } else if (key == QLatin1String("VALUE")) {
        try {
            m_value = TextToCurrency(value);
            m_valueSeen = true;
        } catch (const std::exception &) {
            m_valueSeen = true;
            m_errors << QStringLiteral("nieprawidłowe notowanie \"%1\"").arg(value);
        }
    }
    return std::nullopt;
}

QuoteFileContents ParseQuoteFile(const QString &text, const QDate &today)
{
    QuoteFileContents contents;
    QuoteFileReader reader(today);
    const QStringList lines = RateFileLines(text);
    contents.lineCount = int(lines.size());
    for (const QString &line : lines)
        if (auto block = reader.feedLine(line))
            (block->valid() ? contents.quotes : contents.skipped).append(*block);
    return contents;
}

// --- Storing quotes ---------------------------------------------------------------------------

bool AppendExchangeValue(QSqlDatabase db, const QString &profile, const QString &kind, const QString &name,
                         const Money &value, const QDate &date, Failure *failure)
{
    const QString enm = storedName(name);
    const QString cannotStore = QStringLiteral("Zapisanie wartości [%1] jest niemożliwe.").arg(enm);
    QSqlQuery q(db);
    q.prepare(QStringLiteral(
        "SELECT ID FROM ExchangeRates WHERE (EWN = ?) AND (ENM = ?) AND (EDT = ?) ORDER BY ID"));
    q.addBindValue(profile);
    q.addBindValue(enm);
    q.addBindValue(DateToSQL(date));
    if (!q.exec()) {
        if (failure)
            *failure = queryFailure(kQueryProblem, cannotStore, q);
        return false;
    }
    const int id = q.next() ? q.value(0).toInt() : 0;
    QSqlQuery w(db);
    if (id > 0)
        w.prepare(QStringLiteral(
            "UPDATE ExchangeRates SET EWN = ?, ENM = ?, EDT = ?, EVL = ?, ETP = ? WHERE (ID = ?)"));
    else
        w.prepare(
            QStringLiteral("INSERT INTO ExchangeRates (EWN, ENM, EDT, EVL, ETP) VALUES (?, ?, ?, ?, ?)"));
    w.addBindValue(profile);
    w.addBindValue(enm);
    w.addBindValue(DateToSQL(date));
    w.addBindValue(value.raw());
    w.addBindValue(kind);
    if (id > 0)
        w.addBindValue(id);
    if (!w.exec()) {
        if (failure)
            *failure = queryFailure(kQueryProblem, cannotStore, w);
        return false;
    }
    return true;
}

QuoteFileResult StoreQuoteFile(QSqlDatabase db, const QString &profile, const QString &kind,
                               const QString &text, const QDate &today, const LineProgress &progress)
{
    QuoteFileResult result;
    TransactionGuard tx(db);
    if (!tx.ok()) {
        result.failure = {QStringLiteral("Problem zapisywania"), tx.message(), tx.details()};
        return result;
    }
    const QStringList lines = RateFileLines(text);
    const int count = int(lines.size());
    QuoteFileReader reader(today);
    for (int i = 0; i < count; ++i) {
        if (auto block = reader.feedLine(lines[i])) {
            Failure failure;
            if (!block->valid()) {
                WriteLog(QStringLiteral("RefreshExchangeContents: notowanie z wierszy %1-%2 pominięte: %3")
                             .arg(block->firstLine)
                             .arg(block->lastLine)
                             .arg(block->problem));
                result.skipped.append(*block);
            } else if (AppendExchangeValue(db, profile, kind, block->name, block->value, block->date,
                                           &failure)) {
                result.stored.append(*block);
            } else {
                WriteLog(failure.message + QStringLiteral(" ") + failure.details);
                block->problem = failure.message;
                result.skipped.append(*block);
            }
        }
        if (progress)
            progress(i + 1, count);
    }
    if (!tx.commit()) {
        result.failure = {QStringLiteral("Problem zapisywania"), tx.message(), tx.details()};
        result.skipped += result.stored;
        result.stored.clear();
    }
    WriteLog(QStringLiteral("RefreshExchangeContents: zapisano %1 notowań, pominięto %2")
                 .arg(result.stored.size())
                 .arg(result.skipped.size()));
    return result;
}

DownloadResult RefreshExchangeContents(HttpClient &client, QSqlDatabase db, const QString &profile,
                                       const QDate &today, const DownloadHooks &hooks)
{
    DownloadResult result;
    const QDate base = today.isValid() ? today : QDate::currentDate();
    for (int i = 0; i <= 7; ++i) {
        const QDate day = base.addDays(-i);
        if (hooks.dayProgress)
            hooks.dayProgress(i);
        if (hooks.cancelled && hooks.cancelled()) {
            if (hooks.status)
                hooks.status(QStringLiteral("Anulowanie aktualizacji..."));
            result.cancelled = true;
            break;
        }
        const QString dayName = RelativeDayName(day, base);
        for (const QString &kind : {kStockKind, kFundKind}) {
            QuoteDownload file;
            file.day = day;
            file.kind = kind;
            file.path =
                DailyFilePath(day, kind == kStockKind ? QStringLiteral(".sto") : QStringLiteral(".inv"));
            if (hooks.status)
                hooks.status((kind == kStockKind ? QStringLiteral("Pobieranie notowań giełdowych z %1")
                                                 : QStringLiteral("Pobieranie notowań funduszy z %1"))
                                 .arg(dayName));
            WriteLog(QStringLiteral("TfrmAggregateExchange.RefreshExchangeContents(%1)")
                         .arg(client.siteUrl(file.path).toString()));
            const HttpResult http = client.getSiteFile(file.path);
            QString problem;
            if (!http.ok())
                problem = http.errorText;
            else if (!HoldsRateBlocks(http.body))
                problem = QStringLiteral("Pobrany plik nie zawiera kursów.");
            if (problem.isEmpty()) {
                const QuoteFileResult stored =
                    StoreQuoteFile(db, profile, kind, http.text(), base, hooks.lineProgress);
                if (stored.ok()) {
                    file.received = true;
                    file.stored = int(stored.stored.size());
                    file.skipped = int(stored.skipped.size());
                } else {
                    problem = stored.failure.message;
                }
            }
            if (!file.received) {
                file.failureLine =
                    QStringLiteral("Pobieranie notowania z dnia %1 jest niemożliwe.").arg(DateToSQL(day));
                WriteLog(file.failureLine + QStringLiteral(" ") + problem);
                if (hooks.failure)
                    hooks.failure(file.failureLine);
            }
            result.files.append(file);
            if (http.failure == HttpFailure::Cancelled) {
                result.cancelled = true;
                return result;
            }
        }
    }
    return result;
}

// --- Lookups ----------------------------------------------------------------------------------

Money GetQuote(QSqlDatabase db, const QString &profile, const QString &name, const QDate &date)
{
    QSqlQuery q(db);
    q.prepare(QStringLiteral("SELECT EVL FROM ExchangeRates WHERE (EWN = ?) AND (ENM = ?) AND (EDT = ?) "
                             "ORDER BY EDT DESC, ID DESC LIMIT 1"));
    q.addBindValue(profile);
    q.addBindValue(storedName(name));
    q.addBindValue(DateToSQL(date));
    if (!q.exec() || !q.next())
        return Money();
    return Money::fromRaw(q.value(0).toLongLong());
}

Money GetStockQuote(QSqlDatabase db, const QString &profile, const QString &name, const QDate &date)
{
    return GetQuote(db, profile, name.trimmed(), date);
}

Money GetFundQuote(QSqlDatabase db, const QString &profile, const QString &name, const QDate &date)
{
    return GetQuote(db, profile, name.trimmed(), date);
}

QString GetExchangeType(QSqlDatabase db, const QString &profile, const QString &name)
{
    QSqlQuery q(db);
    q.prepare(QStringLiteral(
        "SELECT DISTINCT UPPER(TRIM(ETP)) FROM ExchangeRates WHERE (EWN = ?) AND (ENM = ?) AND "
        "(EDT = (SELECT MAX(EDT) FROM ExchangeRates WHERE (EWN = ?) AND (ENM = ?)))"));
    const QString enm = storedName(name);
    q.addBindValue(profile);
    q.addBindValue(enm);
    q.addBindValue(profile);
    q.addBindValue(enm);
    if (!q.exec())
        return QString();
    bool stock = false, fund = false;
    while (q.next()) {
        const QString kind = q.value(0).toString();
        stock = stock || kind == kStockKind;
        fund = fund || kind == kFundKind;
    }
    if (stock && fund)
        return kBothKinds;
    return stock ? kStockKind : fund ? kFundKind : QString();
}

QString TransactionMarker(const QString &name)
{
    return QStringLiteral("EXCHANGE=") + storedName(name);
}

Money GetExchangeBalance(QSqlDatabase db, const QString &profile, const QString &name)
{
    QSqlQuery q(db);
    q.prepare(
        QStringLiteral("SELECT COALESCE(SUM(DVL), 0) FROM Documents WHERE (DWN = ?) AND (DNB = ?) AND ") +
        QLatin1String(kExchangeDocumentsCondition));
    q.addBindValue(profile);
    q.addBindValue(TransactionMarker(name));
    if (!q.exec() || !q.next())
        return Money();
    return Money::fromRaw(q.value(0).toLongLong());
}

QStringList QuoteNames(QSqlDatabase db, const QString &profile)
{
    QStringList names;
    QSqlQuery q(db);
    q.prepare(QStringLiteral("SELECT DISTINCT ENM FROM ExchangeRates WHERE (EWN = ?) ORDER BY ENM ASC"));
    q.addBindValue(profile);
    if (q.exec())
        while (q.next())
            names << q.value(0).toString();
    return names;
}

std::optional<Money> HoldingsValue(QSqlDatabase db, const QString &profile, int exchangeId, const QDate &date)
{
    Money total;
    for (const QString &kind : {kStockKind, kFundKind}) {
        const HoldingTable &t = holdingTable(kind);
        QSqlQuery q(db);
        q.prepare(QStringLiteral("SELECT %1, %2 FROM %3 WHERE (%4 = ?) AND (%5 = ?)")
                      .arg(t.name, t.quantity, t.table, t.profile, t.account));
        q.addBindValue(profile);
        q.addBindValue(exchangeId);
        if (!q.exec())
            return std::nullopt;
        while (q.next()) {
            const qint64 quantity = q.value(1).toLongLong();
            const Money quote = GetQuote(db, profile, q.value(0).toString(), date);
            total += quote * double(quantity);
        }
    }
    return total;
}

void InstallExchangeValuation()
{
    AccountRoutines::SetExchangeValuation([](int exchangeId, const QDate &date) {
        return HoldingsValue(App().db(), App().profile, exchangeId, date).value_or(Money());
    });
}

// --- The investment view ----------------------------------------------------------------------

QString QuoteCaption(const QDate &date)
{
    static const char *const months[] = {"sty", "lut", "mar", "kwi", "maj", "cze",
                                         "lip", "sie", "wrz", "paź", "lis", "gru"};
    if (!date.isValid())
        return QString();
    return QStringLiteral("%1-%2")
        .arg(date.day(), 2, 10, QChar(u'0'))
        .arg(QString::fromUtf8(months[date.month() - 1]));
}

ExchangeView RefreshExchanges(QSqlDatabase db, const QString &profile, const QDate &viewDate)
{
    ExchangeView view;
    view.viewDate = viewDate.isValid() ? viewDate : QDate::currentDate();
    for (int n = 0; n < kQuoteColumns; ++n)
        view.captions << QuoteCaption(view.viewDate.addDays(-n));
    QSqlQuery q(db);
    q.setForwardOnly(true);
    q.prepare(
        QStringLiteral("SELECT ID, ENM, EDT, EVL, ETP FROM ExchangeRates WHERE (EWN = ?) AND (EDT >= ?) AND "
                       "(EDT <= ?) ORDER BY ENM ASC"));
    q.addBindValue(profile);
    q.addBindValue(DateToSQL(view.viewDate.addDays(-7)));
    q.addBindValue(DateToSQL(view.viewDate));
    if (!q.exec()) {
        view.failure = queryFailure(kQueryProblem,
                                    QStringLiteral("Odczytanie kartoteki inwestycji jest niemożliwe. Odśwież "
                                                   "notowania w celu automatycznego naprawienia problemu."),
                                    q);
        return view;
    }
    QHash<QString, int> byName; // upper-cased name -> row
    int count = 0;
    while (q.next()) {
        ++count;
        const QString name = q.value(1).toString();
        const QString key = name.toUpper();
        auto it = byName.find(key);
        if (it == byName.end()) {
            it = byName.insert(key, int(view.rows.size()));
            view.rows.append(ExchangeRow());
            view.rows.last().name = name;
        }
        ExchangeRow &row = view.rows[*it];
        row.id = q.value(0).toInt();
        row.kind = q.value(4).toString().trimmed().toUpper();
        row.type = row.kind == kStockKind  ? QStringLiteral("Giełda")
                   : row.kind == kFundKind ? QStringLiteral("Fundusz")
                                           : QString();
        const int n = std::abs(int(SQLToDate(q.value(2).toString()).daysTo(view.viewDate)));
        if (n >= 0 && n <= kQuoteColumns)
            row.values[size_t(n)] = Money::fromRaw(q.value(3).toLongLong());
    }
    WriteLog(QStringLiteral("RefreshExchanges(ExchangeRates count=[%1])").arg(count));
    view.showHint = count == 0;
    for (const QString &kind : {kStockKind, kFundKind}) {
        const HoldingTable &t = holdingTable(kind);
        QSqlQuery h(db);
        h.prepare(QStringLiteral("SELECT UPPER(%1), SUM(%2) FROM %3 WHERE (%4 = ?) GROUP BY UPPER(%1)")
                      .arg(t.name, t.quantity, t.table, t.profile));
        h.addBindValue(profile);
        if (!h.exec()) {
            view.failure = queryFailure(
                QStringLiteral("Problem zapisu danych"),
                kind == kStockKind
                    ? QStringLiteral(
                          "Ustalenie liczby posiadanych walorów indeksu giełdowego jest niemożliwe")
                    : QStringLiteral(
                          "Ustalenie liczby posiadanych jednostek funduszu inwestycyjnego jest niemożliwe"),
                h);
            return view;
        }
        while (h.next()) {
            const auto it = byName.constFind(h.value(0).toString());
            if (it != byName.constEnd())
                view.rows[*it].count += h.value(1).toLongLong();
        }
    }
    return view;
}

QList<ChartPoint> RefreshStatistic(QSqlDatabase db, const QString &profile, const QString &name,
                                   const QDate &first, const QDate &last, Failure *failure)
{
    QList<ChartPoint> points;
    if (name.trimmed().isEmpty() || !first.isValid() || !last.isValid())
        return points;
    QSqlQuery q(db);
    q.prepare(
        QStringLiteral("SELECT EDT, EVL FROM ExchangeRates WHERE (EWN = ?) AND (ENM = ?) AND (EDT >= ?) AND "
                       "(EDT <= ?) ORDER BY EDT ASC"));
    q.addBindValue(profile);
    q.addBindValue(storedName(name));
    q.addBindValue(DateToSQL(first));
    q.addBindValue(DateToSQL(last));
    if (!q.exec()) {
        if (failure)
            *failure =
                queryFailure(kQueryProblem, QStringLiteral("Odczytanie notowań waloru jest niemożliwe."), q);
        return points;
    }
    const int days = int(first.daysTo(last)) + 1;
    QList<Money> quotes(days);
    while (q.next()) {
        const QDate d = SQLToDate(q.value(0).toString());
        const int i = int(first.daysTo(d));
        if (i >= 0 && i < days)
            quotes[i] = Money::fromRaw(q.value(1).toLongLong());
    }
    for (int i = 0; i < days; ++i) {
        if (quotes[i].isZero())
            continue;
        const QDate d = first.addDays(i);
        points.append(
            {d.day(), QStringLiteral("%1-%2-%3").arg(d.day()).arg(d.month()).arg(d.year()), quotes[i]});
    }
    return points;
}

// --- The portfolio ----------------------------------------------------------------------------

namespace
{

struct ExchangeAccount {
    QString name;
    int bankAccount = -1;
    bool found = false;
};

std::optional<ExchangeAccount> findExchange(QSqlDatabase db, const QString &profile, int exchangeId,
                                            Failure &failure)
{
    QSqlQuery q(db);
    q.prepare(QStringLiteral("SELECT ENM, EAI FROM Exchanges WHERE (ID = ?) AND (EWN = ?)"));
    q.addBindValue(exchangeId);
    q.addBindValue(profile);
    if (!q.exec()) {
        failure = queryFailure(kQueryProblem, kNotFoundExchange, q);
        return std::nullopt;
    }
    if (!q.next()) {
        failure = {kQueryProblem, kNotFoundExchange, QString()};
        return std::nullopt;
    }
    return ExchangeAccount{q.value(0).toString(), q.value(1).toInt(), true};
}

QString holdingItem(const Holding &h)
{
    const QString name = h.name.toHtmlEscaped();
    const bool fund = h.kind == kFundKind;
    const QString what = fund ? QStringLiteral("liczba posiadanych jednostek funduszu: ")
                              : QStringLiteral("liczba posiadanych udziałów giełdowych: ");
    QString item = QStringLiteral("<:%1:>").arg(name) +
                   QStringLiteral("<p align=\"left\"> <b><1>%1</1></b></p>").arg(name);
    if (h.quantity != 0 && h.value)
        item += QStringLiteral("<p align=\"left\"> <img src=\"idx:0\"> %1<b><2>%2</2></b> o łącznej wartości "
                               "<b><3>%3</3></b></p>")
                    .arg(what)
                    .arg(h.quantity)
                    .arg(CurrencyToText(*h.value));
    else if (h.quantity != 0)
        item +=
            QStringLiteral("<p align=\"left\"> <img src=\"idx:0\"> %1<b><2>%2</2></b> ustalenie dzisiejszej "
                           "wartości jest niemożliwe</p>")
                .arg(what)
                .arg(h.quantity);
    else
        item += fund ? QStringLiteral(
                           "<p align=\"left\">  aktualnie nie posiadasz żadnych jednostek tego funduszu</p>")
                     : QStringLiteral(
                           "<p align=\"left\">  aktualnie nie posiadasz żadnych udziałów tego indeksu</p>");
    item += QStringLiteral("<p align=\"left\">  bilans operacji na wybranym walorze wynosi <4>%1</4></p>")
                .arg(CurrencyToText(h.balance));
    if (!h.comment.isEmpty())
        item += QStringLiteral("<p align=\"left\">  %1</p>").arg(h.comment.toHtmlEscaped());
    item += QStringLiteral("<p align=\"center\"></p>");
    return item;
}

} // namespace

QString HoldingItemName(const QString &item)
{
    if (!item.startsWith(QLatin1String("<:")))
        return QString();
    const int end = item.indexOf(QLatin1String(":>"), 2);
    if (end < 0)
        return QString();
    const QString key = item.mid(2, end - 2);
    if (key == QLatin1String("-1"))
        return QString();
    QString name = key;
    name.replace(QLatin1String("&lt;"), QLatin1String("<"))
        .replace(QLatin1String("&gt;"), QLatin1String(">"))
        .replace(QLatin1String("&quot;"), QLatin1String("\""))
        .replace(QLatin1String("&amp;"), QLatin1String("&"));
    return name;
}

HoldingsList RefreshHoldings(QSqlDatabase db, const QString &profile, int exchangeId, HoldingsOrder order,
                             const QDate &today)
{
    HoldingsList list;
    Failure failure;
    const auto account = findExchange(db, profile, exchangeId, failure);
    list.header = (account ? account->name : QStringLiteral("?")) + QStringLiteral(" - ") +
                  QStringLiteral("udziały ") +
                  (order == HoldingsOrder::Name ? QStringLiteral("sortowane według symbolu ")
                                                : QStringLiteral("sortowane według ilości "));
    if (!account) {
        list.failure = failure;
        return list;
    }
    for (const QString &kind : {kFundKind, kStockKind}) {
        const HoldingTable &t = holdingTable(kind);
        QSqlQuery q(db);
        q.prepare(
            QStringLiteral("SELECT %1, %2, %3 FROM %4 WHERE (%5 = ?) AND (%6 = ?) ORDER BY %7 ASC, %1 ASC")
                .arg(t.name, t.quantity, t.comment, t.table, t.profile, t.account,
                     order == HoldingsOrder::Name ? t.name : t.quantity));
        q.addBindValue(profile);
        q.addBindValue(exchangeId);
        if (!q.exec()) {
            list.failure = queryFailure(kQueryProblem, t.unreadable, q);
            return list;
        }
        while (q.next()) {
            Holding h;
            h.kind = kind;
            h.name = q.value(0).toString();
            h.quantity = q.value(1).toLongLong();
            h.comment = q.value(2).toString();
            const Money quote = GetQuote(db, profile, h.name, today);
            const Money value = quote * double(h.quantity < 0 ? -h.quantity : h.quantity);
            if (!value.isZero()) {
                h.value = value;
                if (h.quantity != 0)
                    list.total += value;
            }
            h.balance = GetExchangeBalance(db, profile, h.name);
            list.holdings.append(h);
            list.items << holdingItem(h);
        }
    }
    if (list.holdings.isEmpty())
        list.items << QStringLiteral("<:-1:>") + QStringLiteral("<p align=\"center\"></p>") +
                          QStringLiteral(
                              "<p align=\"center\"><b>Nie posiadasz żadnych udziałów giełdowych lub "
                              "jednostek funduszy</b></p>") +
                          QStringLiteral(
                              "<p align=\"center\">Kliknij <a href=\"stock-create\">polecenie</a> aby "
                              "wprowadzić zakup udziałów lub jednostek</p>") +
                          QStringLiteral("<p align=\"center\"></p>");
    list.summary = QStringLiteral("Suma wartości posiadanych walorów: ") +
                   (list.total.isZero() ? QStringLiteral("niemożliwe do ustalenia na dzisiaj")
                                        : CurrencyToText(list.total));
    return list;
}

// --- Transactions -----------------------------------------------------------------------------

std::optional<qint64> TransactionQuantity(const QString &text)
{
    bool ok = false;
    const qint64 quantity = text.trimmed().toLongLong(&ok);
    if (!ok || quantity < 1 || quantity > kMaxQuantity)
        return std::nullopt;
    return quantity;
}

std::optional<Money> TransactionValue(QSqlDatabase db, const QString &profile, const QString &name,
                                      qint64 quantity, const QDate &date)
{
    if (quantity <= 0)
        return std::nullopt;
    const Money quote = GetQuote(db, profile, name, date.isValid() ? date : QDate::currentDate());
    if (quote <= Money())
        return std::nullopt;
    return quote * double(quantity);
}

TransactionOutcome EnterTransaction(QSqlDatabase db, const QString &profile,
                                    const TransactionRequest &request)
{
    TransactionOutcome out;
    const QString invalid = QStringLiteral("Nieprawidłowe informacje");
    const QString name = storedName(request.name);
    if (name.isEmpty()) {
        out.failure = {invalid, QStringLiteral("Nie wprowadzono nazwy waloru."), QString()};
        return out;
    }
    const auto quantity = TransactionQuantity(request.quantityText);
    if (!quantity) {
        out.failure = {
            invalid,
            QStringLiteral("Liczba jednostek musi być liczbą całkowitą od 1 do %1.").arg(kMaxQuantity),
            QString()};
        return out;
    }
    if (!request.date.isValid()) {
        out.failure = {invalid, QStringLiteral("Nieprawidłowa data transakcji."), QString()};
        return out;
    }
    const auto shown = TransactionValue(db, profile, name, *quantity, request.date);
    if (!shown) {
        out.failure = {invalid, kNoQuoteText, QString()};
        return out;
    }
    out.kind = GetExchangeType(db, profile, name);
    if (out.kind.isEmpty()) {
        out.failure = {
            kBadTransaction,
            QStringLiteral("Wprowadzona transakcja indeksu \"%1\" nie może być zidentyfikowana ani jako "
                           "transakcja na akcjach giełdowych, ani na jednostkach funduszy.")
                .arg(name),
            QString()};
        return out;
    }
    if (out.kind == kBothKinds) {
        out.failure = {
            kBadTransaction,
            QStringLiteral("Wprowadzona transakcja indeksu \"%1\" została zidentyfikowana jako zarówno "
                           "transakcja na akcjach giełdowych oraz jednostkach funduszy.")
                .arg(name),
            QString()};
        return out;
    }
    // The investment account and its bank account first: without them nothing is booked.
    Failure failure;
    const auto exchange = findExchange(db, profile, request.exchangeId, failure);
    if (!exchange) {
        out.failure = failure;
        return out;
    }
    {
        QSqlQuery a(db);
        a.prepare(QStringLiteral("SELECT ID FROM Accounts WHERE (ID = ?) AND (AWN = ?)"));
        a.addBindValue(exchange->bankAccount);
        a.addBindValue(profile);
        if (!a.exec()) {
            out.failure = queryFailure(kQueryProblem, kNotFoundBank, a);
            return out;
        }
        if (!a.next()) {
            out.failure = {kQueryProblem, kNotFoundBank, QString()};
            return out;
        }
    }
    out.bankAccount = exchange->bankAccount;
    const bool fund = out.kind == kFundKind;
    const bool buy = request.kind == TransactionKind::Buy;
    const HoldingTable &t = holdingTable(out.kind);

    TransactionGuard tx(db);
    if (!tx.ok()) {
        out.failure = {QStringLiteral("Problem zapisywania"), tx.message(), tx.details()};
        return out;
    }
    QSqlQuery h(db);
    h.prepare(QStringLiteral("SELECT ID, %1 FROM %2 WHERE (%3 = ?) AND (%4 = ?) AND (%5 = ?) ORDER BY ID")
                  .arg(t.quantity, t.table, t.profile, t.account, t.name));
    h.addBindValue(profile);
    h.addBindValue(request.exchangeId);
    h.addBindValue(name);
    if (!h.exec()) {
        out.failure = queryFailure(kQueryProblem, t.unreadable, h);
        return out;
    }
    const int holdingId = h.next() ? h.value(0).toInt() : 0;
    const qint64 held = holdingId > 0 ? h.value(1).toLongLong() : 0;
    h.finish();
    const qint64 quantityAfter = held + (buy ? *quantity : -*quantity);
    if (quantityAfter < 0) {
        out.failure = {
            kBadTransaction,
            fund ? QStringLiteral("Wykonanie transakcji jest niemożliwe, ponieważ w portfelu nie posiadasz "
                                  "wystarczającej liczby jednostek funduszu.")
                 : QStringLiteral("Wykonanie transakcji jest niemożliwe, ponieważ w portfelu nie posiadasz "
                                  "wystarczającej liczby udziałów giełdowych."),
            QString()};
        return out;
    }
    QSqlQuery w(db);
    if (holdingId > 0)
        w.prepare(
            QStringLiteral("UPDATE %1 SET %2 = ?, %3 = ?, %4 = ?, %5 = ?, %6 = ?, %7 = '' WHERE (ID = ?)")
                .arg(t.table, t.profile, t.account, t.date, t.name, t.quantity, t.comment));
    else
        w.prepare(QStringLiteral("INSERT INTO %1 (%2, %3, %4, %5, %6, %7) VALUES (?, ?, ?, ?, ?, '')")
                      .arg(t.table, t.profile, t.account, t.date, t.name, t.quantity, t.comment));
    w.addBindValue(profile);
    w.addBindValue(request.exchangeId);
    w.addBindValue(DateToSQL(request.date));
    w.addBindValue(name);
    w.addBindValue(quantityAfter);
    if (holdingId > 0)
        w.addBindValue(holdingId);
    if (!w.exec()) {
        out.failure =
            queryFailure(QStringLiteral("Problem zapisywania"),
                         QStringLiteral("Zapisanie transakcji waloru [%1] jest niemożliwe.").arg(name), w);
        return out;
    }

    // AppendTransactionDocument: the paid document on the bank account, by the store.
    Ledger::DocumentStore store(tx);
    const Ledger::StoreResult contact = store.findOrCreateContact(profile, kBrokerContact);
    if (!contact.ok()) {
        out.failure = {QStringLiteral("Problem zapisywania"), contact.message, contact.engineError};
        return out;
    }
    out.value = buy ? -shown->abs() : shown->abs();
    out.marker = TransactionMarker(name);
    out.documentName = (buy ? (fund ? QStringLiteral("Transakcja zakupu jednostek funduszu (")
                                    : QStringLiteral("Transakcja zakupu akcji giełdowych ("))
                            : (fund ? QStringLiteral("Transakcja sprzedaży jednostek funduszu (")
                                    : QStringLiteral("Transakcja sprzedaży akcji giełdowych ("))) +
                       name + QStringLiteral(")");
    Ledger::DocumentRow row;
    row.profile = profile;
    row.account = exchange->bankAccount;
    row.category = 0;
    row.name = out.documentName;
    row.reference = out.marker;
    row.contact = int(contact.id);
    row.date = request.date;
    row.value = out.value;
    row.paid = out.value;
    row.factor = 0;
    row.method = QStringLiteral("Płatność przelewem");
    row.origin = Ledger::DocumentOrigin::Entered;
    const Ledger::StoreResult stored = store.insert(row);
    if (!stored.ok()) {
        out.failure = {QStringLiteral("Problem zapisywania"), stored.message, stored.engineError};
        return out;
    }
    if (!tx.commit()) {
        out.failure = {QStringLiteral("Problem zapisywania"), tx.message(), tx.details()};
        return out;
    }
    out.documentId = row.id;
    out.quantity = quantityAfter;
    return out;
}

} // namespace QuoteRoutines
