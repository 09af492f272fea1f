#include "chart_axis.h"

#include <QAreaSeries>
#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QLineSeries>

QCategoryAxis *NewRoundValueAxis()
{
    auto *axis = new QCategoryAxis;
    axis->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    SetRoundTicks(axis, 0, 0);
    return axis;
}

AxisTicks SetRoundTicks(QCategoryAxis *axis, double low, double high, int count)
{
    const AxisTicks ticks = RoundAxisTicks(low, high, count);
    for (const QString &label : axis->categoriesLabels())
        axis->remove(label);
    // The first tick ends a category too: it starts a step below.
    axis->setStartValue(ticks.low - ticks.step);
    for (const double value : ticks.values())
        axis->append(AxisTickText(value, ticks.step), value);
    axis->setRange(ticks.low, ticks.high);
    return ticks;
}

AreaChart NewAreaChart(QWidget *parent)
{
    AreaChart c;
    c.line = new QLineSeries;
    c.area = new QAreaSeries(c.line);
    c.area->setColor(QColor(0xCB, 0xE4, 0xFC));
    c.area->setBorderColor(QColor(0x1E, 0x3D, 0x60));
    auto *chart = new QChart;
    chart->addSeries(c.area);
    chart->legend()->hide();
    chart->setMargins(QMargins(2, 2, 2, 2));
    c.axisX = new QCategoryAxis;
    c.axisX->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    c.axisX->setRange(0, 1);
    chart->addAxis(c.axisX, Qt::AlignBottom);
    c.area->attachAxis(c.axisX);
    c.axisY = NewRoundValueAxis();
    chart->addAxis(c.axisY, Qt::AlignLeft);
    c.area->attachAxis(c.axisY);
    c.view = new QChartView(chart, parent);
    c.view->setRenderHint(QPainter::Antialiasing);
    c.view->setMinimumHeight(160);
    return c;
}
