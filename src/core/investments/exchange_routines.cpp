#include "exchange_routines.h"

#include "common/currency_routines.h"
#include "common/file_routines.h"
#include "common/folder_routines.h"
#include "common/log_routines.h"
#include "common/message_routines.h"
#include "datastore/app_context.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QTextStream>
#include <QVariant>

namespace ExchangeRoutines {

namespace {

const QString kQueryProblem = QStringLiteral("Problem kwerendy");
const QString kDownloadProblem = QStringLiteral("Problem pobierania");
const QString kDownloadText = QStringLiteral("Pobranie kursów jest niemożliwe. Upewnij się że dzisiejsze są już "
                                             "dostępne. Sprawdź połączenie z Internetem.");
const QString kLoadProblem = QStringLiteral("Problem ładowania");
const QString kLoadText = QStringLiteral("Załadowanie elementu %1 jest niemożliwe. Upewnij się że posiadasz "
                                         "uprawnienia zapisu w tym folderze lub zainstaluj program w innym folderze.");

QString normalisedSymbol(const QString &symbol) { return symbol.trimmed().toUpper(); }

__extension__ typedef __int128 Wide;

// Half to even on the last digit of value x factor / 10000.
qint64 divideHalfEven(Wide numerator, qint64 divisor)
{
    Wide q = numerator / divisor;
    Wide r = numerator % divisor;
    const Wide twice = (r < 0 ? -r : r) * 2;
    if (twice > divisor || (twice == divisor && (q % 2 != 0)))
        q += numerator < 0 ? -1 : 1;
    return qint64(q);
}

} // namespace

QString GetAccountCurrency(int accountId)
{
    QSqlQuery q(App().db());
    q.prepare(QStringLiteral("SELECT ID, ACR FROM Accounts WHERE (ID = ?)"));
    q.addBindValue(accountId);
    if (!q.exec()) {
        ShowInfoDialog(kQueryProblem,
                       QStringLiteral("Otwarcie kartoteki kont jest niemożliwe. Sprawdź czy baza danych nie "
                                      "została zablokowana."),
                       QStringLiteral("Określenie waluty rachunku nie jest możliwe."),
                       q.lastError().text() + QStringLiteral("\n") + q.lastQuery());
        return QString();
    }
    if (!q.next())
        return QString();
    const QString symbol = normalisedSymbol(q.value(1).toString());
    return symbol.isEmpty() ? kBaseCurrency : symbol;
}

Money GetAccountFactor(int accountId, const QString &kind)
{
    const QString k = kind.trimmed().toUpper();
    if (k != QLatin1String("B") && k != QLatin1String("S"))
        return Money();
    const QString symbol = GetAccountCurrency(accountId);
    // The base currency has no factor: its amounts count as they are.
    if (symbol.isEmpty() || symbol == kBaseCurrency)
        return Money();
    QSqlQuery q(App().db());
    q.prepare(QStringLiteral("SELECT CWN, CNM, CBV, CSV FROM CurrencyRates WHERE (CWN = ?) AND (UPPER(CNM) = ?) "
                             "ORDER BY ID"));
    q.addBindValue(App().profile);
    q.addBindValue(symbol);
    if (!q.exec()) {
        ShowInfoDialog(kQueryProblem,
                       QStringLiteral("Otwarcie kartoteki kont jest niemożliwe. Sprawdź czy baza danych nie "
                                      "została zablokowana."),
                       QStringLiteral("Określenie faktora waluty zostało anulowane."),
                       q.lastError().text() + QStringLiteral("\n") + q.lastQuery());
        return Money();
    }
    if (!q.next())
        return Money();
    return Money::fromRaw(q.value(k == QLatin1String("B") ? 2 : 3).toLongLong());
}

Money GetAccountBFactor(int accountId) { return GetAccountFactor(accountId, QStringLiteral("B")); }

Money GetAccountSFactor(int accountId) { return GetAccountFactor(accountId, QStringLiteral("S")); }

Money GetDocumentFactor(int accountId, const Money &value)
{
    if (value.isNegative())
        return GetAccountBFactor(accountId);
    if (value > Money())
        return GetAccountSFactor(accountId);
    return Money();
}

Money ToBaseCurrency(const Money &value, const Money &factor)
{
    if (factor.isZero())
        return value;
    return Money::fromRaw(divideHalfEven(Wide(value.raw()) * factor.raw(), Money::kScale));
}

QList<CurrencyRate> LoadCurrencyRates(bool *ok, bool report)
{
    QList<CurrencyRate> rates;
    QSqlQuery q(App().db());
    q.prepare(QStringLiteral("SELECT ID, CNM, CBV, CSV FROM CurrencyRates WHERE (CWN = ?) ORDER BY CNM ASC"));
    q.addBindValue(App().profile);
    const bool done = q.exec();
    if (ok)
        *ok = done;
    if (!done) {
        if (report)
            ShowInfoDialog(kQueryProblem, QStringLiteral("Odczytanie kartoteki kursów walut jest niemożliwe."),
                           q.lastError().text(), q.lastQuery());
        return rates;
    }
    while (q.next())
        rates.append({q.value(0).toInt(), q.value(1).toString(), Money::fromRaw(q.value(2).toLongLong()),
                      Money::fromRaw(q.value(3).toLongLong())});
    return rates;
}

QStringList LoadCurrencySymbols()
{
    QStringList symbols;
    QSqlQuery q(App().db());
    if (!q.exec(QStringLiteral("SELECT CSM FROM Currencies ORDER BY CSM ASC"))) {
        ShowInfoDialog(QStringLiteral("Otworzenie tabeli jest niemożliwe"),
                       QStringLiteral("Otworzenie tabeli \"Currencies\" jest niemożliwe"), q.lastQuery(),
                       q.lastError().text());
        return symbols;
    }
    while (q.next())
        symbols << q.value(0).toString().trimmed();
    return symbols;
}

QString ResolveCurrencyChoice(const QString &typed, const QStringList &symbols, const QString &current, bool *chosen)
{
    const QString t = typed.trimmed();
    for (const QString &symbol : symbols) {
        if (!t.isEmpty() && symbol.compare(t, Qt::CaseInsensitive) == 0) {
            if (chosen)
                *chosen = true;
            return symbol;
        }
    }
    if (chosen)
        *chosen = false;
    return current;
}

bool AppendCurrencyRate(const QString &symbol, const Money &sell, const Money &buy)
{
    const QString cnm = normalisedSymbol(symbol);
    if (!IsValidRateSymbol(cnm) || buy <= Money() || sell <= Money()) {
        WriteLog(QStringLiteral("AppendCurrencyRate(%1): refused (buy %2, sell %3)")
                     .arg(cnm, buy.toDecimalText(), sell.toDecimalText()));
        return false;
    }
    QSqlQuery q(App().db());
    q.prepare(QStringLiteral("SELECT ID FROM CurrencyRates WHERE (CWN = ?) AND (UPPER(CNM) = ?) ORDER BY ID"));
    q.addBindValue(App().profile);
    q.addBindValue(cnm);
    if (!q.exec()) {
        ShowInfoDialog(kQueryProblem, QStringLiteral("Wyszukanie kursu [%1] jest niemożliwe.").arg(cnm),
                       q.lastError().text(), q.lastQuery());
        return false;
    }
    const int id = q.next() ? q.value(0).toInt() : 0;
    QSqlQuery w(App().db());
    if (id > 0) {
        w.prepare(QStringLiteral("UPDATE CurrencyRates SET CWN = ?, CNM = ?, CBV = ?, CSV = ? WHERE (ID = ?)"));
    } else {
        w.prepare(QStringLiteral("INSERT INTO CurrencyRates (CWN, CNM, CBV, CSV) VALUES (?, ?, ?, ?)"));
    }
    w.addBindValue(App().profile);
    w.addBindValue(cnm);
    w.addBindValue(buy.raw());
    w.addBindValue(sell.raw());
    if (id > 0)
        w.addBindValue(id);
    if (!w.exec()) {
        ShowInfoDialog(kQueryProblem, QStringLiteral("Zapisanie kursu [%1] jest niemożliwe.").arg(cnm),
                       w.lastError().text(), w.lastQuery());
        return false;
    }
    return true;
}

bool DeleteCurrencyRate(const QString &symbol)
{
    QSqlQuery q(App().db());
    q.prepare(QStringLiteral("DELETE FROM CurrencyRates WHERE (CWN = ?) AND (CNM = ?)"));
    q.addBindValue(App().profile);
    q.addBindValue(symbol);
    if (!q.exec()) {
        ShowInfoDialog(kQueryProblem, QStringLiteral("Usunięcie kursu [%1] jest niemożliwe.").arg(symbol),
                       q.lastError().text(), q.lastQuery());
        return false;
    }
    return q.numRowsAffected() > 0;
}

RatesDownload StoreRateFile(const QString &text, const LineProgress &progress)
{
    RatesDownload result;
    result.ok = true;
    const QStringList lines = RateFileLines(text);
    const int count = int(lines.size());
    RateFileReader reader;
    for (int i = 0; i < count; ++i) {
        if (auto block = reader.feedLine(lines[i])) {
            if (!block->valid()) {
                WriteLog(QStringLiteral("RefreshCURContents: kurs z wierszy %1-%2 pominięty: %3")
                             .arg(block->firstLine)
                             .arg(block->lastLine)
                             .arg(block->problem));
                result.skipped.append(*block);
            } else if (AppendCurrencyRate(block->symbol, block->sell, block->buy)) {
                result.stored.append(*block);
            } else {
                block->problem = QStringLiteral("zapisanie kursu nie powiodło się");
                result.skipped.append(*block);
            }
        }
        if (progress)
            progress(i + 1, count);
    }
    WriteLog(QStringLiteral("RefreshCURContents: zapisano %1 kursów, pominięto %2")
                 .arg(result.stored.size())
                 .arg(result.skipped.size()));
    return result;
}

RatesDownload RefreshCURContents(HttpClient &client, const QDate &day, const LineProgress &progress)
{
    const QString path = DailyFilePath(day.isValid() ? day : QDate::currentDate(), QStringLiteral(".cur"));
    WriteLog(QStringLiteral("RefreshCURContents(%1)").arg(client.siteUrl(path).toString()));
    const HttpResult http = client.getSiteFile(path);
    if (!http.ok()) {
        RatesDownload failed;
        failed.http = http;
        // Cancelled by the user: nothing to tell.
        if (http.failure == HttpFailure::Server)
            ShowInfoDialog(kDownloadProblem, kDownloadText, QStringLiteral("Browser failure: ") + http.method,
                           http.errorText);
        else if (http.failure != HttpFailure::Cancelled)
            ShowInfoDialog(kDownloadProblem, kDownloadText, http.errorText, QStringLiteral("RefreshCURContents"));
        return failed;
    }
    if (!HoldsRateBlocks(http.body)) {
        // A page in place of the file (HTML, UTF-16, no rate at all) is no success: nothing stored.
        RatesDownload failed;
        failed.http = http;
        ShowInfoDialog(kDownloadProblem, QStringLiteral("Pobrany plik nie zawiera kursów."),
                       client.siteUrl(path).toString(), QStringLiteral("RefreshCURContents"));
        return failed;
    }
    RatesDownload result = StoreRateFile(http.text(), progress);
    result.http = http;
    return result;
}

QStringList RatesTableLines(const QList<CurrencyRate> &rates)
{
    QStringList lines;
    lines << QStringLiteral("<table border=\"0\" cellspacing=\"0\" cellpadding=\"0\" width=\"100%\">");
    for (const CurrencyRate &rate : rates) {
        lines << QStringLiteral("<tr valign=\"top\">")
              << QStringLiteral("<td align=\"left\" class=\"text\">%1</td>").arg(rate.symbol.toHtmlEscaped())
              << QStringLiteral("<td align=\"right\" class=\"text\">%1</td>")
                     .arg(CurrencyToText(rate.buy, kBaseCurrency).toHtmlEscaped())
              << QStringLiteral("<td align=\"right\" class=\"text\">%1</td>")
                     .arg(CurrencyToText(rate.sell, kBaseCurrency).toHtmlEscaped())
              << QStringLiteral("</tr>");
    }
    lines << QStringLiteral("</table>");
    return lines;
}

QStringList FillRatesTemplate(const QStringList &templateLines, const QStringList &tableLines)
{
    QStringList out;
    for (const QString &raw : templateLines) {
        const QString line = raw.trimmed();
        if (line.compare(QLatin1String("<!--ID1-->"), Qt::CaseInsensitive) == 0)
            out << tableLines;
        else
            out << line;
    }
    return out;
}

QString StartPageFolder() { return DataHomeFolder() + QStringLiteral("internet/"); }

static QString ratesTemplatePath()
{
    const QStringList candidates{StartPageFolder() + QStringLiteral("frame1.htt"),
                                 ProgramFolder() + QStringLiteral("internet/frame1.htt")};
    for (const QString &candidate : candidates)
        if (QFile::exists(candidate))
            return candidate;
    return QStringLiteral(":/internet/frame1.htt");
}

bool BuildRatesFrame(const QString &templatePath, const QString &outputPath)
{
    const QString in = templatePath.isEmpty() ? ratesTemplatePath() : templatePath;
    const QString out = outputPath.isEmpty() ? StartPageFolder() + QStringLiteral("frame1.htm") : outputPath;
    QFile file(in);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        ShowInfoDialog(kLoadProblem, kLoadText.arg(in), file.errorString());
        return false;
    }
    QStringList templateLines;
    QTextStream stream(&file);
    stream.setEncoding(QStringConverter::Utf8);
    while (!stream.atEnd())
        templateLines << stream.readLine();
    file.close();

