#include "document_multiple_commands.h"

#include "document_commands.h"
#include "document_multiple.h"
#include "frame_document.h"

#include "gui/shell/command_map.h"
#include "gui/shell/default_interface.h"

namespace
{

void openMultiple(TfraDocument *view, bool income)
{
    QWidget *parent = MainWindow();
    if (!parent && view)
        parent = view->window();
    ShowDocumentMultiple(income, view ? view->selectedCategory() : QString(), parent);
    if (view)
        view->RefreshDocuments();
}

} // namespace

void RegisterDocumentMultipleCommands()
{
    CommandMap &map = CommandMap::instance();
    map.set(QStringLiteral("document-quick-income"),
            [](QObject *) { actQuickIncomeExecute(DocumentsView()); });
    map.set(QStringLiteral("document-quick-outcome"),
            [](QObject *) { actQuickOutcomeExecute(DocumentsView()); });
}

void actQuickIncomeExecute(TfraDocument *view)
{
    openMultiple(view, true);
}

void actQuickOutcomeExecute(TfraDocument *view)
{
    openMultiple(view, false);
}
