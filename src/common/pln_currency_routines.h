#pragma once
#include <QString>

// The amount in Polish words as a transfer form prints it; every word carries its leading blank.
// Empty text for 0. The amount is a non-negative number of złoty.
QString AmountInWords(double amount);