    bool ok = false;
    const QList<CurrencyRate> rates = LoadCurrencyRates(&ok, false);
    if (!ok) {
        ShowInfoDialog(kQueryProblem, QStringLiteral("Zapisanie pobranego zestawu walut jest niemożliwe."),
                       QStringLiteral("SELECT CWN, CNM, CBV, CSV FROM CurrencyRates WHERE (CWN=?) ORDER BY CNM ASC"),
                       App().db().lastError().text());
        return false;
    }
    const QStringList page = FillRatesTemplate(templateLines, RatesTableLines(rates));
    QDir().mkpath(QFileInfo(out).absolutePath());
    QString error;
    if (!WriteFileAtomically(out, (page.join(u'\n') + u'\n').toUtf8(), &error)) {
        ShowInfoDialog(kLoadProblem, kLoadText.arg(out), error);
        return false;
    }
    return true;
}

bool UpdateRatesAndQuotes(HttpClient &client, const UpdateHooks &hooks)
{
    if (hooks.showRatesProgress)
        hooks.showRatesProgress();
    const RatesDownload rates = RefreshCURContents(client, QDate::currentDate(), hooks.ratesProgress);
    if (hooks.hideRatesProgress)
        hooks.hideRatesProgress();
    BuildRatesFrame();
    if (hooks.status)
        hooks.status(QStringLiteral("Aktualne kursy"));
    if (hooks.quotes)
        hooks.quotes();
    if (hooks.status) {
        hooks.status(QStringLiteral("Aktualne indeksy"));
        hooks.status(QStringLiteral("Pobieranie zakończone"));
    }
    return rates.ok;
}

} // namespace ExchangeRoutines
