#pragma once
// Binds the schedule commands into the main window's command map:
//   "document-schedule"  the register "Płatności powtarzane" (menu "Powtarzane")
//   "schedule-create"    a new schedule through the properties dialog (account dialog, links)
// Safe to call more than once; the main window calls it when it creates its command map.
void RegisterScheduleCommands();
