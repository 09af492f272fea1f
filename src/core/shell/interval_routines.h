#pragma once
// Budget months: the profile's rows of Intervals (IWN profile, IDT first day of the month), the
// checks of the month selection dialog "Wybór miesiąca" and of the month creation dialog
// "Tworzenie miesiąca", and CreateInterval. Rows are only added, never changed or removed.
//
// Every routine works on the run's connection (App().db()) for App().profile; messages go through
// the message dialogs.

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

// The year limits of a budget month: the year must be above the first and below the second.
inline constexpr int kIntervalYearAbove = 1900;
inline constexpr int kIntervalYearBelow = 2100;

// "%d %s": the year and the month's name ("2008 Luty"). Empty for an invalid date.
QString IntervalEntryText(const QDate &day);
// The first day of the month of an entry: the year from the first four characters, the month from
// the text from the sixth character on (letter case ignored). Invalid when either cannot be read.
QDate IntervalEntryDate(const QString &entry);

// The profile's months, newest first. A failing statement shows "Wystąpił problem dostępu do bazy
// danych" and gives an empty list with *ok false.
QList<QDate> LoadIntervals(bool *ok = nullptr);
// The entries of the months, in the same order.
QStringList IntervalEntries(const QList<QDate> &months);

// The text the selection dialog starts with: the current budget month's entry when one is set
// (first valid), else the first (newest) entry, else empty.
QString IntervalSelectPreset(const QStringList &entries, const QDate &currentFirst);
// "Wprowadź" is enabled only while the trimmed text is not empty.
bool IntervalSelectCanConfirm(const QString &text);
// Confirming the selection: the trimmed text must be one of the entries (letter case ignored),
// else "Nieprawidłowe informacje" and false. True gives the month's first and last day.
bool ConfirmIntervalSelect(const QString &text, const QStringList &entries, QDate *first, QDate *last);
// The current budget month of App() becomes the month of first.
void SetCurrentInterval(const QDate &first);

// The checks of the creation dialog that need no database, in order: the month text must be one
// of the twelve names (letter case ignored); the year a whole number above 1900 and below 2100
// (blanks, letters and an empty field give the year message). Each failure shows its message and
// gives false. True gives the first day of the month.
bool CheckIntervalFields(const QString &yearText, const QString &monthText, QDate *first);

enum class IntervalLookup { Absent, Present, Failed };
// Whether the profile has the month of first (the failure is reported by the caller).
IntervalLookup FindInterval(const QDate &first, QString *error = nullptr, QString *statement = nullptr);

// Inserts the profile's row of the month. False (after "Problem kwerendy") on failure.
bool CreateInterval(const QDate &first);

// The creation dialog's confirmation: the field checks, the month must not exist for the profile
// yet, CreateInterval, then the month's scheduled documents. True when the month was added (the
// dialog closes); *first gets its first day.
bool ConfirmIntervalModify(const QString &yearText, const QString &monthText, QDate *first = nullptr);
