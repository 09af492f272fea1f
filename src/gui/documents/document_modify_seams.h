#pragma once
// Where the document and template dialogs reach dialogs of other areas, and how they are shown.
// Each hook is set once by the area that owns the dialog; an empty hook gives the "not yet
// available" notice. Tests replace runDialog to drive the dialogs without a modal loop.

#include "core/documents/document_modify_routines.h"

#include <functional>

class QDialog;
class QWidget;

struct DocumentModifySeams {
    // "Nowe konto": the account creation dialog; true when an account was created.
    std::function<bool(QWidget *parent)> createAccount;
    // "Nowy kontrahent" (and the template dialog's contact button): the contact dialog; true when
    // a contact was created.
    std::function<bool(QWidget *parent)> createContact;
    // "Zapisz do pliku": the shown document written as a transfer order into the bank interchange
    // file.
    std::function<void(QWidget *parent, const DocumentModifyRoutines::DocumentForm &form)> saveAsTransfer;
    // Shows a dialog of this area modally and returns its result. Empty: exec().
    std::function<int(QDialog &dialog)> runDialog;
};
DocumentModifySeams &DocumentModifyHooks();

// Runs the dialog through the hook (or exec()).
int RunDocumentModifyDialog(QDialog &dialog);
