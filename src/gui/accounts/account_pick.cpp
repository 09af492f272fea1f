#include "account_pick.h"

#include <QComboBox>
#include <QSignalBlocker>

AccountRoutines::AccountList PopulateAccountPick(QComboBox *pick, int method, bool selectDefault, int preselectedId)
{
    const QString current = pick->currentText();
    AccountRoutines::AccountList list = AccountRoutines::PopulateAccountList(method, selectDefault, preselectedId, current);
    {
        const QSignalBlocker block(pick);
        pick->setUpdatesEnabled(false);
        pick->clear();
        for (const auto &item : list.items)
            pick->addItem(item.name, item.id);
        pick->setCurrentText(list.pick.value_or(current));
        pick->setUpdatesEnabled(true);
    }
    return list;
}
