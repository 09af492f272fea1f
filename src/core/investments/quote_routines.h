#pragma once
// Stock and fund quotes (ExchangeRates), the holdings of the investment accounts (ExchangeStocks,
// ExchangeFunds) and their buy and sell transactions. Every routine takes the connection and the
// profile and shows nothing: failures come back as a title, a Polish sentence and the engine's text.
//
// A quote file ("exc/YYYY-MM-DD.sto" for stocks, ".inv" for funds) is read with the line splitting
// of the rate files:
//
//   {
//   NAME=KGHM
//   DATE=2008-03-05
//   VALUE=101,50
//   }
//
// "{" clears the name and the value, not the date: the date starts as today and carries over from
// one block to the next. The key must stand directly before the "=".

#include "common/money.h"
#include "core/net/http_client.h"

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <optional>

namespace QuoteRoutines
{

inline const QString kStockKind = QStringLiteral("S");
inline const QString kFundKind = QStringLiteral("F");
inline const QString kBothKinds = QStringLiteral("X");
inline const QString kBrokerContact = QStringLiteral("Makler giełdowy");
inline const QString kNoQuoteText = QStringLiteral(
    "Brak notowania dla wybranej daty. Wybierz inną datę lub odśwież notowania dla wybranej daty.");
inline constexpr int kMaxQuantity = 1000;

// A failure for the caller to show: the box's title, the sentence and the engine's text.
struct Failure {
    QString title;
    QString message;
    QString details;
    bool isSet() const { return !message.isEmpty(); }
};

// --- The quote file ---------------------------------------------------------------------------

struct QuoteBlock {
    QString name;
    QDate date;
    Money value;
    int firstLine = 0; // line of "{" (0: none)
    int lastLine = 0;  // line of "}"
    QString problem;   // empty when the block is good
    bool valid() const { return problem.isEmpty(); }
};

class QuoteFileReader
{
public:
    explicit QuoteFileReader(const QDate &today = QDate::currentDate()) : m_date(today) {}
    // One line; returns the block that a "}" on this line ends.
    std::optional<QuoteBlock> feedLine(const QString &line);

private:
    int m_line = 0;
    int m_first = 0;
    QString m_name;
    Money m_value;
    bool m_valueSeen = false;
    QDate m_date;
    QStringList m_errors;
};

struct QuoteFileContents {
    QList<QuoteBlock> quotes;  // good blocks in file order
    QList<QuoteBlock> skipped; // blocks refused, with their problem
    int lineCount = 0;
};
QuoteFileContents ParseQuoteFile(const QString &text, const QDate &today = QDate::currentDate());

// --- Storing quotes ---------------------------------------------------------------------------

// One row per profile, name and date: a later quote of the same name and date overwrites the row
// and its kind.
bool AppendExchangeValue(QSqlDatabase db, const QString &profile, const QString &kind, const QString &name,
                         const Money &value, const QDate &date, Failure *failure = nullptr);

using LineProgress = std::function<void(int line, int lineCount)>;

struct QuoteFileResult {
    QList<QuoteBlock> stored;
    QList<QuoteBlock> skipped; // refused blocks and quotes that could not be stored
    Failure failure;           // the file as a whole could not be stored (nothing stored)
    bool ok() const { return !failure.isSet(); }
};
// Stores the good blocks of a quote file's text in one transaction; bad blocks are logged and
// skipped, the rest of the file is stored.
QuoteFileResult StoreQuoteFile(QSqlDatabase db, const QString &profile, const QString &kind,
                               const QString &text, const QDate &today = QDate::currentDate(),
                               const LineProgress &progress = {});

// What the download window shows and asks.
struct DownloadHooks {
    std::function<bool()> cancelled;              // asked before each day
    std::function<void(int day)> dayProgress;     // 0 … 7
    std::function<void(const QString &)> status;  // the status line
    std::function<void(const QString &)> failure; // a line of the failure list
    LineProgress lineProgress;                    // lines of the current file
};

struct QuoteDownload {
    QDate day;
    QString kind; // "S" or "F"
    QString path; // "exc/YYYY-MM-DD.sto"
    bool received = false;
    int stored = 0;
    int skipped = 0;
    QString failureLine; // "Pobieranie notowania z dnia … jest niemożliwe." when not received
};
struct DownloadResult {
    QList<QuoteDownload> files;
    bool cancelled = false;
};
// The files of today and the seven days before, ".sto" then ".inv" for each day.
DownloadResult RefreshExchangeContents(HttpClient &client, QSqlDatabase db, const QString &profile,
                                       const QDate &today = QDate::currentDate(),
                                       const DownloadHooks &hooks = {});

// --- Lookups ----------------------------------------------------------------------------------

// EVL of the profile's quote of that name on exactly that date; 0 when none or on a failure.
Money GetQuote(QSqlDatabase db, const QString &profile, const QString &name, const QDate &date);
Money GetStockQuote(QSqlDatabase db, const QString &profile, const QString &name, const QDate &date);
Money GetFundQuote(QSqlDatabase db, const QString &profile, const QString &name, const QDate &date);
// "S", "F", "X" (both kinds among the rows of the name's latest date) or empty.
QString GetExchangeType(QSqlDatabase db, const QString &profile, const QString &name);
// The sum of the values of the profile's documents marked "EXCHANGE=" + name (exactly).
Money GetExchangeBalance(QSqlDatabase db, const QString &profile, const QString &name);
QString TransactionMarker(const QString &name);
// The names the transaction dialog lists.
QStringList QuoteNames(QSqlDatabase db, const QString &profile);
// The investment account's holdings valued on the date: quantity × quote of that day, rounded per
// row. Nothing when it cannot be read.
std::optional<Money> HoldingsValue(QSqlDatabase db, const QString &profile, int exchangeId,
                                   const QDate &date);
// GetExchangeValue of the accounts uses HoldingsValue on the program's connection.
void InstallExchangeValuation();

// --- The investment view ----------------------------------------------------------------------

inline constexpr int kQuoteColumns = 8;
struct ExchangeRow {
    int id = 0;
    QString kind; // "S" / "F"
    QString type; // "Giełda" / "Fundusz"
    QString name;
    qint64 count = 0;                                           // all investment accounts of the profile
    std::array<std::optional<Money>, kQuoteColumns + 1> values; // N days before the view date
};
struct ExchangeView {
    QDate viewDate;
    QStringList captions; // "dd-mmm" of the view date, minus 1, … minus 7
    QList<ExchangeRow> rows;
    bool showHint = false;
    Failure failure;
    bool ok() const { return !failure.isSet(); }
};
ExchangeView RefreshExchanges(QSqlDatabase db, const QString &profile, const QDate &viewDate);
QString QuoteCaption(const QDate &date);

struct ChartPoint {
    int day = 0;
    QString label; // "%d-%d-%d"
    Money quote;
};
// The quotes of the name on the days of the month (first … last day), non-zero ones only.
QList<ChartPoint> RefreshStatistic(QSqlDatabase db, const QString &profile, const QString &name,
                                   const QDate &first, const QDate &last, Failure *failure = nullptr);

// --- The portfolio ----------------------------------------------------------------------------

enum class HoldingsOrder { Name, Quantity };
struct Holding {
    QString kind; // "S" / "F"
    QString name;
    qint64 quantity = 0;
    std::optional<Money> value; // none: no quote today
    Money balance;
    QString comment;
};
struct HoldingsList {
    QString header;
    QStringList items; // HTML list items, "<:NAME:>…"
    QList<Holding> holdings;
    Money total;
    QString summary;
    Failure failure;
    bool ok() const { return !failure.isSet(); }
    bool any() const { return !holdings.isEmpty(); }
};
HoldingsList RefreshHoldings(QSqlDatabase db, const QString &profile, int exchangeId, HoldingsOrder order,
                             const QDate &today = QDate::currentDate());
// The security name carried by a portfolio item (empty for the item without a row).
QString HoldingItemName(const QString &item);

// --- Transactions -----------------------------------------------------------------------------

enum class TransactionKind { Buy, Sell };
struct TransactionRequest {
    int exchangeId = 0;
    TransactionKind kind = TransactionKind::Buy;
    QString name;
    QString quantityText; // as typed
    QDate date;
};
// The dialog's value: quantity × quote of the date; none when no quote (or quantity not above 0).
std::optional<Money> TransactionValue(QSqlDatabase db, const QString &profile, const QString &name,
                                      qint64 quantity, const QDate &date);
// The quantity as typed: a whole number 1 … 1000, else none.
std::optional<qint64> TransactionQuantity(const QString &text);

struct TransactionOutcome {
    Failure failure; // nothing booked when set
    qint64 documentId = 0;
    QString documentName;
    QString marker;
    Money value;
    int bankAccount = 0;
    qint64 quantity = 0; // held in the account afterwards
    QString kind;        // "S" / "F"
    bool ok() const { return !failure.isSet(); }
};
// Changes the account's holding and books the paid document on its bank account, together or not
// at all.
TransactionOutcome EnterTransaction(QSqlDatabase db, const QString &profile,
                                    const TransactionRequest &request);

} // namespace QuoteRoutines
