#include "schedule_dialog_hooks.h"

#include <QCalendarWidget>
#include <QDialog>
#include <QVBoxLayout>
#include <QWidget>

ScheduleDialogHooks &ScheduleDialogs()
{
    static ScheduleDialogHooks hooks;
    return hooks;
}

std::optional<QDate> SchedulePickDate(QWidget *anchor, const QDate &date)
{
    if (ScheduleDialogs().pickDate)
        return ScheduleDialogs().pickDate(anchor, date);
    QDialog dialog(anchor, Qt::Popup);
    auto *layout = new QVBoxLayout(&dialog);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *calendar = new QCalendarWidget(&dialog);
    calendar->setObjectName(QStringLiteral("calDate"));
    calendar->setSelectedDate(date.isValid() ? date : QDate::currentDate());
    layout->addWidget(calendar);
    QObject::connect(calendar, &QCalendarWidget::activated, &dialog, &QDialog::accept);
    QObject::connect(calendar, &QCalendarWidget::clicked, &dialog, &QDialog::accept);
    if (anchor)
        dialog.move(anchor->mapToGlobal(QPoint(0, anchor->height())));
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return calendar->selectedDate();
}

std::optional<Money> SchedulePickAmount(QWidget *anchor, Money amount)
{
    if (ScheduleDialogs().pickAmount)
        return ScheduleDialogs().pickAmount(anchor, amount);
    return std::nullopt;
}

void SchedulePlaySound(const QString &sound)
{
    if (ScheduleDialogs().playNavigationSound)
        ScheduleDialogs().playNavigationSound(sound);
}
