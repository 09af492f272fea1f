#include "date_routines.h"

#include <stdexcept>

namespace
{

constexpr int kDaysPerMonth[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

const char16_t *const kMonthNames[12] = {u"Styczeń",  u"Luty",        u"Marzec",   u"Kwiecień",
                                         u"Maj",      u"Czerwiec",    u"Lipiec",   u"Sierpień",
                                         u"Wrzesień", u"Październik", u"Listopad", u"Grudzień"};

const char16_t *const kMonthNamesLower[12] = {u"styczeń",  u"luty",        u"marzec",   u"kwiecień",
                                              u"maj",      u"czerwiec",    u"lipiec",   u"sierpień",
                                              u"wrzesień", u"październik", u"listopad", u"grudzień"};

// By Qt's day of week, Monday 1 to Sunday 7.
const char16_t *const kWeekdayNames[7] = {u"poniedziałek", u"wtorek", u"środa",    u"czwartek",
                                          u"piątek",       u"sobota", u"niedziela"};

// A run of ASCII digits read as a number; false for anything else (signs and blanks included).
bool readNumber(const QString &text, qsizetype from, qsizetype count, int &value)
{
    if (from < 0 || count <= 0 || from + count > text.size())
        return false;
    int v = 0;
    for (qsizetype i = from; i < from + count; ++i) {
        const QChar c = text[i];
        if (c < u'0' || c > u'9')
            return false;
        v = v * 10 + (c.unicode() - '0');
    }
    value = v;
    return true;
}

QDate dateAt(const QString &text, qsizetype yearAt, qsizetype monthAt, qsizetype dayAt)
{
    int y = 0, m = 0, d = 0;
    if (!readNumber(text, yearAt, 4, y) || !readNumber(text, monthAt, 2, m) || !readNumber(text, dayAt, 2, d))
        return QDate();
    return QDate(y, m, d); // invalid when impossible
}

// A component of StringToDate as the integer conversion reads it: surrounding blanks allowed, an
// optional sign, digits.
bool readComponent(const QString &text, int &value)
{
    bool ok = false;
    value = text.trimmed().toInt(&ok);
    return ok && !text.trimmed().isEmpty();
}

} // namespace

QString DateToSQL(const QDate &date)
{
    if (!date.isValid())
        return QString();
    return QString::asprintf("%.4d-%.2d-%.2d", date.year(), date.month(), date.day());
}

QDate SQLToDate(const QString &text)
{
    return dateAt(text, 0, 5, 8);
}

QDate DMYToDate(const QString &text)
{
    return dateAt(text, 6, 3, 0);
}

QDate CompactToDate(const QString &text)
{
    return dateAt(text, 0, 4, 6);
}

QDate StringToDate(const QString &text, const QString &format)
{
    const QString f = format.toUpper();
    const qsizetype yp = f.indexOf(QLatin1String("YYYY"));
    const qsizetype mp = f.indexOf(QLatin1String("MM"));
    const qsizetype dp = f.indexOf(QLatin1String("DD"));
    if (yp < 0 || mp < 0 || dp < 0)
        throw std::runtime_error(
            "StringToDate strFormat parameter must contain all: YYYY, MM, DD formatting components");
    const QString ys = text.mid(yp, 4);
    const QString ms = text.mid(mp, 2);
    const QString ds = text.mid(dp, 2);
    int y = 0, m = 0, d = 0;
    if (!readComponent(ys, y))
        throw std::runtime_error(
            QString(QStringLiteral("Could not decode year component using input string: ") + ys)
                .toStdString());
    if (!readComponent(ms, m))
        throw std::runtime_error(
            QString(QStringLiteral("Could not decode month component using input string: ") + ms)
                .toStdString());
    if (!readComponent(ds, d))
        throw std::runtime_error(
            QString(QStringLiteral("Could not decode day component using input string: ") + ds)
                .toStdString());
    const QDate date(y, m, d);
    if (!date.isValid() || y < 1 || y > 9999)
        throw std::runtime_error(
            QStringLiteral("Could encode date using variables: %1,%2,%3").arg(y).arg(m).arg(d).toStdString());
    return date;
}

int MonthFromName(const QString &name)
{
    for (int i = 0; i < 12; ++i)
        if (name.compare(QString::fromUtf16(kMonthNamesLower[i]), Qt::CaseInsensitive) == 0)
            return i + 1;
    return 0;
}

QString MonthName(int month)
{
    if (month < 1 || month > 12)
        return QString();
    return QString::fromUtf16(kMonthNames[month - 1]);
}

QString MonthNameLower(int month)
{
    if (month < 1 || month > 12)
        return QString();
    return QString::fromUtf16(kMonthNamesLower[month - 1]);
}

QString WeekdayName(const QDate &date)
{
    if (!date.isValid())
        return QString();
    return QString::fromUtf16(kWeekdayNames[date.dayOfWeek() - 1]);
}

QString RelativeDayName(const QDate &date, const QDate &today)
{
    if (!date.isValid())
        return QString();
    const qint64 back = date.daysTo(today);
    if (back == 0)
        return QStringLiteral("dzisiaj");
    if (back == 1)
        return QStringLiteral("wczoraj");
    if (back == 2)
        return QStringLiteral("przedwczoraj");
    return WeekdayName(date);
}

QString DateToStamp(const QDateTime &moment)
{
    const QDate d = moment.date();
    const QTime t = moment.time();
    return QString::asprintf("%.4d%.2d%.2d%.2d%.2d%.2d", d.year(), d.month(), d.day(), t.hour(), t.minute(),
                             t.second());
}

QDate AddDays(int n, const QDate &date)
{
    return date.addDays(n);
}

QDate AddMonths(int n, const QDate &date)
{
    // QDate::addMonths lowers the day to the last day of the target month, as wanted.
    return date.addMonths(n);
}

QDate AddYear(const QDate &date)
{
    return AddMonths(12, date);
}

int DaysBetween(const QDate &a, const QDate &b)
{
    if (!a.isValid() || !b.isValid())
        return 0;
    return int(a.daysTo(b));
}

bool IsLeapYear(int year)
{
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int DaysInMonth(int year, int month)
{
    if (month < 1 || month > 12)
        return 0;
    return kDaysPerMonth[month - 1] + (month == 2 && IsLeapYear(year) ? 1 : 0);
}

int DaysInMonthOf(const QDate &date)
{
    if (!date.isValid())
        return 0;
    return DaysInMonth(date.year(), date.month());
}

QDate FirstDayOfMonth(const QDate &date)
{
    if (!date.isValid())
        return QDate();
    return QDate(date.year(), date.month(), 1);
}

QDate LastDayOfMonth(const QDate &date)
{
    if (!date.isValid())
        return QDate();
    return QDate(date.year(), date.month(), DaysInMonthOf(date));
}

QDate WeekStart(const QDate &date, const QDate &today)
{
    if (!date.isValid() || !today.isValid())
        return QDate();
    return date.addDays(-(today.dayOfWeek() - 1));
}

QDate WeekEnd(const QDate &date, const QDate &today)
{
    if (!date.isValid() || !today.isValid())
        return QDate();
    return date.addDays(7 - today.dayOfWeek());
}

int YearOf(const QDate &date)
{
    return date.isValid() ? date.year() : 0;
}

QDate DateOnly(const QDateTime &moment)
{
    return moment.isValid() ? moment.date() : QDate();
}
