// The planner view and the calendar pop-up of every date button.
#include "gui/planning/frame_planner.h"
#include "gui/shell/shell_area.h"

KASOMIR_SHELL_AREA(InstallPlannerArea);
