#include "gui/documents/document_commands.h"
#include "gui/planning/restrict_registration.h"
#include "gui/shell/kasomir_application.h"
#include "gui/shell/process_entry.h"

int main(int argc, char **argv)
{
    TKasomirApplication app(argc, argv);
    RegisterDocumentCommands();
    RegisterRestrictArea();
    return RunKasomir(app);
}
