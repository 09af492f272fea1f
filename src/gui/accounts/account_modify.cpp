#include "account_modify.h"

#include "account_default.h"
#include "account_exchange.h"
#include "account_paycard.h"
#include "account_personal.h"

#include "common/message_routines.h"
#include "core/accounts/account_create_routines.h"
#include "core/accounts/account_routines.h"

using namespace AccountCreateRoutines;

bool ModifyHolder(const QString &key, QWidget *parent)
{
    if (key.isEmpty() || key == QLatin1String("-1")) {
        ShowMessageDialog(QStringLiteral("Nieprawidłowe konto"),
                          QStringLiteral("Nie zaznaczono żadnego konta do modyfikowania."), mkMessage);
        return false;
    }
    const QString name = key.mid(1);
    switch (key.at(0).unicode()) {
    case 'A': return ModifyAccount(name, parent);
    case 'P': return ModifyPaycard(name, parent);
    case 'E': return ModifyExchange(name, parent);
    default: return false;
    }
}

bool ModifyAccount(const QString &name, QWidget *parent)
{
    int id = 0;
    int kind = 0;
    BankAccountForm stored;
    if (!ReadAccount(name, id, kind, stored))
        return false;
    if (kind == AccountRoutines::akCashWallet) {
        TfrmAccountPersonal dialog(parent);
        dialog.removeValueTab();
        CashAccountForm form;
        form.name = stored.name;
        form.comment = stored.comment;
        form.currency = stored.currency;
        dialog.setForm(form);
        for (;;) {
            if (dialog.exec() != QDialog::Accepted)
                return false;
            BankAccountForm changed = stored;
            changed.name = dialog.form().name;
            changed.comment = dialog.form().comment;
            const SaveResult result = UpdateAccount(id, kind, changed);
            if (result == SaveResult::NameUsed)
                continue;
            return result == SaveResult::Saved;
        }
    }
    if (kind == AccountRoutines::akBankAccount) {
        TfrmAccountDefault dialog(parent);
        dialog.removeValueTab();
        dialog.setForm(stored);
        for (;;) {
            if (dialog.exec() != QDialog::Accepted)
                return false;
            BankAccountForm changed = dialog.form();
            changed.currency = stored.currency; // not shown, written back unchanged
            const SaveResult result = UpdateAccount(id, kind, changed);
            if (result == SaveResult::NameUsed)
                continue;
            return result == SaveResult::Saved;
        }
    }
    return false; // other kinds open nothing
}

bool ModifyPaycard(const QString &name, QWidget *parent)
{
    int id = 0;
    PaycardForm stored;
    if (!ReadPaycard(name, id, stored))
        return false;
    TfrmAccountPaycard dialog(parent);
    dialog.setForm(stored);
    for (;;) {
        if (dialog.exec() != QDialog::Accepted)
            return false;
        const SaveResult result = UpdatePaycard(id, dialog.confirmedForm());
        if (result == SaveResult::NameUsed)
            continue;
        return result == SaveResult::Saved;
    }
}

bool ModifyExchange(const QString &name, QWidget *parent)
{
    int id = 0;
    ExchangeForm stored;
    if (!ReadExchange(name, id, stored))
        return false;
    TfrmAccountExchange dialog(parent);
    dialog.setForm(stored);
    for (;;) {
        if (dialog.exec() != QDialog::Accepted)
            return false;
        const SaveResult result = UpdateExchange(id, dialog.confirmedForm());
        if (result == SaveResult::NameUsed)
            continue;
        return result == SaveResult::Saved;
    }
}
