#include "restrict_registration.h"

#include "gui/planning/frame_restrict.h"
#include "gui/shell/command_map.h"
#include "gui/shell/default_interface.h"
#include "gui/shell/view_registry.h"

namespace {

void runOnView(const QString &command)
{
    TfrmDefaultInterface *window = MainWindow();
    if (!window)
        return;
    auto *view = qobject_cast<TfraRestrict *>(window->view(QStringLiteral("fraRestrict")));
    if (!view)
        return;
    if (window->currentView() != view)
        window->ShowRestrictView();
    view->ExecuteCommand(command);
}

} // namespace

void RegisterRestrictArea()
{
    ViewRegistry::instance().set(QStringLiteral("fraRestrict"),
                                 [](QWidget *parent) -> TViewFrame * { return new TfraRestrict(parent); });
    for (const char *name : {"restrict-create", "restrict-modify", "restrict-delete", "restrict-print"}) {
        const QString command = QString::fromLatin1(name);
        CommandMap::instance().set(command, [command](QObject *) { runOnView(command); });
    }
}
