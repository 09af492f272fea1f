#pragma once
// Loans and credits: a private loan (two documents, the loan and its return) and a credit with its
// repayment schedule (a Leasings row and its documents, tied by the marker "LEASE " + name).
//
// Every routine takes the connection and the profile, writes its documents and contacts through
// the document store inside one TransactionGuard (all of an operation or nothing), opens no
// window and returns a CreditResult: the GUI or kasomir-cli decides how to show it.

#include "common/money.h"

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

namespace Credit
{

enum class CreditCode {
    Ok,
    Invalid,  // wrong input: nothing stored, the dialog stays open
    NotFound, // the account, credit or repayment is not there
    Failed,   // a statement failed or the transaction could not begin: nothing stored
};

struct CreditResult {
    CreditCode code = CreditCode::Ok;
    QString title;   // "Nieprawidłowe dane", "Problem kwerendy", ...
    QString message; // the Polish sentence
    QString details; // the engine's text and the statement
    bool ok() const { return code == CreditCode::Ok; }
};

// A profile's row of a pick list.
struct Choice {
    int id = 0;
    QString name;
    QString currency; // accounts only: ACR
};

// Whether the text is one of the names (letter case ignored).
bool IsListEntry(const QList<Choice> &list, const QString &text);
const Choice *FindEntry(const QList<Choice> &list, const QString &text);

// ---- Loans --------------------------------------------------------------------------------------

inline const QString kCashPayment = QStringLiteral("Płatność gotówką");
inline const QString kTransferPayment = QStringLiteral("Płatność przelewem");
inline constexpr int kLoanAmountLength = 8;

// Dates the menu command presets: the loan date is today when today lies in the budget month,
// else the same day of that month (its first day when the day does not exist there); the return
// date is one calendar month later (a missing day becomes the month's last).
QDate LoanStartDate(const QDate &intervalFirst, const QDate &today);
QDate LoanReturnDate(const QDate &start);

struct LoanMarks {
    bool name = false;
    bool contact = false;
    bool account = false;
    bool method = false;
    bool startDate = false;
    bool finishDate = false;
    bool value = false;
    bool any() const { return name || contact || account || method || startDate || finishDate || value; }
};

class LoanForm
{
public:
    QString name;
    bool borrowing = true; // "To ja pożyczam od kontrahenta"; false: lending
    Money value;
    Money paid;
    QString contact;
    QString method = kCashPayment;
    QString account;
    QString startDate;  // "YYYY-MM-DD"
    QString finishDate; // "YYYY-MM-DD"
    int accountId = 0;  // set by confirm
    int contactId = 0;  // set by save

    // The lists of the profile: accounts of the payment form's kind (cash wallets for the cash
    // form or an empty one, bank accounts for the transfer form), contacts by name.
    CreditResult loadLists(QSqlDatabase db, const QString &profile);
    const QList<Choice> &accounts() const { return m_accounts; }
    QStringList accountNames() const;
    QStringList contactNames() const;
    static QStringList methods() { return {kCashPayment, kTransferPayment}; }
    // The profile's default account (ADF); false when none.
    static bool defaultAccount(QSqlDatabase db, const QString &profile, Choice *account,
                               CreditResult *failure);

    // A payment form chosen: the account list is rebuilt; for the transfer form an account not in
    // the list becomes the list's first entry.
    CreditResult setMethod(QSqlDatabase db, const QString &profile, const QString &form);
    // The amount typed or picked: the direction follows its sign, the paid part copies it.
    void setValue(Money amount);
    // A direction chosen: the amount and the paid part take its sign.
    void setBorrowing(bool borrow);

    LoanMarks marks() const;
    // btnConfirmClick: the checks in order ("Nieprawidłowe dane"), cleaning of the texts, the
    // account looked up ("Wystąpił problem dostępu do bazy danych"). The contact is found or
    // created when the loan is saved, in its transaction.
    CreditResult confirm(QSqlDatabase db, const QString &profile);

private:
    QList<Choice> m_accounts;
    QList<Choice> m_contacts;
};

struct LoanDocuments {
    qint64 loanId = 0;
    qint64 repaymentId = 0;
};

// Writes the loan and its repayment, and the contact when it is new, in one transaction: both or
// nothing. Each document takes the factor of its own sign (buy for an expense, sell for an
// income; 0 for the base currency or without a rate row). The form must be confirmed.
CreditResult SaveLoan(QSqlDatabase db, const QString &profile, LoanForm &form,
                      LoanDocuments *written = nullptr);

// ---- Credits ------------------------------------------------------------------------------------

enum class RepaymentKind { Decreasing, Equal, Single };

struct RepaymentInterval {
    QString name;
    int months;
};
// "miesiąc" 1, "kwartał" 3, "półrocze" 6, "rok" 12, in this order.
const QList<RepaymentInterval> &RepaymentIntervals();
// The months of an interval's name; 0 when it is none.
int IntervalMonths(const QString &name);

inline const QString kLeasingMarkerPrefix = QStringLiteral("LEASE ");
// "LEASE " + name must fit DNB (50 characters).
inline constexpr int kLeasingNameWidth = 44;
inline constexpr int kLeasingRateMax = 255;
inline constexpr int kLeasingMonthsMax = 255;
QString LeasingMarker(const QString &name);

struct ScheduleEntry {
    int number = 0;
    QDate date;
    Money amount; // positive
};

struct SchedulePlan {
    QList<ScheduleEntry> entries;
    Money total;
};

// The repayments of a credit of `amount` at `rate` % a year for `months` months, one every
// `intervalMonths` months from `start` (each due date AddMonths of the previous one). Amounts are
// rounded to 1/10000, halves to even. Empty for a length that is not a multiple of the interval.
SchedulePlan ComputeSchedule(Money amount, double rate, int months, int intervalMonths, RepaymentKind kind,
                             const QDate &start);
// LED: the start date plus 30 days for every month of the length.
QDate LeasingEndDate(const QDate &start, int months);

struct LeasingMarks {
    bool name = false;
    bool lender = false;
    bool category = false;
    bool account = false;
    bool amount = false;
    bool rate = false;
    bool months = false;
    bool startDate = false;
    bool interval = false;
};

class LeasingForm
{
public:
    QString name;
    QString comment;
    QString lender;
    QString category;
    QString account;
    bool single = false; // "Kredyt spłacony zostanie jednorazowo"
    bool equal = false;  // "Raty równe przez okres kredytowania"; false: decreasing
    Money amount;
    double rate = 0; // yearly, in per cent
    int months = 12;
    QString startDate; // "YYYY-MM-DD"
    QString interval;  // a name of RepaymentIntervals

