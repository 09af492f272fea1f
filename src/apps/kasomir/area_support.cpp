// The assistant, the hint of the day, the report window and the update check.
#include "gui/shell/shell_area.h"
#include "gui/shell/support_area.h"

KASOMIR_SHELL_AREA(InstallSupportArea);
