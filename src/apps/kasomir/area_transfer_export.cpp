// The transfer export file behind the document dialog's "Zapisz do pliku".
#include "gui/importexport/transfer_export.h"
#include "gui/shell/shell_area.h"

KASOMIR_SHELL_AREA(InstallTransferExport);
