#include "schedule_commands.h"

#include "gui/planning/schedule_create.h"
#include "gui/planning/schedule_dialog_hooks.h"
#include "gui/planning/schedule_select.h"
#include "gui/shell/command_map.h"
#include "gui/shell/default_interface.h"

#include <QApplication>
#include <QWidget>

namespace {

QWidget *ParentOf(QObject *sender)
{
    if (auto *w = qobject_cast<QWidget *>(sender))
        return w->window();
    return QApplication::activeWindow();
}

} // namespace

void RegisterScheduleCommands()
{
    if (!ScheduleDialogs().playNavigationSound)
        ScheduleDialogs().playNavigationSound = [](const QString &sound) {
            if (TfrmDefaultInterface *window = MainWindow())
                window->PlayNavigationSound(sound);
        };
    CommandMap::instance().set(QStringLiteral("document-schedule"),
                               [](QObject *sender) { TfrmScheduleSelect::Run(ParentOf(sender)); });
    CommandMap::instance().set(QStringLiteral("schedule-create"),
                               [](QObject *sender) { CreateSchedule(ParentOf(sender)); });
}
