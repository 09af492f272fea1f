#pragma once
// Reminder: the list of its window (the restriction items of the profile, a separator, the
// expenses that are due and not fully paid) and the few decisions of its window, without widgets,
// so that the window, kasomir-cli and the tests build the same list.
//
// Every statement runs on App().db() (Reminder's connection is read-only) and is limited to the
// profile given.

#include "common/money.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

// One expense of the profile that is due (dated today or earlier) and not fully paid.
struct OverduePayment {
    int DOCID = -1;       // the document
    int ACCID = -1;       // its account
    int CONID = -1;       // its contact
    QString DPT;          // payment method text
    QString CSN;          // the contact's name
    QDate DDT;            // the document date
    Money DVL;            // value (negative)
    Money DPD;            // paid part (the sign of DVL)
    QString ACR;          // the account's currency, empty for the base currency
    Money due;            // |DVL| - |DPD|
    int days = 0;         // calendar days from DDT to today
};

// The calendar days from the document date to today (0 on the day itself), whatever the time of
// day; negative for a date after today.
int OverdueDays(const QDate &documentDate, const QDate &today);

// "<hr>", the item between the restrictions and the payments.
QString ReminderSeparatorItem();
// The single item when nothing is due, with the link "program-open".
QString ReminderEmptyItem();
// "<:-1:><img src="idx:1"><p align="left"> DPT do CSN dnia DDT</p>..." of one payment.
QString OverduePaymentItem(const OverduePayment &payment);

// The overdue expenses of the profile, in date order. A failing statement shows "Problem
// kwerendy" / "Aplikacja nie może wykonać zapytania do bazy danych." with the error and the
// statement, and gives what was read before (nothing) with *ok false.
QList<OverduePayment> ReadOverduePayments(const QString &profile, const QDate &today = QDate::currentDate(),
                                          bool *ok = nullptr);

// What the window shows, in its order.
struct ReminderList {
    QStringList restrictionItems;   // one per restriction of the profile (Reminder's form)
    QList<OverduePayment> overdue;  // the payments behind the payment items
    bool restrictionsOk = true;
    bool overdueOk = true;
    QStringList items;              // restriction items, "<hr>", payment items or the empty item
};

// ShowRestrictions, the separator and ShowOverduePayments: the monthly restrictions are measured
// over the calendar month that contains today.
ReminderList BuildReminderList(const QString &profile, const QDate &today = QDate::currentDate());

// Whether a link of the list opens Kasomir ("program-open", any letter case).
bool IsProgramOpenAnchor(const QString &href);

// --- Texts ------------------------------------------------------------------------------------

// "Przypominacz Kasomir został już uruchomiony." (a second start), caption "Kasomir".
QString ReminderAlreadyRunningText();
QString ReminderCaption();
// Reminder keeps the Polish number format: amounts with "," (CurrencyToText), set at its start.
void SetReminderNumberFormat();
// The notice of "Zamknij" while autorun is off: "Informacja" / "Po zamknięciu przypomnienia ...".
QString ReminderCloseNoticeTitle();
QString ReminderCloseNoticeText();

// --- Programs ---------------------------------------------------------------------------------

// The two programs of the program folder: ProgramFolder() + "reminder" / "kasomir".
QString ReminderProgramPath();
QString KasomirProgramPath();
// Starts Kasomir with no arguments (an argument list, never a shell). A failed start is not
// reported; the result tells it all the same.
bool StartKasomir();
// Tests put their own start in place (an empty function restores the real one).
void SetKasomirStarterForTests(std::function<bool()> starter);
