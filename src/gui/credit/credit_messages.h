#pragma once
// How the loan, credit and deposit windows tell a CreditResult (wrong input in the message dialog, a
// database failure in the information dialog with its details), and the small wiring they share.

#include "core/credit/credit_routines.h"

#include <QStringList>
#include <functional>

class QComboBox;
class QLineEdit;
class QToolButton;
class QWidget;

void ShowCreditResult(const Credit::CreditResult &result);

// Refills an editable list with the names and keeps the text typed in it.
void FillCreditList(QComboBox *combo, const QStringList &names);

// The calendar button beside a typed date: the chosen day goes into the field.
void ConnectDatePick(QToolButton *button, QLineEdit *field);
// The buttons beside the contact and account lists of the wizards: the contact creation
// (CreditDialogs().createContact) and the account creation, then `reload` of the lists.
void ConnectCreateButtons(QWidget *parent, QToolButton *contact, QToolButton *account,
                          const std::function<void()> &reload);
