#pragma once
// What document editing gives the main window: "document-create" (actDocumentCreateExecute: the
// selected category of the documents view and DefaultDocumentDate), "document-modify"
// (mnuDocumentModifyClick: the selected document; also the list's double click) and
// "settings-elements" (mnuSettingsElementsClick: the template register). The documents list is
// refreshed after a stored change. Call once before the main window is created.

class TfraDocument;

void RegisterDocumentModifyCommands();

void actDocumentCreateExecute(TfraDocument *view);
void mnuDocumentModifyClick(TfraDocument *view);
void mnuSettingsElementsClick();
