#include "document_modify_seams.h"

#include <QDialog>

DocumentModifySeams &DocumentModifyHooks()
{
    static DocumentModifySeams seams;
    return seams;
}

int RunDocumentModifyDialog(QDialog &dialog)
{
    if (DocumentModifyHooks().runDialog)
        return DocumentModifyHooks().runDialog(dialog);
    return dialog.exec();
}
