#pragma once
// TVeltaroCalendar: the month calendar control of the date pop-up (seven columns, Sunday first, an
// optional row of day names), painted cell by cell from TVeltaroCalendarModel; and
// TfrmCalendarInterface, the borderless pop-up PickDate opens at a date button.

#include "core/planning/calendar_model.h"

#include <QColor>
#include <QDialog>
#include <QFont>
#include <QWidget>
#include <optional>

class QLabel;

class TVeltaroCalendar : public QWidget
{
    Q_OBJECT
public:
    enum TVeltaroCalendarStyle { csRaised, csLowered, csNone };
    explicit TVeltaroCalendar(QWidget *parent = nullptr);

    bool SetDate(int year, int month, int day);
    QDate GetDate() const { return m_model.GetDate(); }
    QString FormatDate(const QString &format) const { return m_model.FormatDate(format); }
    void NextMonth();
    void PrevMonth();
    const TVeltaroCalendarModel &model() const { return m_model; }

    TVeltaroCalendarStyle Style = csLowered;
    QColor GridColor = Qt::black;
    QFont DaysFont;
    QColor DaysColor;
    QColor FocusColor;
    QColor PassiveColor;
    int BorderWidth() const { return m_borderWidth; }
    // 0 to 5; other values are ignored.
    void SetBorderWidth(int width);
    void SetDaysVisible(bool visible);
    void SetReadOnly(bool readOnly) { m_model.setReadOnly(readOnly); }
    // The cell under a point of the control (the point clamped into it).
    int CellAt(const QPoint &point) const;
    QRect CellRect(int cell) const;

signals:
    void OnChange();
    void clicked();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    void choose(int cell);
    TVeltaroCalendarModel m_model;
    int m_borderWidth = 1;
    bool m_mouseDown = false;
};

class TfrmCalendarInterface : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmCalendarInterface(QWidget *parent = nullptr);
    TVeltaroCalendar *calendar() const { return m_calendar; }
    QLabel *lblValue() const { return m_lblValue; }

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void showValue();
    TVeltaroCalendar *m_calendar = nullptr;
    QLabel *m_lblValue = nullptr;
    QPoint m_dragOffset;
};

// PickDate's pop-up: placed at the anchor's top-left corner on the date; the calendar's date when
// it was clicked, nothing when closed with "Zamknij" or Esc.
std::optional<QDate> ShowVeltaroCalendar(QWidget *anchor, const QDate &date);
