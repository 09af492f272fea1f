#include "schedule_commands.h"

#include "gui/planning/schedule_create.h"
#include "gui/planning/schedule_select.h"
#include "gui/shell/command_map.h"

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
    CommandMap::instance().set(QStringLiteral("document-schedule"),
                               [](QObject *sender) { TfrmScheduleSelect::Run(ParentOf(sender)); });
    CommandMap::instance().set(QStringLiteral("schedule-create"),
                               [](QObject *sender) { CreateSchedule(ParentOf(sender)); });
}
