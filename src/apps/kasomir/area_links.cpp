// The places where one area's dialogs open another area's pickers and dialogs: the calculator and
// calendar pop-ups, the account and contact creation.
#include "gui/accounts/account_create.h"
#include "gui/accounts/account_dialog.h"
#include "gui/credit/credit_dialogs.h"
#include "gui/documents/company_modify.h"
#include "gui/documents/document_modify_seams.h"
#include "gui/documents/frame_document.h"
#include "gui/investments/currency_interface.h"
#include "gui/pickers/pickers.h"
#include "gui/planning/restrict_rule_dialog.h"
#include "gui/planning/schedule_dialog_hooks.h"
#include "gui/shell/command_map.h"
#include "gui/shell/shell_area.h"

namespace
{

// The calculator over the field's button; true when it gave another amount.
bool pickInto(QWidget *button, Money &value)
{
    const Money picked = PickAmount(button, value);
    const bool changed = picked != value;
    value = picked;
    return changed;
}

void InstallAreaLinks()
{
    ScheduleDialogs().pickAmount = [](QWidget *anchor, Money amount) -> std::optional<Money> {
        Money value = amount;
        return pickInto(anchor, value) ? std::optional<Money>(value) : std::nullopt;
    };
    ScheduleDialogs().pickDate = [](QWidget *anchor, const QDate &date) -> std::optional<QDate> {
        return Pickers().pickCalendar ? Pickers().pickCalendar(anchor, date)
                                      : ShowCalendarPopup(anchor, date);
    };
    ScheduleDialogs().createAccount = [](QWidget *parent) { ShowAccountCreateInterface(parent); };
    // The contact dialog is the one the document dialog opens, looked up when the button is used.
    ScheduleDialogs().createContact = [](QWidget *parent) {
        if (DocumentModifyHooks().createContact)
            DocumentModifyHooks().createContact(parent);
        else
            ShowNotYetAvailable();
    };
    DocumentModifyHooks().createContact = CreateContact;
    CreditDialogs().createContact = [](QWidget *parent) {
        if (DocumentModifyHooks().createContact)
            DocumentModifyHooks().createContact(parent);
        else
            ShowNotYetAvailable();
    };
    TfrmRestrictRule::calculatorHook() = pickInto;
    TAccountDialog::amountPicker() = pickInto;
    DocumentModifyHooks().createAccount = [](QWidget *parent) { return ShowAccountCreateInterface(parent); };
    DocumentViewSelectCurrency() = SelectCurrency;
}

} // namespace

KASOMIR_SHELL_AREA(InstallAreaLinks);
