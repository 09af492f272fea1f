#pragma once
// The shell's helpful periphery behind Seams(): the assistant window, the hint of the day, the
// report window and the update check of the start.

#include "core/shell/update_routines.h"

class QWidget;
class TAssistant;

// Sets the hooks (src/apps/kasomir/area_support.cpp runs it before main()).
void InstallSupportArea();
// The assistant of the run.
TAssistant &SupportAssistant();
// FormShow's check: loads the version page without waiting; the main window's status bar then
// shows what it found, or the failure box.
void StartUpdateCheck();
// lblUpdate shown with its text and lblStatus hidden, or the other way round, on a window with
// those two labels (the main window).
void ApplyUpdateNotice(QWidget *window, const UpdateNotice &notice);
