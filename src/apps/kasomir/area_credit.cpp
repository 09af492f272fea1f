// Loans, credits and deposits: the loan dialog, the credit register, its wizard and the schedule
// editor, the deposit list, its wizard and the rate dialog.
#include "gui/credit/credit_commands.h"
#include "gui/shell/shell_area.h"

KASOMIR_SHELL_AREA(RegisterCreditCommands);
