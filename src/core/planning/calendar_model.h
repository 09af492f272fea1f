#pragma once
// TVeltaroCalendarModel: what the month calendar control shows and how it moves, without widgets.
// Seven columns, Sunday first; with the day-name row the grid has 7 rows, else 6. Day d sits in
// cell d - offset; the first selectable cell is 1 - offset, the last the month's length - offset.

#include <QDate>
#include <QString>

class TVeltaroCalendarModel
{
public:
    TVeltaroCalendarModel(); // today

    // The weekday of a date, 0 Sunday … 6 Saturday, by the control's own formula.
    static int DayOfWeek(int year, int month, int day);
    // The three numbers form a date: converted to a Julian day number and back they stay the same.
    static bool IsValidDate(int year, int month, int day);
    static int DaysInMonth(int year, int month);

    // Shows the date; false (nothing changes) for an invalid one.
    bool SetDate(int year, int month, int day);
    QDate GetDate() const;
    QString FormatDate(const QString &format) const;
    void NextMonth();
    void PrevMonth();

    bool daysVisible() const { return m_daysVisible; }
    void setDaysVisible(bool visible) { m_daysVisible = visible; }
    int rows() const { return m_daysVisible ? 7 : 6; }
    int cellCount() const { return 7 * rows(); }
    int offset() const;
    int firstCell() const { return 1 - offset(); }
    int lastCell() const { return DaysInMonth(m_year, m_month) - offset(); }
    int selectedCell() const { return m_day - offset(); }
    // The day-name abbreviation ("Nd", "Pn", …) in the first row, the day's number, or nothing.
    QString CellText(int cell) const;

    // Chooses the day of a cell; false when it is the selected one, outside the month or read-only.
    bool ChooseCell(int cell);
    enum class Key { Home, End, Left, Right, Up, Down };
    // The key's step; false when it leads outside the month (nothing changes).
    bool Step(Key key);

    bool readOnly() const { return m_readOnly; }
    void setReadOnly(bool readOnly) { m_readOnly = readOnly; }

private:
    int m_year;
    int m_month;
    int m_day;
    bool m_daysVisible = true;
    bool m_readOnly = false;
};
