#include "common/date_routines.h"

#include "qstring_printer.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace
{
QString u8(const char *s)
{
    return QString::fromUtf8(s);
}
} // namespace

TEST(DateRoutines, SQLForm)
{
    EXPECT_EQ(DateToSQL(QDate(2008, 3, 5)), u8("2008-03-05"));
    EXPECT_EQ(DateToSQL(QDate(987, 12, 31)), u8("0987-12-31"));
    EXPECT_EQ(DateToSQL(QDate()), QString());
    EXPECT_EQ(SQLToDate(u8("2008-03-05")), QDate(2008, 3, 5));
    EXPECT_EQ(SQLToDate(DateToSQL(QDate(2024, 2, 29))), QDate(2024, 2, 29));
    EXPECT_EQ(SQLToDate(u8("2008-03-05 12:30:00")), QDate(2008, 3, 5));
    for (const char *bad : {"2008-02-30", "2009-02-29", "2008-13-01", "2008-00-10", "20a8-03-05", "2008-03-5",
                            "2008-03", "", "+008-03-05", "2008- 3-05"})
        EXPECT_FALSE(SQLToDate(u8(bad)).isValid()) << bad;
}

TEST(DateRoutines, DMYAndCompact)
{
    EXPECT_EQ(DMYToDate(u8("05.03.2008")), QDate(2008, 3, 5));
    EXPECT_EQ(DMYToDate(u8("05-03-2008")), QDate(2008, 3, 5));
    EXPECT_EQ(DMYToDate(u8("29/02/2008")), QDate(2008, 2, 29));
    for (const char *bad : {"29.02.2009", "5.3.2008", "05.03.08", "aa.bb.cccc", ""})
        EXPECT_FALSE(DMYToDate(u8(bad)).isValid()) << bad;
    EXPECT_EQ(CompactToDate(u8("20080305")), QDate(2008, 3, 5));
    for (const char *bad : {"20080230", "2008035", "2008-03-05", "abcdefgh", ""})
        EXPECT_FALSE(CompactToDate(u8(bad)).isValid()) << bad;
}

TEST(DateRoutines, StringToDateByFormat)
{
    EXPECT_EQ(StringToDate(u8("2008-03-05"), u8("yyyy-mm-dd")), QDate(2008, 3, 5));
    EXPECT_EQ(StringToDate(u8("05/03/2008"), u8("DD/MM/YYYY")), QDate(2008, 3, 5));
    EXPECT_EQ(StringToDate(u8("20080305"), u8("YYYYMMDD")), QDate(2008, 3, 5));
    EXPECT_EQ(StringToDate(u8("x 03.05.2008"), u8("? MM.DD.YYYY")), QDate(2008, 3, 5));
}

TEST(DateRoutines, StringToDateFailures)
{
    struct Case {
        const char *text, *format, *message;
    };
    const Case cases[] = {
        {"2008-03-05", "YYYY-MM",
         "StringToDate strFormat parameter must contain all: YYYY, MM, DD formatting components"},
        {"2008-03-05", "",
         "StringToDate strFormat parameter must contain all: YYYY, MM, DD formatting components"},
        {"20x8-03-05", "YYYY-MM-DD", "Could not decode year component using input string: 20x8"},
        {"2008-a3-05", "YYYY-MM-DD", "Could not decode month component using input string: a3"},
        {"2008-03-", "YYYY-MM-DD", "Could not decode day component using input string: "},
        {"2008-02-30", "YYYY-MM-DD", "Could encode date using variables: 2008,2,30"},
        {"2008-13-01", "YYYY-MM-DD", "Could encode date using variables: 2008,13,1"},
        {"0000-01-01", "YYYY-MM-DD", "Could encode date using variables: 0,1,1"},
    };
    for (const auto &c : cases) {
        try {
            StringToDate(u8(c.text), u8(c.format));
            ADD_FAILURE() << "no exception for " << c.text;
        } catch (const std::runtime_error &e) {
            EXPECT_EQ(std::string(e.what()), std::string(c.message)) << c.text;
        }
    }
}

