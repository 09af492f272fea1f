#pragma once
// The two pickers of the dialogs' small buttons: PickAmount opens the calculator pop-up over the
// button, PickDate a month calendar at the control. How the pop-ups are run is replaceable: tests
// script them, and the planner's calendar can take the place of the plain one.

#include "common/money.h"

#include <QDate>
#include <QString>
#include <functional>
#include <optional>

class QWidget;
class TfrmCalculateInterface;

struct PickerSeams {
    // Runs the calculator pop-up (already placed and preloaded); returns QDialog::Accepted when it
    // was closed with its close button. Empty: exec().
    std::function<int(TfrmCalculateInterface &calculator)> runCalculator;
    // The calendar pop-up at the control on the date; the chosen date when confirmed. Empty: a
    // month calendar (Enter or a double click chooses, Esc dismisses).
    std::function<std::optional<QDate>(QWidget *anchor, const QDate &date)> pickCalendar;
};
PickerSeams &Pickers();

// Opens the calculator at the button's screen position showing the amount. Confirmed: the shown
// number, when it lies within [minimum, maximum]; a result beyond that range is refused with a
// message ("Nieprawidłowa kwota") and the amount is returned unchanged, as it is when the pop-up is
// not confirmed.
Money PickAmount(QWidget *button, Money amount, Money minimum, Money maximum);
Money PickAmount(QWidget *button, Money amount);

// Parses the text as 'YYYY-MM-DD' and opens the calendar at the control on that date (today when
// the text gives none). Returns the chosen date when confirmed, otherwise the parsed date (invalid
// when the text gave none).
QDate PickDate(QWidget *control, const QString &text);

// The plain calendar pop-up (the default of pickCalendar).
std::optional<QDate> ShowCalendarPopup(QWidget *anchor, const QDate &date);
