#pragma once
// The widget side of PopulateAccountList: the pick box (an editable combo box) gets the names of
// the money holders of a payment method and, when the rules say so, a preselected text.

#include "core/accounts/account_routines.h"

class QComboBox;

// Returns what PopulateAccountList gave (items carry their ids as item data).
AccountRoutines::AccountList PopulateAccountPick(QComboBox *pick, int method, bool selectDefault, int preselectedId);
