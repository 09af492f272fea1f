#include "credit_dialogs.h"

CreditDialogHooks &CreditDialogs()
{
    static CreditDialogHooks hooks;
    return hooks;
}
