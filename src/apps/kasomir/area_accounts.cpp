// The account creation and properties, and the transfer between own holders.
#include "gui/accounts/account_commands.h"
#include "gui/shell/shell_area.h"

KASOMIR_SHELL_AREA(RegisterAccountCommands);
