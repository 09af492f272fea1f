#include "interval_routines.h"

#include "common/date_routines.h"
#include "common/log_routines.h"
#include "common/message_routines.h"
#include "core/shell/shell_seams.h"
#include "datastore/app_context.h"
#include "datastore/transaction_guard.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

namespace
{

const QString kInvalidTitle = QStringLiteral("Nieprawidłowe informacje");
const QString kQueryProblem = QStringLiteral("Problem kwerendy");
const QString kCreateFailed =
    QStringLiteral("Utworzenie wprowadzonego miesiąca jest niemożliwe. Upewnij się że podany "
                   "miesiąc nie został wcześniej utworzony.");
const QString kSelectIntervals = QStringLiteral("SELECT IDT FROM Intervals WHERE (IWN=?) ORDER BY IDT DESC");
const QString kFindInterval = QStringLiteral("SELECT IWN, IDT FROM Intervals WHERE (IWN=?) AND (IDT=?)");
const QString kInsertInterval = QStringLiteral("INSERT INTO Intervals (IWN, IDT) VALUES (?, ?)");

// The statement with its values, for the failure dialogs (the values are the profile and a date).
QString describedStatement(const QString &statement, const QStringList &values)
{
    return statement + QStringLiteral(" [") + values.join(QStringLiteral(", ")) + u']';
}

} // namespace

QString IntervalEntryText(const QDate &day)
{
    if (!day.isValid())
        return QString();
    return QStringLiteral("%1 %2").arg(day.year()).arg(MonthName(day.month()));
}

QDate IntervalEntryDate(const QString &entry)
{
    bool ok = false;
    const int year = entry.left(4).toInt(&ok);
    if (!ok)
        return QDate();
    const int month = MonthFromName(entry.mid(5).trimmed());
    if (month == 0)
        return QDate();
    return QDate(year, month, 1);
}

QList<QDate> LoadIntervals(bool *ok)
{
    QList<QDate> months;
    QSqlQuery q(App().db());
    q.prepare(kSelectIntervals);
    q.addBindValue(App().profile);
    if (!q.exec()) {
        if (ok)
            *ok = false;
        ShowInfoDialog(
            QStringLiteral("Wystąpił problem dostępu do bazy danych"),
            QStringLiteral("Odczytanie kartoteki miesięcy jest niemożliwe. Upewnij się że baza danych nie "
                           "została zablokowana."),
            q.lastError().text(), describedStatement(kSelectIntervals, {App().profile}));
        return months;
    }
    while (q.next()) {
        const QDate day = SQLToDate(q.value(0).toString());
        if (day.isValid())
            months << QDate(day.year(), day.month(), 1);
    }
    if (ok)
        *ok = true;
    return months;
}

QStringList IntervalEntries(const QList<QDate> &months)
{
    QStringList entries;
    for (const QDate &month : months)
        entries << IntervalEntryText(month);
    return entries;
}

QString IntervalSelectPreset(const QStringList &entries, const QDate &currentFirst)
{
    if (currentFirst.isValid())
        return IntervalEntryText(currentFirst);
    return entries.isEmpty() ? QString() : entries.first();
}

bool IntervalSelectCanConfirm(const QString &text)
{
    return !text.trimmed().isEmpty();
}

bool ConfirmIntervalSelect(const QString &text, const QStringList &entries, QDate *first, QDate *last)
{
    const QString typed = text.trimmed();
    QDate day;
    for (const QString &entry : entries)
        if (!typed.isEmpty() && entry.compare(typed, Qt::CaseInsensitive) == 0) {
            day = IntervalEntryDate(entry);
            break;
        }
    if (!day.isValid()) {
        ShowMessageDialog(
            kInvalidTitle,
            QStringLiteral("Wprowadzony miesiąc jest nieprawidłowy.\n\nWybierz istniejący miesiąc "
                           "racunkowy z listy lub utwórz nowy miesiąc rachunkowy za pomocą przycisku "
                           "Dodaj."),
            mkMessage);
        return false;
    }
    if (first)
        *first = day;
    if (last)
        *last = QDate(day.year(), day.month(), DaysInMonth(day.year(), day.month()));
    return true;
}

void SetCurrentInterval(const QDate &first)
{
    App().intervalFirst = QDate(first.year(), first.month(), 1);
    App().intervalLast = QDate(first.year(), first.month(), DaysInMonth(first.year(), first.month()));
    WriteLog(QStringLiteral("SetCurrentInterval=") + DateToSQL(App().intervalFirst));
}

