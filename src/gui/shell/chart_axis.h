#pragma once
// The value axes of the views' charts: round ticks (axis_ticks.h) labelled in the program's number
// format. The axis is a QCategoryAxis whose categories end at the ticks, so each label is written
// by the program and stands once.

#include "common/axis_ticks.h"

class QCategoryAxis;

// A value axis ready for SetRoundTicks.
QCategoryAxis *NewRoundValueAxis();
// Puts the axis on round ticks over the values [low, high]; returns them.
AxisTicks SetRoundTicks(QCategoryAxis *axis, double low, double high, int count = 5);
