#pragma once
// The places where the schedule windows open pickers and dialogs of other areas: the calendar and
// calculator pickers, the new-account and new-contact dialogs, and the navigation sound. The areas
// that own them set the hooks once; an empty hook gives the behaviour written beside it.

#include "common/money.h"

#include <QDate>
#include <QString>
#include <functional>
#include <optional>

class QWidget;

struct ScheduleDialogHooks {
    // PickDate: the calendar at the anchor on that date; the chosen date or nothing when cancelled.
    // Empty: a small calendar window of this area.
    std::function<std::optional<QDate>(QWidget *anchor, const QDate &date)> pickDate;
    // PickAmount: the calculator at the button; the result or nothing when cancelled. Empty: the
    // amount stays.
    std::function<std::optional<Money>(QWidget *anchor, Money amount)> pickAmount;
    // The new-account dialog. Empty: nothing opens (the list is reloaded all the same).
    std::function<void(QWidget *parent)> createAccount;
    // The new-contact dialog. Empty: nothing opens (the list is reloaded all the same).
    std::function<void(QWidget *parent)> createContact;
    // PlayNavigationSound. Empty: silent.
    std::function<void(const QString &sound)> playNavigationSound;
};

ScheduleDialogHooks &ScheduleDialogs();

// Through the hooks, with the defaults above.
std::optional<QDate> SchedulePickDate(QWidget *anchor, const QDate &date);
std::optional<Money> SchedulePickAmount(QWidget *anchor, Money amount);
void SchedulePlaySound(const QString &sound);
