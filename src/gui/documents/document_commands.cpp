#include "document_commands.h"

#include "frame_document.h"

#include "common/message_routines.h"
#include "core/documents/category_routines.h"
#include "core/documents/document_routines.h"
#include "core/shell/shell_seams.h"
#include "datastore/app_context.h"
#include "gui/shell/command_map.h"
#include "gui/shell/default_interface.h"
#include "gui/shell/view_registry.h"

#include <QFileDialog>
#include <QGuiApplication>

void RegisterDocumentCommands()
{
    ViewRegistry::instance().set(QStringLiteral("fraDocument"),
                                 [](QWidget *parent) -> TViewFrame * { return new TfraDocument(parent); });
    Seams().copyDefaultCategories = [](const QString &profile) {
        CategoryRoutines::CopyDemonstrationCategories(profile);
    };
    Seams().monthChanged = [] {
        CategoryRoutines::MakeCategoryNamesUnique(App().profile);
        if (TfraDocument *view = DocumentsView())
            view->RefreshView();
    };
    CommandMap &map = CommandMap::instance();
    map.set(QStringLiteral("document-delete"), [](QObject *) { mnuDocumentDeleteClick(DocumentsView()); });
    map.set(QStringLiteral("document-export"), [](QObject *) { mnuDocumentExportClick(DocumentsView()); });
    for (const char *command : {"category-create", "category-modify", "category-delete"}) {
        const QString name = QString::fromLatin1(command);
        map.set(name, [name](QObject *) {
            if (TfraDocument *view = DocumentsView())
                view->ExecuteCommand(name);
        });
    }
}

TfraDocument *DocumentsView()
{
    TfrmDefaultInterface *window = MainWindow();
    return window ? qobject_cast<TfraDocument *>(window->view(QStringLiteral("fraDocument"))) : nullptr;
}

void mnuDocumentDeleteClick(TfraDocument *view)
{
    const int id = view ? view->selectedDocumentID() : -1;
    if (id < 0) {
        ShowMessageDialog(QStringLiteral("Nieprawidłowa płatność"),
                          QStringLiteral("Nie zaznaczono płatności do usunięcia.\n\nAby usunąć płatność, musisz "
                                         "zaznaczyć istniejącą płatność na liście płatności i spróbować ponownie."),
                          mkMessage);
        return;
    }
    AssistantAnimate(QStringLiteral("GetAttention"));
    if (ShowMessageDialog(QStringLiteral("Usuwanie płatności"), QStringLiteral("Usunąć zaznaczoną płatność?"),
                          mkQuestion)
        != mrYes)
        return;
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    const bool deleted = DocumentRoutines::DeleteDocument(id);
    QGuiApplication::restoreOverrideCursor();
    if (!deleted) {
        ShowMessageDialog(QStringLiteral("Usuwanie płatności"), QStringLiteral("Usunięcie płatności jest niemożliwe."),
                          mkMessage);
        return;
    }
    view->RefreshDocuments();
}

void mnuDocumentExportClick(TfraDocument *view)
{
    if (!view)
        return;
    const QString file = QFileDialog::getSaveFileName(view, QStringLiteral("Zachowaj płatności"), QString(),
                                                      QStringLiteral("Format XML (*.xml)"));
    if (file.isEmpty())
        return;
    view->RefreshDocuments(file);
}
