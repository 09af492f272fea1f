#include "calendar_model.h"

namespace
{

constexpr int kMonthLength[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

bool isLeap(int year)
{
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

// Algorithm 199 of the Communications of the ACM.
long long toJulian(int year, int month, int day)
{
    long long y = year, m = month;
    if (m > 2) {
        m -= 3;
    } else {
        m += 9;
        --y;
    }
    const long long c = y / 100;
    const long long ya = y - 100 * c;
    return (146097 * c) / 4 + (1461 * ya) / 4 + (153 * m + 2) / 5 + day + 1721119;
}

void fromJulian(long long j, int &year, int &month, int &day)
{
    j -= 1721119;
    long long y = (4 * j - 1) / 146097;
    j = 4 * j - 1 - 146097 * y;
    long long d = j / 4;
    j = (4 * d + 3) / 1461;
    d = 4 * d + 3 - 1461 * j;
    d = (d + 4) / 4;
    long long m = (5 * d - 3) / 153;
    d = 5 * d - 3 - 153 * m;
    d = (d + 5) / 5;
    y = 100 * y + j;
    if (m < 10) {
        m += 3;
    } else {
        m -= 9;
        ++y;
    }
    year = int(y);
    month = int(m);
    day = int(d);
}

} // namespace

TVeltaroCalendarModel::TVeltaroCalendarModel()
{
    const QDate today = QDate::currentDate();
    m_year = today.year();
    m_month = today.month();
    m_day = today.day();
}

int TVeltaroCalendarModel::DayOfWeek(int year, int month, int day)
{
    int m = month - 2;
    int yearCounted = year;
    if (month <= 2) {
        m = month + 10;
        --yearCounted;
    }
    const int c = yearCounted / 100;
    const int y = yearCounted % 100;
    // Floor divisions of non-negative values; the sum may be negative through -2c.
    const int w = (day + (26 * m - 2) / 10 + y + y / 4 + c / 4 - 2 * c) % 7;
    return w < 0 ? w + 7 : w;
}

bool TVeltaroCalendarModel::IsValidDate(int year, int month, int day)
{
    if (month < 1 || month > 12 || day < 1 || day > 31)
        return false;
    int y, m, d;
    fromJulian(toJulian(year, month, day), y, m, d);
    return y == year && m == month && d == day;
}

int TVeltaroCalendarModel::DaysInMonth(int year, int month)
{
    if (month < 1 || month > 12)
        return 0;
    return kMonthLength[month - 1] + (month == 2 && isLeap(year) ? 1 : 0);
}

bool TVeltaroCalendarModel::SetDate(int year, int month, int day)
{
    if (!IsValidDate(year, month, day))
        return false;
    m_year = year;
    m_month = month;
    m_day = day;
    return true;
}

QDate TVeltaroCalendarModel::GetDate() const
{
    return QDate(m_year, m_month, m_day);
}

QString TVeltaroCalendarModel::FormatDate(const QString &format) const
{
    return GetDate().toString(format);
}

void TVeltaroCalendarModel::NextMonth()
{
    if (m_month == 12) {
        m_month = 1;
        ++m_year;
    } else {
        ++m_month;
    }
    m_day = qMin(m_day, DaysInMonth(m_year, m_month));
}

void TVeltaroCalendarModel::PrevMonth()
{
    if (m_month == 1) {
        m_month = 12;
        --m_year;
    } else {
        --m_month;
    }
    m_day = qMin(m_day, DaysInMonth(m_year, m_month));
}

int TVeltaroCalendarModel::offset() const
{
    const int o = 1 - DayOfWeek(m_year, m_month, 1);
    return m_daysVisible ? o - 7 : o;
}

QString TVeltaroCalendarModel::CellText(int cell) const
{
    static const char *const names[] = {"Nd", "Pn", "Wt", "Śr", "Cz", "Pt", "So"};
    if (cell < 0 || cell >= cellCount())
        return QString();
    if (m_daysVisible && cell < 7)
        return QString::fromUtf8(names[cell]);
    const int n = cell + offset();
    return n >= 1 && n <= DaysInMonth(m_year, m_month) ? QString::number(n) : QString();
}

bool TVeltaroCalendarModel::ChooseCell(int cell)
{
    if (m_readOnly || cell == selectedCell() || cell < firstCell() || cell > lastCell())
        return false;
    m_day = cell + offset();
    return true;
}

bool TVeltaroCalendarModel::Step(Key key)
{
    const int length = DaysInMonth(m_year, m_month);
    int day = m_day;
    switch (key) {
    case Key::Home:
        day = 1;
        break;
    case Key::End:
        day = length;
        break;
    case Key::Left:
        day = m_day - 1;
        break;
    case Key::Right:
        day = m_day + 1;
        break;
    case Key::Up:
        day = m_day - 7;
        break;
    case Key::Down:
        day = m_day + 7;
        break;
    }
    if (day < 1 || day > length || day == m_day)
        return false;
    return ChooseCell(day - offset());
}
