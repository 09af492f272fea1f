#include "report_commands.h"

#include "printer_interface.h"

#include "gui/documents/document_commands.h"
#include "gui/documents/frame_document.h"
#include "gui/shell/command_map.h"
#include "gui/shell/default_interface.h"

void RegisterReportCommands()
{
    CommandMap::instance().set(QStringLiteral("document-print"), [](QObject *) {
        TfraDocument *view = DocumentsView();
        QWidget *parent = MainWindow();
        if (!parent && view)
            parent = view->window();
        mnuDocumentPrintClick(view ? view->selectedDocumentID() : -1, parent);
    });
}
