// The currency register.
#include "gui/investments/investments_area.h"
#include "gui/shell/shell_area.h"

KASOMIR_SHELL_AREA(InstallInvestmentsArea);
