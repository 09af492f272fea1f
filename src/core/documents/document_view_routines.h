#pragma once
// DocumentViewRoutines: what the documents view and the payments browser do with the data: the
// search of the profile's documents by name, date and amount, the browser's lists of today's,
// upcoming and overdue unpaid documents with their remainders and sum, and the paid toggle.
// Every statement binds its values and reads only documents of the given profile; nothing here
// shows anything: the callers word the results.

#include "common/money.h"

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

namespace DocumentViewRoutines
{

// ---- Search -------------------------------------------------------------------------------------

enum class NameMatch { Ignore, Whole, Part };
enum class Comparison { Ignore, Equal, Below, Above }; // dates: earlier / later

// The choices of the search panel's lists, in list order (the enum's order).
QStringList NameMatchChoices(); // "Ignoruj parametr", "Szukaj całości", "Szukaj części"
QStringList NameCaseChoices();  // "Ignoruj wielkość liter", "Uwzględnij wielkość liter"
QStringList DateChoices();      // "Ignoruj parametr", "Szukaj równych", "Szukaj wcześniejszych", ...
QStringList ValueChoices();     // "Ignoruj parametr", "Szukaj równych", "Szukaj mniejszych", ...

struct SearchCriteria {
    QString profile;
    NameMatch nameMatch = NameMatch::Part;
    QString name;
    bool matchCase = false;
    Comparison dateComparison = Comparison::Ignore;
    QString dateText; // YYYY-MM-DD as typed
    Comparison valueComparison = Comparison::Ignore;
    QString valueText; // as typed; unreadable counts as 0
};

struct SearchRow {
    int id = 0;
    QDate date;
    QString name;     // DNM
    QString contact;  // CSN
    QString method;   // DPT
    QString comment;  // DCM
    QString currency; // ACR of the account
    Money value;
    Money paid;
};

enum class SearchStatus { Ok, NoCriteria, BadDate, Failed };

struct SearchResult {
    SearchStatus status = SearchStatus::Ok;
    QString title; // what to tell when not Ok
    QString message;
    QString detail; // engine text (Failed)
    QString statement;
    QList<SearchRow> rows; // by date, then ID
    QStringList items;     // one item per row, or the "Nie odnaleziono" item
    bool ok() const { return status == SearchStatus::Ok; }
};

// The amount of the search as the panel reads it: two decimals; unreadable text is 0.
Money SearchAmount(const QString &text);
// The statement for the criteria (values bound in the order of the conditions).
QString SearchStatement(const QSqlDatabase &db, const SearchCriteria &criteria);
SearchResult SearchDocuments(const QSqlDatabase &db, const SearchCriteria &criteria);
QString SearchItemText(const SearchRow &row);
QString SearchEmptyItem();

// ---- Browser ------------------------------------------------------------------------------------

enum class BrowseMode { Today, Upcoming, Overdue };
enum class BrowseKind { All, Incomes, Expenses };
enum class BrowseOrder { None, Name, Date, Value };

struct BrowseRow {
    int id = 0;
    QDate date;
    QString name;
    QString method;
    QString contact;
    QString comment;
    QString currency; // ACR of the account
    Money value;
    Money paid;
    Money remaining;     // |DVL - DPD| in the account's currency
    Money remainingBase; // the same by the document's factor (0 counts as 1)
};

struct BrowseResult {
    bool ok = true;
    QString title; // when not ok
    QString message;
    QString detail;
    QString statement;
    QString logLine; // "TfrmDocumentBrowse.RefreshDocuments... SQL: " + statement
    QList<BrowseRow> rows;
    QStringList items;
    Money sum;             // of the converted remainders
    QString summary;       // "Suma: " + sum
    QString caption;       // the window's caption for mode and kind
    QString sentence;      // the sum sentence, empty for all kinds
    QString assistantText; // sentence + " " + the sum, empty without a sentence
};

QString BrowseCaption(BrowseMode mode, BrowseKind kind);
QString BrowseKindButton(BrowseKind kind); // "Zobacz dochody i wydatki", ...
QString BrowseSentence(BrowseMode mode, BrowseKind kind);
QString BrowseStatement(BrowseMode mode, BrowseKind kind, BrowseOrder order);
QString BrowseItemText(const BrowseRow &row);
BrowseResult BrowseDocuments(const QSqlDatabase &db, const QString &profile, BrowseMode mode, BrowseKind kind,
                             BrowseOrder order, const QDate &today = QDate::currentDate());
// A browser item's three tagged parts without markup: name, method/contact/date, remaining.
QStringList BrowseItemParts(const QString &item);

// ---- Paid toggle --------------------------------------------------------------------------------

enum class ToggleStatus { Ok, NotFound, Failed };
struct PaidToggle {
    ToggleStatus status = ToggleStatus::Failed;
    QString detail; // the engine's text (Failed)
    Money paid;     // DPD after the toggle
    bool paidNow = false;
};
// DPD set to 0 when the document is paid (DPD = DVL), else to DVL (a partial payment is lost);
// written through the document store. A document of another profile is NotFound.
PaidToggle ToggleDocumentPaid(const QSqlDatabase &db, const QString &profile, int id);

} // namespace DocumentViewRoutines
