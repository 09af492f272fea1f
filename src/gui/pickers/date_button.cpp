#include "date_button.h"

#include "common/date_routines.h"
#include "pickers.h"

TDateButton::TDateButton(const QDate &date, QWidget *parent) : QPushButton(parent), m_date(date)
{
    setFlat(true);
    setCursor(Qt::PointingHandCursor);
    setToolTip(QStringLiteral("Otwórz kalendarz"));
    setText(DateToSQL(m_date));
    connect(this, &QPushButton::clicked, this, &TDateButton::pick);
}

void TDateButton::setDate(const QDate &date)
{
    if (!date.isValid() || date == m_date)
        return;
    m_date = date;
    setText(DateToSQL(m_date));
    emit dateChanged(m_date);
}

void TDateButton::pick()
{
    const QDate chosen = PickDate(this, text());
    if (chosen.isValid())
        setDate(chosen);
}
