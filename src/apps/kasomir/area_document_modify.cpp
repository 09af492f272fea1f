// Document editing in the main window: the create and open commands and the template register.
#include "gui/documents/document_modify_commands.h"
#include "gui/shell/shell_area.h"

KASOMIR_SHELL_AREA(RegisterDocumentModifyCommands);
