#include "document_seams.h"

namespace DocumentSeams {

namespace {

FactorFunction defaultFactor()
{
    return [](int) { return 0.0; };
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
    static FactorFunction f = defaultFactor();
    return f;
}

FactorFunction &SellFactor()
{
    static FactorFunction f = defaultFactor();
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
    BuyFactor() = defaultFactor();
    SellFactor() = defaultFactor();
    TransferCharge() = defaultTransferCharge();
    CardCharge() = defaultCardCharge();
}

} // namespace DocumentSeams
