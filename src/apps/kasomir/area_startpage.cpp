// The start page "Finanse na dziś", the budget months and the preferences dialog.
#include "gui/shell/shell_area.h"
#include "gui/startup/startup_area.h"

KASOMIR_SHELL_AREA(InstallStartPageArea);