    CreditResult loadLists(QSqlDatabase db, const QString &profile);
    const QList<Choice> &lenders() const { return m_lenders; }
    const QList<Choice> &categories() const { return m_categories; }
    const QList<Choice> &accountList() const { return m_accounts; }
    static QStringList names(const QList<Choice> &list);
    // Names the profile's credits use (trimmed, letter case ignored), for the name's mark.
    void setUsedNames(const QStringList &used) { m_usedNames = used; }

    RepaymentKind kind() const;
    LeasingMarks marks() const;
    // The check of "Dalej >" on leaving the step (1..6): empty when it may be left, otherwise the
    // message ("Nieprawidłowe informacje"). Leaving step 5 also resolves the account, category and
    // lender and computes the schedule.
    CreditResult leaveStep(int step);
    // The schedule of the last successful leaving of step 5 (cleared by a failed one).
    const SchedulePlan &plan() const { return m_plan; }
    QString currency() const { return m_currency; }
    int accountId() const { return m_accountId; }
    int categoryId() const { return m_categoryId; }
    int lenderId() const { return m_lenderId; }

private:
    QList<Choice> m_lenders;
    QList<Choice> m_categories;
    QList<Choice> m_accounts;
    QStringList m_usedNames;
    SchedulePlan m_plan;
    QString m_currency;
    int m_accountId = 0;
    int m_categoryId = 0;
    int m_lenderId = 0;
};

struct LeasingSaved {
    int id = 0;
    QList<qint64> documents; // the inflow first, then the repayments
};

// "Zakończ": the inflow, every repayment and the Leasings row in one transaction (all or nothing).
// The form must have left step 5. A name the profile's credits already use is refused.
CreditResult SaveLeasing(QSqlDatabase db, const QString &profile, const LeasingForm &form,
                         LeasingSaved *saved = nullptr);

struct LeasingRecord {
    int id = 0;
    QString name;
    int accountId = 0;
    QString account; // ANS
    QDate start;
    QDate end;
    QString comment;
};

// The register: the profile's credits whose account exists, by LNM or by LSD.
QList<LeasingRecord> LoadLeasings(QSqlDatabase db, const QString &profile, bool byName, CreditResult *result);
// The register's list items ("<:ID:>" + text), the placeholder item when there are none.
QStringList LeasingItems(const QList<LeasingRecord> &records);
// The profile's credit of that name (trimmed, letter case ignored); id 0 when none.
LeasingRecord FindLeasing(QSqlDatabase db, const QString &profile, const QString &name, CreditResult *result);
// The names the profile's credits use.
QStringList LeasingNames(QSqlDatabase db, const QString &profile);

struct Repayment {
    int number = 0;
    qint64 documentId = 0;
    QDate date;
    Money value; // |DVL|
    QString currency;
};

// The credit's repayments (marker, DVL < 0), by date.
QList<Repayment> LoadRepayments(QSqlDatabase db, const QString &profile, const QString &leasingName,
                                CreditResult *result);
// The money text of a repayment's value in its currency.
QString RepaymentValueText(const Repayment &repayment);

// The editor's "OK" on the row showing `shownDate`: an unreadable date or a negative value changes
// nothing; a value above 0 moves the repayment to the typed date with that value and the sell
// factor of the account's currency (1.0 without a rate row), kept at full precision; 0 deletes
// only that row's repayment. `changed` receives the new row (the value 0: number 0).
CreditResult ChangeRepayment(QSqlDatabase db, const QString &profile, const QString &leasingName,
                             const QDate &shownDate, const QString &dateText, const QString &valueText,
                             Repayment *changed = nullptr);

// Deletes the Leasings row and every document of its marker, in one transaction.
CreditResult DeleteLeasing(QSqlDatabase db, const QString &profile, int leasingId);

// The register's order in the settings file, section "Sorting".
inline const QString kLeasingOrderName = QStringLiteral("prgmLeasingOrderName");
inline const QString kLeasingOrderDate = QStringLiteral("prgmLeasingOrderDate");
// True for the name order (the default), false for the date order.
bool ReadLeasingOrderByName();
bool WriteLeasingOrder(bool byName);

// The wizard's hints for the assistant, by field ("name", "comment", "lender", "category",
// "account", "amount", "rate", "months", "startDate", "interval").
QString LeasingFieldHint(const QString &field);

} // namespace Credit
