#pragma once
// EstimateRoutines: the monthly budget estimates of the categories (table Estimates), their cache,
// the logic of the estimate dialog, and the comparison of the plan with the documents
// (ShowTodayEstimates) in its two modes: one month for the start page's estimates panel, the
// twelve months of a year for the budget balance window. Nothing here opens a window: failures
// come back as notices for the front end to show.

#include "common/money.h"
#include "core/shell/support_notice.h"

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>

namespace EstimateRoutines
{

using MonthValues = std::array<Money, 12>;

// ---- The cache --------------------------------------------------------------------------------------

struct TCategoryEstimate {
    QString CategoryName;      // ECN as stored
    Money PlannedEstimate;     // EVL
    MonthValues MonthEstimate; // E01 .. E12
};

// Refills the process-wide cache from the profile's rows. A row whose names equal without regard to
// the Polish marks and letter case shares one entry (the later row's amounts win). A monthly
// amount that cannot be read is reported ("B??d odczytu kategorii") and the entry keeps what was
// read. False when the rows cannot be read (reported).
bool LoadEstimates(const QSqlDatabase &db, const QString &profile, QList<SupportNotice> *notices = nullptr);
// Empties the cache; the next lookup loads it again.
void ClearEstimates();
// The cached entries in the order loaded (loads the run's profile first when empty).
QList<TCategoryEstimate> CachedEstimates();
// The estimate of a name (Polish marks and letter case ignored) for the month of the two dates,
// which must lie in one month (a programming error otherwise: asserted; 0 in a release build).
// 0 when the name has no estimate. Loads the run's profile (App()) when the cache is empty.
Money GetCategoryEstimate(const QString &name, const QDate &first, const QDate &last);

// ---- The estimate dialog ("Estymacja budżetu") ----------------------------------------------------------

// The dialog's number fields: at most 8 typed characters, between these bounds.
constexpr int kEstimateFieldLength = 8;
Money MinimumEstimate();
Money MaximumEstimate();

struct EstimateForm {
    QString name;        // ECN of the row found, or the name asked for
    Money planned;       // "Planowana kwota:"
    MonthValues months;  // "w Styczniu:" .. "w Grudniu:"
    bool stored = false; // a row of the profile exists
};

// The caption: the name followed by " - Estymacja budżetu".
QString EstimateCaption(const QString &name);
// The row of the name (UPPER(ECN) = UPPER(name)); a new form under the name when none. False when
// the statement fails (the notice says why).
bool ReadEstimateForm(const QSqlDatabase &db, const QString &profile, const QString &name, EstimateForm *form,
                      SupportNotice *failure = nullptr);

// "Zastosuj we wszystkich miesiącach": copies the planned amount into the twelve months. False (and
// nothing changed) when the planned amount is zero: show kZeroAmountTitle / kZeroAmountText.
bool ApplyEqual(EstimateForm &form);
inline const QString kZeroAmountTitle = QStringLiteral("Zerowa kwota");
inline const QString kZeroAmountText =
    QStringLiteral("Wprowadź planowaną kwotę budżetu i kliknij na tym odnośniku żeby zastosować ją we "
                   "wszystkich miesiącach");

enum class EstimateConfirm {
    Close, // close with Yes (all twelve months at zero were given the planned amount)
    Ask,   // some months are zero: ask kUndefinedTitle / kUndefinedText; Yes closes, No stays
};
// "&Wprowadź".
EstimateConfirm ConfirmEstimateForm(EstimateForm &form);
inline const QString kUndefinedTitle = QStringLiteral("Niezdefiniowane wartości");
inline const QString kUndefinedText =
    QStringLiteral("Nie podano wartości budżetu dla niektórych miesięcy. Czy chcesz kontynuować?");

// Writes the form: every row of the name (letter case ignored) is edited, or one row is added; then
// the cache is loaded again. Nothing is written when the transaction cannot begin. False with the
// notice on a failure.
bool SaveEstimateForm(const QSqlDatabase &db, const QString &profile, const EstimateForm &form,
                      SupportNotice *failure = nullptr);

// The whole flow: read the row, let the dialog (runner) edit the form, write it when the runner
// closed with Yes. True when a change was saved. A failure is given to `report`.
bool ModifyCategoryEstimate(const QSqlDatabase &db, const QString &profile, const QString &name,
                            const std::function<bool(EstimateForm &form)> &runner,
                            const std::function<void(const SupportNotice &)> &report);

// ---- The comparison (TdtmBalance) -----------------------------------------------------------------------

struct SummaryRow {
    int ID = -1;
    QString CategoryName;
    QString CategoryParent;
    int CategoryParentID = -1;
    int CategoryLevel = 0;
    MonthValues CategoryValue; // own documents' totals; after the comparison the running remainder
    MonthValues SummaryValue;  // totals of the category and all its descendants
    MonthValues EstimateValue; // the month's estimate
};

struct BalanceRow {
    MonthValues BalancePlanned;
    MonthValues BalancePlannedRunning;
    MonthValues BalanceCalculatedRunning;
};

struct TdtmBalance {
    QList<SummaryRow> mtbSummary;
    BalanceRow mtbBalance;
    int months = 12;          // 1 (start page) or 12 (balance)
    QList<int> shownMonths;   // month numbers shown, in order
    bool hasIncomes = false;  // a row named exactly "Dochody"
    bool hasExpenses = false; // a row named exactly "Wydatki"
    QDate first;
    QDate last;

