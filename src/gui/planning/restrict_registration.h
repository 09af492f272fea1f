#pragma once
// Gives the main window the restrictions view ("fraRestrict") and binds its commands in the
// command map: "restrict-create", "restrict-modify", "restrict-delete", "restrict-print" (each
// shows the view first when another one is visible). Call once before the main window is created.

void RegisterRestrictArea();
