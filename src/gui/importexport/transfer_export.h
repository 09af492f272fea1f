#pragma once
// "Zapisz do pliku" of the document dialog: the shown document appended as a transfer order to the
// bank interchange file the user chooses.

#include "core/documents/document_modify_routines.h"

#include <QString>
#include <functional>

class QWidget;

struct TransferExportSeams {
    // The file to append to; empty when the user cancelled. Empty hook: the save dialog
    // "Zapisz płatność" (no filter).
    std::function<QString(QWidget *parent)> chooseFile;
};
TransferExportSeams &TransferExportHooks();

// Gathers and checks the transfer (busy cursor), asks for the file, appends the line. Every refusal
// and failure is shown; success shows nothing.
void SaveDocumentAsTransfer(QWidget *parent, const DocumentModifyRoutines::DocumentForm &form);
// Puts SaveDocumentAsTransfer behind the document dialog's "Zapisz do pliku".
void InstallTransferExport();