    bool hasSavings() const { return hasIncomes && hasExpenses; }
};

enum class EstimateMode { Startup, Balance };

struct EstimatesResult {
    bool ok = false; // false: nothing computed (the template or the rows unreadable)
    TdtmBalance balance;
    QStringList page;             // the merged page lines
    QList<SupportNotice> notices; // to be shown, in order (also when ok)
};

// ShowTodayEstimates(mode, months, last, first): computes both tables from the profile's categories
// and documents (one grouped statement), writes the CSV of mtbSummary to csvFile (when not empty;
// a failure is a notice, the computation goes on), builds the page from templateFile and writes it
// to pageFile (when not empty). Every step goes to the log.
struct EstimatesRequest {
    EstimateMode mode = EstimateMode::Startup;
    int months = 1;
    QDate first;
    QDate last;
    QString templateFile; // "frame3.htt"
    QString pageFile;     // "frame3.htm"; empty: not written
    QString csvFile;      // "ShowTodayEstimates.csv"; empty: not written
};
EstimatesResult ShowTodayEstimates(const QSqlDatabase &db, const QString &profile,
                                   const EstimatesRequest &request);

// A request over the template found by StartPageTemplatePath: one month for Startup, twelve for
// Balance; neither the page nor the CSV is written.
EstimatesRequest EstimatesRequestFor(EstimateMode mode, const QDate &first, const QDate &last);
// The start page's panel for a month: StartPageFolder() + "frame3.htm" from the template found by
// StartPageTemplatePath, the CSV in the temporary folder.
EstimatesResult ShowMonthEstimates(const QSqlDatabase &db, const QString &profile, const QDate &first,
                                   const QDate &last);
// The balance window's year (1 January to 31 December), written like the start page's panel.
EstimatesResult ShowYearEstimates(const QSqlDatabase &db, const QString &profile, int year);
// The one statement of the actuals: category name, month ("YYYY-MM") and the sum of DVL of the
// profile's documents with a contact from the first day up to before the day after the last
// (bound in that order); served by the index idxDocumentsBudget alone.
QString BudgetTotalsStatement();
// TempFolder() + "ShowTodayEstimates.csv".
QString EstimatesCsvPath();

// The steps, for tests and the front ends.
struct CategoryRecord {
    int ID = -1;
    QString CNM;
    QString CCN;
    int CLV = 0;
};
// ListSubCats: appends the sub-categories of the parent (CCN equal to its name without regard to
// letter case, CLV = level), each followed by its own, in name order.
void ListSubCats(const QList<CategoryRecord> &categories, int parentId, const QString &parentName, int level,
                 QList<SummaryRow> &rows);
// SummarizeCategory: the SummaryValue of every row of that name.
void SummarizeCategory(QList<SummaryRow> &rows, const QString &name);
// Steps 7 to 9: the running remainders and the savings of the shown months.
void CompareWithEstimates(TdtmBalance &balance);

// The generated lines of the page (the table of rows, then the savings or the hint).
QStringList EstimatePageLines(const TdtmBalance &balance);
// The amount as a page cell shows it: CurrencyToText with the base symbol for one month; a whole
// number (halves away from zero) grouped as CurrencyToText groups for twelve.
QString EstimateAmountText(Money value, int months);

// mtbSummary in the comma-separated form of the in-memory tables (the layout of the payments table:
// header line, texts quoted, money with "." and four decimals, CR LF).
QStringList SummaryFieldNames();
QByteArray SummaryToCsv(const QList<SummaryRow> &rows);
// Reads that form back (fields found by the header's names, letter case ignored). False with the
// reason on bad text; rows untouched.
bool SummaryFromCsv(const QByteArray &csv, QList<SummaryRow> *rows, QString *error = nullptr);

} // namespace EstimateRoutines
