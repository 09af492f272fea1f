#include "gui/planning/restrict_registration.h"
#include "gui/shell/kasomir_application.h"
#include "gui/shell/process_entry.h"

int main(int argc, char **argv)
{
    TKasomirApplication app(argc, argv);
    RegisterRestrictArea();
    return RunKasomir(app);
}
