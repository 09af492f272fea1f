#include "transfer_export.h"

#include "common/message_routines.h"
#include "core/importexport/export_routines.h"
#include "datastore/app_context.h"
#include "gui/common/wait_cursor.h"
#include "gui/documents/document_modify_seams.h"

#include <QApplication>
#include <QFileDialog>

using namespace ExportRoutines;

TransferExportSeams &TransferExportHooks()
{
    static TransferExportSeams seams;
    return seams;
}

void SaveDocumentAsTransfer(QWidget *parent, const DocumentModifyRoutines::DocumentForm &form)
{
    WaitCursor busy;
    const GatherResult gathered =
        GatherTransfer(App().db(), App().profile,
                       {form.name, form.date, form.value, form.method, form.account, form.contact});
    busy.release();
    if (!gathered.ok) {
        ShowMessageDialog(gathered.title, gathered.message, mkMessage);
        return;
    }
    const QString file = TransferExportHooks().chooseFile
                             ? TransferExportHooks().chooseFile(parent)
                             : QFileDialog::getSaveFileName(parent, QStringLiteral("Zapisz płatność"));
    if (file.isEmpty())
        return;
    const ExportResult result = ExportTransfer(file, gathered.order);
    if (!result.ok)
        ShowMessageDialog(kSaveProblem, ExportFailureText(result.error), mkMessage);
}

void InstallTransferExport()
{
    DocumentModifyHooks().saveAsTransfer = SaveDocumentAsTransfer;
}
