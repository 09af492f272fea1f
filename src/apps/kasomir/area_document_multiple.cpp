// The receipt entry ("Wprowadź kilka płatności") in the main window: the two quick commands.
#include "gui/documents/document_multiple_commands.h"
#include "gui/shell/shell_area.h"

KASOMIR_SHELL_AREA(RegisterDocumentMultipleCommands);
