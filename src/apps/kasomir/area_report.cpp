// Printing documents on the payment forms: the main window's "Drukuj".
#include "gui/report/report_commands.h"
#include "gui/shell/shell_area.h"

KASOMIR_SHELL_AREA(RegisterReportCommands);
