#include "pickers.h"

#include "calculate_interface.h"

#include "common/date_routines.h"
#include "common/message_routines.h"
#include "core/credit/calculator.h"

#include <QCalendarWidget>
#include <QDialog>
#include <QDialogButtonBox>
#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>
#include <QWidget>

namespace {

// Keeps a pop-up of that size on the screen of the point.
QPoint onScreen(const QPoint &at, const QSize &size)
{
    QScreen *screen = QGuiApplication::screenAt(at);
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen)
        return at;
    const QRect area = screen->availableGeometry();
    QPoint p = at;
    if (p.x() + size.width() > area.right())
        p.setX(area.right() - size.width());
    if (p.y() + size.height() > area.bottom())
        p.setY(area.bottom() - size.height());
    p.setX(qMax(p.x(), area.left()));
    p.setY(qMax(p.y(), area.top()));
    return p;
}

QPoint anchorPoint(QWidget *anchor)
{
    return anchor ? anchor->mapToGlobal(QPoint(0, 0)) : QPoint(100, 100);
}

} // namespace

PickerSeams &Pickers()
{
    static PickerSeams seams;
    return seams;
}

Money PickAmount(QWidget *button, Money amount, Money minimum, Money maximum)
{
    TfrmCalculateInterface calculator(button ? button->window() : nullptr);
    calculator.setDisplay(TCalculator::GeneralFormat(amount.toDouble()));
    calculator.adjustSize();
    calculator.move(onScreen(anchorPoint(button), calculator.sizeHint()));
    const int result = Pickers().runCalculator ? Pickers().runCalculator(calculator) : calculator.exec();
    if (result != QDialog::Accepted)
        return amount;
    const std::optional<Money> picked = CalculatorAmount(calculator.display(), minimum, maximum);
    if (!picked) {
        ShowMessageDialog(QStringLiteral("Nieprawidłowa kwota"),
                          QStringLiteral("Wynik obliczeń (%1) wykracza poza dopuszczalny zakres kwot.\n\nPole "
                                         "zachowuje poprzednią kwotę.")
                              .arg(calculator.display()),
                          mkMessage);
        return amount;
    }
    return *picked;
}

Money PickAmount(QWidget *button, Money amount)
{
    return PickAmount(button, amount, MinimumAmount(), MaximumAmount());
}

std::optional<QDate> ShowCalendarPopup(QWidget *anchor, const QDate &date)
{
    QDialog popup(anchor ? anchor->window() : nullptr, Qt::Dialog | Qt::FramelessWindowHint);
    popup.setObjectName(QStringLiteral("frmCalendar"));
    popup.setWindowTitle(QStringLiteral("Kalendarz"));
    auto *layout = new QVBoxLayout(&popup);
    layout->setContentsMargins(4, 4, 4, 4);
    auto *calendar = new QCalendarWidget(&popup);
    calendar->setObjectName(QStringLiteral("calDate"));
    calendar->setLocale(QLocale(QLocale::Polish, QLocale::Poland));
    calendar->setFirstDayOfWeek(Qt::Monday);
    calendar->setGridVisible(true);
    calendar->setSelectedDate(date);
    layout->addWidget(calendar);
    auto *buttons = new QDialogButtonBox(&popup);
    QPushButton *confirm = buttons->addButton(QStringLiteral("Wybierz"), QDialogButtonBox::AcceptRole);
    confirm->setObjectName(QStringLiteral("btnConfirm"));
    QPushButton *cancel = buttons->addButton(QStringLiteral("Anuluj"), QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("btnCancel"));
    layout->addWidget(buttons);
    QObject::connect(confirm, &QPushButton::clicked, &popup, &QDialog::accept);
    QObject::connect(cancel, &QPushButton::clicked, &popup, &QDialog::reject);
    // Enter or a double click on a day chooses it.
    QObject::connect(calendar, &QCalendarWidget::activated, &popup, &QDialog::accept);
    popup.adjustSize();
    popup.move(onScreen(anchorPoint(anchor), popup.sizeHint()));
    calendar->setFocus();
    if (popup.exec() != QDialog::Accepted)
        return std::nullopt;
    return calendar->selectedDate();
}

QDate PickDate(QWidget *control, const QString &text)
{
    const QDate parsed = SQLToDate(text);
    const QDate shown = parsed.isValid() ? parsed : QDate::currentDate();
    const std::optional<QDate> chosen =
        Pickers().pickCalendar ? Pickers().pickCalendar(control, shown) : ShowCalendarPopup(control, shown);
    return chosen && chosen->isValid() ? *chosen : parsed;
}
