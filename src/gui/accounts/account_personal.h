#pragma once
// TfrmAccountPersonal "Właściwości budżetu domowego": the properties of a cash wallet. Tabs "Nazwa"
// (tabName: txtANS, txtACS) and "Wartość" (tabValue: txtBalance, cboACR, txtDate), the latter
// only on creation. The checks are AccountCreateRoutines' (CashAccountMarks, ConfirmCashAccountForm).

#include "account_dialog.h"
#include "core/accounts/account_create_routines.h"

class QComboBox;
class QLineEdit;

class TfrmAccountPersonal : public TAccountDialog {
    Q_OBJECT
public:
    explicit TfrmAccountPersonal(QWidget *parent = nullptr);

    void setForm(const AccountCreateRoutines::CashAccountForm &form);
    // The fields as typed (after a confirmation: trimmed).
    AccountCreateRoutines::CashAccountForm form() const;
    // The change of a wallet: the "Wartość" tab is removed.
    void removeValueTab() { removeTab(QStringLiteral("tabValue")); }
    bool valueTab() const { return hasTab(QStringLiteral("tabValue")); }

protected:
    void updateMarks() override;
    bool confirm() override;

private:
    QLineEdit *txtANS = nullptr;
    QLineEdit *txtACS = nullptr;
    QLineEdit *txtBalance = nullptr;
    QComboBox *cboACR = nullptr;
    QLineEdit *txtDate = nullptr;
};
