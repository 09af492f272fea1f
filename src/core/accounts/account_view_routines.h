#pragma once
// The logic of the accounts view TfraAccount: its list of money holders with balances, the balance
// chart of the selected account, the default mark, the delete cascade, the balance history and
// correction, the statement import dispatch and the payments browser of one holder. The widgets
// only show what these give.

#include "common/money.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace AccountViewRoutines
{

enum class AccountOrder { ByName, ByType };
enum class HolderKind { None, Account, Paycard, Exchange };

inline const QString kKindAccount = QStringLiteral("A");
inline const QString kKindPaycard = QStringLiteral("P");
inline const QString kKindExchange = QStringLiteral("E");
inline const QString kPlaceholderKey = QStringLiteral("-1");

// Pictures of the entries ("idx:N").
enum EntryPicture : int { epAccount = 0, epDefaultAccount = 1, epPaycard = 2, epExchange = 3, epEmpty = 4 };

struct AccountViewEntry {
    QString key; // "A" + ANS, "P" + CNM, "E" + ENM, "-1" for the placeholder
    int id = -1; // the row's ID, -1 for the placeholder
    HolderKind kind = HolderKind::None;
    QStringList lines; // lines 1 to 4 as plain text (an empty text for a line not shown)
    int picture = epAccount;
    QString item; // "<:ID:>" + the HTML the list draws
    // The figures behind lines 3 and 4: an account's balance and available funds, an investment
    // account's value when it has one; empty for cards.
    std::optional<Money> balance;
    std::optional<Money> available;
};

struct AccountViewList {
    bool ok = true;           // false when a query failed (the entries go as far as they were built)
    bool hasAccounts = false; // the profile has at least one bank account or cash wallet listed
    QString header;
    QList<AccountViewEntry> entries;
    // The load's result: false when the profile has no account or a query failed.
    bool result() const { return ok && hasAccounts; }
};

// "Płatności sortowane według nazwy" / "Płatności sortowane według rodzaju".
QString AccountOrderHeader(AccountOrder order);
// The balance plus the larger of the debit and the credit limit.
Money AvailableFunds(const Money &balance, const Money &debitLimit, const Money &creditLimit);
// The money text of an amount in a currency ("PLN" for an empty or blank code).
QString AccountMoneyText(const Money &value, const QString &currency);

// The accounts, then the cards, then the investment accounts of the profile, with balances on today.
AccountViewList LoadAccountView(AccountOrder order, const QDate &today = QDate::currentDate());

// The kind letter of a key (compared case-insensitively) and the name after it.
HolderKind KeyKind(const QString &key);
QString KeyName(const QString &key);

// The budget month in force; the calendar month of today while none is chosen.
struct MonthRange {
    QDate first;
    QDate last;
};
MonthRange SelectedMonth(const QDate &today = QDate::currentDate());

// ---- Balance chart ---------------------------------------------------------------------------------

inline const QString kChartHeader = QStringLiteral("Historia wybranego rachunku (w tysiącach):");

struct BalancePoint {
    QDate day;
    QString label; // "5-3-2008"
    Money value;   // the balance at the end of the day
};
// One point per day of the month: the paid sum of the account's documents up to that day.
// Empty for an id below 1 or on a failure (reported).
QList<BalancePoint> AccountBalanceChart(int accountId, const QDate &first, const QDate &last);
// The id of the profile's account of that name, 0 when none (or on a failure, reported).
int FindAccountID(const QString &name);

// ---- Commands --------------------------------------------------------------------------------------

// Makes the entry's account the profile's only default one (in one transaction) and tells the user.
// Any entry other than an account is refused with "Nieprawidłowe konto". False when nothing changed.
bool SetDefaultFromEntry(const QString &key);

// The delete question of the entry's kind, then DeleteHolder. An empty key gives "Nieprawidłowe
// konto" / "Nie zaznaczono żadnego konta do usunięcia.". True when a row was deleted.
bool DeleteSelectedHolder(const QString &key);
// The id of the entry's row (account, card or investment account of the profile); 0 when there is
// none, -1 on a failure (reported).
int FindHolderID(const QString &key);
// The question alone (or the notice for an empty key); true when the user answered yes.
bool ConfirmHolderDelete(const QString &key);
// Deletes a holder with its dependent rows in one transaction, without asking:
// an account with its cards, account restrictions, schedules, documents and monthly totals;
// a card with its documents (the card payments the question speaks of);
// an investment account with its stock and fund holdings.
// False when nothing was deleted (no such row, or a failure: reported, everything kept).
bool DeleteHolder(const QString &key);

// ---- Balance history and correction ----------------------------------------------------------------

// The account id for the balance history of an entry: the profile's account of the entry's name
// (account entries only); 0 with "Nieprawidłowe konto" / "Nie zaznaczono żadnego konta do
// skorygowania salda." when there is none.
int BalanceAccountID(const QString &key);

struct BalanceRow {
    int BalanceID = 0;
    QDate BalanceDate;
    QString BalanceName;
    Money BalanceAmount; // DVL
    Money BalanceValue;  // the account's balance on that day
};
inline const QString kBalancesHeader = QStringLiteral("Wszystkie bilanse dla konta - ");
inline const QString kBalancesUnfinished = QStringLiteral(
    "Niniejsza funkcjonalność jest wciąż budowana. Możesz ponownie wybróbować ten ekran za kilka dni.");
// The account's opening balances, corrections and transfers (DCT -1, DCN -1) dated in the range.
QList<BalanceRow> LoadAccountBalances(int accountId, const QDate &first, const QDate &last,
                                      bool *ok = nullptr);

inline const QString kCorrectionName = QStringLiteral("Korekta salda");
struct CorrectionResult {
    bool ok = false;
    int documentId = 0; // 0 when the balance already was the one asked for
    Money before;       // the balance on the day before the correction
    Money difference;   // what the correction document books
};
// Brings the account's balance on the day to the given value: one paid document "Korekta salda"
// (no category, no contact) of the difference on that day; nothing when there is none.
// An invalid day or an unknown account is refused with a message.
CorrectionResult CorrectAccountBalance(int accountId, const QDate &date, const Money &balance);

// ---- Statement import ------------------------------------------------------------------------------

// The format code chosen from the account's bank and number: 1 BPH, 2 Inteligo, 4 mBank, 3 PEKAO,
// 5 CAMT.053 (the bank named "camt" or "ISO 20022"), 0 unknown.
int ChooseImportFormat(const QString &bank, const QString &number);
// The format an entry's account imports with, as ShowAccountImportInterface chooses it, writing its
// log lines: the code (0 unknown) and the routine's name ("ImportAccountInteligo"). Any entry other
// than an account is refused with "Importowanie wyciągów bankowych" (false, nothing logged).
struct ImportChoice {
    int code = 0;
    QString routine;
};
bool ChooseEntryImportFormat(const QString &key, ImportChoice &choice);
// The import dialog for an entry (an empty key: no account). False when refused (not an account)
// or when the lookup of the account failed.
bool ShowAccountImportInterface(const QString &key);
// "Wczytaj wyciąg": refused with "Brak rachunków bankowych" when there is no bank account, else
// ShowAccountImportInterface. True when the dialog was opened (the list is then reloaded).
bool ImportFromEntry(const QString &key);

// ---- Payments browser of one holder ----------------------------------------------------------------

enum class BrowseMode { All, Incomes, Expenses };
enum class BrowseFilter { None, Unclassified };
enum class BrowseOrder { ByName, ByDate, ByValue };

struct BrowseRow {
    int ID = 0;
    QString Date;
    QString Category;
    QString Title;
    QString Company;
    QString Value;
    QString Paid;
};

struct BrowseOptions {
    QString holderKind; // "account", "paycard" or "exchange"
    int holderId = 0;
    QDate first;
    QDate last;
    BrowseMode mode = BrowseMode::All;
    BrowseFilter filter = BrowseFilter::None;
    BrowseOrder order = BrowseOrder::ByDate;
};

struct BrowseResult {
    bool ok = false; // false when the holder was not found or a query failed (reported)
    QString holderName;
    QString currency; // the money texts' currency ("" = PLN)
    QList<BrowseRow> rows;
    int paymentCount = 0;
    Money total;
    QString header;
    QString summary;
};
// A link target of the list ("account=12") into the browser's holder kind and id; false for others.
bool ParseHolderLink(const QString &link, QString &kind, int &id);
// The holder's payments (with contact) and then its transfers (without contact) in the range.
BrowseResult BrowseHolderPayments(const BrowseOptions &options);

} // namespace AccountViewRoutines
