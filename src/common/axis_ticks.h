#pragma once
// The value axis of a chart at round ticks: steps of 1, 2 or 5 × 10ⁿ, the ticks covering the
// values, zero among them whenever the values reach it.

#include <QList>
#include <QString>

struct AxisTicks {
    double low = 0;
    double high = 1;
    double step = 0.2;
    // The ticks from low to high.
    QList<double> values() const;
};

// About `count` steps over [low, high] (taken in either order), never finer than `finest`. An
// empty range gets room of its own: 0 … 1 for nothing, 0 … the value for one value.
AxisTicks RoundAxisTicks(double low, double high, int count = 5, double finest = 0.01);
// A tick's label in the program's number format of amounts (CurrencyToText without the currency),
// without the decimal part when the step is whole.
QString AxisTickText(double value, double step);
