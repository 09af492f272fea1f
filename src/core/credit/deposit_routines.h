#pragma once
// Deposits: a sum placed from an account for some months at a rate that may change during the term.
// A Deposits row, its rate history (DepositRates) and two documents tied by the marker
// "DEPOS " + id: the payment on the start date and the expected inflow on the end date.
//
// Every routine takes the connection and the profile, writes inside one TransactionGuard (all of
// an operation or nothing), documents through the document store, opens no window and returns a
// CreditResult.

#include "core/credit/credit_routines.h"

namespace Credit
{

inline const QString kDepositMarkerPrefix = QStringLiteral("DEPOS ");
inline constexpr int kDepositNameWidth = 255;
inline constexpr int kDepositMonthsMin = 1;
inline constexpr int kDepositMonthsMax = 120;
QString DepositMarker(qint64 id);

struct DepositPlan {
    QDate end;
    Money inflow; // principal plus simple interest, to 1/10000
};

// The end date (AddMonths) and the expected inflow: principal × (1 + rate / 100 / 12 × months),
// rounded half to even to 1/10000.
DepositPlan PlanDeposit(Money principal, double ratePercent, int months, const QDate &start);

struct DepositMarks {
    bool name = false;
    bool contact = false;
    bool category = false;
    bool account = false;
    bool principal = false;
    bool rate = false;
    bool startDate = false;
    bool months = false;
};

class DepositForm
{
public:
    QString name;
    QString comment;
    QString contact;
    QString category;
    QString account;
    Money principal;
    double rate = 0;   // yearly, in per cent
    QString startDate; // "YYYY-MM-DD"
    int months = 12;

    // The profile's contacts (CSN), categories (CNM) and accounts (ANS).
    CreditResult loadLists(QSqlDatabase db, const QString &profile);
    const QList<Choice> &contacts() const { return m_contacts; }
    const QList<Choice> &categories() const { return m_categories; }
    const QList<Choice> &accounts() const { return m_accounts; }

    DepositMarks marks() const;
    // The check of "Dalej >" on leaving a step (1..5): ok when it may be left, otherwise
    // "Nieprawidłowe informacje". Leaving step 4 computes the plan.
    CreditResult leaveStep(int step);
    const DepositPlan &plan() const { return m_plan; }

private:
    QList<Choice> m_contacts;
    QList<Choice> m_categories;
    QList<Choice> m_accounts;
    DepositPlan m_plan;
};

struct DepositSaved {
    qint64 id = 0;
    qint64 payment = 0; // document keys
    qint64 inflow = 0;
};

// "Zakończ": the Deposits row, its first rate row and both documents in one transaction. An
// account, category or contact no longer found gives Invalid (the wizard goes back to step 2).
CreditResult SaveDeposit(QSqlDatabase db, const QString &profile, const DepositForm &form,
                         DepositSaved *saved = nullptr);

enum class DepositOrder { Name, Date, Value };

struct DepositRecord {
    qint64 id = 0;
    QString name;
    int accountId = 0;
    QString account;  // ANS
    QString currency; // ACR
    QDate start;
    QDate end;
    Money principal;
    QString comment;
};

// The profile's deposits whose account exists, in that order.
QList<DepositRecord> LoadDeposits(QSqlDatabase db, const QString &profile, DepositOrder order,
                                  CreditResult *result);
// One deposit of the profile; id 0 when none.
DepositRecord FindDeposit(QSqlDatabase db, const QString &profile, qint64 id, CreditResult *result);
// The list's header and items ("<:ID:>" + text; the placeholder item when there are none).
QString DepositListHeader(DepositOrder order);
QStringList DepositItems(const QList<DepositRecord> &records);

struct DepositRate {
    int number = 0; // 1, 2, … in DRD order
    QDate date;
    double rate = 0; // a fraction: 0.05 for 5 %
};

QList<DepositRate> LoadDepositRates(QSqlDatabase db, const QString &profile, qint64 depositId,
                                    CreditResult *result);
// DRV × 100 as "%2.2f%%".
QString DepositRateText(double rate);

// The editor's "OK" for an added change: a row on the typed date is overwritten, otherwise one is
// appended. Then the inflow is recomputed, in the same transaction; `inflow` receives it.
CreditResult AddDepositRate(QSqlDatabase db, const QString &profile, qint64 depositId,
                            const QString &dateText, const QString &valueText, Money *inflow = nullptr);
// The editor's "OK" for row `number` (1-based): its date and rate change (the first row keeps the
// start date), then the inflow is recomputed.
CreditResult ChangeDepositRate(QSqlDatabase db, const QString &profile, qint64 depositId, int number,
                               const QString &dateText, const QString &valueText, Money *inflow = nullptr);
// Whether "Zmień zmianę" has row `number` of `count` to open (1-based).
CreditResult DepositRateChangeable(int number, int count);
// Whether "Usuń zmianę" may delete row `number` of `count` (1-based): none chosen or the first row
// is refused with the dialog's message, before any question is asked.
CreditResult DepositRateDeletable(int number, int count);
// "Usuń zmianę" on row `number` (not the first), then the inflow is recomputed.
CreditResult DeleteDepositRate(QSqlDatabase db, const QString &profile, qint64 depositId, int number,
                               Money *inflow = nullptr);
// The expected inflow from the rate rows day by day: P + I with four decimals written into the
// deposit's positive document (DPD untouched; nothing written without one).
CreditResult RecomputeDeposit(QSqlDatabase db, const QString &profile, qint64 depositId,
                              Money *inflow = nullptr);
// The interest of the rate rows over [start, end], each period clamped to it.
Money DepositInterest(Money principal, const QList<DepositRate> &rates, const QDate &start, const QDate &end);

// The Deposits row, its rate rows and its documents, in one transaction.
CreditResult DeleteDeposit(QSqlDatabase db, const QString &profile, qint64 depositId);

// The list's order in the settings file, section "Sorting".
inline const QString kDepositOrderName = QStringLiteral("prgmDepositOrderName");
inline const QString kDepositOrderDate = QStringLiteral("prgmDepositOrderDate");
inline const QString kDepositOrderValue = QStringLiteral("prgmDepositOrderValue");
DepositOrder ReadDepositOrder();
bool WriteDepositOrder(DepositOrder order);

} // namespace Credit
