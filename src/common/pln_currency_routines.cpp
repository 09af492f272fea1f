#include "pln_currency_routines.h"
QString AmountInWords(double) { return QString(); }
