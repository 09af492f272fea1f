// The report gallery, the statistics windows and the documents view's quick statistics.
#include "gui/shell/shell_area.h"
#include "gui/statistics/frame_report.h"

KASOMIR_SHELL_AREA(InstallStatisticsArea);
