#pragma once
// TDateButton: the flat date button of the browse windows. It shows its date as YYYY-MM-DD, opens
// the calendar (PickDate, so the planner's calendar serves it too) when clicked, and tells a new
// date through dateChanged.

#include <QDate>
#include <QPushButton>

class TDateButton : public QPushButton
{
    Q_OBJECT
public:
    explicit TDateButton(const QDate &date, QWidget *parent = nullptr);
    QDate date() const { return m_date; }
    // Sets the date without asking; dateChanged when it differs.
    void setDate(const QDate &date);

signals:
    void dateChanged(const QDate &date);

private:
    void pick();
    QDate m_date;
};
