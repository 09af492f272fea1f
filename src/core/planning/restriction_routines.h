#pragma once
// Restrictions: limits on what flows through one account or one category per day, week or month.
// The state of a restriction is computed on demand, never stored. Kasomir's view and Reminder's
// list build the same items from here; nothing in this unit knows of widgets.
//
// Every statement runs on App().db() and is limited to the profile of the run (App().profile)
// unless a profile is given.

#include "common/money.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

// RTP: the two kinds.
inline constexpr const char *kRestrictAccount = "AC";
inline constexpr const char *kRestrictCategory = "CT";

// RFC: warn when the value is greater (1) or smaller (-1) than the limit.
enum RestrictComparison : int { rcSmaller = -1, rcGreater = 1 };
// RIT: the period in days.
enum RestrictPeriod : int { rpDaily = 1, rpWeekly = 7, rpMonthly = 30 };

// One row of Restricts.
struct RestrictionRow {
    int ID = -1;
    QString RWN;  // profile
    QString RNM;  // the warning message
    QString RTP;  // "AC" or "CT"
    int RID = 0;  // account or category ID
    int RFC = rcGreater;
    Money RVL;    // the limit as entered (its sign is kept in the row)
    int RIT = rpMonthly;
};

// Both bounds included.
struct DateBounds {
    QDate first;
    QDate last;
};

// The zero date 1899-12-30, both bounds of a period of an unknown kind.
QDate RestrictZeroDate();
// The monthly bounds Kasomir passes: the budget month in force (App().intervalFirst/-Last).
DateBounds KasomirMonthBounds();
// The monthly bounds Reminder passes: the calendar month that contains today.
DateBounds CalendarMonthBounds(const QDate &today = QDate::currentDate());
// The period of a restriction: RIT 1 today..today; 7 the Monday..Sunday of today's week (Sunday
// is the seventh day); 30 the monthly bounds given; anything else the zero date twice.
DateBounds RestrictionPeriodBounds(int rit, const DateBounds &month, const QDate &today = QDate::currentDate());

// margin: for RFC -1 current - |RVL|, for RFC 1 |RVL| - current, otherwise 0. A positive margin
// is what is left before the warning applies, a negative one by how much the limit is passed.
// The limit's magnitude is used, as the limit is shown.
Money RestrictionMargin(int rfc, const Money &rvl, const Money &current);

struct RestrictionEvaluation {
    bool found = false;  // the row exists (and its documents could be read)
    Money current;       // |sum of the period's documents|
    Money limit;         // |RVL|
    Money margin;
    DateBounds period;
};

// Sums the documents of the row's account (in the account's currency) or category (each value
// x DCF, 0 counting as 1: the base currency) dated within the period, planned or paid, with their
// signs, in money arithmetic. A failing statement shows "Problem kwerendy" and gives found false.
RestrictionEvaluation EvaluateRestrictionRow(const RestrictionRow &row, const DateBounds &month,
                                             const QDate &today = QDate::currentDate(),
                                             const QString &profile = QString());

// EvaluateRestriction: reads the row of that ID and evaluates it; returns the margin and gives back
// current and limit. When no row has that ID the margin is 0 and current and limit stay untouched.
Money EvaluateRestriction(int id, const QDate &monthFirst, const QDate &monthLast, Money &current,
                          Money &limit, const QDate &today = QDate::currentDate());

// Reads one row. Empty when there is none; *failed (when given) tells a failing statement, which
// is not reported here.
std::optional<RestrictionRow> ReadRestriction(int id, bool *failed = nullptr, QString *error = nullptr);

// --- List items --------------------------------------------------------------------------------

// Kasomir's view opens its left paragraphs with two spaces, Reminder's list with one.
enum class RestrictItemForm { Kasomir, Reminder };

