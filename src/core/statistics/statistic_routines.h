#pragma once
// The statistics windows' one computation: the profile's documents totalled by one dimension
// (category, contact, town, month or account kind) into ordered buckets, and the chart points
// drawn from them. The totals are summed inside SQLite per dimension key (amount_pln, rounded per
// document) and only then mapped to the buckets.

#include "common/money.h"

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

namespace Statistics
{

enum class StatisticKind {
    Category, // "Miesiąc w kategoriach"
    Company,  // "Miesiąc w podmiotach"
    Location, // "Miesiąc w lokalizacjach"
    Month,    // "Kategorie w miesiącach"
    Contact,  // "Podmiot w miesiącach"
    Event,    // "Płatność w miesiącach"
    Summary   // "Ile mam pieniędzy"
};

enum class StatisticPeriod { Month, Range, All };
enum class StatisticSign { Incomes = 1, Expenses = 2 };

struct StatisticRequest {
    StatisticKind kind = StatisticKind::Category;
    StatisticPeriod period = StatisticPeriod::Month; // the month-by-dimension windows
    QDate first;                                     // Month and Range
    QDate last;
    StatisticSign sign = StatisticSign::Expenses;
    QString selection; // category, contact or name of the by-month windows; empty: all
    QDate today;       // the summary's last day
};

// One bucket of the working list.
struct TCategoryData {
    QString label;
    Money total;
};

// One plotted bucket.
struct StatisticPoint {
    QString label;      // the bucket's label (the pie slice's too)
    Money total;        // the bucket's total
    QString towerLabel; // label + " (" + CurrencyToText(total) + ")"
    bool towerInThousands = false;
    Money pieValue;    // the total; the pie draws it in thousands
    QString pieLegend; // "#,##0.### tys PLN"

    double towerValue() const { return towerInThousands ? total.toDouble() / 1000.0 : total.toDouble(); }
    double pieThousands() const { return pieValue.toDouble() / 1000.0; }
};

struct StatisticResult {
    bool ok = false;
    QString title;     // "Problem kwerendy" on a failed statement
    QString message;   // the sentence shown
    QString details;   // the engine's text
    QString statement; // the statement that failed
    QList<TCategoryData> buckets;
    QList<StatisticPoint> points;
    bool hasPie = false;
    Money summaryTotal;  // the summary: all rows together
    QString summaryText; // the summary's lblSummary
};

// The caption of each window, the assistant's text, and which windows have a pie chart or a period.
QString StatisticCaption(StatisticKind kind);
QString StatisticAssistantText(StatisticKind kind);
bool StatisticHasPie(StatisticKind kind);
bool StatisticHasPeriod(StatisticKind kind);
bool StatisticTowersInThousands(StatisticKind kind);

// A name with a blank becomes its text up to the first blank, the next two characters and a point
// ("Opłaty mieszkaniowe" → "Opłaty mi."); a name without one stays.
QString ShortCategoryName(const QString &name);
// A town as the location window labels it: trimmed, "Nieznana" when empty.
QString TownLabel(const QString &town);
// A total shown in thousands: "#,##0.### tys PLN" (groups by the no-break space, the program's
// decimal separator).
QString PieLegendText(const Money &total);
// A value in thousands with seven decimals, exact ("0.5402996").
QString ThousandsText(const Money &total);
// "%d %s": year and month name, as the month lists and the current-month label show it.
QString MonthEntryText(const QDate &month);
// The month of an entry "2024 Marzec" (first day); invalid when the text is not one.
QDate MonthOfEntry(const QString &entry);

// The lists of the windows: the profile's months (first days, in order), category names, contact
// names and template names, sorted. False with the result's message on a failed statement.
struct StatisticList {
    bool ok = false;
    QStringList entries;
    QList<QDate> months; // the month list only
    QString message;
    QString details;
    QString statement;
};
StatisticList LoadStatisticMonths(const QSqlDatabase &db, const QString &profile);
// Category, Company/Contact (contacts), Event (templates); others give an empty list.
StatisticList LoadStatisticSelection(const QSqlDatabase &db, const QString &profile, StatisticKind kind);

// The buckets and points of one window.
StatisticResult RecalculateStatistic(const QSqlDatabase &db, const QString &profile,
                                     const StatisticRequest &request);

// The chart's data as the window saves it: header, title, one point per plotted bucket (the tower
// label and value), every text escaped.
QString StatisticXml(const QString &title, const QList<StatisticPoint> &points);

} // namespace Statistics