TEST(DateRoutines, MonthAndWeekdayNames)
{
    EXPECT_EQ(MonthFromName(u8("październik")), 10);
    EXPECT_EQ(MonthFromName(u8("Październik")), 10);
    EXPECT_EQ(MonthFromName(u8("PAŹDZIERNIK")), 10);
    EXPECT_EQ(MonthFromName(u8("MARZEC")), 3);
    EXPECT_EQ(MonthFromName(u8("pazdziernik")), 0);
    EXPECT_EQ(MonthFromName(u8("marzec ")), 0);
    EXPECT_EQ(MonthFromName(QString()), 0);
    const char *names[] = {"Styczeń", "Luty",     "Marzec",   "Kwiecień",    "Maj",      "Czerwiec",
                           "Lipiec",  "Sierpień", "Wrzesień", "Październik", "Listopad", "Grudzień"};
    for (int m = 1; m <= 12; ++m) {
        EXPECT_EQ(MonthName(m), u8(names[m - 1]));
        EXPECT_EQ(MonthNameLower(m), u8(names[m - 1]).toLower());
        EXPECT_EQ(MonthFromName(MonthName(m)), m);
    }
    EXPECT_EQ(MonthName(0), QString());
    EXPECT_EQ(MonthName(13), QString());
    // 2 March 2008 was a Sunday.
    const char *days[] = {"niedziela", "poniedziałek", "wtorek", "środa", "czwartek", "piątek", "sobota"};
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(WeekdayName(QDate(2008, 3, 2).addDays(i)), u8(days[i]));
}

TEST(DateRoutines, RelativeDayName)
{
    const QDate today(2008, 3, 5); // a Wednesday
    EXPECT_EQ(RelativeDayName(today, today), u8("dzisiaj"));
    EXPECT_EQ(RelativeDayName(today.addDays(-1), today), u8("wczoraj"));
    EXPECT_EQ(RelativeDayName(today.addDays(-2), today), u8("przedwczoraj"));
    EXPECT_EQ(RelativeDayName(today.addDays(-3), today), u8("niedziela"));
    EXPECT_EQ(RelativeDayName(today.addDays(1), today), u8("czwartek"));
    EXPECT_EQ(RelativeDayName(today.addDays(-7), today), u8("środa"));
    EXPECT_EQ(RelativeDayName(QDate::currentDate()), u8("dzisiaj"));
}

TEST(DateRoutines, StampAndDateOnly)
{
    EXPECT_EQ(DateOnly(QDateTime(QDate(2008, 3, 5), QTime(23, 59, 59))), QDate(2008, 3, 5));
    EXPECT_FALSE(DateOnly(QDateTime()).isValid());
    EXPECT_EQ(DateToStamp(QDateTime(QDate(2008, 3, 5), QTime(7, 8, 9))), u8("20080305070809"));
}

TEST(DateRoutines, AddDaysAndMonths)
{
    struct Case {
        int n;
        QDate from, days, months;
    };
    const Case cases[] = {
        {1, QDate(2009, 1, 31), QDate(2009, 2, 1), QDate(2009, 2, 28)},
        {-1, QDate(2008, 3, 1), QDate(2008, 2, 29), QDate(2008, 2, 1)},
        {-1, QDate(2009, 1, 1), QDate(2008, 12, 31), QDate(2008, 12, 1)},
        {1, QDate(2008, 12, 31), QDate(2009, 1, 1), QDate(2009, 1, 31)},
        {0, QDate(2008, 5, 5), QDate(2008, 5, 5), QDate(2008, 5, 5)},
        {-1, QDate(2008, 3, 31), QDate(2008, 3, 30), QDate(2008, 2, 29)},
        {1, QDate(2008, 1, 31), QDate(2008, 2, 1), QDate(2008, 2, 29)},
        {13, QDate(2008, 1, 31), QDate(2008, 2, 13), QDate(2009, 2, 28)},
        {-14, QDate(2009, 3, 31), QDate(2009, 3, 17), QDate(2008, 1, 31)},
        {366, QDate(2008, 1, 1), QDate(2009, 1, 1), QDate(2038, 7, 1)},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(AddDays(c.n, c.from), c.days) << c.n << " " << c.from.toString().toStdString();
        EXPECT_EQ(AddMonths(c.n, c.from), c.months) << c.n << " " << c.from.toString().toStdString();
    }
    EXPECT_EQ(AddYear(QDate(2008, 2, 29)), QDate(2009, 2, 28));
    EXPECT_EQ(AddYear(QDate(2007, 3, 31)), QDate(2008, 3, 31));
    EXPECT_FALSE(AddDays(1, QDate()).isValid());
    EXPECT_FALSE(AddMonths(1, QDate()).isValid());
}

