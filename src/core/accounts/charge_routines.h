#pragma once
// ChargeRoutines: the bank fees that the account, card and contact records describe (cash deposits
// and withdrawals at the bank's counter, transfers to the same or another bank, ATM withdrawals,
// cashless card payments with the card's settlement date) and the currency factors of an account.
// Every routine runs its own statement on the run's connection, reports its own failure and gives 0
// (or the fee computed so far), so a failing fee never stops a document or a transfer.

#include "common/money.h"

#include <QDate>
#include <QString>

namespace ChargeRoutines {

// The factor routines of the account's currency (kind 'B' the buy, 'S' the sell factor; 0 when the
// currency has no rate row). They are those of the currency register.
Money GetAccountFactor(int accountId, const QString &kind);
Money GetAccountBFactor(int accountId);
Money GetAccountSFactor(int accountId);

// The fee rule shared by every fee: a percent above 0 gives |amount| x percent / 100 rounded to
// 1/10000; then a minimum above that gives the minimum. A percent that is no number counts as 0.
Money PercentageFee(Money amount, double percent, Money minimum);

// The transfer fee of an outgoing (negative) amount from the source account: ATNOC/ATNOH when the
// destination's bank ('A': the ABN of the account with that id; 'C': the CBN of the contact) is the
// source's bank (bank-name parts, letter case ignored), else ATFOC/ATFOH. 0 for a zero or positive
// amount, an unknown source and on failure.
Money GetMSOCharge(QChar kind, int sourceAccountId, int destinationId, Money amount);
// The cashless-payment fee of a card (CEOC/CEOH, negative amounts only); date becomes the card's
// settlement date. A card id below 1 or an invalid date gives no fee and leaves the date.
Money GetESOCharge(int cardId, QDate &date, Money amount);
// The ATM withdrawal fee of a card (CNOC/CNOH), for any sign of the amount.
Money GetATMCharge(int cardId, Money amount);
// The cash deposit (ASNIC/ASNIH) and withdrawal (ASNOC/ASNOH) fees of an account, any sign.
Money GetCashInCharge(int accountId, Money amount);
Money GetCashOutCharge(int accountId, Money amount);

// The settlement date of a payment: interval 0 the payment date; else from the first settlement
// date on, while it lies before the payment, by 7 days (7), by one calendar month (30; a day
// missing in the month becomes its last day, and the next step starts from there), or by the
// interval's number of days for another value (below 0 counting as 0: the payment date). A first
// settlement date on or after the payment, or none, is used as it is.
QDate SettlementDate(const QDate &firstSettlement, int interval, const QDate &payment);

} // namespace ChargeRoutines
