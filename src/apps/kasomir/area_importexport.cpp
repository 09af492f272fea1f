// The statement import, the keywords file and the category keyword list in the main window.
#include "gui/importexport/importexport_area.h"
#include "gui/shell/shell_area.h"

KASOMIR_SHELL_AREA(InstallImportExportArea);
