#pragma once
// The points where document creation reaches other areas: the currency factors of an account and
// the bank charges of a payment. Each is a replaceable function so that the areas that own them can
// plug in and tests can script them. The factors default to the profile's rates of the account's
// currency (GetAccountBFactor / GetAccountSFactor); the charges default to none until the bank
// charges of transfers and cards are plugged in.

#include "common/money.h"

#include <QDate>
#include <QString>
#include <functional>

namespace DocumentSeams {

// Buy factor (for expenses) or sell factor (for incomes) of the account's currency.
using FactorFunction = std::function<double(int accountId)>;
// Charge of a transfer: kind ("C"), account, contact, value. Returns the charge (a positive amount).
using TransferChargeFunction =
    std::function<Money(const QString &kind, int accountId, int contactId, Money value)>;
// Charge of a card payment: card, date (may be moved to the card's settlement date), value.
using CardChargeFunction = std::function<Money(int paycardId, QDate &date, Money value)>;

FactorFunction &BuyFactor();
FactorFunction &SellFactor();
TransferChargeFunction &TransferCharge();
CardChargeFunction &CardCharge();

// Puts back the defaults (the rate table's factors, no charges).
void ResetDocumentSeams();

} // namespace DocumentSeams
