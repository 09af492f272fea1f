#pragma once
// TfrmAccountDefault "Właściwości rachunku bankowego": the properties of a bank account. Tabs
// "&Nazwa" (tabName: txtANS, txtACS, cboABN, txtABC, txtBranch), "&Limity" (tabLimits: txtADV,
// txtACV), "&Prowizje" (tabFees: txtASNIC/txtASNIH, txtATNOC/txtATNOH, txtATFOC/txtATFOH,
// txtASNOC/txtASNOH) and "&Wartość" (tabValue: txtBalance, cboACR, txtDate), the last only on
// creation. The checks are AccountCreateRoutines' (BankAccountMarks, ConfirmBankAccountForm).

#include "account_dialog.h"
#include "core/accounts/account_create_routines.h"

class QComboBox;
class QLineEdit;

class TfrmAccountDefault : public TAccountDialog {
    Q_OBJECT
public:
    explicit TfrmAccountDefault(QWidget *parent = nullptr);

    void setForm(const AccountCreateRoutines::BankAccountForm &form);
    AccountCreateRoutines::BankAccountForm form() const;
    void removeValueTab() { removeTab(QStringLiteral("tabValue")); }
    bool valueTab() const { return hasTab(QStringLiteral("tabValue")); }

protected:
    void updateMarks() override;
    bool confirm() override;

private:
    QLineEdit *feeRow(class QFormLayout *form, const QString &caption, const char *percentName,
                      const char *minimumName, QLineEdit **minimum, bool checked = true);

    QLineEdit *txtANS = nullptr, *txtACS = nullptr, *txtABC = nullptr, *txtBranch = nullptr;
    QComboBox *cboABN = nullptr;
    QLineEdit *txtADV = nullptr, *txtACV = nullptr;
    QLineEdit *txtASNIC = nullptr, *txtASNIH = nullptr, *txtATNOC = nullptr, *txtATNOH = nullptr;
    QLineEdit *txtATFOC = nullptr, *txtATFOH = nullptr, *txtASNOC = nullptr, *txtASNOH = nullptr;
    QLineEdit *txtBalance = nullptr, *txtDate = nullptr;
    QComboBox *cboACR = nullptr;
};
