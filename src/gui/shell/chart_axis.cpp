#include "chart_axis.h"

#include <QCategoryAxis>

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
