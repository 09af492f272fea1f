#include "credit_card_routines.h"
bool CheckCardNumber(const QString &, QString &) { return false; }
