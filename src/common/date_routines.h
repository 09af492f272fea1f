#pragma once
// Date routines. Dates are QDate; an invalid QDate stands for the failure values (-1 or 0).

#include <QDate>
#include <QDateTime>
#include <QString>

QString DateToSQL(const QDate &date);        // 2008-03-05
QDate SQLToDate(const QString &text);        // YYYY-MM-DD by position; invalid on failure
QDate DMYToDate(const QString &text);        // DD?MM?YYYY by position
QDate CompactToDate(const QString &text);    // YYYYMMDD
// Positions of YYYY, MM, DD in the upper-cased format. Throws std::runtime_error with the
// described messages on failure.
QDate StringToDate(const QString &text, const QString &format);
int MonthFromName(const QString &name);      // 1..12, 0 otherwise
QString MonthName(int month);                // "Styczeń".."Grudzień", empty otherwise
QString MonthNameLower(int month);           // "styczeń".."grudzień"
QString WeekdayName(const QDate &date);      // "niedziela".."sobota"
QString RelativeDayName(const QDate &date, const QDate &today = QDate::currentDate());
QString DateToStamp(const QDateTime &moment); // yyyymmddhhnnss
QDate AddDays(int n, const QDate &date);
QDate AddMonths(int n, const QDate &date);
QDate AddYear(const QDate &date);
int DaysBetween(const QDate &a, const QDate &b); // whole days from a to b
int DaysInMonth(int year, int month);
int DaysInMonthOf(const QDate &date);
bool IsLeapYear(int year);
QDate FirstDayOfMonth(const QDate &date);
QDate LastDayOfMonth(const QDate &date);
// This week's Monday / Sunday: the weekday is taken from today, not from the argument.
QDate WeekStart(const QDate &date, const QDate &today = QDate::currentDate());
QDate WeekEnd(const QDate &date, const QDate &today = QDate::currentDate());
int YearOf(const QDate &date);
// The day of a moment without its time; invalid when the moment is.
QDate DateOnly(const QDateTime &moment);
