#include "startup_area.h"

#include "core/shell/shell_seams.h"
#include "gui/shell/default_interface.h"
#include "gui/shell/view_registry.h"
#include "gui/startup/frame_startup.h"
#include "gui/startup/interval_select.h"
#include "gui/startup/settings_interface.h"

#include <QPointer>

void InstallStartPageArea()
{
    ViewRegistry::instance().set(QStringLiteral("fraStartup"), [](QWidget *parent) {
        auto *frame = new TfraStartup(parent);
        const QPointer<TfraStartup> page(frame);
        Seams().startPagePassed = [page] { return page && page->passwordPassed(); };
        return frame;
    });
    Seams().selectMonth = [] { return TfrmIntervalSelect::Run(MainWindow()); };
    Seams().editPreferences = [] { return EditPreferences(MainWindow()); };
}
