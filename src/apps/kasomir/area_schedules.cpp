// The schedules: the register "Płatności powtarzane" and the creation of a schedule.
#include "gui/planning/schedule_commands.h"
#include "gui/shell/shell_area.h"

KASOMIR_SHELL_AREA(RegisterScheduleCommands);
