#include "document_commands.h"

#include "document_browse.h"
#include "frame_document.h"

#include "common/message_routines.h"
#include "core/documents/category_routines.h"
#include "core/documents/document_routines.h"
#include "core/shell/shell_seams.h"
#include "datastore/app_context.h"
#include "gui/shell/command_map.h"
#include "gui/shell/default_interface.h"
#include "gui/shell/view_registry.h"

#include <QAction>
#include <QFileDialog>
#include <QGuiApplication>

void RegisterDocumentCommands()
{
    ViewRegistry::instance().set(QStringLiteral("fraDocument"), [](QWidget *parent) -> TViewFrame * {
        auto *view = new TfraDocument(parent);
        // "Otwórz", "Usuń" and "Drukuj" of the main menu follow the list's selection.
        QObject::connect(view, &TfraDocument::documentSelectionChanged, view, [](int id) {
            TfrmDefaultInterface *window = MainWindow();
            if (!window || !window->isWorking())
                return;
            for (const char *name : {"mnuDocumentModify", "mnuDocumentDelete", "mnuDocumentPrint"})
                if (QAction *a = window->action(QString::fromLatin1(name)))
                    a->setEnabled(id >= 0);
        });
        return view;
    });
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
    map.set(QStringLiteral("document-search"),
            [](QObject *sender) { mnuDocumentSearchClick(DocumentsView(), sender); });
    const QList<QPair<QString, DocumentViewRoutines::BrowseMode>> browsers = {
        {QStringLiteral("document-browse-future"), DocumentViewRoutines::BrowseMode::Upcoming},
        {QStringLiteral("document-browse-current"), DocumentViewRoutines::BrowseMode::Today},
        {QStringLiteral("document-browse-overdue"), DocumentViewRoutines::BrowseMode::Overdue}};
    for (const auto &[command, mode] : browsers) {
        const DocumentViewRoutines::BrowseMode chosen = mode;
        map.set(command, [chosen](QObject *) { OpenDocumentBrowse(chosen); });
    }
    // The start page's "…i jeszcze %d zaległych płatności": the program entered, then the overdue ones.
    map.set(QStringLiteral("overdue-payments"), [](QObject *) {
        TfrmDefaultInterface *window = MainWindow();
        if (window && !window->isWorking())
            window->EnterProgram();
        if (window && !window->isWorking())
            return;
        if (window)
            window->ShowDocumentsView();
        OpenDocumentBrowse(DocumentViewRoutines::BrowseMode::Overdue);
    });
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

void mnuDocumentSearchClick(TfraDocument *view, QObject *sender)
{
    if (!view)
        return;
    const bool visible = !view->isSearchVisible();
    if (auto *entry = qobject_cast<QAction *>(sender))
        entry->setChecked(visible);
    else if (TfrmDefaultInterface *window = MainWindow())
        if (QAction *a = window->action(QStringLiteral("mnuDocumentSearch")))
            a->setChecked(visible);
    view->setSearchVisible(visible);
    if (TfrmDefaultInterface *window = MainWindow())
        window->ShowDocumentsView();
}

void OpenDocumentBrowse(DocumentViewRoutines::BrowseMode mode)
{
    AssistantAnimate(QStringLiteral("DoMagic1"));
    TfraDocument *view = DocumentsView();
    QWidget *parent = MainWindow();
    if (!parent && view)
        parent = view->window();
    ShowDocumentBrowse(mode, parent);
    if (view)
        view->RefreshDocuments();
}