// The rich-text item of one restriction: "<:ID:><img src="idx:0">" then the parts <1>..</1>
// (the sentence), <2>..</2>, <3>..</3> (the message) and <4>..</4> (the margin, absent when it is
// exactly 0). An account restriction shows its amounts in the account's currency (a missing
// account shows "Problem kwerendy" / "Odnalezienie wybranego konta jest niemożliwe." and goes on
// with an empty name and the base currency); a category restriction in the base currency (no
// message when the category is missing). *evaluation receives what the item shows.
QString RestrictionListItem(const RestrictionRow &row, const DateBounds &month,
                            RestrictItemForm form = RestrictItemForm::Kasomir,
                            const QDate &today = QDate::currentDate(),
                            RestrictionEvaluation *evaluation = nullptr,
                            const QString &profile = QString());

// The single item of an empty list of the view (its link "restrict-create").
QString RestrictEmptyListItem();

// The orders of the view's list.
enum class RestrictOrder { ByName, ByType, ByValue };
// "Ograniczenia sortowane według nazwy" / "... rodzaju" / "... wartości".
QString RestrictOrderHeader(RestrictOrder order);

struct RestrictionListOptions {
    RestrictItemForm form = RestrictItemForm::Kasomir;
    RestrictOrder order = RestrictOrder::ByName; // Kasomir only; Reminder asks for no order
    DateBounds month;                            // Kasomir: KasomirMonthBounds(); Reminder: CalendarMonthBounds(today)
    QDate today = QDate::currentDate();
    QString profile;                             // empty: App().profile
};

// One item per restriction of the profile, each evaluated as it is built. Kasomir's form gives
// the empty item when there is no row; Reminder's gives nothing then. A failing statement shows
// "Problem kwerendy" with the view's ("Odczytanie kartoteki ograniczeń jest niemożliwe. ...") or
// Reminder's ("Otworzenie kartoteki ograniczeń jest niemożliwe.") text; the items built so far
// are returned and *ok is false.
QStringList BuildRestrictionItems(const RestrictionListOptions &options, bool *ok = nullptr);

// The number between "<:" and ":>" at the start of an item; -1 when there is none.
int RestrictionItemID(const QString &item);

// The four fields of a printed line: the texts between <1>..</1>, <2>..</2>, <3>..</3> and
// <4>..</4> of an item (markers found without regard to case), all markup removed.
struct RestrictionPrintLine {
    QString name1;
    QString name2;
    QString name3;
    QString value;
};
RestrictionPrintLine RestrictionItemPrintLine(const QString &item);

// The printed list's title, "Ograniczenia - Kasomir" (the report TfrmRestrictOutput).
QString RestrictionReportTitle();

// --- Writing ------------------------------------------------------------------------------------

// Inserts a new row for the profile (App().profile when row.RWN is empty): the message and the
// kind lose their apostrophes and the limit is kept to two decimals, as the statement text of the
// system writes them. Returns the new ID, or -1 after "Problem kwerendy" / "Wystąpił problem
// wykonywania kwerendy" / "Tworzenie ograniczenia zostało anulowane.".
int InsertRestriction(const RestrictionRow &row);
// Updates RID, RFC, RVL, RIT and RNM of row.ID in place (RTP unchanged). A failure, or a row that
// is gone, shows "Wystąpił problem dostępu do bazy danych" / "Zachowanie wybranego ograniczenia
// jest niemożliwe. ..." and gives false.
bool UpdateRestriction(const RestrictionRow &row);
// "DELETE FROM Restricts WHERE (ID = ?)"; false with the engine's text.
bool DeleteRestrictionRow(int id, QString *error = nullptr);

// --- The view's commands, without widgets ---------------------------------------------------------

// The change command's first steps: no selection gives "Nieprawidłowy limit" / "Nie zaznaczono
// żadnego limitu do modyfikowania."; a failing read the error box "Wystąpił problem dostępu do bazy
// danych" / "Odczytanie wybranego ograniczenie jest niemożliwe. ..."; a row that is gone nothing.
// The row when the dialog is to be opened.
std::optional<RestrictionRow> RestrictionToModify(int selectedId);

// The delete command: no selection gives "Nieprawidłowy limit" / "Nie zaznaczono żadnego limitu
// do usunięcia." and false; otherwise the assistant's "GetAttention", the question "Usuwanie
// ograniczenia" / "Usunąć zaznaczone ograniczenie?" and on Yes the delete (its failure shows the
// error box). True when the list is to be rebuilt (the question was asked).
bool DeleteSelectedRestriction(int selectedId);
