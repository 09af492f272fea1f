#include "document_seams.h"

#include "core/accounts/charge_routines.h"
#include "core/investments/exchange_routines.h"

namespace DocumentSeams {

namespace {

FactorFunction defaultBuyFactor()
{
    return [](int accountId) { return ExchangeRoutines::GetAccountBFactor(accountId).toDouble(); };
}

FactorFunction defaultSellFactor()
{
    return [](int accountId) { return ExchangeRoutines::GetAccountSFactor(accountId).toDouble(); };
}

TransferChargeFunction defaultTransferCharge()
{
    return [](const QString &kind, int accountId, int contactId, Money value) {
        return ChargeRoutines::GetMSOCharge(kind.isEmpty() ? QChar(u'C') : kind.at(0), accountId, contactId, value);
    };
}

CardChargeFunction defaultCardCharge()
{
    return [](int paycardId, QDate &date, Money value) { return ChargeRoutines::GetESOCharge(paycardId, date, value); };
}

} // namespace

FactorFunction &BuyFactor()
{
    static FactorFunction f = defaultBuyFactor();
    return f;
}

FactorFunction &SellFactor()
{
    static FactorFunction f = defaultSellFactor();
    return f;
}

TransferChargeFunction &TransferCharge()
{
    static TransferChargeFunction f = defaultTransferCharge();
    return f;
}

CardChargeFunction &CardCharge()
{
    static CardChargeFunction f = defaultCardCharge();
    return f;
}

void ResetDocumentSeams()
{
    BuyFactor() = defaultBuyFactor();
    SellFactor() = defaultSellFactor();
    TransferCharge() = defaultTransferCharge();
    CardCharge() = defaultCardCharge();
}

} // namespace DocumentSeams
