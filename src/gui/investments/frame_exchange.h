#pragma once
// TfraExchange, "Kartoteka walorów": the quotes of the eight days up to the chosen date, the count
// held by all investment accounts, the chart of the selected security over the budget month.

#include "core/investments/quote_routines.h"
#include "gui/shell/view_frame.h"

class HttpClient;
class QAreaSeries;
class QCategoryAxis;
class QChartView;
class QFrame;
class QLineSeries;
class QTableWidget;
class TDateButton;

class TfraExchange : public TViewFrame
{
    Q_OBJECT
public:
    explicit TfraExchange(QWidget *parent = nullptr);

    void RefreshView() override;
    bool ExecuteCommand(const QString &command) override;
    bool RefreshExchanges();
    void RefreshStatistic();

    QTableWidget *grid() const { return m_grid; }
    QFrame *hintPanel() const { return m_hint; }
    TDateButton *viewDateButton() const { return m_btnViewDate; }
    const QList<QuoteRoutines::ChartPoint> &chartPoints() const { return m_points; }

    // The download of the view and of the start page: the window shown, the files fetched, closed.
    static void DownloadQuotes(QWidget *parent, HttpClient &client);

public slots:
    void btnUpdateClick();
    void btnCreateAccountClick();
    void btnViewDateClick();

private:
    TDateButton *m_btnViewDate;
    QTableWidget *m_grid;
    QFrame *m_hint;
    QLineSeries *m_line;
    QAreaSeries *m_area;
    QCategoryAxis *m_axisX;
    QCategoryAxis *m_axisY;
    QChartView *m_chart;
    QList<QuoteRoutines::ChartPoint> m_points;
    bool m_rebuilding = false;
};
