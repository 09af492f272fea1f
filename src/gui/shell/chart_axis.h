#pragma once
// The value axes of the views' charts: round ticks (axis_ticks.h) labelled in the program's number
// format. The axis is a QCategoryAxis whose categories end at the ticks, so each label is written
// by the program and stands once.

#include "common/axis_ticks.h"

class QAreaSeries;
class QCategoryAxis;
class QChartView;
class QLineSeries;
class QWidget;

// A value axis ready for SetRoundTicks.
QCategoryAxis *NewRoundValueAxis();
// Puts the axis on round ticks over the values [low, high]; returns them.
AxisTicks SetRoundTicks(QCategoryAxis *axis, double low, double high, int count = 5);

// The area chart of the views: an area over a line, day positions on a category axis below, a round
// value axis on the left, no legend.
struct AreaChart {
    QChartView *view = nullptr;
    QLineSeries *line = nullptr;
    QAreaSeries *area = nullptr;
    QCategoryAxis *axisX = nullptr;
    QCategoryAxis *axisY = nullptr;
};
AreaChart NewAreaChart(QWidget *parent);
