// The accounts view: the money holders with their balances and the account commands.
#include "gui/accounts/frame_account.h"
#include "gui/shell/shell_area.h"

KASOMIR_SHELL_AREA(InstallAccountView);
