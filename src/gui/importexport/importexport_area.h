#pragma once
// What the import area gives the main window: "Importuj" of the documents menu
// ("document-import") and the accounts view's "Wczytaj wyciąg" open TfrmImport; entering the
// program loads the keywords file; "category-properties" (the tree's "Właściwości") opens the
// category's keyword list. Call once before the main window is created.

void InstallImportExportArea();
