#pragma once
// How the loan and credit windows tell a CreditResult: wrong input in the message dialog, a
// database failure in the information dialog with its details.

#include "core/credit/credit_routines.h"

void ShowCreditResult(const Credit::CreditResult &result);

class QComboBox;
#include <QStringList>
// Refills an editable list with the names and keeps the text typed in it.
void FillCreditList(QComboBox *combo, const QStringList &names);
