#include "importexport_area.h"

#include "category_keyword_dialog.h"
#include "import_dialog.h"

#include "core/accounts/account_routines.h"
#include "core/importexport/category_keyword.h"
#include "core/shell/shell_seams.h"
#include "gui/documents/frame_document.h"
#include "gui/shell/command_map.h"
#include "gui/shell/default_interface.h"

void InstallImportExportArea()
{
    CommandMap &map = CommandMap::instance();
    map.set(QStringLiteral("document-import"), [](QObject *) { TfrmImport::ImportAccount(-1, QString()); });
    AccountRoutines::SetImportDialogOpener([](int accountId, int, const QString &presetFormat) {
        TfrmImport::ImportAccount(accountId, presetFormat);
    });
    Seams().loadKeywords = [] { CategoryKeyword::LoadKeywordsFile(); };
    map.set(QStringLiteral("category-properties"), [](QObject *sender) {
        auto *view = qobject_cast<TfraDocument *>(sender);
        if (!view)
            if (TfrmDefaultInterface *window = MainWindow())
                view = qobject_cast<TfraDocument *>(window->view(QStringLiteral("fraDocument")));
        TfrmCategoryKeyword::popCategoryPropertiesClick(view ? view->selectedCategory() : QString(), view);
    });
}
