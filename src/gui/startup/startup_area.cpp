#include "startup_area.h"

#include "core/shell/shell_seams.h"
#include "gui/shell/default_interface.h"
#include "gui/shell/view_registry.h"
#include "gui/startup/frame_startup.h"
#include "gui/startup/interval_select.h"
#include "gui/startup/settings_interface.h"

void InstallStartPageArea()
{
    ViewRegistry::instance().set(QStringLiteral("fraStartup"), [](QWidget *parent) { return new TfraStartup(parent); });
    Seams().selectMonth = [] { return TfrmIntervalSelect::Run(MainWindow()); };
    Seams().editPreferences = [] { return EditPreferences(MainWindow()); };
}
