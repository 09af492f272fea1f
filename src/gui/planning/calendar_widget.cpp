#include "calendar_widget.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QPainter>
#include <QPushButton>
#include <QStyleOptionFocusRect>
#include <QToolButton>
#include <QVBoxLayout>

TVeltaroCalendar::TVeltaroCalendar(QWidget *parent) : QWidget(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    resize(150, 100);
    setAutoFillBackground(true);
    DaysFont = font();
    DaysColor = palette().color(QPalette::Button);
    FocusColor = palette().color(QPalette::Highlight);
    PassiveColor = palette().color(QPalette::Highlight);
}

bool TVeltaroCalendar::SetDate(int year, int month, int day)
{
    if (!m_model.SetDate(year, month, day))
        return false;
    update();
    emit OnChange();
    return true;
}

void TVeltaroCalendar::NextMonth()
{
    m_model.NextMonth();
    update();
    emit OnChange();
}

void TVeltaroCalendar::PrevMonth()
{
    m_model.PrevMonth();
    update();
    emit OnChange();
}

void TVeltaroCalendar::SetBorderWidth(int width)
{
    if (width < 0 || width > 5)
        return;
    m_borderWidth = width;
    update();
}

void TVeltaroCalendar::SetDaysVisible(bool visible)
{
    m_model.setDaysVisible(visible);
    update();
}

QRect TVeltaroCalendar::CellRect(int cell) const
{
    const int w = width() / 7;
    const int h = height() / m_model.rows();
    return QRect((cell % 7) * w, (cell / 7) * h, w, h);
}

int TVeltaroCalendar::CellAt(const QPoint &point) const
{
    const int w = qMax(1, width() / 7);
    const int h = qMax(1, height() / m_model.rows());
    const int x = qBound(0, point.x(), 7 * w - 1);
    const int y = qBound(0, point.y(), m_model.rows() * h - 1);
    return (y / h) * 7 + x / w;
}

void TVeltaroCalendar::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const int selected = m_model.selectedCell();
    for (int cell = 0; cell < m_model.cellCount(); ++cell) {
        QRect r = CellRect(cell);
        const bool dayName = m_model.daysVisible() && cell < 7;
        if (Style == csNone) {
            // Neighbours share one grid line.
            if (cell % 7 != 6)
                r.setRight(r.right() + 1);
            if (cell / 7 != m_model.rows() - 1)
                r.setBottom(r.bottom() + 1);
        }
        QColor fill = palette().color(QPalette::Window);
        if (cell == selected)
            fill = hasFocus() ? FocusColor : PassiveColor;
        else if (dayName)
            fill = DaysColor;
        p.fillRect(r, fill);
        if (Style == csNone) {
            p.setPen(QPen(GridColor, m_borderWidth));
            p.drawRect(r.adjusted(0, 0, -1, -1));
        } else if (m_borderWidth > 0) {
            const QColor light = palette().color(QPalette::Light), dark = palette().color(QPalette::Dark);
            const QColor topLeft = Style == csRaised ? light : dark;
            const QColor bottomRight = Style == csRaised ? dark : light;
            for (int i = 0; i < m_borderWidth; ++i) {
                const QRect b = r.adjusted(i, i, -1 - i, -1 - i);
                p.setPen(topLeft);
                p.drawLine(b.topLeft(), b.topRight());
                p.drawLine(b.topLeft(), b.bottomLeft());
                p.setPen(bottomRight);
                p.drawLine(b.bottomLeft(), b.bottomRight());
                p.drawLine(b.topRight(), b.bottomRight());
            }
        }
        p.setFont(dayName ? DaysFont : font());
        p.setPen(cell == selected ? palette().color(QPalette::HighlightedText)
                                  : palette().color(QPalette::WindowText));
        p.drawText(r, Qt::AlignCenter | Qt::TextSingleLine, m_model.CellText(cell));
        if (cell == selected && hasFocus()) {
            QStyleOptionFocusRect option;
            option.initFrom(this);
            option.rect = r.adjusted(2, 2, -2, -2);
            style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &p, this);
        }
    }
}

void TVeltaroCalendar::choose(int cell)
{
    if (m_model.ChooseCell(cell)) {
        update();
        emit OnChange();
    }
}

void TVeltaroCalendar::mousePressEvent(QMouseEvent *event)
{
    setFocus(Qt::MouseFocusReason);
    if (event->button() == Qt::LeftButton) {
        m_mouseDown = true;
        choose(CellAt(event->position().toPoint()));
    }
}

void TVeltaroCalendar::mouseMoveEvent(QMouseEvent *event)
{
    if (m_mouseDown)
        choose(CellAt(event->position().toPoint()));
}

void TVeltaroCalendar::mouseReleaseEvent(QMouseEvent *event)
{
    const bool wasDown = m_mouseDown;
    m_mouseDown = false;
    if (wasDown && event->button() == Qt::LeftButton)
        emit clicked();
}

