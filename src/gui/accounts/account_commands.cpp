#include "account_commands.h"

#include "account_create.h"
#include "account_modify.h"
#include "transfer_create.h"

#include "core/shell/shell_seams.h"
#include "gui/shell/command_map.h"
#include "gui/shell/default_interface.h"

#include <QVariant>

namespace {

void refreshAccounts()
{
    if (TfrmDefaultInterface *window = MainWindow())
        window->RefreshView(QStringLiteral("fraAccount"));
}

} // namespace

void RegisterAccountCommands()
{
    CommandMap &map = CommandMap::instance();
    map.set(QStringLiteral("account-create"), [](QObject *) {
        if (ShowAccountCreateInterface(MainWindow()))
            refreshAccounts();
    });
    map.set(QStringLiteral("account-modify"), [](QObject *sender) {
        const QString key = sender ? sender->property("accountKey").toString() : QString();
        if (ModifyHolder(key, MainWindow()))
            refreshAccounts();
    });
    // "Przelew": the transfer between own holders; the visible view shows the new documents.
    map.set(QStringLiteral("document-transfer"), [](QObject *) {
        TfrmDefaultInterface *window = MainWindow();
        if (TransferCreate(window) && window)
            window->RefreshView(window->currentViewName());
    });
    // The profile has no account yet: the count gives 0, so the default box is checked.
    Seams().createFirstAccount = [] { ShowAccountCreateInterface(MainWindow()); };
}
