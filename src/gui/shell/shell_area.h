#pragma once
// How an area plugs into the main window without editing it. An area writes one small file in
// src/apps/kasomir/ (object files of the program are always linked, unlike those of a library):
//
//     // src/apps/kasomir/area_documents.cpp
//     #include "gui/shell/shell_area.h"
//     #include "gui/documents/documents_area.h"
//     KASOMIR_SHELL_AREA(InstallDocumentsArea);
//
// where InstallDocumentsArea() (in the area's own gui folder) binds its commands and views:
//     CommandMap::instance().set("document-create", ...);          // gui/shell/command_map.h
//     ViewRegistry::instance().set("fraDocument", factory);        // gui/shell/view_registry.h
//     Seams().selectMonth = ...;                                   // core/shell/shell_seams.h
// The installers run before main(), so before the main window is created; tests call the
// installer directly.

#define KASOMIR_SHELL_AREA_CONCAT2(a, b) a##b
#define KASOMIR_SHELL_AREA_CONCAT(a, b) KASOMIR_SHELL_AREA_CONCAT2(a, b)
#define KASOMIR_SHELL_AREA(installer)                                                                              \
    static const bool KASOMIR_SHELL_AREA_CONCAT(kasomirShellArea, __LINE__) = ((installer)(), true)
