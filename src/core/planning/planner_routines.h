#pragma once
// The planner: the budget month's documents as items in the rows of their days, moving a document to
// another day, the paid toggle, and the payment history between two dates. Every statement reads
// and writes only documents of the given profile.

#include "common/money.h"

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>

namespace PlannerRoutines
{

inline const QString kUnpaidTrack = QStringLiteral("UnpaidTrack");
inline const QString kIncomeTrack = QStringLiteral("IncomeTrack");
inline const QString kExpenseTrack = QStringLiteral("ExpenseTrack");

struct PlannerItem {
    int id = 0;
    int day = 0;      // the day of the month: the item fills that row
    QString name;     // DNM
    Money value;      // DVL
    Money paid;       // DPD
    QString currency; // ACR of the account
    QString track;    // kUnpaidTrack, kIncomeTrack or kExpenseTrack
    bool underline = false;
    QString text; // "<:ID:>" + the two paragraphs of the item (names HTML-escaped)
};

// The colour bar of a document: unpaid when DVL differs from DPD, else income above 0, else expense.
QString PlannerTrack(Money value, Money paid);
// The item's rich text.
QString PlannerItemText(int id, const QString &name, Money value, Money paid, const QString &currency);

struct PlannerResult {
    bool ok = true; // false: the query failed (the items go as far as they were read)
    QString error;  // the engine's text and the statement
    QList<PlannerItem> items;
};
// The profile's documents dated first..last that have an account, a contact and a category, in the
// order the engine returns them.
PlannerResult PlannerItems(const QSqlDatabase &db, const QString &profile, const QDate &first,
                           const QDate &last);

enum class PlannerStatus { Ok, Unchanged, NotFound, BadDay, Failed };
struct PlannerChange {
    PlannerStatus status = PlannerStatus::Failed;
    QString title; // what to show when not Ok/Unchanged
    QString message;
    QString detail;
    QDate date; // the document's date after a move
    Money paid; // DPD after a toggle
};
// The document moved to another day of the month of its stored date. The same day: Unchanged; no
// document of the profile with that ID (or ID below 1): "Nieprawidłowa płatność"; a day the month
// lacks: BadDay (nothing changes).
PlannerChange MovePlannerDocument(const QSqlDatabase &db, const QString &profile, int id, int newDay);
// DPD set to 0 when the document is paid (DPD = DVL), else to DVL (a partial payment is lost).
PlannerChange ToggleDocumentPaid(const QSqlDatabase &db, const QString &profile, int id);

// The document exists and belongs to the profile (what the planner may open or delete).
bool IsProfileDocument(const QSqlDatabase &db, const QString &profile, int id);

enum class HistoryKind { All, Incomes, Expenses };
enum class HistoryOrder { ByName, ByDate, ByValue };
struct HistoryRow {
    int ID = 0;
    QString Date;
    QString Category;
    QString Title;
    QString Company;
    QString Value; // DVL x factor in the base currency, as money text
    QString Paid;
};
struct HistoryResult {
    bool ok = true;
    QString error;
    QString header; // "Historia - płatności sortowane według daty "
    QList<HistoryRow> rows;
    Money total;     // sum of DVL x factor (factor DCF to four decimals, 0 counting as 1)
    QString summary; // "Suma: " + total
};
QString HistoryHeader(HistoryKind kind, HistoryOrder order);
HistoryResult PlannerHistory(const QSqlDatabase &db, const QString &profile, const QDate &from,
                             const QDate &to, HistoryKind kind, HistoryOrder order);

// The planner's day names, Sunday first capitalised: "Niedziela" … "Sobota".
QString PlannerDayName(const QDate &date);

// The month as an HTML page (the planner's export): a row per day with its documents.
QString PlannerHtml(const QDate &first, const QDate &last, const QList<PlannerItem> &items,
                    bool markWeekends);

} // namespace PlannerRoutines
