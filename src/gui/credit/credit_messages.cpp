#include "credit_messages.h"

#include "common/message_routines.h"

void ShowCreditResult(const Credit::CreditResult &result)
{
    if (result.ok())
        return;
    if (result.code == Credit::CreditCode::Failed || !result.details.isEmpty())
        ShowInfoDialog(result.title, result.message, result.details);
    else
        ShowMessageDialog(result.title, result.message, mkMessage);
}
