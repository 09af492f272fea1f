// Loans and credits: the loan dialog, the credit register, its wizard and the schedule editor.
#include "gui/credit/credit_commands.h"
#include "gui/shell/shell_area.h"

KASOMIR_SHELL_AREA(RegisterCreditCommands);
