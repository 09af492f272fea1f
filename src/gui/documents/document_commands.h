#pragma once
// What the documents area gives the main window: the documents view "fraDocument", the copy of the
// demonstration categories and the repair of category names at entry and at every month change, and
// the commands "document-delete" (mnuDocumentDeleteClick), "document-export" (mnuDocumentExportClick),
// "category-create", "category-modify" and "category-delete". Call once before the main window is
// created.

#include "core/documents/document_view_routines.h"

class QObject;
class TfraDocument;

void RegisterDocumentCommands();

// The documents view of the main window, nullptr when there is none.
TfraDocument *DocumentsView();

// "Usuń" of the documents view: asks, deletes the selected document (a transfer with its other half)
// and refreshes the list.
void mnuDocumentDeleteClick(TfraDocument *view);
// "Zapisz": asks for an XML file and lists the selected category once more, writing the file.
void mnuDocumentExportClick(TfraDocument *view);
// "Szukaj": the entry's check mark and the view's search panel toggled, then the documents view.
void mnuDocumentSearchClick(TfraDocument *view, QObject *sender);
// "Nadchodzące", "Dzisiejsze", "Zalegające" (and the start page's overdue link): the browser
// "Płatności" of that mode, then the documents list again.
void OpenDocumentBrowse(DocumentViewRoutines::BrowseMode mode);
