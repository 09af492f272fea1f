#include "document_seams.h"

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
    return [](const QString &, int, int, Money) { return Money(); };
}

CardChargeFunction defaultCardCharge()
{
    return [](int, QDate &, Money) { return Money(); };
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
