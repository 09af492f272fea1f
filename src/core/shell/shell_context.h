#pragma once
// What the main window keeps for the whole run besides the connection, profile and month of
// App(): the folders, the system version, the end-session flag and the preferences of the
// settings file. Areas read the preferences here (sort orders, remembered category, switches).

#include "datastore/settings_file.h"

#include <QString>

struct ShellContext {
    QString programFolder;  // ends with "/"
    QString picturesFolder; // programFolder + "pictures/"
    QString soundsFolder;   // programFolder + "sounds/"
    int osMajor = 0;        // system version, zeros when unreadable
    int osMinor = 0;
    int osBuild = 0;
    bool endSession = false; // the desktop session ends: no backup reminder
    Preferences preferences;
};

ShellContext &Shell();
// Fills the folders and the system version of the context.
void LoadShellFolders();
