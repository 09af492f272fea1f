#include "document_modify_commands.h"

#include "document_commands.h"
#include "document_modify.h"
#include "element_select.h"
#include "frame_document.h"

#include "common/log_routines.h"
#include "common/message_routines.h"
#include "core/shell/shell_seams.h"
#include "core/shell/startup_routines.h"
#include "datastore/app_context.h"
#include "gui/shell/command_map.h"
#include "gui/shell/default_interface.h"

#include <QGuiApplication>
#include <QTreeWidget>

namespace {

QDate documentDate()
{
    if (TfrmDefaultInterface *window = MainWindow())
        return window->DefaultDocumentDate();
    return DefaultDocumentDate(App().intervalFirst);
}

QWidget *dialogParent(TfraDocument *view)
{
    if (TfrmDefaultInterface *window = MainWindow())
        return window;
    return view ? view->window() : nullptr;
}

} // namespace

void RegisterDocumentModifyCommands()
{
    CommandMap &map = CommandMap::instance();
    map.set(QStringLiteral("document-create"), [](QObject *) { actDocumentCreateExecute(DocumentsView()); });
    map.set(QStringLiteral("document-modify"), [](QObject *) { mnuDocumentModifyClick(DocumentsView()); });
    map.set(QStringLiteral("settings-elements"), [](QObject *) { mnuSettingsElementsClick(); });
}

void actDocumentCreateExecute(TfraDocument *view)
{
    QString category = view ? view->selectedCategory() : QString();
    if (category.isEmpty() && view) {
        // No category selected: the tree's top item.
        auto *tree = view->findChild<QTreeWidget *>(QStringLiteral("trvCategory"));
        if (tree && tree->topLevelItemCount() == 0)
            view->RefreshCategoryTree();
        if (tree && tree->topLevelItemCount() > 0) {
            tree->setCurrentItem(tree->topLevelItem(0));
            category = view->selectedCategory();
        }
    }
    if (category.isEmpty()) {
        ShowMessageDialog(QStringLiteral("Nieprawidłowa kategoria"),
                          QStringLiteral("Aby utworzyć płatność, musisz zaznaczyć odpowiednią kategorię. Otwórz "
                                         "zakładkę płatności i zaznacz kategorię w której chcesz utworzyć płatność. "
                                         "Lista dostępnych kategorii znajduje się po lewej stronie ekranu."),
                          mkMessage);
        return;
    }
    WriteLog(QStringLiteral("actDocumentCreateExecute: category: ") + category);
    if (CreateDocumentInteractive(category, documentDate(), dialogParent(view)) && view)
        view->RefreshDocuments();
}

void mnuDocumentModifyClick(TfraDocument *view)
{
    const int id = view ? view->selectedDocumentID() : -1;
    if (id < 0) {
        ShowMessageDialog(QStringLiteral("Nieprawidłowa płatność"),
                          QStringLiteral("Nie zaznaczono żadnego płatności do otworzenia.\n\nAby zmienić płatność, "
                                         "zaznacz płatność na liście płatności i spróbuj ponownie."),
                          mkMessage);
        return;
    }
    if (ModifyDocument(id, dialogParent(view)))
        view->RefreshDocuments();
}

void mnuSettingsElementsClick()
{
    AssistantAnimate(QStringLiteral("Read"));
    ShowElementSelect(MainWindow());
}