bool CheckIntervalFields(const QString &yearText, const QString &monthText, QDate *first)
{
    const int month = MonthFromName(monthText.trimmed());
    if (month == 0) {
        ShowMessageDialog(
            kInvalidTitle,
            QStringLiteral("Nieprawidłowa nazwa wybranego miesiąca.\n\nWybierz istniejąca nazwę "
                           "miesiąca z rozwijając listę dostępnych miesięcy rachunkowych lub utwórz nowy "
                           "miesiąc rachunkowy za pomocą przycisku obok listy dostępnych miesięcy."),
            mkMessage);
        return false;
    }
    // A masked field may hold blanks between the digits: that is no year either.
    bool ok = false;
    const QString year = yearText.trimmed();
    int value = 0;
    if (!year.isEmpty() && year.size() <= 4) {
        value = year.toInt(&ok);
        ok = ok && !year.contains(u' ') && !year.startsWith(u'+') && !year.startsWith(u'-');
    }
    if (!ok || value <= kIntervalYearAbove || value >= kIntervalYearBelow) {
        ShowMessageDialog(
            kInvalidTitle,
            QStringLiteral("Wprowadź prawidłowy numer roku budżetowego.\n\nWprowadź pełną liczbę dla "
                           "roku budżetowego. Poprawny rok budżetowy to wartość większa niż 1900 i "
                           "mniejsza niż 2100."),
            mkMessage);
        return false;
    }
    if (first)
        *first = QDate(value, month, 1);
    return true;
}

IntervalLookup FindInterval(const QDate &first, QString *error, QString *statement)
{
    QSqlQuery q(App().db());
    q.prepare(kFindInterval);
    q.addBindValue(App().profile);
    q.addBindValue(DateToSQL(first));
    if (!q.exec()) {
        if (error)
            *error = q.lastError().text();
        if (statement)
            *statement = describedStatement(kFindInterval, {App().profile, DateToSQL(first)});
        return IntervalLookup::Failed;
    }
    return q.next() ? IntervalLookup::Present : IntervalLookup::Absent;
}

bool CreateInterval(const QDate &first)
{
    const QString day = DateToSQL(first);
    WriteLog(QStringLiteral("CreateInterval(") + day + u')');
    QSqlQuery q(App().db());
    q.prepare(kInsertInterval);
    q.addBindValue(App().profile);
    q.addBindValue(day);
    if (!first.isValid() || !q.exec()) {
        ShowInfoDialog(kQueryProblem, kCreateFailed, q.lastError().text(),
                       describedStatement(kInsertInterval, {App().profile, day}));
        return false;
    }
    return true;
}

bool ConfirmIntervalModify(const QString &yearText, const QString &monthText, QDate *first)
{
    QDate day;
    if (!CheckIntervalFields(yearText, monthText, &day))
        return false;
    // The check, the row and the month's scheduled documents are one transaction: a second
    // program creating the same month waits and then finds it; a kill leaves no month without its
    // payments.
    TransactionGuard tx(App().db());
    if (!tx.ok()) {
        ShowInfoDialog(kQueryProblem, tx.message(), tx.details());
        return false;
    }
    QString error;
    QString statement;
    switch (FindInterval(day, &error, &statement)) {
    case IntervalLookup::Present:
        ShowMessageDialog(
            kInvalidTitle,
            QStringLiteral("Wprowadzany miesiąc został już zarejestrowany. Wybierz istniejący miesiąc w "
                           "oknie bieżącego miesiąca."),
            mkMessage);
        return false;
    case IntervalLookup::Failed:
        ShowInfoDialog(kQueryProblem, kCreateFailed, error, statement);
        return false;
    case IntervalLookup::Absent:
        break;
    }
    if (!CreateInterval(day))
        return false;
    // A failed document insert has been reported and the others are kept with the month.
    if (!SeamGenerateScheduledDocuments(day))
        WriteLog(QStringLiteral("ConfirmIntervalModify: CreateScheduleDocuments(") + DateToSQL(day) +
                 QStringLiteral(") failed"));
    if (!tx.commit()) {
        ShowInfoDialog(kQueryProblem, tx.message(), tx.details());
        return false;
    }
    if (first)
        *first = day;
    return true;
}