void TVeltaroCalendar::keyPressEvent(QKeyEvent *event)
{
    using Key = TVeltaroCalendarModel::Key;
    std::optional<Key> key;
    switch (event->key()) {
    case Qt::Key_Home:
        key = Key::Home;
        break;
    case Qt::Key_End:
        key = Key::End;
        break;
    case Qt::Key_Left:
        key = Key::Left;
        break;
    case Qt::Key_Right:
        key = Key::Right;
        break;
    case Qt::Key_Up:
        key = Key::Up;
        break;
    case Qt::Key_Down:
        key = Key::Down;
        break;
    default:
        QWidget::keyPressEvent(event);
        return;
    }
    if (m_model.Step(*key)) {
        update();
        emit OnChange();
    }
}

void TVeltaroCalendar::focusInEvent(QFocusEvent *event)
{
    QWidget::focusInEvent(event);
    update();
}

void TVeltaroCalendar::focusOutEvent(QFocusEvent *event)
{
    QWidget::focusOutEvent(event);
    update();
}

TfrmCalendarInterface::TfrmCalendarInterface(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("TfrmCalendarInterface"));
    setWindowTitle(QStringLiteral("Kalendarz"));
    setFixedSize(155, 182);
    auto *btnClose = new QToolButton(this);
    btnClose->setObjectName(QStringLiteral("btnClose"));
    btnClose->setText(QStringLiteral("×"));
    btnClose->setToolTip(QStringLiteral("Zamknij"));
    btnClose->setAutoRaise(true);
    btnClose->setGeometry(155 - 20, 1, 18, 18);
    connect(btnClose, &QToolButton::clicked, this, &QDialog::reject);

    m_calendar = new TVeltaroCalendar(this);
    m_calendar->setObjectName(QStringLiteral("calDate"));
    m_calendar->setGeometry(8, 28, 140, 126);
    m_calendar->Style = TVeltaroCalendar::csNone;
    m_calendar->GridColor = QColor(148, 148, 148);
    QFont days = m_calendar->font();
    days.setPointSize(7);
    m_calendar->DaysFont = days;
    m_calendar->DaysColor = QColor(224, 224, 224);
    m_calendar->FocusColor = QColor(224, 224, 224);
    QPalette pal = m_calendar->palette();
    pal.setColor(QPalette::Window, Qt::white);
    m_calendar->setPalette(pal);
    connect(m_calendar, &TVeltaroCalendar::OnChange, this, &TfrmCalendarInterface::showValue);
    // Any click on the calendar chooses.
    connect(m_calendar, &TVeltaroCalendar::clicked, this, &QDialog::accept);

    auto *btnPrev = new QToolButton(this);
    btnPrev->setObjectName(QStringLiteral("btnPrevMonth"));
    btnPrev->setText(QStringLiteral("‹"));
    btnPrev->setToolTip(QStringLiteral("Poprzedni miesiąc"));
    btnPrev->setGeometry(8, 158, 18, 18);
    connect(btnPrev, &QToolButton::clicked, m_calendar, &TVeltaroCalendar::PrevMonth);
    auto *btnNext = new QToolButton(this);
    btnNext->setObjectName(QStringLiteral("btnNextMonth"));
    btnNext->setText(QStringLiteral("›"));
    btnNext->setToolTip(QStringLiteral("Następny miesiąc"));
    btnNext->setGeometry(130, 158, 18, 18);
    connect(btnNext, &QToolButton::clicked, m_calendar, &TVeltaroCalendar::NextMonth);
    m_lblValue = new QLabel(this);
    m_lblValue->setObjectName(QStringLiteral("lblValue"));
    m_lblValue->setAlignment(Qt::AlignCenter);
    m_lblValue->setGeometry(28, 158, 100, 18);
    showValue();
}

void TfrmCalendarInterface::showValue()
{
    m_lblValue->setText(
        QLocale(QLocale::Polish, QLocale::Poland).toString(m_calendar->GetDate(), QLocale::LongFormat));
}

void TfrmCalendarInterface::paintEvent(QPaintEvent *event)
{
    QDialog::paintEvent(event);
    QPainter p(this);
    p.setPen(palette().color(QPalette::Dark));
    p.drawRect(rect().adjusted(0, 0, -1, -1));
    p.drawLine(0, 20, width(), 20);
}

void TfrmCalendarInterface::mousePressEvent(QMouseEvent *event)
{
    m_dragOffset = event->globalPosition().toPoint() - frameGeometry().topLeft();
}

void TfrmCalendarInterface::mouseMoveEvent(QMouseEvent *event)
{
    // The window's own surface moves it, as a caption would.
    if (event->buttons() & Qt::LeftButton)
        move(event->globalPosition().toPoint() - m_dragOffset);
}

std::optional<QDate> ShowVeltaroCalendar(QWidget *anchor, const QDate &date)
{
    TfrmCalendarInterface popup(anchor ? anchor->window() : nullptr);
    popup.calendar()->SetDate(date.year(), date.month(), date.day());
    if (anchor)
        popup.move(anchor->mapToGlobal(QPoint(0, 0)));
    popup.calendar()->setFocus();
    if (popup.exec() != QDialog::Accepted)
        return std::nullopt;
    return popup.calendar()->GetDate();
}
