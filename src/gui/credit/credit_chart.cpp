#include "credit_chart.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QValueAxis>
#include <algorithm>

void ShowTwoBars(QChartView *view, const QString &firstLabel, double first, const QString &secondLabel,
                 double second)
{
    auto *set = new QBarSet(QString());
    set->setColor(QColor(245, 245, 245));
    set->setBorderColor(Qt::darkGray);
    *set << first << second;
    auto *series = new QBarSeries;
    series->append(set);
    auto *chart = new QChart;
    chart->addSeries(series);
    auto *axis = new QBarCategoryAxis;
    axis->append({firstLabel, secondLabel});
    chart->addAxis(axis, Qt::AlignBottom);
    series->attachAxis(axis);
    // From zero, so the two heights compare as the sums do.
    auto *values = new QValueAxis;
    values->setRange(0, std::max({first, second, 0.001}));
    values->applyNiceNumbers();
    chart->addAxis(values, Qt::AlignLeft);
    series->attachAxis(values);
    chart->legend()->hide();
    QChart *old = view->chart();
    view->setChart(chart);
    delete old;
}
