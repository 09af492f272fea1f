#pragma once
// Currencies and the profile's rate table (CurrencyRates): the factor routines every
// document-creating area calls, the conversion into the base currency, storing rates, the download
// of the day's rate file from the product web site and the start page's rate panel.

#include "common/money.h"
#include "core/investments/rate_file_reader.h"
#include "core/net/http_client.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

namespace ExchangeRoutines {

inline const QString kBaseCurrency = QStringLiteral("PLN");

// The account's currency symbol (ACR trimmed and upper-cased; blank means "PLN"). Empty when the
// account does not exist or the query failed (reported).
QString GetAccountCurrency(int accountId);

// kind "B": the buy price CBV, "S": the sell price CSV of the profile's rate of the account's
// currency. 0 (standing for the factor 1) for a base-currency account, a missing account or rate,
// an unknown kind and on a failure.
Money GetAccountFactor(int accountId, const QString &kind);
Money GetAccountBFactor(int accountId);
Money GetAccountSFactor(int accountId);
// The factor a new document of that value gets: the buy price for an expense (below 0), the sell
// price for an income (above 0), 0 for a zero value.
Money GetDocumentFactor(int accountId, const Money &value);
// value × factor in money arithmetic (half to even); a factor of 0 counts as 1.
Money ToBaseCurrency(const Money &value, const Money &factor);

struct CurrencyRate {
    int id = 0;
    QString symbol;
    Money buy;
    Money sell;
};
// The profile's rates in symbol order; ok false on failure (reported when report is set).
QList<CurrencyRate> LoadCurrencyRates(bool *ok = nullptr, bool report = true);
// The symbols of Currencies in order. Failure: "Otworzenie tabeli jest niemożliwe" box, empty list.
QStringList LoadCurrencySymbols();

// The choice of the currency pop-up: the typed text when it is one of the symbols (letter case
// ignored; given back as listed), else the current symbol.
QString ResolveCurrencyChoice(const QString &typed, const QStringList &symbols, const QString &current,
                              bool *chosen = nullptr);

// Stores one rate for the profile: updates its row of that symbol or appends one. Keeps all four
// decimals. The order of the prices is sell, then buy. False on failure (reported).
bool AppendCurrencyRate(const QString &symbol, const Money &sell, const Money &buy);
bool DeleteCurrencyRate(const QString &symbol);

// What a download did.
struct RatesDownload {
    bool ok = false;         // the file was received (rates may still have been skipped)
    HttpResult http;
    QList<RateBlock> stored;
    QList<RateBlock> skipped; // refused by the register's rules, or failed to store
};
using LineProgress = std::function<void(int line, int lineCount)>;

// Stores the good blocks of a rate file's text; refused blocks are logged and skipped.
RatesDownload StoreRateFile(const QString &text, const LineProgress &progress = {});
// Downloads "exc/" + day + ".cur" of the site (today by default) and stores its rates. Failures show
// "Problem pobierania" (always) and store nothing.
RatesDownload RefreshCURContents(HttpClient &client, const QDate &day = QDate::currentDate(),
                                 const LineProgress &progress = {});

// The rate table of the start page: the template's lines trimmed, each "<!--ID1-->" line replaced by
// the table of the profile's rates (every value HTML-escaped).
QStringList RatesTableLines(const QList<CurrencyRate> &rates);
QStringList FillRatesTemplate(const QStringList &templateLines, const QStringList &tableLines);
// Folder of the start page's files ("internet/" below the program folder, or the data home's
// "internet/" when the program folder has none).
QString StartPageFolder();
// Reads templatePath (default StartPageFolder() + "frame1.htt"), writes outputPath (default
// StartPageFolder() + "frame1.htm"). False when not rewritten (reported).
bool BuildRatesFrame(const QString &templatePath = QString(), const QString &outputPath = QString());

// The start page's update command. The window parts come from the caller (the GUI); a null hook is
// skipped.
struct UpdateHooks {
    std::function<void(const QString &)> status;   // the main window's status line
    std::function<void()> showRatesProgress;       // the "Synchronizacja walut" window
    std::function<void()> hideRatesProgress;
    LineProgress ratesProgress;
    std::function<void()> quotes;                  // the quotes download of the investments area
};
// Rates download, rate panel, then the quotes; true when the rates were received.
bool UpdateRatesAndQuotes(HttpClient &client, const UpdateHooks &hooks = {});

} // namespace ExchangeRoutines