TEST(DateRoutines, MonthsAndYears)
{
    EXPECT_TRUE(IsLeapYear(2008));
    EXPECT_TRUE(IsLeapYear(2000));
    EXPECT_FALSE(IsLeapYear(1900));
    EXPECT_FALSE(IsLeapYear(2009));
    const int days2009[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    for (int m = 1; m <= 12; ++m)
        EXPECT_EQ(DaysInMonth(2009, m), days2009[m - 1]) << m;
    EXPECT_EQ(DaysInMonth(2008, 2), 29);
    EXPECT_EQ(DaysInMonth(1900, 2), 28);
    EXPECT_EQ(DaysInMonth(2008, 0), 0);
    EXPECT_EQ(DaysInMonth(2008, 13), 0);
    EXPECT_EQ(DaysInMonthOf(QDate(2000, 2, 10)), 29);
    EXPECT_EQ(DaysInMonthOf(QDate()), 0);
    EXPECT_EQ(FirstDayOfMonth(QDate(2008, 2, 17)), QDate(2008, 2, 1));
    EXPECT_EQ(LastDayOfMonth(QDate(2008, 2, 17)), QDate(2008, 2, 29));
    EXPECT_EQ(LastDayOfMonth(QDate(2009, 12, 1)), QDate(2009, 12, 31));
    EXPECT_FALSE(FirstDayOfMonth(QDate()).isValid());
    EXPECT_FALSE(LastDayOfMonth(QDate()).isValid());
    EXPECT_EQ(YearOf(QDate(2008, 3, 5)), 2008);
    EXPECT_EQ(DaysBetween(QDate(2008, 2, 1), QDate(2008, 3, 1)), 29);
    EXPECT_EQ(DaysBetween(QDate(2008, 3, 1), QDate(2008, 2, 1)), -29);
    EXPECT_EQ(DaysBetween(QDate(2008, 3, 1), QDate(2008, 3, 1)), 0);
    EXPECT_EQ(DaysBetween(QDate(), QDate(2008, 3, 1)), 0);
}

TEST(DateRoutines, WeekTakesTheWeekdayFromToday)
{
    const QDate wednesday(2008, 3, 5);
    EXPECT_EQ(WeekStart(wednesday, wednesday), QDate(2008, 3, 3));
    EXPECT_EQ(WeekEnd(wednesday, wednesday), QDate(2008, 3, 9));
    const QDate monday(2008, 3, 3), sunday(2008, 3, 9);
    EXPECT_EQ(WeekStart(monday, monday), monday);
    EXPECT_EQ(WeekEnd(monday, monday), sunday);
    EXPECT_EQ(WeekStart(sunday, sunday), monday);
    EXPECT_EQ(WeekEnd(sunday, sunday), sunday);
    // The weekday of "today" (a Wednesday) is used, not that of the argument (a Sunday).
    EXPECT_EQ(WeekStart(sunday, wednesday), QDate(2008, 3, 7));
    EXPECT_EQ(WeekEnd(sunday, wednesday), QDate(2008, 3, 13));
    EXPECT_EQ(WeekStart(QDate::currentDate()).dayOfWeek(), 1);
    EXPECT_EQ(WeekEnd(QDate::currentDate()).dayOfWeek(), 7);
}
