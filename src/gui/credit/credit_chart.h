#pragma once
// The summary chart of the credit and deposit wizards: one bar series of two bars, in thousands.

#include <QString>

class QChartView;

// Replaces the view's chart with two light grey bars labelled by the two texts.
void ShowTwoBars(QChartView *view, const QString &firstLabel, double first, const QString &secondLabel,
                 double second);
