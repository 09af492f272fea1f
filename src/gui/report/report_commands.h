#pragma once
// Binds the main window's "document-print" (menu "Drukuj") to the print dialog of the documents
// view's selected document.

void RegisterReportCommands();
