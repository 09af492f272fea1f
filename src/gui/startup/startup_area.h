#pragma once
// The start page, the budget months and the preferences in the main window: the view
// "fraStartup" and the seams selectMonth and editPreferences.

void InstallStartPageArea();
